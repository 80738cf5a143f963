#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport {

/// Linear camera RGB after white balance: equal values are grey, and green clips at 1.
using SceneColor = std::array<float, 3>;

/// What the sensor sees at each pixel, before any rotation.
using Scene = std::function<SceneColor(int x, int y)>;

Scene flatScene(SceneColor color);

/// Red at the top left, green at the top right, blue at the bottom left, grey at the bottom right.
Scene quadrantScene(int width, int height);

/// A linear sensor has every colour at each pixel.
enum class Sensor { Bayer, XTrans, Linear };

/// A rectangle of pixels: its top left corner and its size.
struct DngArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A made-up raw photograph. Empty texts and zero numbers are left out of the file.
///
///     makeDng(folder / "portrait.dng", {.orientation = 6, .iso = 6400, .noise = 0.02});
struct DngSpec
{
    int width = 192;
    int height = 128;
    Sensor sensor = Sensor::Bayer;
    int orientation = 1; ///< As in EXIF: 6 and 8 are portrait.
    std::string maker = "Testmaker";
    std::string model = "Test Camera";
    std::string lens = "Test Lens 35mm";
    double focalLength = 35;
    double fNumber = 4;
    double exposureSeconds = 0.008;
    double exposureBias = 0;
    int iso = 200;
    std::string date = "2024:05:17 10:20:30";
    std::string modifyDate = {}; ///< The main directory's date of the file's last change.
    double digitalZoom = 0;
    int exposureProgram = 0; ///< Like the next two, a number of EXIF.
    int meteringMode = 0;
    int flash = 0;
    std::string xmp = {}; ///< A whole XMP packet.
    /// The main directory's texts of the photographer, as a camera set up with them writes them.
    std::string artist = {};
    std::string description = {};
    std::string copyright = {};
    int rating = 0;               ///< The stars of EXIF's Rating.
    std::string iptcCaption = {}; ///< The caption of an IPTC record, as cameras set up with one write it.
    double noise = 0;             ///< The standard deviation at mid grey (0.18); it grows with the root of the signal.
    unsigned seed = 1;            ///< Of the noise.
    Scene scene = {};             ///< quadrantScene when empty.
    bool thumbnail = true;        ///< Embeds a JPEG preview of half the size, as cameras do.
    bool floats = false;          ///< Stores the samples as deflated 32-bit floats, as merged photographs do.
    bool losslessTiles = false;   ///< Stores the mosaic in tiles of lossless JPEG, 64 pixels square, as cameras do.
    std::string subSeconds = {};  ///< The digits of the date's fraction of a second, as EXIF keeps them apart.
    /// Stores the samples in strips of so many rows rather than in one.
    int stripRows = 0;
    /// Puts those strips in the file in another order, which TIFF allows: the first first, then each later pair the
    /// other way round.
    bool stripsOutOfOrder = false;
    bool losslessStrips = false; ///< Makes each of those strips a lossless JPEG, which TIFF allows too.
    int restartRows = 0;         ///< Restarts each lossless JPEG after so many rows of its own.
    /// The lossless JPEG's predictor, 1 to 7, as the standard has them: the first row of the data and of each restart
    /// interval is predicted from the left all the same, and the first column from above.
    int predictor = 1;
    /// Points the first directory's next one beyond the end of the file. Exiv2 remarks on it as it reads that
    /// directory, before the values of its entries and the sensor's directory, which lies after the image data.
    bool nextDirectoryBeyondEnd = false;
    /// The colour of each plane, 0 red, 1 green, 2 blue. The samples and the colour data stay those of the planes, and
    /// the pattern names the colours that these give them, so that the file describes the same sensor.
    std::array<std::uint8_t, 3> planeColors = {0, 1, 2};
    /// The colour of each plane, 0 red, 1 green, 2 blue, whose order the samples' planes, the colour matrix's rows and
    /// the neutral follow, as CFAPlaneColor says: the same sensor, its planes kept in another order.
    std::array<std::uint8_t, 3> planeOrder = {0, 1, 2};
    /// Stores 8-bit samples that a linearization table turns into the levels, which lie above 255, as some cameras do.
    bool linearized = false;
    /// The samples that the sensor exposed (ActiveArea), among all those stored; all of them when empty.
    DngArea activeArea = {};
    /// What of those the camera counts as the picture (DefaultCropOrigin and DefaultCropSize), from the top left of
    /// the exposed ones; all of them when empty. The scene is seen through the whole of the stored samples.
    DngArea defaultCrop = {};
};

/// What the sensor of every made file records for a grey of 1.
inline constexpr SceneColor kDngNeutral{0.5f, 1.0f, 0.625f};

/// Writes the file, creating its folder, and returns its path. Throws when it cannot.
std::filesystem::path makeDng(const std::filesystem::path& path, const DngSpec& spec = {});

/// The same of a raw of the CR2 kind, which holds the Bayer mosaic of `spec` as one lossless JPEG of 14 bits, two
/// samples to a column, in three slices of columns; of the rest it takes the scene, the noise and `restartRows` alone.
std::filesystem::path makeCr2(const std::filesystem::path& path, const DngSpec& spec = {});

} // namespace TestSupport
