#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Filter.h>
#include <arvo/Geometry.h>
#include <arvo/PixelData.h>
#include <arvo/Progress.h>

#include <optional>
#include <string>

namespace Arvo {

class Agent;

namespace Render {
struct Recipe;
}

enum class CorrectionMode {
    Corrected = 2, ///< The image with the corrections of the parameters.
    Display = 3,   ///< The image as it is: only crop, size, rotation and output profile apply.
};

/// Values of the "DNGExport" parameter: which of a DNG's three images the target renders.
inline constexpr const char* kDNGExportMainLinear = "MainLinear";
inline constexpr const char* kDNGExportScreennailLinear = "ScreennailLinear";
inline constexpr const char* kDNGExportThumbnailLinear = "ThumbnailLinear";

/// One way of rendering an agent's image. Its calls count as calls on the agent, and never throw.
///
/// Scale level n reduces the output by 2^n. Regions are in pixels of the rotated full-size output. They may reach
/// outside it; those pixels are transparent, or black in a buffer without alpha. Buffers have 8-bit samples and exactly
/// the size that the matching query gives. A render returns false when it fails or is cancelled.
class Target
{
public:
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    const std::string& Name() const { return m_name; }
    const Dictionary& Parameters() const { return m_parameters; }

    /// Replaces all parameters. Unknown keys are ignored, and a correction without its "…Active" key is off.
    bool SetParameters(const Dictionary& parameters);

    bool ComputeOutputSize(Size& size, Progress* progress = nullptr) const;
    bool ComputeScaledOutputSize(int level, Size& size) const;
    bool ComputeScaledDownOutputRect(int level, const Rect& region, Rect& scaled) const;

    bool ComputeOutputImage(PixelData& buffer, Progress* progress = nullptr) const;
    bool ComputeScaledOutputImage(PixelData& buffer, int level, Progress* progress = nullptr) const;
    bool ComputeScaledOutputSubImage(PixelData& buffer, int level, const Rect& region,
                                     Progress* progress = nullptr) const;

    /// What the engine's own writers need to render this target.
    Render::Recipe GetRecipe() const;

private:
    friend class Agent;

    Target(const Agent& agent, std::string name, CorrectionMode mode, std::optional<Filter> filter);

    const Agent& m_agent;
    std::string m_name;
    CorrectionMode m_mode;
    std::optional<Filter> m_filter;
    Dictionary m_parameters;
};

} // namespace Arvo
