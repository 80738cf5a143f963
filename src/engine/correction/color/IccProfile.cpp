#include "engine/correction/color/IccProfile.h"

#include <arvo/Logging.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <lcms2.h>

namespace Arvo::Color {
namespace {

constexpr std::uintmax_t kMaxProfileSize = 12 << 20;

using ProfileHandle = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

ProfileHandle open(const IccProfile& profile)
{
    return {profile.empty() ? nullptr : cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())),
            cmsCloseProfile};
}

/// Null unless both are RGB profiles that work in their direction.
std::shared_ptr<void> makeTransform(const IccProfile& from, const IccProfile& to, cmsUInt32Number format,
                                    cmsUInt32Number flags)
{
    const ProfileHandle source = open(from);
    const ProfileHandle destination = open(to);
    if (!source || !destination)
        return nullptr;
    void* const transform =
        cmsCreateTransform(source.get(), format, destination.get(), format, INTENT_PERCEPTUAL, flags);
    return transform ? std::shared_ptr<void>(transform, cmsDeleteTransform) : nullptr;
}

IccProfile makeSrgbProfile()
{
    const ProfileHandle handle(cmsCreate_sRGBProfile(), cmsCloseProfile);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(handle.get(), nullptr, &size);
    IccProfile profile(size);
    cmsSaveProfileToMem(handle.get(), profile.data(), &size);

    // With a fixed date of creation, the profile in our own files is recognised by its bytes.
    constexpr std::uint8_t kDate[] = {2024 >> 8, 2024 & 0xff, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    std::ranges::copy(kDate, profile.begin() + offsetof(cmsICCHeader, date));
    return profile;
}

} // namespace

const IccProfile& srgbProfile()
{
    static const IccProfile profile = makeSrgbProfile();
    return profile;
}

IccProfile loadOutputProfile(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    IccProfile profile(error || size > kMaxProfileSize ? 0 : size);
    if (!profile.empty()
        && std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(profile.data()), std::ssize(profile))
        && makeTransform(srgbProfile(), profile, TYPE_RGB_8, cmsFLAGS_NOOPTIMIZE))
        return profile;
    ARVO_LOG(Warning, "Using sRGB, since %s is no usable RGB profile", path.c_str());
    return srgbProfile();
}

ProfileConversion::ProfileConversion(const IccProfile& from, const IccProfile& to, SampleType type, SampleLayout layout)
{
    const bool isDeep = type == SampleType::UInt16;
    const cmsUInt32Number format =
        layout == SampleLayout::BGRA ? (isDeep ? TYPE_BGRA_16 : TYPE_BGRA_8) : (isDeep ? TYPE_RGB_16 : TYPE_RGB_8);
    // Without its cache of the last pixel, a transform can be shared between threads.
    const cmsUInt32Number flags = cmsFLAGS_NOCACHE | (isDeep ? cmsFLAGS_HIGHRESPRECALC : 0);
    for (const IccProfile* source : {&from, &srgbProfile()}) {
        if (*source == to || (m_transform = makeTransform(*source, to, format, flags)))
            return;
    }
}

void ProfileConversion::apply(void* pixels, int count) const
{
    if (m_transform)
        cmsDoTransform(m_transform.get(), pixels, pixels, cmsUInt32Number(count));
}

} // namespace Arvo::Color
