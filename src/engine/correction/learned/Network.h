#pragma once

#include "engine/correction/learned/Tensor.h"

#include <cstddef>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// One 3 x 3 convolution, its weights grouped for the output channels that one pass computes together.
struct Convolution
{
    static constexpr int kOutputsPerPass = 6;

    int inputs = 0;
    int outputs = 0;
    /// For each group of kOutputsPerPass outputs: input, row, column, then output within the group.
    std::vector<float> weights;
    std::vector<float> biases; ///< Padded to whole groups with zeros.

    /// The area of `input` less one on every side. A rectified convolution sets the negative results to zero.
    Tensor apply(const Tensor& input, bool rectified) const;
};

/// A plain stack of convolutions, each but the last followed by a rectifier. Any thread may run it.
class Network
{
public:
    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static Network parse(std::span<const std::byte> file);

    /// The network that the program was built with, read on first use.
    static const Network& builtIn();

    int inputs() const { return m_layers.front().inputs; }
    int outputs() const { return m_layers.back().outputs; }
    float noiseScale() const { return m_noiseScale; }

    /// How far on the grid an output depends on its inputs: the input's area is the output's grown by this.
    int reach() const { return int(m_layers.size()); }

    Tensor run(const Tensor& input, const std::stop_token& stop) const;

private:
    std::vector<Convolution> m_layers;
    float m_noiseScale = 1;
};

} // namespace Arvo::Learned
