/*
 * Sets up the corrections of one image. The agent shares the image's metadata and pixels and owns
 * its targets by name, so a pointer from AddTarget lasts no longer than that target stays in the
 * agent.
 */
#include <arvo/Agent.h>

#include <arvo/CalibrationModule.h>

namespace Arvo {

Agent::Agent(const Image& image)
    : m_metadata(image.m_metadata)
    , m_source(image.m_source)
{}

Target* Agent::AddTarget(const std::optional<std::string>& name, CorrectionMode mode, const Dictionary& parameters,
                         const std::optional<Filter>& filter)
{
    const bool isKnownMode = mode == CorrectionMode::Corrected || mode == CorrectionMode::Display;
    // An image loaded for its information alone has no source, so it takes no targets.
    if (!m_source || !isKnownMode || (name && m_targets.contains(*name)))
        return nullptr;

    std::string key = name.value_or("");
    // The counter moves past names already taken: with "Target 1" in use, the first unnamed target
    // becomes "Target 2".
    while (!name && (key.empty() || m_targets.contains(key)))
        key = "Target " + std::to_string(++m_unnamedTargets);

    std::unique_ptr<Target> target(new Target(*this, key, mode, filter));
    // Parameters are set before the target is stored, so a refusal leaves the map as it was.
    if (!target->SetParameters(parameters))
        return nullptr;
    return m_targets.emplace(key, std::move(target)).first->second.get();
}

Target* Agent::AddTarget(CorrectionMode mode, const Dictionary& parameters, const std::optional<Filter>& filter)
{
    return AddTarget(std::nullopt, mode, parameters, filter);
}

bool Agent::RemoveTarget(const std::string& name)
{
    // The name may be the target's own, so it is not read once the target is gone.
    return !m_targets.extract(name).empty();
}

bool Agent::SetProfile(const CalibrationModule& module)
{
    if (!module.GetProfile())
        return false;
    m_profile = module.GetProfile();
    return true;
}

} // namespace Arvo
