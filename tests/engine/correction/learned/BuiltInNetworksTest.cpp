#include "LearnedFixtures.h"

#include "engine/correction/learned/BuiltInWeights.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/Network.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>

namespace BuiltInNetworksTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Imaging::Green;

/// What PyTorch made of train/fixtures.py's tile with a built-in network's weights.
struct Fixture
{
    WeightsFile::Kind kind{};
    int size = 0;
    /// A corrector's reach in cells, a demosaicing network's margin in pixels.
    int border = 0;
    Area answered;
    RgbTile expected;

    static Fixture read(const std::string& name)
    {
        const std::vector<std::byte> bytes = readFile(std::string(BRISA_NETWORK_FIXTURES) + "/" + name + ".bin");
        std::uint32_t header[7];
        if (bytes.size() < sizeof header)
            throw std::runtime_error("no fixture of " + name);
        std::memcpy(header, bytes.data(), sizeof header);
        Fixture fixture{WeightsFile::Kind(header[0]),
                        int(header[1]),
                        int(header[2]),
                        {int(header[3]), int(header[4]), int(header[5]), int(header[6])},
                        {}};
        fixture.expected = RgbTile(fixture.answered);
        const std::size_t row = sizeof(float) * std::size_t(fixture.answered.width);
        if (bytes.size() != sizeof header + 3 * row * std::size_t(fixture.answered.height))
            throw std::runtime_error("a fixture of the wrong size: " + name);
        const std::byte* from = bytes.data() + sizeof header;
        for (Plane& plane : fixture.expected)
            for (int y = fixture.answered.y; y < fixture.answered.bottom(); ++y, from += row)
                std::memcpy(plane.row(y), from, row);
        return fixture;
    }
};

/// A corrector's answer over the fixture's area, from its tile: colours with a sharp edge, and the mosaic of `filter`
/// with noise.
RgbTile correctorAnswer(const Network& network, const Fixture& fixture)
{
    const Area tile{0, 0, fixture.size, fixture.size};
    const ColorFilter& filter = network.cell();
    const auto number = [](int x, int y, int channel) {
        return 256 + (5 * x + 3 * y + 97 * channel) % 400 + int(hashed(x, y, std::uint32_t(channel)) % 64);
    };
    RgbTile colours(tile);
    Plane mosaic(tile);
    for (int y = 0; y < fixture.size; ++y)
        for (int x = 0; x < fixture.size; ++x) {
            const bool left = x < fixture.size / 2;
            for (int channel = 0; channel < 3; ++channel)
                colours[channel].at(x, y) = float(number(x, y, channel)) / (left ? 1024.0f : 2048.0f);
            const int own = number(x, y, filter.at(x, y));
            mosaic.at(x, y) = float((left ? 2 * own : own) + int(hashed(x, y, 3) % 81) - 40) / 2048.0f;
        }
    const std::array<float, 3> sigmas{0.04f, 0.03f, 0.04f};
    std::array<float, 3> noise{}, scales{};
    for (int channel = 0; channel < 3; ++channel) {
        noise[channel] = network.noiseFeature(sigmas[channel]);
        scales[channel] = network.scaleFor(sigmas[channel], 1);
    }
    const CellGrid grid(filter, filter);
    const Area wanted = grid.cellsCovering(fixture.answered);
    const Area cells = network.inputFor(wanted);
    if (!grid.cellsCovering(tile).contains(cells))
        throw std::logic_error("the tile does not hold what the network reads");
    Tensor input = grid.input(colours, mosaic, cells, 1, scales);
    return grid.corrected(colours, network.run(std::move(input), noise, wanted, {}), fixture.answered, scales[Green],
                          {});
}

RgbTile demosaicingAnswer(const DemosaicNetwork& network, const Fixture& fixture)
{
    Plane mosaic({0, 0, fixture.size, fixture.size});
    for (int y = 0; y < fixture.size; ++y)
        for (int x = 0; x < fixture.size; ++x)
            mosaic.at(x, y) = float((7 * x + 5 * y) % 512 + int(hashed(x, y, 0) % 512)) / 1024.0f;
    return network.run(mosaic, network.filter(), {2.1f, 1.0f, 1.6f}, fixture.answered, {});
}

TEST(BuiltInNetworks, TheOnesToChooseFromServeAsTheBuiltInOnesAndAreReadWholeOnce)
{
    const std::span<const Network> all = Network::builtIn(), choices = Network::builtInToChoose();
    ASSERT_EQ(choices.size(), all.size());
    // The same networks in the same places: a choice among them takes the same places with the same shares, on each
    // side of every bound between bands, for raised files and others.
    std::vector<float> deviations{0.002f};
    for (const Network& network : all)
        for (const float share : {0.85f, 0.95f, 1.0f, 1.05f, 1.15f})
            deviations.push_back(share * network.mostNoiseServed());
    for (const char* pattern : {"RGGB", "GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG"})
        for (const float deviation : deviations)
            for (const float raised : {0.0f, 0.4f, 1.0f}) {
                const auto placesOf = [&](std::span<const Network> networks) {
                    std::vector<std::pair<std::ptrdiff_t, float>> places;
                    for (const auto& [network, share] :
                         Network::servingShares(networks, ColorFilter(pattern), deviation, raised))
                        places.emplace_back(network - networks.data(), share);
                    return places;
                };
                EXPECT_EQ(placesOf(choices), placesOf(all)) << pattern << ' ' << deviation << ' ' << raised;
            }
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const Network& whole = choices[i].whole();
        EXPECT_EQ(&choices[i].whole(), &whole);
        EXPECT_EQ(&all[i].whole(), &all[i]);
        EXPECT_EQ(patternOf(whole.cell()), patternOf(all[i].cell()));
        EXPECT_EQ(whole.passes(), all[i].passes());
        EXPECT_EQ(whole.guidesLastPass(), all[i].guidesLastPass());
        EXPECT_EQ(whole.reach(), all[i].reach());
        EXPECT_EQ(whole.inputs(), all[i].inputs());
        EXPECT_EQ(whole.noiseFeature(0.01f), all[i].noiseFeature(0.01f));
    }
}

/// Networks read while it lives multiply floats alone, as on every CPU.
class FloatProducts
{
public:
    FloatProducts()
        : m_former(forceFloatProducts(true))
    {}
    ~FloatProducts() { forceFloatProducts(m_former); }
    FloatProducts(const FloatProducts&) = delete;
    FloatProducts& operator=(const FloatProducts&) = delete;

private:
    bool m_former;
};

TEST(BuiltInNetworks, EachComputesWhatPyTorchComputedWithItsWeights)
{
    // In floats, on every CPU. The training program sums in another order, and a 3 x 3 layer run by Winograd's
    // filtering rounds to some millionths of its values.
    constexpr float kTolerance = 1e-4f;
    const FloatProducts floats;
    // The weights are read from the program's pages after those of the networks read whole went back to the system.
    for (const Network& network : Network::builtInToChoose())
        network.whole();
    struct Answer
    {
        std::string name;
        WeightsFile::Kind kind;
        ColorFilter filter;
        Fixture fixture;
        RgbTile result;
    };
    std::vector<Answer> answers;
    for (const auto& [name, bytes] : builtInWeights()) {
        Answer answer{std::string(name), {}, ColorFilter(), Fixture::read(std::string(name)), {}};
        const Fixture& fixture = answer.fixture;
        answer.kind = fixture.kind;
        if (WeightsFile::isOfKind(bytes, WeightsFile::Kind::Corrector)) {
            ASSERT_EQ(fixture.kind, WeightsFile::Kind::Corrector) << name;
            const Network network = Network::parse(bytes);
            ASSERT_EQ(network.reach(), fixture.border) << name;
            answer.filter = network.cell();
            answer.result = correctorAnswer(network, fixture);
        } else {
            ASSERT_EQ(fixture.kind, WeightsFile::Kind::Demosaicing) << name;
            const DemosaicNetwork network = DemosaicNetwork::parse(bytes);
            ASSERT_EQ(network.margin(), fixture.border) << name;
            answer.filter = network.filter();
            answer.result = demosaicingAnswer(network, fixture);
        }
        EXPECT_LT(largestRelative(answer.result, fixture.expected), kTolerance) << name;
        answers.push_back(std::move(answer));
    }
    EXPECT_EQ(answers.size(), builtInWeights().size());
    // The comparison tells the networks apart: none of them answers another's tile as that one did.
    int told = 0;
    for (const Answer& answer : answers)
        for (const Answer& other : answers) {
            const bool sameTile = answer.kind == other.kind && answer.fixture.size == other.fixture.size
                                  && answer.fixture.answered == other.fixture.answered
                                  && patternOf(answer.filter) == patternOf(other.filter);
            if (&answer == &other || !sameTile)
                continue;
            EXPECT_GT(largestRelative(answer.result, other.fixture.expected), 100 * kTolerance)
                << answer.name << " answers as " << other.name;
            ++told;
        }
    EXPECT_GT(told, 0);
}

TEST(BuiltInNetworks, ACorrectorOfProductsOfBfloat16AnswersAsInFloatsWithinTheirRounding)
{
    if (!bfloat16Available())
        GTEST_SKIP() << "this CPU lacks products of bfloat16";
    // bfloat16 keeps 8 bits of a float's 24: a source or a weight rounds by up to 2^-9 of itself, so a product by up
    // to 2^-8. The sums of a layer's products, whose roundings take either sign, stray by less than that of their
    // largest terms, and the correction that the network answers is a part of the colours it is added to.
    constexpr float kRounding = 1.0f / 256;
    int correctors = 0;
    for (const auto& [name, bytes] : builtInWeights()) {
        if (!WeightsFile::isOfKind(bytes, WeightsFile::Kind::Corrector))
            continue;
        const Fixture fixture = Fixture::read(std::string(name));
        RgbTile inFloats;
        {
            const FloatProducts floats;
            const Network network = Network::parse(bytes);
            EXPECT_FALSE(network.bfloat16()) << name;
            inFloats = correctorAnswer(network, fixture);
        }
        const Network network = Network::parse(bytes);
        ASSERT_TRUE(network.bfloat16()) << name;
        const float strayed = largestRelative(correctorAnswer(network, fixture), inFloats);
        EXPECT_LT(strayed, kRounding) << name;
        // It took products of bfloat16 at all.
        EXPECT_GT(strayed, 0) << name;
        ++correctors;
    }
    EXPECT_GT(correctors, 0);
}

} // namespace
} // namespace BuiltInNetworksTest
