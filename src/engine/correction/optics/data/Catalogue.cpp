/*
 * Turns a catalogue of bodies and lens modules into bytes and back, and decides which ids and
 * which pairings of module and body are accepted. The bytes carry no field names, so reading and
 * writing must visit the same fields in the same order. A change to one side needs the same change
 * on the other.
 */
#include "engine/correction/optics/data/Catalogue.h"

#include "engine/correction/optics/data/Container.h"

#include <algorithm>

namespace Arvo::Optics {

namespace {

constexpr std::string_view kSignature = "ArvoCAT1";
constexpr std::size_t kLongestId = 160;

void writeMounts(ContainerWriter& writer, const std::vector<MountId>& mounts)
{
    writer.list(mounts, [&](MountId mount) { writer.number(mount); });
}

std::vector<MountId> readMounts(ContainerReader& reader)
{
    return reader.list([&] { return reader.number(); });
}

void writeEntry(ContainerWriter& writer, const ModuleEntry& module)
{
    writer.text(module.id);
    writer.text(module.maker);
    writer.text(module.model);
    writer.text(module.lens);
    writer.list(module.lensNames, [&](const std::string& name) { writer.text(name); });
    writeMounts(writer, module.mounts);
    writer.real(module.cropFactor);
    writer.number(module.checksum);
}

// The id is checked as soon as it is read, so no entry with an invalid id gets into the catalogue.
ModuleEntry readEntry(ContainerReader& reader)
{
    ModuleEntry module;
    module.id = reader.text();
    if (!isValidModuleId(module.id))
        throw FormatError("a module id is not a plain file name");
    module.maker = reader.text();
    module.model = reader.text();
    module.lens = reader.text();
    module.lensNames = reader.list([&] { return reader.text(); });
    module.mounts = readMounts(reader);
    module.cropFactor = reader.positive();
    module.checksum = reader.number();
    return module;
}

} // namespace

bool isValidModuleId(std::string_view id)
{
    const auto isAllowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
               || c == '.';
    };
    // The test for an empty id comes first because front() needs a character. Refusing a dot in
    // front also rules out "." and "..", while "a.b" passes.
    return !id.empty() && id.size() <= kLongestId && id.front() != '.' && std::ranges::all_of(id, isAllowed);
}

// One shared mount is enough, and an entry without mounts fits nothing. Crop factors are not
// compared here.
bool fits(const ModuleEntry& module, const BodyEntry& body)
{
    return std::ranges::find_first_of(module.mounts, body.mounts) != module.mounts.end();
}

std::string writeCatalogue(const Catalogue& catalogue)
{
    ContainerWriter writer;
    // The type fixes the number of parts, so no count is written before them.
    for (const std::uint32_t part : catalogue.version)
        writer.number(part);
    writer.list(catalogue.bodies, [&](const BodyEntry& body) {
        writer.number(body.key);
        writer.real(body.cropFactor);
        writeMounts(writer, body.mounts);
    });
    writer.list(catalogue.modules, [&](const ModuleEntry& module) { writeEntry(writer, module); });
    return writer.finish(kSignature);
}

Catalogue readCatalogue(std::string_view bytes)
{
    ContainerReader reader(bytes, kSignature);
    Catalogue catalogue;
    for (std::uint32_t& part : catalogue.version)
        part = reader.number();
    // Items in braces are evaluated from left to right, which keeps the reads in the order of the
    // bytes. The arguments of a function call would not promise that.
    catalogue.bodies = reader.list([&] { return BodyEntry{reader.number(), reader.positive(), readMounts(reader)}; });
    catalogue.modules = reader.list([&] { return readEntry(reader); });
    reader.expectEnd();
    return catalogue;
}

} // namespace Arvo::Optics
