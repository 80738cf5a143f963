/*
 * Turns settings chosen in the dialog into written pictures and checks their pixels, names and
 * places. The fixture makes one synthetic raw file and opens the dialog; process() takes config()
 * as it then stands, derives a path for each chosen format and runs the processing once for each.
 * A test therefore changes controls, calls process() or picture(), and compares what was written.
 */
#include "app/common/SettingsManager.h"
#include "app/config/CorrectionDictionary.h"
#include "app/config/FileNaming.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/DialogFixture.h"
#include "utils/saving/ProcessImage.h"

#include <arvo/Progress.h>

#include <QImage>

#include <tiffio.h>

#include <cmath>

using namespace TestSupport;
using Arvo::ExportType;

namespace {

/// It knows distortion, fringes and vignetting.
constexpr char kZoomLensModule[] = BRISA_CALIBRATION_DIR "/caf/nikon-af-p-dx-nikkor-18-55mm-f-3.5-5.6g-vr.caf";

/// Dim, with edges, fine texture and stuck pixels, so that every correction has something to work on.
SceneColor busyScene(int x, int y)
{
    // One pixel in each 37 by 29 block: 8 columns by 7 rows in the 288 by 192 picture, so 56 lone
    // bright pixels.
    if (x % 37 == 5 && y % 29 == 7)
        return {0.3f, 0.3f, 0.3f};
    // Squares of 24 pixels alternate between 0.12 and 0.03, which gives the edges, and the sine
    // product varies each level by up to 15 percent, which gives the texture. At (0, 0) the level
    // is 0.12, at (24, 0) 0.03.
    const float level = ((x / 24 + y / 24) % 2 ? 0.03f : 0.12f) * (1 + 0.15f * std::sin(x * 0.9f) * std::cos(y * 0.7f));
    return {level * 1.2f, level, level * 0.8f};
}

class WrittenFiles : public DialogFixture
{
protected:
    WrittenFiles()
    {
        m_raw = makeRawFile("shoot/IMG_7.dng", {.width = 288,
                                                .height = 192,
                                                .focalLength = 18,
                                                .fNumber = 3.5,
                                                .iso = 6400,
                                                .noise = 0.02,
                                                .scene = busyScene});
        CSettingsManager::setShowLegacyOptions(true);
        open();
    }

    OutputPaths process() const
    {
        const ProcessingConfig chosen = config();
        const OutputPaths paths = FileNaming::generateOutputNames({{m_raw, chosen}}).value(m_raw);
        for (const auto& [format, path] : paths.asKeyValueRange()) {
            BackgroundProcessing::ImageProcessingData request;
            request.input = QFileInfo(m_raw);
            request.parameters = makeCorrectionDictionary(chosen, format, false, false);
            request.jpegQuality = chosen.jpegQuality;
            request.tiffQuality = chosen.tiffQuality;
            request.opticsModulePath = kZoomLensModule;
            request.exportType = format;
            Arvo::Progress progress;
            const Arvo::ImageStatus status = BackgroundProcessing::processImage(request, writeFile(path), progress);
            // EXPECT and not ASSERT, which GoogleTest allows only in functions that return void.
            // After a failure the remaining formats are still processed.
            EXPECT_FALSE(status.IsError()) << status.message;
        }
        return paths;
    }

    // Without a JPEG among the chosen formats the path is empty and the image null.
    QImage picture() const { return QImage(process().value(ExportType::Jpeg)); }
};

/// The bits of a sample, and whether the file is compressed.
std::pair<int, bool> tiffLayout(const QString& path)
{
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> file(TIFFOpen(qPrintable(path), "r"), TIFFClose);
    // Stays 0 when the file cannot be opened, which equals none of the expected layouts. Both
    // variables have to be 16 bits wide, as TIFFGetField writes through the pointers without
    // knowing their type.
    std::uint16_t bits = 0;
    std::uint16_t compression = COMPRESSION_NONE;
    if (file) {
        TIFFGetField(file.get(), TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(file.get(), TIFFTAG_COMPRESSION, &compression);
    }
    return {bits, compression != COMPRESSION_NONE};
}

} // namespace

// The order of the steps matters. The lens softness choice changes while that correction is still
// on and only then is it switched off, because a control of a correction that is already off could
// leave the pixels as they were.
TEST_F(WrittenFiles, EveryPictureControlChangesThePixels)
{
    // Each step keeps those before it.
    const std::pair<const char*, Setting> steps[] = {
        {kOutput, {"jpegQualitySpinBox", 100}},
        {kOutput, {"lumivoCheckBox", true}},
        {kOutput, {"intensitySpinBox", 80}},
        {kCorrections, {"luminanceSpinBox", 10}},
        {kCorrections, {"noiseModelSpinBox", -100}},
        {kCorrections, {"lensSoftnessComboBox", 3}},
        {kCorrections, {"lensSoftnessButton", false}},
        {kCorrections, {"vignettingButton", false}},
        {kCorrections, {"chromaticAberrationButton", false}},
        {kCorrections, {"autoCropCombobox", 1}},
        {kCorrections, {"autoCropCombobox", 2}},
        {kCorrections, {"lensDistortionButton", false}},
        {kCorrections, {"rawNeoKlarButton", true}},
        {kCorrections, {"rawKlarButton", true}},
        {kCorrections, {"rawNorvButton", true}},
        {kCorrections, {"chrominanceSpinBox", 100}},
        {kCorrections, {"lowFreqSpinBox", 0}},
        {kCorrections, {"deadPixelsSpinBox", 100}},
        {kCorrections, {"mazeSpinBox", 100}},
    };
    edit(kOutput, {{"formatJpgCheckBox", true}, {"formatDngCheckBox", false}});
    QImage before = picture();
    ASSERT_FALSE(before.isNull());
    // Two runs with equal settings have to give equal pixels, or a difference after a step would
    // prove nothing.
    ASSERT_TRUE(picture() == before);

    for (const auto& [page, setting] : steps) {
        click(page);
        if (page == kCorrections)
            click("advancedParametersButton");
        set({setting});
        apply();
        // Through the saved settings, as the next batch gets it.
        open();
        const QImage after = picture();
        EXPECT_FALSE(after.isNull() || after == before) << setting.control;
        before = after;
    }
}

TEST_F(WrittenFiles, FormatsDestinationAndRenamingDecideWhatIsWrittenWhere)
{
    const QString elsewhere = newScratchDir();
    child<DestinationWidget>("destinationWidget").setCustomFolderPath(elsewhere);
    const QDir shoot = QFileInfo(m_raw).dir();

    // The dialog stays open from step to step, so settings add up: DNG, on at the start, is still
    // written in the second step, until the third turns it off. The custom folder set above takes
    // effect only with the radio button of the last step.
    const struct
    {
        std::vector<Setting> settings;
        QStringList files;
        std::pair<int, bool> tiff = {};
    } steps[] = {
        {{}, {"20240517-IMG_7.dng"}},
        {{{"formatTiffCheckBox", true}, {"formatJpgCheckBox", true}, {"cmbPresets", 2}},
         {"IMG_7-Arvo_NeoKLAR QM2s.jpg", "IMG_7-Arvo_NeoKLAR QM2s.tif", "IMG_7-Arvo_NeoKLAR QM2s.dng"},
         {8, false}},
        {{{"formatDngCheckBox", false},
          {"formatJpgCheckBox", false},
          {"tiffCompressionComboBox", 1},
          {"destinationInSubfolderCheckBox", true},
          {"subfolderName", "clean"}},
         {"clean/IMG_7-Arvo_NeoKLAR QM2s.tif"},
         {8, true}},
        {{{"tiffCompressionComboBox", 2}, {"customFolderRadio", true}, {"fileRenamingMaster", false}},
         {elsewhere + "/IMG_7.tif"},
         {16, false}},
    };
    for (const auto& [settings, files, tiff] : steps) {
        edit(kOutput, settings);
        const OutputPaths written = process();
        QStringList expected;
        // absoluteFilePath() leaves an absolute path as it is, so names relative to the raw file's
        // folder and paths under elsewhere fit in one list.
        for (const QString& file : files)
            expected.append(shoot.absoluteFilePath(file));
        EXPECT_EQ(written.values(), expected);
        if (written.contains(ExportType::Tiff)) {
            EXPECT_EQ(tiffLayout(written[ExportType::Tiff]), tiff);
        }
    }
}
