// Prints the colour matrix of every three-colour camera that LibRaw knows, one camera a line:
// the name, then the nine entries of its XYZ-to-camera matrix, row first, separated by tabs.

#include <libraw/libraw.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

/// The maker's index whose name starts `camera`, and the model that follows it; 0 when no maker fits.
std::pair<unsigned, std::string> makerOf(const std::string& camera)
{
    unsigned best = 0;
    std::size_t bestLength = 0;
    for (unsigned index = 1; index < LIBRAW_CAMERAMAKER_TheLastOne; ++index) {
        const char* maker = LibRaw::cameramakeridx2maker(index);
        const std::size_t length = maker ? std::strlen(maker) : 0;
        if (length > bestLength && camera.size() > length && camera.compare(0, length, maker) == 0
            && camera[length] == ' ') {
            best = index;
            bestLength = length;
        }
    }
    return {best, best ? camera.substr(bestLength + 1) : std::string()};
}

} // namespace

int main()
{
    LibRaw raw;
    const char** cameras = LibRaw::cameraList();
    for (int i = 0; i < LibRaw::cameraCount(); ++i) {
        const std::string camera = cameras[i];
        const auto [maker, model] = makerOf(camera);
        if (!maker)
            continue;
        auto& color = raw.imgdata.color;
        std::memset(color.cam_xyz, 0, sizeof color.cam_xyz);
        raw.imgdata.idata.colors = 3; // the table is consulted only for a known number of colours
        raw.adobe_coeff(maker, model.c_str(), 0);
        bool threeColours = color.cam_xyz[0][0] != 0 && color.cam_xyz[1][1] != 0 && color.cam_xyz[2][2] != 0;
        for (int j = 0; j < 3; ++j)
            threeColours = threeColours && color.cam_xyz[3][j] == 0;
        if (!threeColours)
            continue;
        std::printf("%s", camera.c_str());
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                std::printf("\t%.4f", double(color.cam_xyz[row][column]));
        std::printf("\n");
    }
}
