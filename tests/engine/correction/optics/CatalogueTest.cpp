/*
 * Tests the way from a photograph's metadata to a calibration module that can be used. Matching is
 * tried first on bare shots against the generated catalogue, then through CAFList on the metadata
 * of a real file. The remaining tests write altered catalogues and modules into scratch folders
 * and check what is reported: an empty list for a bad catalogue, and false or an exception for a
 * bad module.
 */
#include "BuiltIn.h"
#include "engine/correction/optics/data/Matching.h"
#include "support/DngMaker.h"
#include "support/Sandbox.h"

#include <arvo/CAFList.h>
#include <arvo/CalibrationModule.h>
#include <arvo/Exception.h>

#include <gmock/gmock.h>

#include <fstream>

using namespace Arvo;
using namespace Arvo::Optics;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The stream is a temporary that closes at the end of its statement, so the bytes are in the file
// before the path is returned.
std::string writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Makes a new module for each call, so no state carries over from one file to the next. A refusal
// shows either as false or as an exception, and the tests tell the two apart.
bool load(const std::string& path, std::optional<int> index = std::nullopt)
{
    return Ref<CalibrationModule>::Adopt(new CalibrationModule(path, index))->Load();
}

} // namespace

TEST(Matching, GivesTheLensOrItsCandidatesOrNothing)
{
    struct Case
    {
        Shot shot;
        // Compared as a whole, so the order of the candidates counts as well.
        std::vector<std::string> ids;
    };
    const auto shot = [](const char* maker, const char* model, std::vector<std::string> names, double focal,
                         double focal35 = 0) {
        // The last value is the focal length in 35 mm terms, which gives the crop factor of the
        // sensor. In the cases below, 36 for a real 24 means 1.5 and the kit lens matches; 24 for
        // 24 means 1 and it does not. Left at 0, it does not stand in the way of a match.
        return Shot{maker, model, std::move(names), focal, focal35};
    };
    // Several names may describe one lens. The short name alone leaves four candidates below, the
    // full name beside it narrows them to one, and a name of another brand beside it leaves none.
    const auto nikon = [&](std::vector<std::string> names, double focal) {
        return shot("NIKON CORPORATION", "NIKON D5000", std::move(names), focal);
    };
    const std::string kit = "Nikon AF-S DX VR Zoom-Nikkor 18-55mm f/3.5-5.6G";

    const Case cases[]{
        // Known, however the camera spells it.
        {nikon({"18.0-55.0 mm f/3.5-5.6", kit}, 24), {BuiltIn::kKitLens}},
        {shot("Canon", "Canon PowerShot G2", {}, 7), {"canon-powershot-g2-compatibles-standard"}},
        {shot("Canon", "Canon EOS 80D", {"EF-S18-55mm f/3.5-5.6 IS STM"}, 18), {"canon-ef-s-18-55mm-f-3.5-5.6-is-stm"}},
        {shot("Canon", "Canon EOS 80D", {"EF-S18-55mm f/3.5-5.6 IS"}, 18), {"canon-ef-s-18-55mm-f-3.5-5.6-is"}},
        {shot("Canon", "Canon EOS R", {"EF24-105mm f/4L IS USM"}, 50), {"canon-ef-24-105mm-f-4l-is-usm"}},
        {shot("Canon", "Canon EOS R", {"RF24-105mm F4 L IS USM"}, 50), {"canon-rf-24-105mm-f4l-is-usm"}},
        {shot("SONY", "ILCE-7M3", {"FE 24-105mm F4 G OSS"}, 24), {"sony-fe-24-105mm-f-4-g-oss"}},
        {shot("SONY", "ILCE-6000", {"E 18-300mm F3.5-6.3 B061"}, 24), {"tamron-e-18-300mm-f3.5-6.3-b061"}},
        {shot("FUJIFILM", "X-T2", {"XF18-55mmF2.8-4 R LM OIS"}, 55), {"fujifilm-xf18-55mmf2.8-4-r-lm-ois"}},
        {shot("OLYMPUS CORPORATION", "E-M1MarkII", {"OLYMPUS M.12-40mm F2.8"}, 12),
         {"olympus-m-zuiko-digital-ed-12-40mm-f-2.8-pro"}},
        {shot("Panasonic", "DMC-GX7", {"LUMIX G VARIO 12-32/F3.5-5.6"}, 12),
         {"panasonic-lumix-g-vario-12-32mm-f-3.5-5.6-asph-mega-ois"}},
        {shot("NIKON CORPORATION", "NIKON D800", {kit}, 24, 36), {BuiltIn::kKitLens}},
        // Bodies of 2021 and 2022, lenses of 2021 to 2023.
        {shot("Canon", "Canon EOS R7", {"RF-S18-150mm F3.5-6.3 IS STM"}, 18), {"canon-rf-s-18-150mm-f3.5-6.3-is-stm"}},
        {shot("NIKON CORPORATION", "NIKON Z 9", {"NIKKOR Z 24-120mm f/4 S"}, 35), {"nikon-nikkor-z-24-120mm-f-4-s"}},
        {shot("SONY", "ILCE-7M4", {"FE 20-70mm F4 G"}, 20), {"sony-fe-20-70mm-f-4-g"}},
        {shot("FUJIFILM", "X-H2S", {"XF33mmF1.4 R LM WR"}, 33), {"fujifilm-xf33mmf1.4-r-lm-wr"}},
        {shot("OM Digital Solutions", "OM-1", {"OM 20mm F1.4"}, 20), {"om-20mm-f1.4"}},
        // Ambiguous.
        {nikon({"18.0-55.0 mm f/3.5-5.6"}, 24),
         {"nikon-af-p-dx-nikkor-18-55mm-f-3.5-5.6g-vr", "nikon-af-s-dx-vr-nikkor-18-55mm-f-3.5-5.6g-ii",
          "nikon-af-s-dx-zoom-nikkor-18-55mm-f-3.5-5.6g-ed", BuiltIn::kKitLens}},
        // A later edition, another brand or another mount of a known lens.
        {shot("SONY", "ILCE-7M3", {"FE 24-105mm F4 G OSS II"}, 24), {}},
        {shot("SONY", "ILCE-7M3", {"E 28-75mm F2.8 Z999"}, 28), {}},
        {nikon({"18.0-55.0 mm f/3.5-5.6", "Tokina 18-55mm f/3.5-5.6"}, 24), {}},
        {shot("Canon", "Canon EOS 80D", {kit}, 24), {}},
        // A name that contradicts the focal length, a sensor that the calibration does not cover, too little to go by.
        {nikon({kit}, 200), {}},
        {shot("NIKON CORPORATION", "NIKON D800", {kit}, 24, 24), {}},
        {nikon({kit}, 0), {}},
        {nikon({"18-55mm"}, 24), {}},
        {nikon({}, 24), {}},
        {shot("Nobody", "Nothing", {kit}, 24), {}},
    };

    const Catalogue catalogue = BuiltIn::catalogue();
    for (const auto& [given, ids] : cases) {
        EXPECT_EQ(matchModules(catalogue, given), ids)
            << given.model << ' ' << testing::PrintToString(given.lensNames) << ' ' << given.focalLength;
    }
}

TEST(CAFList, MatchesAFileAndDescribesItsModule)
{
    const auto path = TestSupport::makeDng(
        TestSupport::newScratchFolder() / "a.dng",
        {.maker = "NIKON CORPORATION", .model = "NIKON D5000", .lens = "AF-S DX VR Zoom-Nikkor 18-55mm f/3.5-5.6G"});
    ExifStatus status;
    const MetadataPtr metadata = Metadata::Metadata::LoadMetadata(path, status);
    ASSERT_TRUE(metadata);

    CAFList list("");
    std::vector<std::string> ids;
    // The same query must fail before the database is loaded, which shows that the later match
    // comes from the database.
    EXPECT_FALSE(list.GetMatchingModules(*metadata->GetExifRepresentation(), ids));
    list.LoadDB(BuiltIn::kCataloguePath);
    // Four groups of digits parted by dots, such as 1.2.3.4.
    EXPECT_THAT(list.GetVersion(), testing::MatchesRegex("[0-9]+(\\.[0-9]+){3}"));
    EXPECT_TRUE(list.GetMatchingModules(*metadata->GetExifRepresentation(), ids));
    // Stops the test here on a mismatch, since ids[0] is used below.
    ASSERT_THAT(ids, ElementsAre(BuiltIn::kKitLens));

    const Dictionary info = list.GetModuleInfo(ids[0]);
    EXPECT_EQ(info.GetString("cid"), ids[0]);
    EXPECT_EQ(info.GetString("maker"), "Nikon");
    EXPECT_THAT(info.GetString("lens"), testing::HasSubstr("18-55mm"));
    // An unknown id gives an empty dictionary, not an exception.
    EXPECT_TRUE(list.GetModuleInfo("unknown").Empty());
}

TEST(CAFList, AModuleIsOutOfDateWhenItsFileIsAnother)
{
    const auto folder = TestSupport::newScratchFolder();
    CAFList list("");
    // The catalogue is copied because the list looks for modules in the folder of its database;
    // here the test can put a module beside it and replace it.
    list.LoadDB(writeFile(folder / "CAFList.db", readDataFile(BuiltIn::kCataloguePath)));
    const auto file = folder / (BuiltIn::kKitLens + ".caf");

    // A module that is not there yet does not count as out of date.
    EXPECT_FALSE(list.IsProfileOutOfDate(BuiltIn::kKitLens));
    writeFile(file, readDataFile(BuiltIn::modulePath(BuiltIn::kKitLens)));
    EXPECT_FALSE(list.IsProfileOutOfDate(BuiltIn::kKitLens));
    // This module is well formed and only its content differs, so it is the comparison with the
    // catalogue that reports it, not a failure to read it.
    writeFile(file, writeModule({{Calibration()}, {}}));
    EXPECT_TRUE(list.IsProfileOutOfDate(BuiltIn::kKitLens));
}

TEST(CAFList, ABadFileLeavesItEmpty)
{
    const auto folder = TestSupport::newScratchFolder();
    const std::string good = readDataFile(BuiltIn::kCataloguePath);
    std::string flipped = good;
    // One changed bit, with the length kept, must be enough to refuse the catalogue.
    flipped[good.size() / 2] ^= 1;
    Catalogue escaping = BuiltIn::catalogue();
    // An id becomes a file name, so one that leads out of the folder makes the whole catalogue
    // refused, though it is otherwise written correctly.
    escaping.modules.back().id = "../outside";

    // The last path is a sound file of the wrong kind: a module where a catalogue is expected.
    for (const std::string& path :
         {(folder / "missing").string(), folder.string(), writeFile(folder / "empty", ""),
          writeFile(folder / "short", good.substr(0, good.size() - 1)), writeFile(folder / "flipped", flipped),
          writeFile(folder / "escaping", writeCatalogue(escaping)), BuiltIn::modulePath(BuiltIn::kKitLens)}) {
        CAFList list("");
        // A good catalogue is loaded first, so the bad one has to clear what was there; merely
        // adding nothing would fail the test.
        list.LoadDB(BuiltIn::kCataloguePath);
        list.LoadDB(path);
        EXPECT_THAT(list.GetVersion(), IsEmpty()) << path;
        EXPECT_TRUE(list.GetModuleInfo(BuiltIn::kKitLens).Empty()) << path;
    }
}

TEST(CalibrationModule, RefusesWhatItCannotUse)
{
    const auto folder = TestSupport::newScratchFolder();
    // Writes the same file each time. Each call replaces the module of the one before, so a result
    // must be loaded before the next call.
    const auto withCropFactor = [&](float cropFactor) {
        Calibration calibration;
        calibration.cropFactor = cropFactor;
        return writeFile(folder / "module", writeModule({{calibration}, {}}));
    };
    ContainerWriter hugeCount;
    // The container is properly finished but holds nothing except the number 4294967295, so
    // entries in that number cannot follow.
    hugeCount.number(0xFFFFFFFF);

    EXPECT_TRUE(load(withCropFactor(1.5)));
    // The module holds a single calibration, so index 1 finds none. That is answered with false,
    // while unusable content throws.
    EXPECT_FALSE(load(withCropFactor(1.5), 1));
    EXPECT_THROW(load(withCropFactor(0)), Exception);
    EXPECT_THROW(load(withCropFactor(std::numeric_limits<float>::quiet_NaN())), Exception);
    // A module without any calibration is refused too.
    EXPECT_THROW(load(writeFile(folder / "hollow", writeModule({}))), Exception);
    EXPECT_THROW(load(writeFile(folder / "count", hugeCount.finish("ArvoCAF1"))), Exception);
    // A sound container of another kind, the catalogue, must not pass for a module.
    EXPECT_THROW(load(BuiltIn::kCataloguePath), Exception);
    EXPECT_THROW(load(folder / "missing"), Exception);
}
