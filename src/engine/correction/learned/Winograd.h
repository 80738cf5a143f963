#pragma once

#include "engine/correction/learned/Tensor.h"

#include <vector>

namespace Arvo::Learned {

/// A 3 x 3 layer, unpadded and of stride 1, computed by Winograd's minimal filtering F(4 x 4, 3 x 3): each 4 x 4
/// outputs from the 6 x 6 inputs under them take 36 products of each input and output channel instead of 144. The
/// transforms add a rounding of a few parts in a million of the largest value that a tile holds. It runs on the
/// calling thread, where the CPU has AVX2 and FMA.
class WinogradLayer
{
public:
    /// Whether this CPU runs it.
    static bool available();

    /// The layer of `weights` (output, input, row, column) and `biases`.
    WinogradLayer(const float* weights, const float* biases, int inputs, int outputs);

    int inputs() const { return m_inputs; }
    int outputs() const { return m_outputs; }

    /// The layer over `source`, into `destination` over source.area().grown(-1), rectified if `rectified`.
    void run(const Tensor& source, Tensor& destination, bool rectified) const;

private:
    int m_inputs;
    int m_outputs;
    /// The channels in whole vectors of 8: the layers' tensors keep theirs in blocks of 8 or 16.
    int m_paddedInputs;
    int m_paddedOutputs;
    /// The transformed weights, [36][m_paddedInputs][m_paddedOutputs], those of padding 0.
    std::vector<float> m_weights;
    std::vector<float> m_biases;
};

} // namespace Arvo::Learned
