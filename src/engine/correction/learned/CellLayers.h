#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsFile.h"
#include "engine/correction/learned/Winograd.h"

#include <dnnl.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

/// What the networks of joint.py that work on the cells of a Bayer mosaic, told its noise, share: their layers as the
/// weights file holds them, the coding of their input and answer, and what they are told of the noise.
namespace Arvo::Learned {

/// A layer of unpadded convolution of one edge, its weights output, input, row, column.
struct CellLayer
{
    int edge = 3; ///< 1, 2 (at a stride of 2) or 3.
    int inputs = 0;
    int outputs = 0;
    std::vector<float> weights;
    std::vector<float> biases;
    /// A 3 x 3 layer as Winograd's layer, where the CPU runs it; else none.
    std::optional<WinogradLayer> fast;
};

/// The next layer of the file, its edge, inputs and outputs read before its weights and biases; throws
/// std::runtime_error "The NETWORK's layers do not fit together" where they are not the ones given.
CellLayer readLayer(Reader& reader, int edge, int inputs, int outputs, const std::string& network);
/// Winograd's form of a 3 x 3 layer, where the CPU runs it; a gated layer's halves each in whole vectors of 8.
void makeFast(CellLayer& layer, bool gated = false);
/// The multiplications of the layer for each pixel, where each of its positions stands for `pixels` pixels.
double workOf(const CellLayer& layer, double pixels);

/// The sRGB coding, extended as an odd function below 0 and by its own curve above 1, and its inverse.
float coded(float linear);
float linearOf(float code);

/// The natural exponential of x in [-87, 88] within some parts in ten million, of arithmetic alone, so that a loop of
/// it is vectorised.
inline float quickExp(float x)
{
    // x / ln 2 rounded to the nearest integer, by the float of 1.5 x 2^23, whose last place is 1.
    const float n = (x * 1.44269504f + 12582912.0f) - 12582912.0f;
    // x - n ln 2, with ln 2 in two parts.
    const float r = x - n * 0.693359375f + n * 2.12194440e-4f;
    float p = 1.9875691500e-4f;
    p = p * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    p = p * r * r + r + 1.0f;
    return p * std::bit_cast<float>((std::int32_t(n) + 127) << 23);
}

/// The natural logarithm of a positive normal number within some parts in ten million, as quickExp.
inline float quickLog(float x)
{
    // x = 2^exponent (1 + m), 1 + m in [sqrt(1/2), sqrt(2)), by the bits of x less those of sqrt(1/2).
    const std::int32_t bits = std::bit_cast<std::int32_t>(x) - 0x3f3504f3;
    const float exponent = float(bits >> 23);
    const float m = std::bit_cast<float>((bits & 0x007fffff) + 0x3f3504f3) - 1.0f;
    const float z = m * m;
    float y = 7.0376836292e-2f;
    y = y * m - 1.1514610310e-1f;
    y = y * m + 1.1676998740e-1f;
    y = y * m - 1.2420140846e-1f;
    y = y * m + 1.4249322787e-1f;
    y = y * m - 1.6668057665e-1f;
    y = y * m + 2.0000714765e-1f;
    y = y * m - 2.4999993993e-1f;
    y = y * m + 3.3333331174e-1f;
    y = y * m * z - 2.12194440e-4f * exponent - 0.5f * z;
    return m + y + 0.693359375f * exponent;
}

/// Of `below` where `value` < `bound` and `above` elsewhere: by the bits, so that a loop of it is vectorised.
inline float chosen(float value, float bound, float below, float above)
{
    const std::int32_t mask = std::bit_cast<std::int32_t>(value - bound) >> 31;
    return std::bit_cast<float>((std::bit_cast<std::int32_t>(below) & mask)
                                | (std::bit_cast<std::int32_t>(above) & ~mask));
}

/// The same with the sign of `sign`.
inline float chosenWithSign(float value, float bound, float below, float above, float sign)
{
    return std::bit_cast<float>(std::bit_cast<std::int32_t>(chosen(value, bound, below, above))
                                | (std::bit_cast<std::int32_t>(sign) & std::int32_t(0x80000000u)));
}

/// coded() and linearOf() by quickExp and quickLog.
inline float quickCoded(float linear)
{
    const float a = std::abs(linear);
    // At 0 the curve is not chosen, but its logarithm must be of a normal number.
    const float curve = 1.055f * quickExp(quickLog(a + 1e-30f) * (1 / 2.4f)) - 0.055f;
    return chosenWithSign(a, 0.0031308f, a * 12.92f, curve, linear);
}

inline float quickLinearOf(float code)
{
    const float a = std::abs(code);
    const float curve = quickExp(quickLog((a + 0.055f) * (1 / 1.055f)) * 2.4f);
    return chosenWithSign(a, 0.04045f, a * (1 / 12.92f), curve, code);
}

/// The noise that the networks are told: each colour's deviation, 1 at white and without white balance, at white and
/// in the dark.
struct Noise
{
    std::array<float, 3> atWhite{};
    std::array<float, 3> inDark{};
};

/// The same balanced by the camera's white balance divided by its largest gain, as the network reads the mosaic.
struct BalancedNoise
{
    std::array<float, 3> gains{};
    std::array<float, 3> atWhite{};
    std::array<float, 3> inDark{};
    /// The six deviations as the network reads them, on a logarithmic scale.
    std::array<float, 6> told{};

    BalancedNoise(const Noise& noise, const std::array<float, 3>& whiteBalance);
};

/// The channels of noise: the deviation of each site of a cell, then the six told.
constexpr int kNoiseChannels = 10;

/// The mosaic over `input` through `filter`, which starts on the network's own cell, as cells of 2 x 2 sites.
struct CellInput
{
    const Imaging::Plane& mosaic;
    const Imaging::ColorFilter& filter;
    Imaging::Area input;
    const BalancedNoise& noise;
    /// The mosaic over `input` coded, balanced, where it was coded once; else it is coded as it is read.
    const Imaging::Plane* codedMosaic = nullptr;

    /// The coded sample of the site `s` (row, column) of the cell (x, y) from the input's first, balanced.
    float codedSite(int x, int y, int s) const;
    /// Into channels [first, first + kNoiseChannels) of `maps` over its area, in cells from the input's first, what
    /// the network is told of the noise there.
    void writeNoise(Tensor& maps, int first) const;
    /// Into channels [first, first + 4) of `maps` over its area, the mosaic packed by the 2 x 2 layer `pack` of
    /// stride 2 from the colours of each site, coded, at their own sites.
    void writePacked(Tensor& maps, int first, const CellLayer& pack) const;
};

/// The sample of `channel` at (x, y) of `tensor`, in whichever block holds it.
inline float& sampleOf(Tensor& tensor, int channel, int x, int y)
{
    return tensor.row(channel, y)[std::ptrdiff_t(x - tensor.area().x) * Tensor::block()];
}

/// Where `filter` repeats the cell `own`, of 2 x 2 sites: (0 or 1, 0 or 1); throws std::logic_error where it does not.
std::array<int, 2> cellOrigin(const Imaging::ColorFilter& filter, const Imaging::ColorFilter& own);

/// `from` over `area`, which it covers.
Tensor cropped(const Tensor& from, const Area& area);
/// The channels of `from` (channel, row, column of the 2 x 2 positions) onto the grid of twice its resolution whose
/// position `offset` + 2 p is the first of position p of its own.
Tensor shuffled(const Tensor& from, int offset);
/// `sum` plus `back` over sum's area, which back covers, rectified.
void addRectified(Tensor& sum, const Tensor& back);
/// A 3 x 3 layer over `source`; a gated one rectifies both halves and hands on the first times the second.
Tensor convolved(dnnl::stream& stream, const CellLayer& layer, const Tensor& source, bool rectified,
                 bool gated = false);
/// Consecutive 3 x 3 layers over `source`, each rectified; the last gated if `gatedLast`.
Tensor chained(dnnl::stream& stream, std::span<const CellLayer> layers, const Tensor& source, bool gatedLast,
               const std::stop_token& stop);
/// A 1 x 1 layer, or a 2 x 2 layer of stride 2, over `source`, into a tensor over `area`.
Tensor pointwise(dnnl::stream& stream, const CellLayer& layer, const Tensor& source, const Area& area, bool rectified);

} // namespace Arvo::Learned
