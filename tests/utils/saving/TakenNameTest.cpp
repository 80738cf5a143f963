#include "support/LogCapture.h"
#include "support/Sandbox.h"
#include "support/Saving.h"
#include "support/Volumes.h"
#include "utils/core/FileUtils.h"
#include "utils/saving/ImageSave.h"

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using enum ImageSaveResult;

namespace {

class TakenName : public testing::TestWithParam<VolumeKind>
{
protected:
    /// Saves into the volume while other files take these names between the writing and the naming. Answers the
    /// result and the name of the output.
    std::pair<ImageSaveResult, QString> saveWhileNamesAreTaken(NamingBehavior behavior, const QStringList& names,
                                                               const QString& planned = "IMG.jpg")
    {
        BackgroundProcessing::ImageProcessingData request = saveRequest(raw, volume.root() + '/' + planned);
        request.namingConfig.behavior = behavior;
        BackgroundProcessing::ImageSave save(request);
        EXPECT_EQ(save.prepare(), eNoError);
        EXPECT_EQ(save.write(), eNoError);
        for (const QString& name : names)
            writeFile(volume.root() + '/' + name, "the user's");
        const ImageSaveResult result = save.publish();
        return {result, QFileInfo(save.outputPath()).fileName()};
    }

    /// With unique names, the planned name and those taken meanwhile give the output this name, the other files stay
    /// as they were, and the volume is emptied for the next case.
    void expectSavedBesideTakenNames(const QString& planned, const QStringList& taken, const QString& output)
    {
        EXPECT_EQ(saveWhileNamesAreTaken(NamingBehavior::UniqueNames, taken, planned), std::pair(eNoError, output));
        EXPECT_TRUE(decodedSize(volume.root() + '/' + output).isValid());
        for (const QString& name : taken)
            EXPECT_EQ(readFile(volume.root() + '/' + name), "the user's") << name.toStdString();
        for (const QString& name : entriesOf(volume.root()))
            QFile::remove(volume.root() + '/' + name);
    }

    const QString raw = makeRaw(newScratchDir() + "/IMG.dng", {.width = 96, .height = 64});
    const ScratchVolume volume{GetParam(), newScratchDir()};
    const QString output = volume.root() + "/IMG.jpg";
};

TEST_P(TakenName, AFileThatTakesTheNameMeanwhileStaysUnlessTheUserChoseToOverwrite)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const auto entries = [this] {
        QStringList left = entriesOf(volume.root());
        left.removeAll("lost+found");
        // The staged file is unlinked while its descriptor still holds its lock. A volume served in user space keeps
        // it under a stand-in name of its own until the close reaches the server, which may come a moment later.
        left.removeIf([](const QString& name) { return name.startsWith(".fuse_hidden"); });
        return left;
    };

    // The output takes the next free index, as the batch would have been named now.
    EXPECT_EQ(saveWhileNamesAreTaken(NamingBehavior::UniqueNames, {"IMG.jpg", "IMG-2.jpg"}),
              std::pair(eNoError, QString("IMG-3.jpg")));
    EXPECT_EQ(readFile(output), "the user's");
    EXPECT_EQ(readFile(volume.root() + "/IMG-2.jpg"), "the user's");
    EXPECT_TRUE(decodedSize(volume.root() + "/IMG-3.jpg").isValid());
    EXPECT_THAT(entries(), UnorderedElementsAre("IMG-2.jpg", "IMG-3.jpg", "IMG.jpg"));

    ASSERT_TRUE(QFile::remove(volume.root() + "/IMG-2.jpg") && QFile::remove(volume.root() + "/IMG-3.jpg"));
    EXPECT_EQ(saveWhileNamesAreTaken(NamingBehavior::Overwrite, {"IMG.jpg"}), std::pair(eNoError, QString("IMG.jpg")));
    EXPECT_TRUE(decodedSize(output).isValid());
    EXPECT_THAT(entries(), ElementsAre("IMG.jpg"));
}

// A planned name that ends in a number, as of a sequence, counted it on: the output took the name of the next photo of
// the batch, which then took that of the one after it, and so on.
TEST_P(TakenName, TheIndexOfAnOutputWhoseNameWasTakenFollowsTheWholePlannedName)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const struct
    {
        const char* planned;
        QStringList taken;
        const char* output;
    } cases[] = {
        {"Trip-7.jpg", {"Trip-7.jpg"}, "Trip-7-2.jpg"},
        {"Trip-7.jpg", {"Trip-7.jpg", "Trip-7-2.jpg"}, "Trip-7-3.jpg"},
        {"IMG_0042-2.jpg", {"IMG_0042-2.jpg"}, "IMG_0042-2-2.jpg"},
        {"20240101-1234.jpg", {"20240101-1234.jpg"}, "20240101-1234-2.jpg"},
    };
    for (const auto& [planned, taken, output] : cases) {
        SCOPED_TRACE(planned);
        expectSavedBesideTakenNames(planned, taken, output);
    }
}

// A planned name at the volume's limit failed to save, as the index made it too long.
TEST_P(TakenName, ANameAtTheVolumesLimitGivesUpTheEndOfItsStemToTheIndex)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QString x249 = QString(249, 'x');
    // 255 bytes with its extension, which only a volume that counts bytes needs to cut, and which FAT's default
    // character set may not take.
    const QString accents = QString(125, QChar(0xE9)) + 'a';
    const struct
    {
        QString planned;
        QStringList taken;
        QString output;
        bool ext4Only = false;
    } cases[] = {
        {x249 + "xx.jpg", {x249 + "xx.jpg"}, x249 + "-2.jpg"},
        {x249 + "xx.jpg", {x249 + "xx.jpg", x249 + "-2.jpg"}, x249 + "-3.jpg"},
        {accents + ".jpg", {accents + ".jpg"}, QString(124, QChar(0xE9)) + "-2.jpg", true},
    };
    for (const auto& [planned, taken, output, ext4Only] : cases) {
        if (ext4Only && GetParam() != VolumeKind::Ext4)
            continue;
        SCOPED_TRACE(output.toStdString());
        expectSavedBesideTakenNames(planned, taken, output);
    }
}

// A volume that FUSE serves gives each spelling of a name an inode number of its own, also where both lead to one file.
TEST_P(TakenName, AnOutputThatSpellsTheOriginalsNameInOtherLettersIsRefusedWhereTheVolumeTakesThemForOne)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QString original = volume.root() + "/DCIM/IMG.DNG";
    const QString lowerCase = volume.root() + "/dcim/IMG.dng";
    ASSERT_TRUE(QDir(volume.root()).mkdir("DCIM") && QFile::copy(raw, original));
    const bool tellsCase = GetParam() == VolumeKind::Ext4;
    // A save makes no folder beside the photo's.
    ASSERT_TRUE(!tellsCase || QDir(volume.root()).mkdir("dcim"));
    EXPECT_EQ(isEqualFileOrDirNames(QFileInfo(original), QFileInfo(lowerCase), eCompareFullPath), !tellsCase);

    BackgroundProcessing::ImageProcessingData request = saveRequest(original, lowerCase, Arvo::ExportType::Dng);
    request.namingConfig.behavior = NamingBehavior::Overwrite;
    BackgroundProcessing::ImageSave save(request);
    const LogCapture log;
    if (tellsCase) {
        EXPECT_EQ(save.prepare(), eNoError);
        EXPECT_EQ(save.write(), eNoError);
        EXPECT_EQ(save.publish(), eNoError);
    } else {
        EXPECT_EQ(save.prepare(), eGeneralProcessingError);
        EXPECT_TRUE(log.contains("the output would replace the input")) << log.lines().join('\n').toStdString();
    }
    EXPECT_EQ(readFile(original), readFile(raw));
}

INSTANTIATE_TEST_SUITE_P(Volumes, TakenName, testing::Values(VolumeKind::Ext4, VolumeKind::ExFat, VolumeKind::Fat32),
                         [](const auto& info) { return nameOf(info.param).toStdString(); });

} // namespace
