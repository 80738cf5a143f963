#pragma once

#include <arvo/Object.h>

#include <memory>
#include <optional>
#include <string>

namespace Arvo {

namespace Optics {
struct LensProfile;
}

/// One optics module: the calibration of a lens. Once loaded it may be handed to any number of agents.
class CalibrationModule : public Object
{
public:
    /// Reads nothing yet. `index` counts the lenses of the file, which holds one.
    explicit CalibrationModule(std::string path, std::optional<int> index = std::nullopt);

    /// Throws Arvo::Exception when the file is missing or unusable. False when it has no lens of that index.
    bool Load();

    /// For the engine's own use. Null until loaded.
    std::shared_ptr<const Optics::LensProfile> GetProfile() const { return m_profile; }

protected:
    ~CalibrationModule() override = default;

private:
    std::string m_path;
    int m_index;
    std::shared_ptr<const Optics::LensProfile> m_profile;
};

} // namespace Arvo
