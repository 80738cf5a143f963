#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Plane.h"

#include <array>
#include <vector>

namespace Arvo::Color {

/// Gives linear camera RGB the look of a camera's JPEG: white balance, white highlights, the camera matrix, and a tone
/// curve that brightens the mid tones and rolls off into white. It depends on no pixel but the one it is applied to.
/// Any thread may use it.
class CameraLook
{
public:
    explicit CameraLook(const Decode::CameraColor& camera);

    /// The tile becomes encoded sRGB, 0 to 1.
    void apply(Imaging::RgbTile& tile) const;

private:
    std::array<float, 3> m_gains;
    Imaging::Matrix3 m_toSrgb;
    std::vector<float> m_curve;
};

} // namespace Arvo::Color
