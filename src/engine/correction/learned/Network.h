#pragma once

#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/Winograd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace Arvo::Learned {

/// One step of the network, in the order in which the training program runs them.
struct Operation
{
    enum class Kind : std::uint32_t {
        Convolution, ///< 3 x 3, padded with zeros.
        Down,        ///< 2 x 2 at a step of 2, onto the grid of half the resolution.
        Up,          ///< Transposed 2 x 2 at a step of 2, onto the grid of twice the resolution.
        Keep,        ///< Remembers the present result...
        Add,         ///< ...and this adds the one remembered last, and forgets it.
    };

    Kind kind = Kind::Convolution;
    bool rectified = false;
    int inputs = 0;
    int outputs = 0;
    /// Output, input, row, column. An Up layer holds those of the 1 x 1 convolution that computes it, whose outputs
    /// are (row, column, output) of its own.
    std::vector<float> weights;
    std::vector<float> biases;

    bool hasWeights() const { return kind == Kind::Convolution || kind == Kind::Down || kind == Kind::Up; }
};

class WeightsFile;
struct FirstLayerWeights;

/// A U-shaped network of convolutions on the grid of cells and on grids of a half, a quarter... of its resolution.
/// Any thread may run it; a run keeps to its thread, as the pipeline runs tiles on all cores.
class Network
{
public:
    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static Network parse(std::span<const std::byte> file);
    /// The network of a weights file, read once for each path; throws std::runtime_error if it cannot be read or is
    /// malformed.
    static const Network& fromFile(const std::string& path);

    /// The networks that the program was built with, read on first use, from the narrowest band of noise served to
    /// the widest.
    static std::span<const Network> builtIn();
    /// The same networks in the same order, each read only as far as choosing among them needs: their steps and
    /// weights are read by whole(), for the networks that serve a file only.
    static std::span<const Network> builtInToChoose();
    /// The network with its steps and weights: itself, or for one of builtInToChoose() the network read whole from its
    /// file, once, on first use. That file's memory is let go of after.
    const Network& whole() const;
    /// Of `networks`, so ordered, the first whose cells fit the filter and that serves noise of this deviation
    /// relative to white, or the last whose cells fit; none if no network's cells fit. Of those that serve it, a file
    /// whose noise was `raised` to the floor that demosaicing sets takes the first that learned on such files, any
    /// other file the first of the narrowest band that did not, where there is one.
    static const Network* serving(std::span<const Network> networks, const Imaging::ColorFilter& filter,
                                  float deviation, bool raised = false);

    struct Served
    {
        const Network* network;
        float share;
    };
    /// The networks of `networks` that serve a file, each with its share of the result, which add up to 1: the
    /// network that `serving` takes, but within a tenth either way of the bound between two bands (kFadeShare) the
    /// result fades from the one band's network into the next's, and a file whose noise counts as raised by the share
    /// `raised` takes that share from the network that serving takes for a raised file. Empty if no network's cells
    /// fit.
    static std::vector<Served> servingShares(std::span<const Network> networks, const Imaging::ColorFilter& filter,
                                             float deviation, float raised);

    /// The most noise that the network serves, as a deviation relative to white: it was trained for that band.
    float mostNoiseServed() const { return m_mostServed; }
    /// Whether the network corrects the pilot of the hand-made last pass at full size, whose Wiener filter then reads
    /// its gains from it, instead of the hand-made result.
    bool guidesLastPass() const { return m_guidesLastPass; }
    /// The passes whose hand-made result the network corrects: on X-Trans cells, those of the filter or a Bayer
    /// file's (Denoise::Passes).
    Denoise::Passes passes() const { return m_passes; }
    /// The colours of the sites of the cell that the network works on, as a filter whose period is the cell: a Bayer
    /// cell of 2 x 2 or an X-Trans one of 6 x 6.
    const Imaging::ColorFilter& cell() const { return m_cell; }
    /// Whether the network learned on files cleaner than the floor that demosaicing sets with their noise raised to it,
    /// as Denoise::estimateNoise raises it, told the noise that was measured: it corrects such a file whole, down to
    /// the least noise it learned on, green's deviation relative to white.
    bool learnedOnRaisedNoise() const { return m_leastLearned > 0; }
    float leastNoiseLearned() const { return m_leastLearned; }

    int inputs() const { return m_operations.front().inputs; }
    int outputs() const { return m_operations.back().outputs; }
    /// The input that stands for noise of this deviation, relative to white.
    float noiseFeature(float sigma) const;
    /// The deviation by which the network reads what the mosaic adds to the colours and in which it answers, for noise
    /// of deviation `sigma` on a scale whose white is `white`: the noise's own, or a least one where there is almost
    /// none, as the demosaicing's errors do not shrink with the noise.
    float scaleFor(float sigma, float white) const { return std::max(sigma, m_leastScale * white); }

    /// How far on the grid an output depends on its inputs, on the side where it reaches farthest.
    int reach() const { return m_reach; }
    /// Whether the layers that oneDNN runs take products of bfloat16, as they do where bfloat16Available() was when
    /// the network was read: the correctors' answers hold so (train/LOG.md), where the demosaicing networks', the
    /// colours themselves, and those of Winograd's filtering, which spreads the rounding of its transforms over a tile,
    /// do not.
    bool bfloat16() const { return m_bfloat16; }
    /// The input that the output over `wanted` depends on. Each grid's areas lie on that grid's own cells, so that
    /// the output is the same as over the whole image.
    Imaging::Area inputFor(const Imaging::Area& wanted) const;

    /// The output over `wanted`, from the input over inputFor(wanted). The tensor holds the first of the inputs;
    /// `constants` are those that follow, the same all over the area, which the first layer takes into its biases.
    /// The input is let go of as soon as the first layer has read it.
    Tensor run(Tensor input, std::span<const float> constants, const Imaging::Area& wanted,
               const std::stop_token& stop) const;

    /// The first layer's result that the output over `wanted` depends on: the steps after the first read it over this
    /// area, and the first layer computes it from the input over inputFor(wanted).
    Imaging::Area firstLayerFor(const Imaging::Area& wanted) const;
    /// The input from which the first layer computes its result over `result`.
    Imaging::Area firstLayerInputFor(const Imaging::Area& result) const;
    /// The first layer's outputs over `result`, from the input over what the layer reads of it. A position has the
    /// same value whatever the area, so neighbouring tiles may share what it computed.
    Tensor runFirstLayer(Tensor input, std::span<const float> constants, const Imaging::Area& result,
                         const std::stop_token& stop) const;
    /// The output over `wanted`, from the first layer's result over firstLayerFor(wanted): run() after its first layer.
    Tensor runAfterFirstLayer(Tensor firstLayer, const Imaging::Area& wanted, const std::stop_token& stop) const;

private:
    /// The weights file as far as the first step, which is all that builtInToChoose() reads of it.
    static Network parseHead(WeightsFile& weights, std::uint32_t& steps);

    int measureReach() const;
    /// The area that each step's result must cover for the output over `wanted`.
    std::vector<Imaging::Area> areasFor(const Imaging::Area& wanted) const;
    /// The steps from `first` to before `end`, whose input `input` holds over `areas[first]`: their result over
    /// `areas[end]`. Where the first layer is among them, `constants` are those of the network's inputs.
    Tensor runSteps(Tensor input, std::span<const float> constants, const std::vector<Imaging::Area>& areas,
                    std::size_t first, std::size_t end, const std::stop_token& stop) const;

    std::vector<Operation> m_operations;
    /// Of each step, the layer that runs it in oneDNN's place, if any, made on first use.
    struct WinogradLayers
    {
        std::once_flag made;
        std::vector<std::unique_ptr<const WinogradLayer>> layers;
    };
    const std::vector<std::unique_ptr<const WinogradLayer>>& winogradLayers() const;
    std::shared_ptr<WinogradLayers> m_winograd = std::make_shared<WinogradLayers>();
    /// The first layer's weights of the inputs that vary, as its kernel reads them, made on first use: it runs once
    /// for each of many cells of a file.
    std::shared_ptr<FirstLayerWeights> m_firstLayerWeights;
    /// Of each step that keeps its result, the step that adds it.
    std::vector<std::size_t> m_addedAt;
    int m_levels = 0;
    int m_reach = 0;
    float m_noiseOffset = 0;
    float m_noiseScale = 1;
    float m_leastNoise = 0;
    float m_mostNoise = 1;
    float m_mostServed = 1;
    float m_leastScale = 0;
    bool m_guidesLastPass = false;
    Denoise::Passes m_passes = Denoise::Passes::OfFilter;
    float m_leastLearned = 0;
    Imaging::ColorFilter m_cell;
    bool m_bfloat16 = false;
    /// Of a network of builtInToChoose(), its file and the network read whole from it.
    struct Unread
    {
        std::span<const std::byte> file;
        std::once_flag read;
        std::unique_ptr<const Network> whole;
    };
    std::shared_ptr<Unread> m_unread;
};

} // namespace Arvo::Learned
