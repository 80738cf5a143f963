#pragma once

#include "engine/correction/learned/Tensor.h"

#include <cstddef>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// One 3 x 3 convolution.
struct Convolution
{
    int inputs = 0;
    int outputs = 0;
    int dilation = 1;
    std::vector<float> weights; ///< Output, input, row, column.
    std::vector<float> biases;
};

/// A plain stack of convolutions without padding, each but the last followed by a rectifier. Any thread may run it;
/// a run keeps to its thread, as the pipeline runs tiles on all cores.
class Network
{
public:
    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static Network parse(std::span<const std::byte> file);

    /// The network that the program was built with, read on first use.
    static const Network& builtIn();

    int inputs() const { return m_layers.front().inputs; }
    int outputs() const { return m_layers.back().outputs; }
    /// The input that stands for noise of this deviation, relative to white.
    float noiseFeature(float sigma) const;

    /// How far on the grid an output depends on its inputs: the input's area is the output's grown by this.
    int reach() const;

    /// The output over the input's area less reach() on every side.
    Tensor run(const Tensor& input, const std::stop_token& stop) const;

private:
    std::vector<Convolution> m_layers;
    float m_noiseOffset = 0;
    float m_noiseScale = 1;
    float m_leastNoise = 0;
    float m_mostNoise = 1;
};

} // namespace Arvo::Learned
