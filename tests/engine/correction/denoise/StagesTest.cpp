#include "Exposure.h"

#include "engine/correction/denoise/CellCache.h"
#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/HalfSizeCells.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/denoise/SmallScales.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/imaging/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <random>
#include <stdexcept>
#include <utility>

namespace DenoiseTest {
namespace {

TEST(Demosaic, RebuildsACleanSceneBehindEveryFilter)
{
    for (const char* pattern : {"RGGB", "GRBG", "GBRG", "BGGR", kXTrans}) {
        const Exposure exposure{.pattern = pattern, .noise = {}};
        EXPECT_LT(exposure.rmsError(exposure.demosaiced()), 0.005) << pattern;
    }
}

/// The NeoKLAR methods follow Norv, as on X-Trans, which leaves KLAR out. At this noise, past ISO 25600 on a
/// full-frame sensor, the network of NeoKLAR lets through texture that KLAR's passes, which it corrects, draw as
/// strokes, and gives up for it what it gained there in squared error.
TEST(Denoise, EachMethodDoesBetterThanTheOneBefore)
{
    for (const char* pattern : {kBayer, kXTrans}) {
        const Exposure exposure{.pattern = pattern, .noise = {6e-3f, 2e-5f}};
        double toBeat = exposure.rmsError(exposure.demosaiced()) / 2;
        double norv = toBeat;
        for (const Method method : kMethods) {
            if (pattern == kXTrans && !supportsXTrans(method))
                continue;
            if (method == Method::NeoKlar)
                toBeat = norv;
            const double error = exposure.rmsError(exposure.denoised({.method = method}));
            EXPECT_LT(error, toBeat) << pattern << " method " << int(method);
            toBeat = error;
            if (method == Method::Norv)
                norv = error;
        }
    }
}

#ifdef BRISA_TEST_LEARNED_STAGE
/// At about ISO 6400 on a full-frame sensor the network makes NeoKLAR better than KLAR, whose result it corrects.
TEST(Denoise, TheNetworkMakesNeoKlarBetterThanKlar)
{
    const Exposure exposure{.pattern = kBayer, .noise = {1e-3f, 9e-6f}};
    EXPECT_LT(exposure.rmsError(exposure.denoised({.method = Method::NeoKlar})),
              exposure.rmsError(exposure.denoised({.method = Method::Klar})));
}
#endif

TEST(Denoise, RendersXTransWithTheMethodBelowWhereOneRefusesIt)
{
    // Noisy, and clean enough that the learned build demosaics it with a network.
    for (const ChannelNoise& noise : {Exposure().noise, ChannelNoise{8e-5f, 1e-8f}}) {
        const Exposure exposure{.pattern = kXTrans, .width = 72, .height = 60, .noise = noise};
        EXPECT_EQ(largestDifference(exposure.denoised({Method::Klar}), exposure.denoised({Method::Norv})), 0);
        EXPECT_EQ(largestDifference(exposure.denoised({Method::NeoKlarQM2s}), exposure.denoised({Method::NeoKlarQM})),
                  0)
            << noise.shot;
    }
}

TEST(Stages, ARegionEqualsTheSameCropOfTheWhole)
{
    for (const char* pattern : {kBayer, kXTrans}) {
        const Exposure exposure{.pattern = pattern, .width = 301, .height = 203};
        const Mosaic mosaic = exposure.mosaic();
        const NoiseModel noise = estimateNoise(mosaic);
        const std::unique_ptr<Stage> fullColor = exposure.fullColor();
        const NoiseModel fullColorNoise = estimateNoise(*fullColor);
        std::vector<std::unique_ptr<Stage>> stages;
        stages.push_back(makeDemosaicStage(mosaic));
        for (const Method method : kMethods) {
            stages.push_back(makeDenoiseStage(mosaic, noise, {.method = method, .deadPixels = 100}));
            stages.push_back(makeDenoiseStage(*fullColor, kWhiteBalance, fullColorNoise, {.method = method}));
            stages.push_back(makeDenoiseStage(*fullColor, kWhiteBalance, fullColorNoise, {.method = method},
                                              FullColorOrigin::XTransNetwork));
        }

        for (std::size_t i = 0; i < stages.size(); ++i) {
            const RgbTile whole = stages[i]->render(mosaic.bounds(), {});
            for (const Area& area : {Area{0, 0, 33, 20}, Area{131, 77, 58, 45}, Area{300, 202, 1, 1}})
                EXPECT_EQ(largestDifference(stages[i]->render(area, {}), whole), 0) << pattern << " stage " << i;
        }
    }
}

/// The method's result over the whole mosaic, and a stage of it prepared for the whole, as a render prepares it.
std::pair<RgbTile, std::unique_ptr<Stage>> wholeAndPrepared(const Mosaic& mosaic, const NoiseModel& noise,
                                                            Method method)
{
    RgbTile whole = makeDenoiseStage(mosaic, noise, {.method = method})->render(mosaic.bounds(), {});
    std::unique_ptr<Stage> stage = makeDenoiseStage(mosaic, noise, {.method = method});
    stage->prepare(mosaic.bounds());
    return {std::move(whole), std::move(stage)};
}

/// The largest difference from `whole` of the tiles rendered on every core.
float largestDifferenceOfTiles(const Stage& stage, const std::vector<Area>& tiles, const RgbTile& whole)
{
    std::vector<float> differences(tiles.size());
    parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
        const Area& tile = tiles[std::size_t(index)];
        differences[std::size_t(index)] = largestDifference(stage.render(tile, stop), whole);
    });
    return *std::ranges::max_element(differences);
}

TEST(Stages, TilesThatShareTheSmallScalesGetWhatEachMakesOfItsOwn)
{
    // X-Trans NeoKLAR and NeoKLAR QM filter groups at the small scales, which the tiles of a prepared render share.
    const Exposure exposure{.pattern = kXTrans, .width = 301, .height = 203};
    const Mosaic mosaic = exposure.mosaic();
    const NoiseModel noise = estimateNoise(mosaic);
    for (const Method method : {Method::NeoKlar, Method::NeoKlarQM}) {
        const auto [whole, stage] = wholeAndPrepared(mosaic, noise, method);

        // Stopped while the first tile makes them, they are made anew by the next.
        std::stop_source stopped;
        stopped.request_stop();
        EXPECT_THROW(stage->render({0, 0, 64, 64}, stopped.get_token()), Cancelled);

        EXPECT_EQ(largestDifferenceOfTiles(*stage, splitIntoTiles(mosaic.bounds(), 64), whole), 0) << int(method);

        // A tile that reaches beyond what was prepared denoises its own.
        stage->prepare({0, 0, 100, 100});
        EXPECT_EQ(largestDifference(stage->render({150, 100, 80, 80}, {}), whole), 0) << int(method);
    }
}

TEST(Stages, TilesThatShareTheHalfSizeGetWhatEachMakesOfItsOwn)
{
    // Several rows and columns of the half size's cells, each made by whichever tile reaches it first, on every core
    // and in no order.
    const Exposure exposure{.pattern = kXTrans, .width = 1000, .height = 660};
    const Mosaic mosaic = exposure.mosaic();
    const NoiseModel noise = estimateNoise(mosaic);
    for (const Method method : {Method::NeoKlar, Method::NeoKlarQM}) {
        const auto [whole, stage] = wholeAndPrepared(mosaic, noise, method);
        std::vector<Area> tiles = splitIntoTiles(mosaic.bounds(), 136);
        std::ranges::shuffle(tiles, std::mt19937(7));
        EXPECT_EQ(largestDifferenceOfTiles(*stage, tiles, whole), 0) << int(method);
    }
}

/// The full-colour denoiser over `area` as its passes give it without sharing anything with other tiles.
RgbTile fullColourUnshared(const Stage& fullColor, const NoiseModel& noise, const DenoiseSettings& settings,
                           FullColorOrigin origin, const Area& area)
{
    const Stabilizer stabilizer(noise, kWhiteBalance);
    const OpponentBasis basis(stabilizer.sigmas());
    const MultiScaleFilter filter(Recipe::ofFullColor(settings, noise, origin), basis,
                                  NoisyTile::ofNoise(stabilizer.sigmas(), basis));
    const auto source = [&](const Area& piece) { return stabilizer.stabilize(renderExtended(fullColor, piece, {})); };
    const auto inputs = filter.inputAreas(area);
    const NoisyTile noisy =
        NoisyTile::read(NoisyTile::FullColorSource(source), basis, inputs.front(), inputs.back(), {});
    return stabilizer.restore(basis.toRgb(filter.denoise(noisy, area, {})));
}

TEST(Stages, FullColourTilesThatShareTheirBordersGetWhatEachMakesOfItsOwn)
{
    // Each scale's thresholding and first Wiener pass along a tile's edges are taken from the tiles beside it, which
    // run on every core and in no order.
    const Exposure exposure{.width = 1000, .height = 660};
    const std::unique_ptr<Stage> fullColor = exposure.fullColor();
    const NoiseModel noise = estimateNoise(*fullColor);
    for (const FullColorOrigin origin : {FullColorOrigin::Any, FullColorOrigin::XTransNetwork}) {
        for (const Method method : {Method::NeoKlar, Method::NeoKlarQM, Method::NeoKlarQM2s}) {
            const DenoiseSettings settings{.method = method};
            const RgbTile whole = fullColourUnshared(*fullColor, noise, settings, origin, fullColor->bounds());
            const std::unique_ptr<Stage> stage = makeDenoiseStage(*fullColor, kWhiteBalance, noise, settings, origin);
            stage->prepare(fullColor->bounds());
            std::vector<Area> tiles = splitIntoTiles(fullColor->bounds(), 136);
            std::ranges::shuffle(tiles, std::mt19937(7));
            EXPECT_EQ(largestDifferenceOfTiles(*stage, tiles, whole), 0) << int(origin) << " " << int(method);
        }
    }
}

/// A noisy half size that is the same whatever the area, and counts the samples that it was asked for.
struct CountedHalfSize
{
    OpponentTile operator()(const Area& area) const
    {
        *samples += std::size_t(area.width) * std::size_t(area.height);
        OpponentTile tile(area);
        for (int axis = 0; axis < 3; ++axis) {
            for (int y = area.y; y < area.bottom(); ++y) {
                for (int x = area.x; x < area.right(); ++x) {
                    const unsigned bits = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u) ^ unsigned(axis);
                    tile[axis].at(x, y) = float(bits * 2654435761u >> 8) / float(1 << 24) * 4 - 2 + float(x + y) / 400;
                }
            }
        }
        return tile;
    }

    std::shared_ptr<std::atomic<std::size_t>> samples = std::make_shared<std::atomic<std::size_t>>(0);
};

/// NeoKLAR's filter of an X-Trans exposure, whose small scales neighbouring tiles share.
struct SharingFilter
{
    SharingFilter(int width, int height)
        : mosaic(Exposure{.pattern = kXTrans, .width = width, .height = height}.mosaic())
        , noise(estimateNoise(mosaic))
        , stabilizer(noise, mosaic.whiteBalance)
        , basis(mosaic.filter, stabilizer.sigmas())
        , filter(Recipe::of({.method = Method::NeoKlar}, mosaic.filter, noise), basis,
                 NoisyTile::ofNoise(stabilizer.sigmas(), basis))
    {}

    const Mosaic mosaic;
    const NoiseModel noise;
    const Stabilizer stabilizer;
    const OpponentBasis basis;
    const MultiScaleFilter filter;
};

TEST(HalfSizeCells, CellsTakeTheNoisyHalfSizeThatTheSmallScalesWereMadeFrom)
{
    const SharingFilter sharing(1000, 660);
    const Mosaic& mosaic = sharing.mosaic;
    const MultiScaleFilter& filter = sharing.filter;
    ASSERT_TRUE(filter.sharesSmallScales());

    // The cells of one demosaic all that they read; those of the other are handed the parts that its small scales
    // were made from.
    const CountedHalfSize ofSmallScales, alone, keptFrom, madeAgain;
    const SmallScales smallScales(filter, ofSmallScales);
    const HalfSizeCells cells(filter, smallScales,
                              [&](const Area& area, const std::stop_token&) { return alone(area); });
    const HalfSizeCells* keeping = nullptr;
    const SmallScales keptSmallScales(filter, [&](const Area& area) {
        OpponentTile half = keptFrom(area);
        keeping->keepNoisy(half);
        return half;
    });
    const HalfSizeCells kept(filter, keptSmallScales,
                             [&](const Area& area, const std::stop_token&) { return madeAgain(area); });
    keeping = &kept;

    const auto prepare = [&](const Area& area) {
        for (const SmallScales* scales : {&smallScales, &keptSmallScales})
            scales->prepare(area);
        cells.prepare(area);
        kept.prepare(area);
    };

    // Tiles in turn, as one thread takes them.
    prepare(mosaic.bounds());
    for (const Area& tile : splitIntoTiles(mosaic.bounds(), 136))
        EXPECT_EQ(largestDifference(kept.read(tile, {}), cells.read(tile, {})), 0) << tile.x << ", " << tile.y;
    EXPECT_EQ(*keptFrom.samples, *ofSmallScales.samples);
    EXPECT_GT(*alone.samples, 0);
    EXPECT_EQ(*madeAgain.samples, 0);

    // Prepared anew, on every core and in no order: cells are made side by side, and some of them again.
    prepare({0, 0, 1000, 600});
    std::vector<Area> tiles = splitIntoTiles({0, 0, 1000, 600}, 136);
    std::ranges::shuffle(tiles, std::mt19937(7));
    std::vector<float> differences(tiles.size());
    parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
        const Area& tile = tiles[std::size_t(index)];
        differences[std::size_t(index)] = largestDifference(kept.read(tile, stop), cells.read(tile, stop));
    });
    EXPECT_EQ(*std::ranges::max_element(differences), 0);
}

// As when a preview is zoomed while its full render waits for the small scales that an earlier render makes.
TEST(SmallScales, AStoppedMakingReleasesTheReadsThatWaitForIt)
{
    const SharingFilter sharing(301, 203);
    const Mosaic& mosaic = sharing.mosaic;
    const MultiScaleFilter& filter = sharing.filter;
    ASSERT_TRUE(filter.sharesSmallScales());

    for (int round = 0; round < 20; ++round) {
        std::stop_source stopMaking;
        std::once_flag once;
        std::promise<void> making;
        std::promise<void> waiting;
        const std::shared_future<void> waitingSeen = waiting.get_future().share();
        const CountedHalfSize halfSize;
        const SmallScales scales(filter, [&](const Area& area) {
            std::call_once(once, [&] { making.set_value(); });
            waitingSeen.wait();
            stopMaking.request_stop();
            return halfSize(area);
        });
        scales.prepare(mosaic.bounds());

        auto maker = std::async(std::launch::async, [&] {
            return scales.read({0, 0, 64, 64}, stopMaking.get_token());
        });
        auto reader = std::async(std::launch::async, [&] {
            making.get_future().wait();
            waiting.set_value();
            // Made anew when the stopped making gave up first.
            try {
                return scales.read({64, 64, 64, 64}, {}) != nullptr;
            } catch (const Cancelled&) {
                return true;
            }
        });
        EXPECT_THROW(maker.get(), Cancelled);
        EXPECT_TRUE(reader.get());
    }
}

TEST(EdgeStrips, TilesTakeTheStripsThatTheirNeighboursComputed)
{
    // A computation that gives the same over any area, and counts the samples that it was asked for.
    const CountedHalfSize pattern;
    std::size_t asked = 0;
    const EdgeStrips::Compute compute = [&](const Area& area, OpponentTile& into) {
        asked += std::size_t(area.width) * std::size_t(area.height);
        const OpponentTile part = pattern(area);
        for (int axis = 0; axis < 3; ++axis)
            into[axis].copyFrom(part[axis]);
    };
    const auto read = [&](const EdgeStrips& strips, const Area& tile) {
        const Area area = tile.grown(30);
        EXPECT_EQ(largestDifference(strips.read(tile, area, compute), pattern(area)), 0) << tile.x << ", " << tile.y;
    };

    // Tiles of a grid, column by column in rows of three as a learned stage's pieces are made, each reaching 30 pixels
    // beyond itself: each sample of what they reach is computed once.
    const EdgeStrips strips(1'000'000);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row)
            read(strips, {column * 100, row * 100, 100, 100});
    }
    EXPECT_EQ(asked, (4 * 100 + 60) * (3 * 100 + 60));

    // Tiles of a grid of twelve columns, in orders where a neighbour on either side may come later, as pieces made at
    // once do: each sample is computed once. Those taken row by row, either way, need no more room than a row's lower
    // strips take, as the strips that were read are let go of at once; one strip of 29,760 samples for each tile.
    const auto inOrder = [](std::vector<int> columns) {
        std::vector<Area> tiles;
        for (int row = 0; row < 3; ++row)
            for (const int column : columns)
                tiles.push_back({column * 100, row * 100, 100, 100});
        return tiles;
    };
    const struct
    {
        const char* order;
        std::vector<Area> tiles;
        std::size_t room;
    } orders[] = {
        {"row by row", inOrder({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 13 * 29'760},
        {"right to left", inOrder({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), 13 * 29'760},
        {"every other column first", inOrder({0, 2, 4, 6, 8, 10, 1, 3, 5, 7, 9, 11}), 1'000'000},
        {"from the middle out", inOrder({5, 6, 4, 7, 3, 8, 2, 9, 1, 10, 0, 11}), 1'000'000},
    };
    for (const auto& [order, tiles, room] : orders) {
        const EdgeStrips bounded(room);
        bounded.setExtent({0, 0, 1200, 300});
        asked = 0;
        for (const Area& tile : tiles)
            read(bounded, tile);
        EXPECT_EQ(asked, (12 * 100 + 60) * (3 * 100 + 60)) << order;
    }

    // Kept for none: each computes all of its own, in any order.
    const EdgeStrips none(0);
    asked = 0;
    for (const Area& tile : {Area{100, 100, 100, 100}, Area{0, 100, 100, 100}, Area{100, 0, 100, 100}})
        read(none, tile);
    EXPECT_EQ(asked, 3 * 160 * 160);

    // Tiles of other sizes and places, whose strips cover parts of others' in any way, get the same.
    const EdgeStrips mixed(1'000'000);
    std::mt19937 random(3);
    for (int i = 0; i < 40; ++i) {
        std::uniform_int_distribution<int> place(-50, 400), size(1, 120);
        read(mixed, {place(random), place(random), size(random), size(random)});
    }
}

TEST(EdgeStrips, ATileBesideOneStillComputingTakesWhatThatOneKeptForIt)
{
    // Two neighbours begun at once, each reaching 30 pixels beyond itself: the later computes its own part first, and
    // then the common part, unless the earlier one has kept it by then, or has failed.
    const CountedHalfSize pattern;
    const Area first{0, 0, 100, 100}, second{100, 0, 100, 100};
    enum class Earlier { DoneFirst, StillComputing, Fails };
    for (const Earlier earlier : {Earlier::DoneFirst, Earlier::StillComputing, Earlier::Fails}) {
        const EdgeStrips strips(1'000'000);
        strips.setExtent({0, 0, 200, 100});
        std::promise<void> firstBegun, secondBegun, secondRead;
        std::shared_future<void> firstRead;
        std::atomic<std::size_t> asked = 0;
        const auto computeInto = [&](const Area& area, OpponentTile& into) {
            asked += std::size_t(area.width) * std::size_t(area.height);
            const OpponentTile part = pattern(area);
            for (int axis = 0; axis < 3; ++axis)
                into[axis].copyFrom(part[axis]);
        };
        firstRead = std::async(std::launch::async, [&] {
                        const EdgeStrips::Compute compute = [&](const Area& area, OpponentTile& into) {
                            firstBegun.set_value();
                            secondBegun.get_future().wait();
                            if (earlier == Earlier::StillComputing)
                                secondRead.get_future().wait();
                            if (earlier == Earlier::Fails)
                                throw std::runtime_error("failed");
                            computeInto(area, into);
                        };
                        const Area area = first.grown(30);
                        if (earlier == Earlier::Fails)
                            EXPECT_THROW(strips.read(first, area, compute), std::runtime_error);
                        else
                            EXPECT_EQ(largestDifference(strips.read(first, area, compute), pattern(area)), 0);
                    }).share();
        firstBegun.get_future().wait();
        bool own = true;
        const EdgeStrips::Compute compute = [&](const Area& area, OpponentTile& into) {
            computeInto(area, into);
            if (std::exchange(own, false)) {
                secondBegun.set_value();
                if (earlier != Earlier::StillComputing)
                    firstRead.wait();
            }
        };
        const Area area = second.grown(30);
        EXPECT_EQ(largestDifference(strips.read(second, area, compute), pattern(area)), 0) << int(earlier);
        secondRead.set_value();
        firstRead.wait();
        const std::size_t common = 60 * 160, each = 160 * 160;
        EXPECT_EQ(asked, earlier == Earlier::DoneFirst ? 2 * each - common
                         : earlier == Earlier::Fails   ? each
                                                       : 2 * each)
            << int(earlier);
    }
}

TEST(Stages, TilesTakenInTurnEqualTilesTakenAlone)
{
    // Three rows of tiles, each of which reads the half-size image far below itself, and the full size of the rows of
    // tiles above that the ones above had made for it.
    const Exposure exposure{.pattern = kXTrans, .width = 1296, .height = 1290};
    const Mosaic mosaic = exposure.mosaic();
    const NoiseModel noise = estimateNoise(mosaic);
    const std::unique_ptr<Stage> inTurn = makeDenoiseStage(mosaic, noise, {});
    inTurn->prepare(mosaic.bounds());
    for (const Area& tile : splitIntoTiles(mosaic.bounds(), inTurn->preferredTileSize())) {
        const RgbTile alone = makeDenoiseStage(mosaic, noise, {})->render(tile, {});
        EXPECT_EQ(largestDifference(inTurn->render(tile, {}), alone), 0) << tile.x << ", " << tile.y;
    }
}

TEST(CellCache, TilesReadWhatTheMakerGivesAndShareItsCells)
{
    // Values that tell every pixel apart, and a maker that fails once: whoever waits for that cell learns of it, and a
    // later read makes it anew.
    constexpr int kWidth = 120, kHeight = 60;
    std::atomic<int> made = 0;
    std::atomic<std::size_t> pixelsMade = 0;
    std::atomic<bool> failed = false;
    const auto values = [](const Area& area) {
        OpponentTile tile(area);
        for (int axis = 0; axis < 3; ++axis)
            for (int y = area.y; y < area.bottom(); ++y)
                for (int x = area.x; x < area.right(); ++x)
                    tile[axis].at(x, y) = float(axis + 4 * (x + 2000 * y));
        return tile;
    };
    const auto maker = [&](const Area& area, const std::stop_token&) {
        ++made;
        pixelsMade += area.pixelCount();
        if (area.x == 0 && area.y == kHeight && !failed.exchange(true))
            throw std::runtime_error("failed once");
        return values(area);
    };
    const CellCache failing(maker, kWidth, kHeight, {0, 0, 900, 700});
    EXPECT_THROW(failing.read({10, 70, 5, 5}, {}), std::runtime_error);
    EXPECT_EQ(largestDifference(failing.read({10, 70, 5, 5}, {}), values({10, 70, 5, 5})), 0);

    // Tiles of a 900 x 700 image with a border that reaches into several rows of cells, as the small scales read
    // them. Read row by row, each cell is made once, and none of it beyond what the tiles read, though that is no
    // multiple of the cells; read on every core at once, they are what the maker gives.
    const std::vector<Area> tiles = splitIntoTiles({0, 0, 900, 700}, 160);
    constexpr int kBorder = 150;
    const Area all = Area{0, 0, 900, 700}.grown(kBorder);
    made = 0;
    pixelsMade = 0;
    const CellCache inTurn(maker, kWidth, kHeight, all);
    for (const Area& tile : tiles)
        inTurn.read(tile.grown(kBorder), {});
    EXPECT_EQ(pixelsMade, all.pixelCount());
    EXPECT_EQ(made, (ceilDiv(all.right(), kWidth) - floorDiv(all.x, kWidth))
                        * (ceilDiv(all.bottom(), kHeight) - floorDiv(all.y, kHeight)));

    // Where a read waits for the cells that others are making, every cell is made once.
    for (const CellCache::Awaited awaited : {CellCache::Awaited::MadeAgain, CellCache::Awaited::Waited}) {
        made = 0;
        const CellCache shared(maker, kWidth, kHeight, all, awaited);
        shared.keepAtLeast(1000);
        std::vector<float> differences(tiles.size());
        parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
            const Area area = tiles[std::size_t(index)].grown(kBorder);
            differences[std::size_t(index)] = largestDifference(shared.read(area, stop), values(area));
        });
        EXPECT_EQ(*std::ranges::max_element(differences), 0);
        if (awaited == CellCache::Awaited::Waited) {
            EXPECT_EQ(made, (ceilDiv(all.right(), kWidth) - floorDiv(all.x, kWidth))
                                * (ceilDiv(all.bottom(), kHeight) - floorDiv(all.y, kHeight)));
        }
    }
}

TEST(CellCache, CellsPromisedAreTakenFromWhoeverPromisedThem)
{
    const auto values = [](const Area& area, float offset) {
        OpponentTile tile(area);
        for (int axis = 0; axis < 3; ++axis)
            tile[axis].fill(offset + float(area.x + 1000 * area.y));
        return tile;
    };
    std::atomic<int> made = 0;
    const CellCache cache([&](const Area& area, const std::stop_token&) { return ++made, values(area, 0); }, 100, 50,
                          {0, 0, 1000, 1000});
    const auto kept = [&](const Area& area, const std::stop_token&) { return values(area, 0.5f); };

    // Only the cells wholly within the area are promised, and only once.
    CellCache::Promises first = cache.promiseWithin({0, 0, 250, 120});
    CellCache::Promises again = cache.promiseWithin({0, 0, 250, 120});
    cache.keep(again, kept, {});
    cache.keep(first, kept, {});
    EXPECT_EQ(cache.read({0, 0, 200, 100}, {})[0].at(150, 60), 0.5f + 100 + 1000 * 50);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(cache.read({0, 0, 300, 100}, {})[0].at(250, 0), 200);
    EXPECT_EQ(made, 2);

    // A promise that is not kept leaves the cell to the next read.
    cache.promiseWithin({0, 200, 100, 50});
    EXPECT_EQ(cache.read({0, 200, 10, 10}, {})[0].at(0, 200), 200'000);
    EXPECT_EQ(made, 3);

    // What is made already, from the top down as far as whole rows of it are, and a maker of the reader's own.
    OpponentTile read({50, 0, 180, 300});
    EXPECT_EQ(cache.readMade(read), 100);
    EXPECT_EQ(read[0].at(150, 60), 0.5f + 100 + 1000 * 50);
    OpponentTile none({0, 250, 100, 50});
    EXPECT_EQ(cache.readMade(none), 250);
    const CellCache::Maker own = [&](const Area& area, const std::stop_token&) { return values(area, 0.25f); };
    EXPECT_EQ(cache.read({0, 250, 100, 50}, {}, &own)[0].at(0, 250), 0.25f + 250'000);
    EXPECT_EQ(made, 3);
}

TEST(Denoise, LeavesACleanPhotographItsFaintestDetail)
{
    const auto weave = [](int x, int y) {
        const float level = y < 48 ? 0.2f : 0.2f + 0.005f * std::sin(1.3f * float(x)) * std::sin(0.8f * float(y));
        return Color{level, level, level};
    };
    const Exposure exposure{.scene = weave, .noise = {2e-5f, 1e-9f}};
    constexpr double kErrorIfSmoothed = 0.002;
    for (const Method method : {Method::Norv, Method::NeoKlarQM2s})
        EXPECT_LT(rms(exposure.error(exposure.denoised({method}), kLuminance)), kErrorIfSmoothed / 2);
}

TEST(Denoise, DeepShadowsKeepTheirLevelAndGetNoCast)
{
    constexpr float kShadow = 0.004f;
    const auto shadowBesideLight = [](int x, int y) {
        return grey(kShadow + 0.001f * float(std::max(y - 96, 0)))(x, y);
    };
    for (const bool cutsAtBlack : {false, true}) {
        const Exposure exposure{
            .scene = shadowBesideLight, .height = 240, .noise = {4e-3f, 3.6e-5f}, .cutsAtBlack = cutsAtBlack};
        const Mosaic mosaic = exposure.mosaic();
        const RgbTile shadow = makeDenoiseStage(mosaic, estimateNoise(mosaic), {})->render({0, 0, 192, 80}, {});
        for (const Color& channel : {Color{1, 0, 0}, Color{0, 1, 0}, Color{0, 0, 1}})
            EXPECT_NEAR(mean(exposure.error(shadow, channel)), 0, kShadow / 6) << cutsAtBlack;
    }
}

/// A dark rock against a deep blue sky, in which red is near black everywhere: where the false colour that
/// demosaicing leaves outweighs a little noise.
Color rockAgainstSky(int x, int y)
{
    const float edge = 60 + 30 * std::sin(float(y) / 17) + 8 * std::sin(float(y) / 3.1f) - 0.2f * float(x);
    const float rock = std::clamp(edge - float(x) + 0.5f, 0.0f, 1.0f);
    const float sky = 0.15f + 0.25f * float(y) / 144;
    const Color blue{0.0015f, 0.35f * sky, sky}, dark{0.004f, 0.004f, 0.005f};
    return {std::lerp(blue[0], dark[0], rock), std::lerp(blue[1], dark[1], rock), std::lerp(blue[2], dark[2], rock)};
}

/// A photograph's kinds of detail at once: a facade of windows and fine mullions under a sky, over gravel whose
/// stones are a few pixels across and of faint colours.
Color facadeOverGravel(int x, int y)
{
    const auto hash = [](int u, int v) {
        return std::fmod(std::abs(std::sin(float(u * 127 + v * 311))) * 43758.5f, 1.0f);
    };
    if (y < 24)
        return {0.3f + 0.002f * float(y), 0.45f, 0.75f};
    if (y < 96) {
        const bool mullion = x % 7 == 0 || y % 9 == 0, sill = y % 9 == 1;
        const float wall = 0.35f + 0.05f * std::sin(0.05f * float(x));
        return mullion ? Color{0.08f, 0.08f, 0.09f}
               : sill  ? Color{0.6f, 0.55f, 0.5f}
                       : Color{wall, 0.8f * wall, 0.6f * wall};
    }
    const float stone = hash(x / 3, y / 3), tint = hash(x / 3 + 1000, y / 3);
    const float level = 0.08f + 0.25f * stone;
    return {level * (0.9f + 0.3f * tint), level, level * (1.1f - 0.3f * tint)};
}

/// A weave of red against blue on grey below a flat grey band: fine colour that a denoiser told more colour noise
/// than the file has wipes to grey.
Color colourWeave(int x, int y)
{
    const float level = 0.3f, shift = y < 48 ? 0 : 0.1f * std::sin(0.9f * float(x)) * std::sin(0.7f * float(y));
    return {level * (1 + shift), level, level * (1 - shift)};
}

TEST(Denoise, LessNoiseNeverGivesAWorsePicture)
{
    // Two samples of the noise score alike, and both no lower than more noise: a million electrons at white, as a
    // bright scene at base ISO or an averaged raw file has, against 4,000 with 1.5 in the dark, a full-frame sensor
    // at about ISO 1600; and 40,000 against 16,000, as at ISO 100 and 400. Those two are both denoised as if they
    // had the noise of the first, and the hand-made methods may score them level, a few thousandths of a decibel
    // apart either way. And a million electrons against 40,000 on X-Trans, where fine colour is lost if the
    // cleaner file's colour is denoised as if it had more noise than the noisier one's.
    constexpr ChannelNoise kMillion{1e-6f, 2.25e-12f}, kIso1600{2.5e-4f, 1.4e-7f};
    constexpr ChannelNoise kIso100{2.5e-5f, 1.4e-9f}, kIso400{6.25e-5f, 8.8e-9f};
    struct Case
    {
        const char* name;
        Scene scene;
        const char* pattern;
        ChannelNoise cleaner;
        ChannelNoise noisier;
        double level = 0; ///< How far below the noisier the cleaner may score.
    };
    const Case cases[] = {
        {"rock against the sky", rockAgainstSky, kBayer, kMillion, kIso1600},
        {"facade over gravel", facadeOverGravel, kBayer, kIso100, kIso400, 0.01},
        {"facade over gravel, X-Trans", facadeOverGravel, kXTrans, kIso100, kIso400, 0.01},
        {"colour weave, X-Trans", colourWeave, kXTrans, kMillion, kIso100},
    };
    for (const Case& test : cases) {
        for (const Method method : kMethods) {
            const auto score = [&](const ChannelNoise& noise, unsigned seed) {
                const Exposure exposure{.scene = test.scene, .pattern = test.pattern, .noise = noise, .seed = seed};
                return exposure.psnr(exposure.denoised({method}));
            };
            const double first = score(test.cleaner, 1), second = score(test.cleaner, 2);
            const double noisier = score(test.noisier, 1);
            EXPECT_NEAR(first, second, 0.3) << test.name << ", method " << int(method);
            EXPECT_GE(std::min(first, second), noisier - test.level) << test.name << ", method " << int(method);
        }
    }
}

TEST(Denoise, BurntOutAreasStayClipped)
{
    const auto lamp = [](int x, int y) { return std::hypot(x - 96, y - 72) < 30 ? Color{9, 9, 9} : stillLife(x, y); };
    for (const Method method : {Method::Norv, Method::NeoKlarQM2s}) {
        const RgbTile result = Exposure{.scene = lamp}.denoised({method});
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 72; x <= 120; ++x)
                ASSERT_NEAR(result[channel].at(x, 72), 1, 0.02) << x;
        }
    }
}

TEST(Denoise, CopesWithMosaicsThatShowNoNoise)
{
    const Exposure cases[] = {
        {.scene = grey(0), .width = 48, .height = 36, .noise = {}},
        {.scene = grey(0.25f), .width = 48, .height = 36, .noise = {}},
        {.scene = grey(9), .width = 48, .height = 36},
        {.scene = grey(0.25f), .pattern = kXTrans, .width = 7, .height = 6, .noise = {}},
    };
    // Denoising leaves their demosaicing as it is.
    for (const Exposure& exposure : cases)
        EXPECT_LT(
            largestDifference(exposure.denoised({Method::NeoKlarQM2s}), exposure.demosaicedFor({Method::NeoKlarQM2s})),
            1e-3)
            << "case " << &exposure - cases;
}

TEST(Denoise, StopsWhenCancelled)
{
    const Mosaic mosaic = Exposure().mosaic();
    std::stop_source source;
    source.request_stop();
    EXPECT_THROW(makeDenoiseStage(mosaic, estimateNoise(mosaic), {})->render(mosaic.bounds(), source.get_token()),
                 Cancelled);
}

} // namespace
} // namespace DenoiseTest
