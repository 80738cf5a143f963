#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Filter.h>
#include <arvo/Image.h>
#include <arvo/Target.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Arvo {

class CalibrationModule;

namespace Optics {
struct LensProfile;
}

/// Renders one image through the targets it owns. It keeps what it needs of the image and the optics module, so both
/// may be released at once. Calls on one agent may come from any thread, one at a time; agents are independent.
class Agent
{
public:
    explicit Agent(const Image& image);
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    /// Null when the name is taken or the image has no pixels. A target without a name is given one.
    Target* AddTarget(const std::optional<std::string>& name, CorrectionMode mode, const Dictionary& parameters,
                      const std::optional<Filter>& filter = std::nullopt);
    Target* AddTarget(CorrectionMode mode, const Dictionary& parameters,
                      const std::optional<Filter>& filter = std::nullopt);

    /// Destroys the target; false when there is none of that name. The name may be the target's own.
    bool RemoveTarget(const std::string& name);

    /// Corrects the lens with this module in all targets, present and future. False unless the module is loaded.
    bool SetProfile(const CalibrationModule& module);

private:
    friend class Target;

    std::shared_ptr<const Metadata::Metadata> m_metadata;
    std::shared_ptr<const Render::Source> m_source;
    std::shared_ptr<const Optics::LensProfile> m_profile;
    std::map<std::string, std::unique_ptr<Target>> m_targets;
    int m_unnamedTargets = 0;
};

} // namespace Arvo
