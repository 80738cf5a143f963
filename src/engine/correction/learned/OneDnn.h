#pragma once

#include "engine/correction/learned/Tensor.h"

#include <dnnl.hpp>
#include <omp.h>

#include <memory>
#include <vector>

namespace Arvo::Learned {

/// The most channels that a layer of either kind of network reads or writes.
constexpr int kMaxChannels = 1024;

/// The CPU engine on which the networks run.
inline const dnnl::engine& cpu()
{
    static const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    return engine;
}

/// oneDNN would start a team of threads on each of the pipeline's threads.
class OneThread
{
public:
    OneThread()
        : m_former(omp_get_max_threads())
    {
        omp_set_num_threads(1);
    }
    ~OneThread() { omp_set_num_threads(m_former); }
    OneThread(const OneThread&) = delete;
    OneThread& operator=(const OneThread&) = delete;

private:
    int m_former;
};

/// Floats in the given dimensions and order.
dnnl::memory::desc plain(const dnnl::memory::dims& dims, dnnl::memory::format_tag format);
/// Channels over an area in blocks of Tensor::block(), as Tensor holds them.
dnnl::memory::desc blocks(int channels, const Area& area);

/// Memory of a layout over an area of a grid (none for weights and scratchpads), in planes that the pipeline's threads
/// recycle: fresh memory costs more to touch the first time than a small layer spends on it.
struct Buffer
{
    std::shared_ptr<Plane> samples;
    dnnl::memory memory;
    Area area;
};

Buffer allocate(const dnnl::memory::desc& layout, const Area& area = {});

/// Of the weights of a layer (output, input, row, column; `inputs` inputs and `taps` taps a kernel), those of the
/// inputs [first, first + count).
std::vector<float> inputsOf(const std::vector<float>& weights, int outputs, int inputs, int taps, int first, int count);

/// The weights in `layout`, which the primitive reads: `from` itself where it is so already.
Buffer reordered(dnnl::stream& stream, Buffer from, const dnnl::memory::desc& layout);

/// One unpadded convolution of `source` into `destination`, added to what it holds if `accumulate`, rectified if
/// `rectified`; `weights` are output, input, row, column.
struct Convolution
{
    const float* weights;
    int inputs;
    int outputs;
    int edge;
    const float* biases; ///< Or none.
    bool accumulate;
    bool rectified;
    int stride = 1;

    void run(dnnl::stream& stream, const Tensor& source, Tensor& destination) const;
};

} // namespace Arvo::Learned
