#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace TestSupport {

/// Each EXIF orientation with the quadrant scene as it stands upright: 2 mirrors it left to right, 4 top to bottom, 5
/// about the falling diagonal and 7 about the rising one. Read as quadrantsOf() reads a picture.
inline constexpr std::array<std::pair<int, const char*>, 8> kUprightQuadrantScenes{
    {{1, "RGB-"}, {2, "GR-B"}, {3, "-BGR"}, {4, "B-RG"}, {5, "RBG-"}, {6, "BR-G"}, {7, "-GBR"}, {8, "G-RB"}}};

/// The strongest colour in the middle of each quadrant, row by row, '-' for grey: "RGB-" for an upright quadrant scene.
inline std::string quadrantsOf(const QImage& image)
{
    std::string letters;
    for (int i = 0; i < 4; ++i) {
        const QColor color =
            image.pixelColor(image.width() * (1 + i % 2 * 2) / 4, image.height() * (1 + i / 2 * 2) / 4);
        const std::array channels{color.red(), color.green(), color.blue()};
        const auto [weakest, strongest] = std::ranges::minmax_element(channels);
        letters += *strongest - *weakest < 12 ? '-' : "RGB"[strongest - channels.begin()];
    }
    return letters;
}

} // namespace TestSupport
