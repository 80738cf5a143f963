#pragma once

#include "engine/correction/optics/data/Shot.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Arvo::Optics {

/// The mounts of a catalogue are numbered; the numbers mean nothing outside it.
using MountId = std::uint32_t;

struct BodyEntry
{
    BodyKey key = 0;
    float cropFactor = 1;
    /// Its own mount, and those of the lenses it also drives.
    std::vector<MountId> mounts;
};

struct ModuleEntry
{
    std::string id;
    std::string maker; ///< Of the bodies, for display, as are the next two.
    std::string model;
    std::string lens;
    /// The names by which cameras know the lens. None for a lens that is built into its camera.
    std::vector<std::string> lensNames;
    std::vector<MountId> mounts;
    float cropFactor = 1;       ///< Of the largest sensor that it was calibrated on.
    std::uint32_t checksum = 0; ///< Of the whole module file.
};

/// Says which modules exist and what equipment they are for.
struct Catalogue
{
    std::array<std::uint32_t, 4> version{};
    std::vector<BodyEntry> bodies;
    std::vector<ModuleEntry> modules;
};

inline constexpr std::string_view kModuleExtension = ".caf";

/// An id becomes part of paths and addresses, so it is a plain file name: letters, digits, "-", "_" and inner dots.
bool isValidModuleId(std::string_view id);

bool fits(const ModuleEntry& module, const BodyEntry& body);

std::string writeCatalogue(const Catalogue& catalogue);

/// Throws FormatError, also for an invalid id.
Catalogue readCatalogue(std::string_view bytes);

} // namespace Arvo::Optics
