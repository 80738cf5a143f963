#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Metadata.h>

#include <memory>
#include <string>
#include <vector>

namespace Arvo {

namespace Optics {
struct Catalogue;
}

/// The catalogue of optics modules. It knows nothing until one is loaded. Its const members may run on any thread.
class CAFList
{
public:
    /// The module files lie in `moduleFolder`; when that is empty, beside the catalogue.
    explicit CAFList(std::string moduleFolder);
    ~CAFList();

    /// Never throws: after a missing or damaged file the list is empty, and so is its version.
    void LoadDB(const std::string& path);

    /// Four dot-separated numbers.
    std::string GetVersion() const;

    /// The texts "cid", "maker", "model" and "lens". Empty for an unknown id.
    Dictionary GetModuleInfo(const std::string& id) const;

    /// Whether the module's file exists and is not the one that the catalogue lists.
    bool IsProfileOutOfDate(const std::string& id) const;

    /// Replaces `ids` with the candidates, in a stable order. No match is a success; false only without a catalogue.
    bool GetMatchingModules(const Exif& exif, std::vector<std::string>& ids) const;

    /// Whether an id is a plain file name, and so safe in a path or an address. A catalogue lists no others.
    static bool IsValidModuleId(const std::string& id);

private:
    std::string m_moduleFolder;
    std::string m_path;
    std::unique_ptr<const Optics::Catalogue> m_catalogue;
};

} // namespace Arvo
