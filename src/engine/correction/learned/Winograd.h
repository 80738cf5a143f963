#pragma once

#include "engine/correction/learned/Tensor.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// A 3 x 3 layer, unpadded and of stride 1, computed by Winograd's minimal filtering F(4 x 4, 3 x 3): each 4 x 4
/// outputs from the 6 x 6 inputs under them take 36 products of each input and output channel instead of 144. The
/// transforms add a rounding of a few parts in a million of the largest value that a tile holds. It runs on the
/// calling thread, where the CPU has AVX2 and FMA.
class WinogradLayer
{
public:
    /// The outputs a side of a tile, on a grid that starts at the image's origin: an output's rounding depends on
    /// the inputs under its tile alone.
    static constexpr int kTile = 4;

    /// Whether this CPU runs it.
    static bool available();

    /// The layer of `weights` (output, input, row, column) and `biases`; if `gated`, the first half of its outputs
    /// rectified times the second half rectified, which hands on half as many channels, each half in whole vectors.
    /// It keeps a copy of them and transforms them when it first runs, on the thread that runs it.
    WinogradLayer(const float* weights, const float* biases, int inputs, int outputs, bool gated = false);

    int inputs() const { return m_inputs; }
    int outputs() const { return m_outputs; }
    /// The channels that it hands on.
    int handed() const { return m_gated ? m_outputs / 2 : m_outputs; }

    /// The layer over `source`, into `destination` over source.area().grown(-1), rectified if `rectified`.
    void run(const Tensor& source, Tensor& destination, bool rectified) const;
    /// The same over samples laid out as a Tensor's, `inputs()` channels over `sourceArea`, into `handed()` over
    /// sourceArea.grown(-1).
    void run(const float* source, const Area& sourceArea, float* destination, bool rectified) const;

    /// Consecutive layers over `source`, each rectified and on the one before, into the last's answer over
    /// source.area().grown(-chain.size()). They run in bands of rows across the whole width, each layer keeping only
    /// the rows that the next still reads, so that the layers between stay in the caches; the answer equals that of
    /// the layers run one after another. Checks `stop` between bands.
    static Tensor run(std::span<const WinogradLayer* const> chain, const Tensor& source, const std::stop_token& stop);
    /// The same, but the last layer's answer is handed to `take` band by band, from the top, each band a tensor of
    /// some rows across the whole width, instead of being held whole.
    static void run(std::span<const WinogradLayer* const> chain, const Tensor& source,
                    const std::function<void(Tensor)>& take, const std::stop_token& stop);

    /// The same over samples laid out as a Tensor's, the first layer's inputs() channels over `sourceArea`, into the
    /// last layer's handed() over sourceArea.grown(-chain.size()), which `answer` holds; the last layer rectified only
    /// if `lastRectified`.
    static void run(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                    float* answer, bool lastRectified, const std::stop_token& stop);

private:
    static void run(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                    float* answer, bool lastRectified, const std::function<void(Tensor)>& take,
                    const std::stop_token& stop);

    friend class WinogradStream;

    /// The weights as given, and as transformed once a run needs them: [group][36][m_paddedInputs][the group's
    /// outputs], those of padding 0; a gated layer's group of the first half with the same of the second. The program
    /// reads every network built in, most of which no file in a batch takes, and transforming theirs took a core some
    /// 25 ms before the first tile while the other threads waited.
    struct Weights
    {
        std::vector<float> given;
        std::vector<float> givenBiases;
        std::once_flag transformed;
        std::vector<float> weights;
        std::vector<float> biases;
    };

    /// The transformed weights, made now if no run has made them.
    const Weights& transformed() const;

    int m_inputs;
    int m_outputs;
    bool m_gated;
    /// The channels in whole vectors of 8: the layers' tensors keep theirs in blocks of 8 or 16.
    int m_paddedInputs;
    int m_paddedHanded;
    std::shared_ptr<Weights> m_weights;
};

/// Consecutive layers, each rectified and on the one before, whose source is given from the top a few rows at a time
/// and whose last layer's answer is handed on the same way: every row of each layer is computed once, and each layer
/// holds only the rows that the next still reads, so that they stay in the caches. The answer equals that of the layers
/// run one after another over the whole source, whatever rows each give() brings.
class WinogradStream
{
public:
    /// The layers over a source of `area`; the last one's answer, over area.grown(-chain.size()), goes to `take` band
    /// by band from the top, each band a tensor of some rows across the whole width.
    WinogradStream(std::span<const WinogradLayer* const> chain, const Area& area, std::function<void(Tensor)> take);
    WinogradStream(const WinogradStream&) = delete;
    WinogradStream& operator=(const WinogradStream&) = delete;
    ~WinogradStream();

    /// The source's next rows, across its whole width, from the first not given yet; the layers compute what they
    /// can from them at once.
    void give(const Tensor& rows);

private:
    friend class WinogradLayer;

    /// The layers over a whole source held in place, `inputs()` channels over `sourceArea` laid out as a Tensor's:
    /// into `answer` where given, the last layer rectified only if `lastRectified`, else handed to `take`.
    WinogradStream(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                   float* answer, bool lastRectified, std::function<void(Tensor)> take);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Arvo::Learned
