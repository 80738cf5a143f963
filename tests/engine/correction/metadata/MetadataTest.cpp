#include "Fixtures.h"

#include <arvo/Engine.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

namespace Arvo::Metadata {
namespace {

TEST(Metadata, GivesEachItemItsKind)
{
    const MetadataPtr metadata = load(newDng({.orientation = 6,
                                              .exposureSeconds = 0.125,
                                              .exposureBias = -1.5,
                                              .digitalZoom = 2,
                                              .xmp = xmpPacket(kDescriptions)}));

    expectItems(*metadata, kDescribedItems);
    expectItems(*metadata, {{TagId::Width, 192},
                            {TagId::Height, 128},
                            {TagId::Iso, 200},
                            {TagId::FNumber, 4.0},
                            {TagId::ExposureTime, 0.125},
                            {TagId::FocalLength, 35.0},
                            {TagId::ExposureBias, -1.5},
                            {TagId::DigitalZoomRatio, 2.0},
                            {TagId::ShotDate, DateTime{2024, 5, 17, 10, 20, 30}},
                            {TagId::Make, "Testmaker"},
                            {TagId::Model, "Test Camera"},
                            {TagId::Lens, "Test Lens 35mm"}});
}

TEST(Metadata, LeavesOutWhatTheCameraDidNotKnow)
{
    const MetadataPtr metadata = load(newDng({.lens = "----", .fNumber = 0, .iso = 0, .date = "0000:00:00 00:00:00"}));
    for (const TagId id : {TagId::Lens, TagId::FNumber, TagId::Iso, TagId::ShotDate, TagId::PreservedFileName})
        EXPECT_EQ(metadata->GetTagItem(id), std::nullopt) << static_cast<int>(id);
}

TEST(Metadata, SidecarReplacesWholePropertiesAndKeepsTheRest)
{
    const auto path = newDng({.xmp = xmpPacket(kDescriptions)});
    const auto sidecar = std::filesystem::path(path).replace_extension("xmp");
    std::ofstream(sidecar) << xmpPacket("<dc:subject><rdf:Bag><rdf:li>sky</rdf:li></rdf:Bag></dc:subject>");

    expectItems(*load(path), {{TagId::Subject, StringList{"sky"}}, {TagId::Headline, "Harbour"}});
    expectItems(*load(path, Sidecar::Ignore), kDescribedItems);

    std::ofstream(sidecar) << "<x:xmpmeta><broken";
    expectItems(*load(path), kDescribedItems);
}

TEST(Metadata, XTransHasFewerDenoisers)
{
    const MetadataPtr bayer = load(newDng());
    EXPECT_TRUE(SupportsKLAR(*bayer) && SupportsDeepRaw2RGBv2(*bayer) && SupportsDeepRaw2RGBv4(*bayer));

    const MetadataPtr xTrans = load(newDng({.sensor = TestSupport::Sensor::XTrans}));
    EXPECT_EQ(xTrans->GetImageType(), ImageType::RawMosaic);
    EXPECT_FALSE(SupportsKLAR(*xTrans));
    EXPECT_TRUE(SupportsDeepRaw2RGBv2(*xTrans));
    EXPECT_FALSE(SupportsDeepRaw2RGBv4(*xTrans));
}

TEST(Metadata, ManyThreadsReadAtOnce)
{
    const auto path = newDng({.xmp = xmpPacket(kDescriptions + "<agency:Job>7</agency:Job>")});
    constexpr int kThreads = 8;
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < 10; ++round)
                expectItems(*load(path), kDescribedItems);
        });
    }
}

TEST(Formats, SupportIsJudgedByContent)
{
    const auto raw = newDng();
    const auto folder = raw.parent_path();
    std::filesystem::copy(raw, folder / "disguised.jpg");
    std::filesystem::copy(raw, folder / "cut.dng");
    std::filesystem::resize_file(folder / "cut.dng", 40);
    std::ofstream(folder / "text.nef") << "not an image";
    std::ofstream(folder / "empty.cr2").flush();
    ASSERT_EQ(mkfifo((folder / "pipe.arw").c_str(), 0600), 0);

    using enum ImageFormatStatus;
    const std::pair<const char*, ImageFormatStatus> cases[]{{"disguised.jpg", Supported}, {"cut.dng", UnknownFormat},
                                                            {"text.nef", UnknownFormat},  {"empty.cr2", UnknownFormat},
                                                            {"pipe.arw", CannotOpen},     {"missing.dng", CannotOpen}};
    for (const auto& [name, status] : cases)
        EXPECT_EQ(IsImageSupported(folder / name, {LoadingType::Raw}), status) << name;
    EXPECT_EQ(IsImageSupported(raw, {LoadingType::Rgb, LoadingType::ProcessedDng}), WrongLoadingType);
}

TEST(Formats, ExtensionsNameTheFormats)
{
    EXPECT_EQ(GetFileFormatFromPath("/a.b/photo.CR3"), FileFormat::Raw);
    EXPECT_EQ(GetFileFormatFromPath("/a.jpg/photo"), FileFormat::None);
    EXPECT_EQ(*ListExtensionsForExport({ExportType::Jpeg}).begin(), "jpg");
    EXPECT_EQ(*ListExtensionsForExport({ExportType::Tiff}).begin(), "tif");

    const auto sources = ListExtensionsForLoading({LoadingType::Raw});
    EXPECT_TRUE(sources.contains("dng") && sources.contains("nef") && !sources.contains("tif"));
}

TEST(Formats, ReadsTheCamerasOf2021To2024)
{
    int major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(GetRawDecoderVersion().c_str(), "LibRaw %d.%d.%d", &major, &minor, &patch), 3);
    EXPECT_GE(std::tuple(major, minor, patch), std::tuple(0, 21, 4));

    // The list notes limits after the model, as in "Nikon Z 9 (HE/HE* formats are not supported yet)".
    const std::vector<std::string> cameras = ListRawCameras();
    for (const std::string body : {"Canon EOS R7", "Canon EOS R3", "Nikon Z 9", "Sony ILCE-7M4", "FujiFilm X-H2S",
                                   "OM Digital Solutions OM-1", "Leica M11", "Pentax K-3 Mark III"}) {
        EXPECT_TRUE(std::ranges::any_of(cameras, [&](const std::string& camera) {
            return camera == body || camera.starts_with(body + ' ');
        })) << body;
    }
}

TEST(Formats, BlacklistRefusesOneBodyUntilTheEngineEnds)
{
    const auto refused = newDng();
    AddCameraBodyToBlackList(load(refused)->GetBodyType(), {{kCameraBodyBlacklistImageRaw, true}});

    EXPECT_EQ(IsImageSupported(refused, {LoadingType::Raw}), ImageFormatStatus::BlacklistedCamera);
    EXPECT_EQ(IsImageSupported(newDng({.model = "Other"}), {LoadingType::Raw}), ImageFormatStatus::Supported);
    EXPECT_TRUE(Engine::Finalize());
    EXPECT_EQ(IsImageSupported(refused, {LoadingType::Raw}), ImageFormatStatus::Supported);
}

} // namespace
} // namespace Arvo::Metadata
