#pragma once

#include <dnnl.hpp>
#include <omp.h>

namespace Arvo::Learned {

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

} // namespace Arvo::Learned
