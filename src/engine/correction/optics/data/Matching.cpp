/*
 * Finds the modules that can correct a shot. The body narrows the catalogue to modules that fit
 * its mount and cover its sensor; the lens names recorded in the shot then pick among these, and
 * modules for built-in lenses are added without a name. Modules are handled as pointers into the
 * catalogue, which must stay unchanged meanwhile, and only their ids are returned.
 */
#include "engine/correction/optics/data/Matching.h"

#include "engine/correction/optics/data/LensName.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace Arvo::Optics {

namespace {

using Modules = std::vector<const ModuleEntry*>;
using Ids = std::set<std::string>;

/// The lenses that one recorded name may mean. A name looked up from a shared lens number reads "A or B".
using Alternatives = std::vector<LensName>;

// A body that the catalogue does not know gets no modules at all, not even those for built-in
// lenses.
Modules modulesForBody(const Catalogue& catalogue, const Shot& shot)
{
    const auto body = std::ranges::find(catalogue.bodies, bodyKey(shot.maker, shot.model), &BodyEntry::key);
    if (body == catalogue.bodies.end())
        return {};

    const double cropFactor = exposedCropFactor(shot, body->cropFactor);
    Modules modules;
    for (const ModuleEntry& module : catalogue.modules) {
        if (fits(module, *body) && covers(module.cropFactor, cropFactor))
            modules.push_back(&module);
    }
    return modules;
}

bool canBeSetTo(Range focalRange, double focalLength)
{
    constexpr double kTolerance = 1.06;
    if (focalLength <= 0)
        return focalRange.from == focalRange.to;
    return focalLength * kTolerance >= focalRange.from && focalLength <= focalRange.to * kTolerance;
}

Alternatives parseAlternatives(std::string_view text, double focalLength)
{
    constexpr std::string_view kSeparator = " or ";
    Alternatives names;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(kSeparator), text.size());
        const LensName name = parseLensName(text.substr(0, end));
        // An alternative is dropped if it lacks a figure or could not have taken the shot, so the
        // result may be empty.
        if (name.focalLength.isKnown() && name.fNumber.isKnown() && canBeSetTo(name.focalLength, focalLength))
            names.push_back(name);
        // The last alternative has no separator behind it, and min() keeps the cut within the
        // text.
        text.remove_prefix(std::min(end + kSeparator.size(), text.size()));
    }
    return names;
}

bool givesOnlyFigures(const Alternatives& names)
{
    return std::ranges::all_of(names, [](const LensName& name) { return name.words.empty(); });
}

Ids bestMatches(const Modules& modules, const LensName& recorded)
{
    Ids ids;
    // Starting here instead of at None keeps modules that do not match out of the result.
    Likeness best = Likeness::Abbreviated;
    // Folders of thousands are matched, so a name without the right digits is not even taken apart.
    const std::string digits = std::to_string(std::lround(std::floor(recorded.focalLength.from)));
    for (const ModuleEntry* module : modules) {
        for (const std::string& name : module->lensNames) {
            // A quick filter only: "18" is also found in "180mm", and compare() then rejects it.
            if (name.find(digits) == std::string::npos)
                continue;
            const Likeness likeness = compare(recorded, parseLensName(name));
            // A better match discards the weaker ones found so far, while equal ones are
            // collected.
            if (likeness > best) {
                best = likeness;
                ids.clear();
            }
            if (likeness == best)
                ids.insert(module->id);
        }
    }
    return ids;
}

// Each alternative contributes its own best matches, so a weak match for one is kept beside a full
// match for another.
Ids bestMatches(const Modules& modules, const Alternatives& names)
{
    Ids ids;
    for (const LensName& name : names)
        ids.merge(bestMatches(modules, name));
    return ids;
}

Ids matchByName(const Modules& modules, const Shot& shot)
{
    std::vector<Alternatives> records;
    for (const std::string& text : shot.lensNames) {
        if (Alternatives names = parseAlternatives(text, shot.focalLength); !names.empty())
            records.push_back(std::move(names));
    }
    if (records.empty())
        return {};

    // The first real name decides. Were the others tried when it is unknown, they would find a lookalike.
    std::ranges::stable_sort(records, {}, givesOnlyFigures);
    // After the sort this is the first record with words, or the first of all if every record
    // gives only figures.
    Ids ids = bestMatches(modules, records.front());
    // Further records only narrow down a tie. If the first left nothing or a single module, they
    // are not consulted.
    for (auto record = records.begin() + 1; record != records.end() && ids.size() > 1; ++record) {
        Ids common;
        std::ranges::set_intersection(ids, bestMatches(modules, *record), std::inserter(common, common.end()));
        // A record that shares no module with the result is ignored, so it cannot empty it.
        if (!common.empty())
            ids = std::move(common);
    }
    return ids;
}

} // namespace

std::vector<std::string> matchModules(const Catalogue& catalogue, const Shot& shot)
{
    const Modules modules = modulesForBody(catalogue, shot);
    Ids ids = matchByName(modules, shot);
    // No recorded name could select these, so they are offered for each shot whose body they fit.
    for (const ModuleEntry* module : modules) {
        if (module->lensNames.empty())
            ids.insert(module->id);
    }
    return {ids.begin(), ids.end()};
}

} // namespace Arvo::Optics
