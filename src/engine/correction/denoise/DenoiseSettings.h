#pragma once

namespace Arvo::Denoise {

/// The levels of effort of the one denoising pipeline, from the fastest to the best.
enum class Method { Norv, Klar, NeoKlar, NeoKlarQM, NeoKlarQM2s };

/// Whether a method takes X-Trans mosaics. For one that does not, the method below it is rendered.
constexpr bool supportsXTrans(Method method)
{
    return method != Method::Klar && method != Method::NeoKlarQM2s;
}

/// The method that renders a mosaic for `wanted`: on X-Trans, KLAR hands over to Norv and NeoKLAR QM2s to NeoKLAR QM.
constexpr Method renderedMethod(Method wanted, bool xtrans)
{
    if (!xtrans || supportsXTrans(wanted))
        return wanted;
    return wanted == Method::Klar ? Method::Norv : Method::NeoKlarQM;
}

/// Where an image with every colour at each pixel comes from, as far as the passes that denoise it differ: anywhere, or
/// a demosaicing network's answer to an X-Trans mosaic.
enum class FullColorOrigin { Any, XTransNetwork };

/// The user's choices. Sliders run from 0 to 100 unless noted; values beyond their range count as its end.
struct DenoiseSettings
{
    Method method = Method::Norv;
    int luminance = 40;     ///< Less leaves grain in, more smooths harder.
    int chrominance = 50;   ///< The same for coloured speckles.
    int lowFrequency = 100; ///< How much of the coarse mottle is removed.
    int deadPixels = 24;    ///< How readily a lone bright or dark sample is replaced.
    int maze = 30;          ///< How large a mismatch between the two greens of a Bayer sensor is evened out.
    int details = 0;        ///< -100 to 100: more keeps faint fine texture, at the price of some noise.

    bool operator==(const DenoiseSettings&) const = default;
};

} // namespace Arvo::Denoise
