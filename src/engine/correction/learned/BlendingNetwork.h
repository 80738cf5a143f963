#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/CellLayers.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// A network that denoises and demosaics a Bayer mosaic at any noise it is told, as train/joint.py's blending designs
/// learn it. A demosaicing network of the clean files (held as it learned: its mosaic packed into cells of 2 x 2 sites,
/// 3 x 3 layers on the cells, the last gated, unpacked into the sites, then a 3 x 3 and a 1 x 1 layer at full size)
/// answers first. A U-shaped network on the cells reads that answer, the coded mosaic and the noise: 3 x 3 layers on
/// the cells, down by a 2 x 2 layer of stride 2 to a grid of half the cells, down again to a quarter, and back up by
/// 1 x 1 layers whose channels are shuffled into 2 x 2 positions, each time added to the features kept on the way down
/// and rectified. Its last 1 x 1 layer answers, for each pixel, a residual of each colour and the logits of weights (a
/// softmax) over the demosaicing answer's box blurs, in linear light, of red, green and blue or of brightness and the
/// differences red - green and blue - green; the answer is the blend, coded, plus the residual. Every layer is
/// unpadded; the coarsest grid starts at a fixed offset from the input's first site, so an input that starts on the
/// photograph's grid of kGrid pixels gets the answer of the same crop of the whole: inputFor() says where. The blurs
/// are running sums in double, whose cost does not grow with their size. A network may also read a hand-made method's
/// result over its whole input, coded as the held answer is: into the U-shaped network's first layer, added before it
/// is rectified, and as a second blend over that result and its box blurs, towards which the first moves by tanh of a
/// share that a 1 x 1 layer answers for each pixel and colour of the blend. Any thread may run it; a run keeps to its
/// thread.
class BlendingNetwork
{
public:
    using Layer = CellLayer;

    /// The colours that the blend weighs.
    enum class Space : std::uint32_t {
        RedGreenBlue,
        Opponent, ///< Brightness, the mean of the three, and the differences red - green and blue - green.
    };

    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static BlendingNetwork parse(std::span<const std::byte> file);

    /// How many pixels on each side of its input the answer lacks.
    int margin() const { return m_margin; }
    /// The multiplications of its layers for each pixel of the answer.
    double work() const { return m_work; }
    Space space() const { return m_space; }
    /// The edges of the blurs that it blends, 1 the demosaicing network's answer itself.
    std::span<const int> blurs() const { return m_blurs; }
    /// The hand-made method whose result it reads, if it reads one.
    std::optional<Denoise::Method> passesOf() const { return m_passesOf; }
    /// Whether it works on `filter`: a Bayer filter.
    static bool fits(const Imaging::ColorFilter& filter);
    /// The area of the mosaic through `filter` that it reads to answer for `wanted`: wanted.grown(margin()), grown to
    /// start on the grid of kGrid pixels laid where the filter repeats the network's own cell, and to whole steps of
    /// it.
    Imaging::Area inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const;

    /// The pixels of a cell of its coarsest grid on a side.
    static constexpr int kGrid = 8;
    /// The rows of the demosaicing network's answer that its layers at full size compute at a time.
    static constexpr int kBandRows = 32;

    /// The linear colours over `wanted`, 1 at white, of the mosaic over inputFor(wanted, filter) through `filter`, 1
    /// at white and without white balance, of the noise `noise`; `whiteBalance` is the camera's. Given `held`, the
    /// held network's answer over heldFor(wanted, filter), it reads the mosaic over that area alone. A network that
    /// reads a hand-made result is given `passed`, the method's result over inputFor(wanted, filter) in linear camera
    /// colours, 1 at white and without white balance, which it codes in place over that area.
    Imaging::RgbTile run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& whiteBalance, const Noise& noise, const Imaging::Area& wanted,
                         const std::stop_token& stop, const Imaging::RgbTile* held = nullptr,
                         Imaging::RgbTile* passed = nullptr) const;

    /// The area of the held demosaicing network's answer that the answer over `wanted` reads.
    Imaging::Area heldFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const
    {
        return inputFor(wanted, filter).grown(-m_first);
    }
    /// The area of the mosaic that the held network reads to answer for `area`: grown by its margin to whole cells.
    Imaging::Area heldInputFor(const Imaging::Area& area, const Imaging::ColorFilter& filter) const;
    /// The held network's answer over `area`, coded, as run() reads it, from the mosaic over heldInputFor(area,
    /// filter): the same over any area, so that neighbouring parts may share it.
    Imaging::RgbTile heldAnswer(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                const std::array<float, 3>& whiteBalance, const Imaging::Area& area,
                                const std::stop_token& stop) const;

private:
    /// The held network's answer, coded, over `area`, from the cells of `cells`.
    Imaging::RgbTile demosaiced(dnnl::stream& stream, const CellInput& cells, const Imaging::Area& area,
                                const std::stop_token& stop) const;
    /// The U-shaped network's features before its answer, over the cells, from the input's first, that hold
    /// `wanted`; given the hand-made result (`passed`, coded), they read it.
    Tensor features(dnnl::stream& stream, const CellInput& cells, const Imaging::RgbTile& held,
                    const Imaging::RgbTile* passed, const Imaging::Area& wanted, const std::stop_token& stop) const;

    Imaging::ColorFilter m_filter;
    // The held demosaicing network.
    Layer m_pack;
    std::vector<Layer> m_held;
    Layer m_unpack;
    Layer m_post;
    Layer m_output;
    // The U-shaped network.
    std::vector<Layer> m_into;
    Layer m_down;
    std::vector<Layer> m_halfIn;
    Layer m_downMore;
    std::vector<Layer> m_quarter;
    Layer m_upMore;
    std::vector<Layer> m_halfOut;
    Layer m_up;
    std::vector<Layer> m_out;
    Layer m_answer;
    // Of a network that reads a hand-made result.
    Layer m_passIn;
    Layer m_passAnswer;

    Space m_space = Space::RedGreenBlue;
    float m_gain = 1;
    float m_prior = 0;
    std::vector<int> m_blurs;
    std::optional<Denoise::Method> m_passesOf;
    std::vector<int> m_passBlurs;
    /// Pixels from the input's edge to the held network's answer, which the U-shaped network reads.
    int m_first = 0;
    int m_margin = 0;
    double m_work = 0;
};

} // namespace Arvo::Learned
