/*
 * Reads one optics module into a shared, immutable profile, and turns a format error into an
 * Exception that names the file.
 */
#include <arvo/CalibrationModule.h>

#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensProfile.h"

#include <arvo/Exception.h>

#include <utility>

namespace Arvo {

CalibrationModule::CalibrationModule(std::string path, std::optional<int> index)
    : m_path(std::move(path))
    , m_index(index.value_or(0))
{}

bool CalibrationModule::Load()
{
    try {
        Optics::LensProfile profile = Optics::readModule(Optics::readDataFile(m_path));
        // Tested after reading, so a broken file throws whatever the index. Any index but 0 leaves
        // m_profile untouched.
        if (m_index != 0)
            return false;
        m_profile = std::make_shared<const Optics::LensProfile>(std::move(profile));
        return true;
    } catch (const Optics::FormatError& error) {
        throw Exception("Cannot use the optics module " + m_path + ": " + error.what());
    }
}

} // namespace Arvo
