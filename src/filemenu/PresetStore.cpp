#include "filemenu/PresetStore.h"

#include "filemenu/Desktop.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include <iconv.h>

namespace fs = std::filesystem;

namespace FileMenu {
namespace {

/// Far beyond any file of presets; the main program skips larger files too. The menu is built in the file manager's
/// own process at each click, which a file of gigabytes would hold up, and whose parser takes no larger length.
constexpr std::uintmax_t kLargestPresetFile = 16 << 20;
/// As the main program, which skips a file nested deeper.
constexpr int kDeepestPresetNesting = 100;

bool isLegacyGroup(const std::string& group)
{
    return group == "Norv" || group == "KLAR";
}

/// Off only when the main program's settings say "0".
bool readShowLegacyOptions()
{
    std::ifstream settings(userConfigFolder() / "Arvo/Arvo Brisa 4.conf");
    bool inGeneralGroup = true;
    for (std::string line; std::getline(settings, line);) {
        if (line.starts_with('['))
            inGeneralGroup = line == "[General]";
        else if (inGeneralGroup && line.starts_with("showLegacyOptions=0"))
            return false;
    }
    return true;
}

std::vector<fs::path> listPresetFiles()
{
    std::error_code error;
    fs::path folder = userDataFolder() / "Arvo Labs/Arvo Brisa 4/Presets";
    // Until the main program's first start the user has no folder; it then gets a copy of the shipped one.
    if (!fs::exists(folder, error))
        folder = libraryFolder() / "Presets";

    // The main program passes over hidden files, so a preset of one would be offered and then not run.
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
        if (entry->path().extension() == ".xml" && !entry->path().filename().string().starts_with('.')
            && entry->is_regular_file(error) && entry->file_size(error) <= kLargestPresetFile && !error)
            files.push_back(entry->path());
    }
    std::ranges::sort(files, {}, &fs::path::stem);
    return files;
}

/// The parser knows UTF-8, UTF-16 and Latin-1 by itself; the main program reads the other encodings of one byte a
/// character too, windows-1252 among them, in which older systems wrote such names as Café. Files of other encodings
/// that hold several bytes a character stay unread.
int singleByteEncoding(void*, const XML_Char* name, XML_Encoding* encoding)
{
    const iconv_t converter = ::iconv_open("UTF-32LE", name);
    if (converter == iconv_t(-1))
        return XML_STATUS_ERROR;
    bool singleByte = true;
    for (int byte = 0; byte < 256 && singleByte; ++byte) {
        char in = char(byte);
        unsigned char out[4] = {};
        char* input = &in;
        char* output = reinterpret_cast<char*>(out);
        size_t inputLeft = 1;
        size_t outputLeft = sizeof(out);
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(converter, &input, &inputLeft, &output, &outputLeft) == size_t(-1)) {
            // A byte that stands for no character; anything else begins a longer sequence.
            singleByte = errno == EILSEQ;
            encoding->map[byte] = -1;
        } else {
            singleByte = outputLeft == 0;
            encoding->map[byte] = int(out[0] | out[1] << 8 | out[2] << 16 | unsigned(out[3]) << 24);
        }
    }
    ::iconv_close(converter);
    encoding->data = nullptr;
    encoding->convert = nullptr;
    encoding->release = nullptr;
    return singleByte ? XML_STATUS_OK : XML_STATUS_ERROR;
}

std::string extractAttribute(const XML_Char** attributes, std::string_view name)
{
    for (; *attributes; attributes += 2) {
        if (name == attributes[0])
            return attributes[1];
    }
    return {};
}

/// Like the main program, it takes only children of the document element, and nothing from a malformed file, one of
/// another version than XML 1.0 or one whose document type declares entities. A preset file declares none, and the
/// entities of one are expanded anew at each reference: a file within the size limit grew to gigabytes, in the file
/// manager's own process, at each click. A document type that only names the document element is no harm, and the main
/// program runs the presets of such a file. One with an external definition or a parameter entity is refused: this
/// parser then passes over a reference it does not know, and drops it from a name that the main program keeps whole.
std::vector<PresetEntry> readFavourites(const fs::path& file)
{
    struct Reading
    {
        XML_Parser parser;
        std::string_view content;
        int depth = 0;
        XML_Index doctypeStart = 0;
        std::vector<PresetEntry> favourites;
    };

    std::ostringstream content;
    content << std::ifstream(file).rdbuf();
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser)
        return {};
    Reading reading{.parser = parser.get(), .content = content.view(), .depth = 0, .doctypeStart = 0, .favourites = {}};
    XML_SetUserData(parser.get(), &reading);
    XML_SetUnknownEncodingHandler(parser.get(), singleByteEncoding, nullptr);
    XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& state = *static_cast<Reading*>(data);
        if (++state.depth > kDeepestPresetNesting)
            XML_StopParser(state.parser, XML_FALSE);
        else if (state.depth == 2 && std::string_view(name) == "preset"
                 && extractAttribute(attributes, "favorite") == "true") {
            state.favourites.push_back({extractAttribute(attributes, "group"), extractAttribute(attributes, "title")});
        }
    });
    XML_SetEndElementHandler(parser.get(), [](void* data, const XML_Char*) { --static_cast<Reading*>(data)->depth; });
    // Before the first reference, which comes after the declarations.
    XML_SetEntityDeclHandler(parser.get(), [](void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                              const XML_Char*, const XML_Char*, const XML_Char*) {
        XML_StopParser(static_cast<Reading*>(data)->parser, XML_FALSE);
    });
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void* data, const XML_Char*, const XML_Char* systemId, const XML_Char* publicId, int) {
            auto& state = *static_cast<Reading*>(data);
            state.doctypeStart = XML_GetCurrentByteIndex(state.parser);
            if (systemId || publicId)
                XML_StopParser(state.parser, XML_FALSE);
        });
    // The main program also refuses a document type whose text names an entity declaration anywhere, in a comment too.
    XML_SetEndDoctypeDeclHandler(parser.get(), [](void* data) {
        auto& state = *static_cast<Reading*>(data);
        const std::string_view text =
            state.content.substr(state.doctypeStart, XML_GetCurrentByteIndex(state.parser) - state.doctypeStart);
        if (text.find("<!ENTITY") != std::string_view::npos || text.find('%') != std::string_view::npos)
            XML_StopParser(state.parser, XML_FALSE);
    });
    // The main program's reader knows XML 1.0 alone and refuses the file of any other version, which this one reads.
    XML_SetXmlDeclHandler(parser.get(), [](void* data, const XML_Char* version, const XML_Char*, int) {
        if (version && std::string_view(version) != "1.0")
            XML_StopParser(static_cast<Reading*>(data)->parser, XML_FALSE);
    });

    if (XML_Parse(parser.get(), content.view().data(), int(content.view().size()), true) != XML_STATUS_OK)
        return {};
    return reading.favourites;
}

} // namespace

size_t PresetEntryHash::operator()(const PresetEntry& entry) const
{
    const size_t group = std::hash<std::string>()(entry.group);
    return group ^ (std::hash<std::string>()(entry.title) + 0x9e3779b97f4a7c15 + (group << 6) + (group >> 2));
}

void PresetStore::reload()
{
    m_groups.clear();
    std::unordered_map<std::string, size_t> groupIndices;
    std::unordered_set<PresetEntry, PresetEntryHash> listed;
    const bool showLegacy = readShowLegacyOptions();
    for (const fs::path& file : listPresetFiles()) {
        for (const PresetEntry& favourite : readFavourites(file)) {
            if (!showLegacy && isLegacyGroup(favourite.group))
                continue;
            const auto [group, isNew] = groupIndices.try_emplace(favourite.group, m_groups.size());
            if (isNew)
                m_groups.push_back({favourite.group, {}});
            if (!favourite.title.empty() && listed.insert(favourite).second)
                m_groups[group->second].titles.push_back(favourite.title);
        }
    }
    number();
}

void PresetStore::number()
{
    m_entries = {kLastUsedEntry};
    for (const PresetGroup& group : m_groups)
        m_entries.push_back({group.name, {}});
    for (const PresetGroup& group : m_groups) {
        for (const std::string& title : group.titles)
            m_entries.push_back({group.name, title});
    }
    m_offsets.clear();
    for (int offset = 0; offset < std::ssize(m_entries); ++offset)
        m_offsets.try_emplace(m_entries[offset], offset);
}

PresetEntry PresetStore::entryAt(int offset) const
{
    return offset >= 0 && offset < std::ssize(m_entries) ? m_entries[offset] : PresetEntry();
}

int PresetStore::offsetOf(const PresetEntry& entry) const
{
    const auto found = m_offsets.find(entry);
    return found == m_offsets.end() ? -1 : found->second;
}

} // namespace FileMenu
