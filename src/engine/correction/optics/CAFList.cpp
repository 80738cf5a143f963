/*
 * Answers questions about a set of optics modules from their catalogue. LoadDB has to come first:
 * until it succeeds, the lookups give empty text, an empty dictionary or false. A module is found
 * by its id, and its own file is opened only to compare its checksum with the one in the
 * catalogue.
 */
#include <arvo/CAFList.h>

#include "engine/correction/optics/ExifShot.h"
#include "engine/correction/optics/data/Catalogue.h"
#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/Matching.h"

#include <arvo/Logging.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Arvo {

namespace {

// Null without a catalogue or for an unknown id. The result points into the catalogue, so it must
// not be kept across a call of LoadDB.
const Optics::ModuleEntry* findModule(const Optics::Catalogue* catalogue, const std::string& id)
{
    if (!catalogue)
        return nullptr;
    const auto module = std::ranges::find(catalogue->modules, id, &Optics::ModuleEntry::id);
    return module == catalogue->modules.end() ? nullptr : &*module;
}

} // namespace

CAFList::CAFList(std::string moduleFolder)
    : m_moduleFolder(std::move(moduleFolder))
{}

CAFList::~CAFList() = default;

void CAFList::LoadDB(const std::string& path)
{
    m_path = path;
    // Dropped before reading, so that a failed load leaves no catalogue instead of the one from
    // the former path.
    m_catalogue.reset();
    try {
        m_catalogue = std::make_unique<const Optics::Catalogue>(Optics::readCatalogue(Optics::readDataFile(path)));
    } catch (const std::exception& error) {
        ARVO_LOG(Warning, "Cannot use the module catalogue %s: %s", path.c_str(), error.what());
    }
}

std::string CAFList::GetVersion() const
{
    std::string text;
    if (m_catalogue) {
        // The parts 1, 4 and 2 give "1.4.2": no dot is put in while the text is still empty.
        for (const std::uint32_t part : m_catalogue->version)
            text += (text.empty() ? "" : ".") + std::to_string(part);
    }
    return text;
}

Dictionary CAFList::GetModuleInfo(const std::string& id) const
{
    const Optics::ModuleEntry* module = findModule(m_catalogue.get(), id);
    if (!module)
        return {};
    return {{"cid", module->id}, {"maker", module->maker}, {"model", module->model}, {"lens", module->lens}};
}

bool CAFList::IsProfileOutOfDate(const std::string& id) const
{
    namespace fs = std::filesystem;

    const Optics::ModuleEntry* module = findModule(m_catalogue.get(), id);
    if (!module)
        return false;
    const fs::path folder = m_moduleFolder.empty() ? fs::path(m_path).parent_path() : fs::path(m_moduleFolder);
    const fs::path file = folder / (id + std::string(Optics::kModuleExtension));
    try {
        return Optics::checksum(Optics::readDataFile(file)) != module->checksum;
    } catch (const Optics::FormatError&) {
        // A file that exists but cannot be used counts as out of date, a missing one does not.
        // With the error code, a failing lookup gives false instead of throwing.
        std::error_code ignored;
        return fs::exists(file, ignored);
    }
}

bool CAFList::GetMatchingModules(const Exif& exif, std::vector<std::string>& ids) const
{
    ids.clear();
    if (!m_catalogue)
        return false;
    ids = Optics::matchModules(*m_catalogue, Optics::shotFromExif(exif));
    // True says that a catalogue was searched, even if nothing matched and `ids` is empty.
    return true;
}

bool CAFList::IsValidModuleId(const std::string& id)
{
    return Optics::isValidModuleId(id);
}

} // namespace Arvo
