#include "engine/correction/decode/RawColor.h"

#include "engine/correction/metadata/CameraNames.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Decode {
namespace {

using Gains = std::array<float, 3>;

constexpr float kMaxGain = 32;
constexpr float kMaxMatrixEntry = 16;
constexpr float kMinDeterminant = 0.05f;
constexpr float kMaxBaselineExposure = 5;
constexpr float kNearlyClipped = 0.95f;
constexpr float kAutomaticBalance = -1;

std::optional<Gains> normalized(Gains gains)
{
    const float smallest = std::ranges::min(gains);
    for (float& gain : gains) {
        if (!(smallest > 0 && gain / smallest <= kMaxGain))
            return std::nullopt;
        gain /= smallest;
    }
    return gains;
}

/// Finds the gains that make the average of some samples grey.
class GreyAverage
{
public:
    void add(int channel, float value)
    {
        m_sums[channel] += value;
        ++m_counts[channel];
    }

    std::optional<Gains> gains() const
    {
        if (std::ranges::min(m_sums) <= 0)
            return std::nullopt;
        return normalized(
            {float(m_counts[0] / m_sums[0]), float(m_counts[1] / m_sums[1]), float(m_counts[2] / m_sums[2])});
    }

private:
    std::array<double, 3> m_sums{};
    std::array<double, 3> m_counts{};
};

/// Early Canon cameras record a white patch of the sensor in place of gains.
std::optional<Gains> balanceOfWhitePatch(const libraw_colordata_t& color, const Imaging::Mosaic& mosaic)
{
    GreyAverage average;
    constexpr int kEdge = 8;
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kEdge; ++x)
            average.add(mosaic.filter.at(x, y), color.white[y][x] - mosaic.black[y % 2][x % 2]);
    }
    return average.gains();
}

std::optional<Gains> balanceOfScene(const Imaging::Mosaic& mosaic)
{
    constexpr int kBandRows = Imaging::ColorFilter::kMaxPeriod;
    GreyAverage average;
    for (int top = 0; top + kBandRows <= mosaic.height; top += 4 * kBandRows) {
        const Imaging::Plane band = mosaic.read({0, top, mosaic.width, kBandRows});
        for (int y = top; y < top + kBandRows; ++y) {
            for (int x = 0; x < mosaic.width; ++x) {
                if (band.at(x, y) < kNearlyClipped)
                    average.add(mosaic.filter.at(x, y), band.at(x, y));
            }
        }
    }
    return average.gains();
}

std::optional<Gains> balanceOfShot(const libraw_colordata_t& color, const Imaging::Mosaic* mosaic)
{
    if (color.as_shot_wb_applied)
        return Gains{1, 1, 1};
    if (mosaic && color.cam_mul[0] == kAutomaticBalance)
        return balanceOfScene(*mosaic);
    if (const auto gains = mosaic ? balanceOfWhitePatch(color, *mosaic) : std::nullopt)
        return gains;
    return normalized({color.cam_mul[0], color.cam_mul[1], color.cam_mul[2]});
}

bool isIdentity(const float (&matrix)[3][4])
{
    for (int i = 0; i < 9; ++i) {
        if (matrix[i / 3][i % 3] != (i / 3 == i % 3 ? 1.0f : 0.0f))
            return false;
    }
    return true;
}

bool hasColorMatrix(const libraw_data_t& data)
{
    if (!data.idata.dng_version)
        return false;
    for (const libraw_dng_color_t& calibration : data.color.dng_color) {
        for (const auto& row : calibration.colormatrix) {
            if (std::ranges::any_of(row, [](float entry) { return entry != 0; }))
                return true;
        }
    }
    return false;
}

/// LibRaw takes the matrix that it made of a file's only where its first entry, red from the first plane, is clearly
/// positive, and otherwise leaves camera RGB as it is. A DNG's colour matrix is the sensor's own whatever the order of
/// its planes: one whose first plane is blue, or whose first row was written for another colour, still says what the
/// planes see, and LibRaw has made `cmatrix` of it as it makes `rgb_cam` of one that it takes.
const float (&matrixOfFile(const libraw_data_t& data))[3][4]
{
    return isIdentity(data.color.rgb_cam) && hasColorMatrix(data) ? data.color.cmatrix : data.color.rgb_cam;
}

Imaging::Matrix3 matrixToSrgb(const libraw_data_t& data)
{
    const float(&given)[3][4] = matrixOfFile(data);
    Imaging::Matrix3 matrix;
    for (int i = 0; i < 9; ++i) {
        matrix[i / 3][i % 3] = given[i / 3][i % 3];
        if (!(std::abs(matrix[i / 3][i % 3]) <= kMaxMatrixEntry))
            return Imaging::kIdentity;
    }
    return std::abs(Imaging::determinant(matrix)) < kMinDeterminant ? Imaging::kIdentity : matrix;
}

} // namespace

CameraColor readCameraColor(RawFile& file, const Imaging::Mosaic* mosaic)
{
    const libraw_colordata_t& color = file.imgdata.color;
    CameraColor camera;
    camera.model = file.imgdata.idata.model;
    camera.maker = Metadata::makerOf(file.imgdata.idata.make, camera.model, file.imgdata.idata.dng_version != 0);
    camera.toSrgb = matrixToSrgb(file.imgdata);
    camera.daylightBalance =
        normalized({color.pre_mul[0], color.pre_mul[1], color.pre_mul[2]}).value_or(Gains{1, 1, 1});
    camera.whiteBalance = balanceOfShot(color, mosaic).value_or(camera.daylightBalance);
    if (std::abs(color.dng_levels.baseline_exposure) <= kMaxBaselineExposure)
        camera.baselineExposure = color.dng_levels.baseline_exposure;
    return camera;
}

} // namespace Arvo::Decode
