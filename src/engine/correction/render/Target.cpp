/*
 * Implements the public calls of a target on top of the renderer. Each computation builds a fresh
 * recipe from the stored parameters, checks the level and the region, and reports what goes wrong
 * as false instead of letting it be thrown. Regions come in coordinates of the full-size output
 * and are reduced to the level here.
 */
#include <arvo/Target.h>

#include "engine/correction/decode/ImageError.h"
#include "engine/correction/render/Renderer.h"

#include <arvo/Agent.h>
#include <arvo/Logging.h>

#include <algorithm>
#include <cstdlib>

namespace Arvo {
namespace {

// Within these limits no coordinate overflows.
constexpr int kMaxLevel = 16;
// A position and a length at this limit add up to 2^29, which a 32-bit int holds with room to
// spare.
constexpr long kMaxCoordinate = 1 << 28;

// A cancelled render also returns false, but it is not logged as an error.
bool succeeds(const std::function<void()>& work)
{
    const ImageStatus status = statusOf(work);
    if (status.IsError() && status.code != ImageStatusCode::Cancelled)
        ARVO_LOG(Error, "Cannot render: %s", status.message.c_str());
    return !status.IsError();
}

void checkLevel(int level)
{
    if (level < 0 || level > kMaxLevel)
        throw ImageError(ImageStatusCode::ProcessingFailed, "There is no scale level " + std::to_string(level));
}

Imaging::Area reducedRegion(const Rect& region, int level)
{
    // The level must be checked before it is used as a shift count below, since shifting by a
    // negative or too large count is undefined.
    checkLevel(level);
    if (region.IsEmpty()
        || std::max<long>({std::labs(region.x), std::labs(region.y), region.width, region.height}) > kMaxCoordinate)
        throw ImageError(ImageStatusCode::ProcessingFailed, "The region is empty or out of range");
    return Imaging::Area{region.x, region.y, region.width, region.height}.reduced(1 << level);
}

} // namespace

Target::Target(const Agent& agent, std::string name, CorrectionMode mode, std::optional<Filter> filter)
    : m_agent(agent)
    , m_name(std::move(name))
    , m_mode(mode)
    , m_filter(std::move(filter))
{}

bool Target::SetParameters(const Dictionary& parameters)
{
    // If the filter throws, the assignment does not happen and the earlier parameters stay in
    // force.
    return succeeds([&] { m_parameters = m_filter ? m_filter->Apply(parameters) : parameters; });
}

// The settings are read anew at each call, so new parameters take effect with the next
// computation. Display mode drops denoising, optics and lighting but keeps the geometry of the
// output.
Render::Recipe Target::GetRecipe() const
{
    Render::Settings settings = Render::Settings::fromDictionary(m_parameters);
    if (m_mode == CorrectionMode::Display)
        settings.dropCorrections();
    return {m_agent.m_source, m_agent.m_metadata, m_agent.m_profile, settings};
}

bool Target::ComputeOutputSize(Size& size, Progress*) const
{
    return ComputeScaledOutputSize(0, size);
}

bool Target::ComputeScaledOutputSize(int level, Size& size) const
{
    return succeeds([&] {
        checkLevel(level);
        const Imaging::Area bounds = Render::Renderer(GetRecipe()).bounds(level);
        // The size is assigned after everything that can throw, so a failure leaves the caller's
        // value as it was.
        size = {bounds.width, bounds.height};
    });
}

bool Target::ComputeScaledDownOutputRect(int level, const Rect& region, Rect& scaled) const
{
    return succeeds([&] {
        const Imaging::Area area = reducedRegion(region, level);
        scaled = {area.x, area.y, area.width, area.height};
    });
}

bool Target::ComputeOutputImage(PixelData& buffer, Progress* progress) const
{
    return ComputeScaledOutputImage(buffer, 0, progress);
}

bool Target::ComputeScaledOutputImage(PixelData& buffer, int level, Progress* progress) const
{
    Size size;
    // The region is the whole output at level 0, not at the requested level, because the call it
    // goes to reduces it. A size already reduced would be reduced twice.
    return ComputeOutputSize(size) && ComputeScaledOutputSubImage(buffer, level, Rect(size), progress);
}

bool Target::ComputeScaledOutputSubImage(PixelData& buffer, int level, const Rect& region, Progress* progress) const
{
    return succeeds([&] {
        Render::Renderer(GetRecipe()).render(buffer, level, reducedRegion(region, level), Render::monitorOf(progress));
    });
}

} // namespace Arvo
