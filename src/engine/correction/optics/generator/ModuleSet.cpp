#include "engine/correction/optics/generator/ModuleSet.h"

#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensName.h"
#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/optics/generator/Calibrations.h"

#include <glib.h>
#include <lensfun.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>

namespace Arvo::Optics {

namespace {

namespace fs = std::filesystem;

/// The first number of the catalogue's version. Raise it when the same data comes to give other modules.
constexpr std::uint32_t kGeneratorRevision = 1;

/// Lenses adapted from these mounts cannot tell the camera who they are.
const std::set<std::string> kMountsWithoutContacts{"DKL", "Generic", "M39/1", "M42", "T2", "Tamron Adaptall"};

template <typename T>
std::vector<T> toVector(const T* nullTerminated)
{
    std::vector<T> items;
    for (; nullTerminated && *nullTerminated; ++nullTerminated)
        items.push_back(*nullTerminated);
    return items;
}

/// A Lensfun text is the default wording followed by pairs of language and translation, each ended by a zero.
std::string english(const char* text)
{
    const auto next = [](const char* part) { return part + std::strlen(part) + 1; };
    for (const char* language = next(text); *language; language = next(next(language))) {
        if (std::strcmp(language, "en") == 0)
            return next(language);
    }
    return text;
}

/// The revision, then the date of the data.
std::array<std::uint32_t, 4> readVersion(const fs::path& folder)
{
    using namespace std::chrono;
    long long timestamp = 0;
    if (!(std::ifstream(folder / "timestamp.txt") >> timestamp))
        throw std::runtime_error("cannot read timestamp.txt");
    const year_month_day date(floor<days>(sys_seconds(seconds(timestamp))));
    return {kGeneratorRevision, std::uint32_t(int(date.year())), unsigned(date.month()), unsigned(date.day())};
}

void loadDatabase(lfDatabase& database, const fs::path& folder)
{
    const std::set<fs::path> files(fs::directory_iterator(folder), fs::directory_iterator{});
    for (const fs::path& file : files) {
        if (file.extension() == ".xml" && database.Load(file.c_str()) != LF_NO_ERROR)
            throw std::runtime_error("cannot read " + file.string());
    }
}

/// Lensfun gives each fixed-lens camera a mount of its own, in lower case.
bool isBuiltIn(const lfLens& lens)
{
    return std::islower(static_cast<unsigned char>(lens.Mounts[0][0])) != 0;
}

/// Generic entries describe no real lens, and a compact camera does not record the converter that was screwed on.
bool canBeRecognised(const lfLens& lens)
{
    if (std::strcmp(lens.Maker, "Generic") == 0)
        return false;
    const auto mentions = [&](const char* text) { return std::strstr(lens.Model, text) != nullptr; };
    const bool hasAccessory = (mentions(", ") || mentions(" with ") || mentions(" + ")) && !mentions("DNG");
    return !isBuiltIn(lens) || !hasAccessory;
}

/// Some Nikon lenses are listed twice, once with the camera's number for them at the end.
std::string_view withoutLensNumber(const lfLens& lens)
{
    const std::string_view name = lens.Model;
    const std::size_t last = name.find_last_not_of("0123456789");
    return std::strcmp(lens.Maker, "Nikon") == 0 && last != name.npos && name[last] == ' ' ? name.substr(0, last)
                                                                                           : name;
}

std::string idFor(const lfLens& lens)
{
    std::vector<std::string> words = splitWords(withoutLensNumber(lens));
    const std::string brand = splitWords(lens.Maker).at(0);
    if (std::ranges::find(words, brand) == words.end())
        words.insert(words.begin(), brand);

    std::string id;
    for (const std::string& word : words)
        id += (id.empty() ? "" : "-") + word;
    return id;
}

/// The name with its brand, which cameras often add or leave out.
std::string branded(const lfLens& lens, const std::string& name)
{
    const std::vector<std::string> words = splitWords(name);
    const bool hasBrand = std::ranges::find(words, splitWords(lens.Maker).at(0)) != words.end();
    return hasBrand ? name : english(lens.Maker) + ' ' + name;
}

class Converter
{
public:
    explicit Converter(const lfDatabase& database)
        : m_database(database)
    {
        std::vector<const lfCamera*> cameras = toVector(database.GetCameras());
        // A variant is a camera in another picture format; the plain entry describes the whole sensor.
        std::ranges::stable_sort(cameras, {}, [](const lfCamera* camera) { return camera->Variant != nullptr; });
        for (const lfCamera* camera : cameras)
            addBody(*camera);

        std::map<std::string, std::vector<const lfLens*>> entriesById;
        for (const lfLens* lens : toVector(database.GetLenses())) {
            if (canBeRecognised(*lens))
                entriesById[idFor(*lens)].push_back(lens);
        }
        for (const auto& [id, entries] : entriesById)
            addModule(id, entries);
    }

    ModuleSet take() { return std::move(m_set); }

private:
    MountId mountId(const std::string& name)
    {
        return m_mounts.try_emplace(name, static_cast<MountId>(m_mounts.size())).first->second;
    }

    void addBody(const lfCamera& camera)
    {
        BodyEntry body{bodyKey(camera.Maker, camera.Model), camera.CropFactor, {mountId(camera.Mount)}};
        if (!m_cameras.try_emplace(body.key, &camera).second)
            return;
        if (const lfMount* mount = m_database.FindMount(camera.Mount)) {
            for (const char* other : toVector(mount->Compat)) {
                if (!kMountsWithoutContacts.contains(other))
                    body.mounts.push_back(mountId(other));
            }
        }
        m_set.catalogue.bodies.push_back(std::move(body));
    }

    /// `entries` are one lens, calibrated on several sensor formats.
    void addModule(const std::string& id, const std::vector<const lfLens*>& entries)
    {
        LensProfile profile;
        std::set<MountId> mounts;
        std::set<std::string> names;
        for (const lfLens* lens : entries) {
            Calibration calibration = convertCalibration(*lens);
            if (calibration.distortion.empty() && calibration.fringes.empty() && calibration.vignetting.empty())
                continue;
            profile.calibrations.push_back(std::move(calibration));
            for (const char* mount : toVector(lens->Mounts))
                mounts.insert(mountId(mount));
            if (!isBuiltIn(*lens))
                names.insert({branded(*lens, lens->Model), branded(*lens, english(lens->Model))});
        }

        ModuleEntry module;
        module.id = id;
        module.lensNames.assign(names.begin(), names.end());
        module.mounts.assign(mounts.begin(), mounts.end());
        for (const BodyEntry& body : m_set.catalogue.bodies) {
            if (fits(module, body))
                profile.bodies.push_back({body.key, body.cropFactor});
        }
        if (profile.bodies.empty())
            return;

        describe(module, *entries.front(), profile.bodies);
        module.cropFactor = std::ranges::min(profile.calibrations, {}, &Calibration::cropFactor).cropFactor;
        module.checksum = checksum(m_set.filesById[id] = writeModule(profile));
        m_set.catalogue.modules.push_back(std::move(module));
    }

    /// Gives "Nikon camera + <lens>", "Any camera + <lens>" or "Canon PowerShot G2 + fixed lens".
    void describe(ModuleEntry& module, const lfLens& lens, const std::vector<BodyFormat>& bodies) const
    {
        const auto camera = [&](const BodyFormat& format) { return m_cameras.at(format.body); };
        std::map<std::string, std::size_t> bodiesByMaker;
        for (const BodyFormat& body : bodies)
            ++bodiesByMaker[english(camera(body)->Maker)];
        const auto& [maker, count] = *std::ranges::max_element(bodiesByMaker, {}, [](auto& e) { return e.second; });

        // A few bodies that others built under licence do not change whose mount it is.
        constexpr double kOwnersShare = 0.75;
        module.maker = isBuiltIn(lens) || count >= kOwnersShare * bodies.size() ? maker : "Any";
        module.model = isBuiltIn(lens) && bodies.size() == 1 ? english(camera(bodies.front())->Model) : "camera";
        if (!isBuiltIn(lens))
            module.lens = branded(lens, english(lens.Model));
        else
            module.lens = bodies.size() == 1 ? english(lens.Model) : "lens of the " + std::string(lens.Model);
    }

    const lfDatabase& m_database;
    std::map<std::string, MountId> m_mounts;
    std::map<BodyKey, const lfCamera*> m_cameras;
    ModuleSet m_set;
};

} // namespace

ModuleSet convertLensfunData(const fs::path& folder)
{
    lfDatabase database;
    loadDatabase(database, folder);
    // Lensfun warns at each interpolation of a lens whose entries mix models, and then uses those of the first model.
    g_log_set_handler(
        nullptr, G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    ModuleSet set = Converter(database).take();
    set.catalogue.version = readVersion(folder);
    return set;
}

} // namespace Arvo::Optics
