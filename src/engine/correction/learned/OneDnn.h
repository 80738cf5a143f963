#pragma once

#include "engine/correction/learned/Tensor.h"

#include <dnnl.hpp>
#include <omp.h>

#include <memory>
#include <vector>

namespace Arvo::Learned {

/// The most channels that a layer of either kind of network reads or writes.
constexpr int kMaxChannels = 1024;

/// Whether oneDNN's kernels for `isa` take in the instructions of `older`: each of its names of a set of instructions
/// holds the bits of those that it takes in, so that a later one is not always a larger number (AVX2 with VNNI ranks
/// above AVX-512 as a number).
inline bool takesIn(dnnl::cpu_isa isa, dnnl::cpu_isa older)
{
    return (unsigned(isa) & unsigned(older)) == unsigned(older);
}

/// Whether the networks read from here on may take products of bfloat16, the upper half of a float's bits, summed in
/// floats: the CPU has AVX512_BF16, whose instructions multiply twice as many pairs as an FMA does floats, and oneDNN
/// runs its kernels for it (DNNL_MAX_CPU_ISA does not keep it to older ones), and floats alone were not asked for.
bool bfloat16Available();
/// From here on (from the start where ARVO_FLOAT_PRODUCTS=1 is in the environment) the networks read multiply floats
/// alone, as on a CPU without bfloat16, so that their answers are the same on every CPU; `false` lets them take
/// bfloat16 again. Returns what was asked before.
bool forceFloatProducts(bool floats);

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

/// Floats, or samples of `type`, in the given dimensions and order.
dnnl::memory::desc plain(const dnnl::memory::dims& dims, dnnl::memory::format_tag format,
                         dnnl::memory::data_type type = dnnl::memory::data_type::f32);
/// Channels over an area in blocks of Tensor::block(), as Tensor holds them.
dnnl::memory::desc blocks(int channels, const Area& area, dnnl::memory::data_type type = dnnl::memory::data_type::f32);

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

/// `channels` of floats in blocks over `area`, as a layer reads them in samples of `type`: themselves where that is
/// floats, else converted.
Buffer readAs(dnnl::stream& stream, const float* samples, int channels, const Area& area, dnnl::memory::data_type type);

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
