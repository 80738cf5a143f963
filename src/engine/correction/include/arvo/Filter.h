#pragma once

#include <arvo/Dictionary.h>

#include <functional>

namespace Arvo {

/// Stands between a target and the parameters it is given.
class Filter
{
public:
    using Function = std::function<Dictionary(const Dictionary&)>;

    explicit Filter(Function function)
        : m_function(std::move(function))
    {}

    /// Lets every parameter through.
    static Filter IdentityFilter()
    {
        return Filter([](const Dictionary& parameters) { return parameters; });
    }

    Dictionary Apply(const Dictionary& parameters) const { return m_function(parameters); }

private:
    Function m_function;
};

} // namespace Arvo
