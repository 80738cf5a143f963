#pragma once

#include <algorithm>
#include <array>

namespace Arvo::Imaging {

/// Whether a colour pattern of 6 x 6 is X-Trans, in any of its shifts: every 3 x 3 block of it, wherever it begins,
/// has five greens, a red and a blue. `channelAt(x, y)` gives 0 for red, 1 for green and 2 for blue at any position of
/// the pattern, which repeats. LibRaw takes every pattern of that size for X-Trans.
template <typename ChannelAt>
bool isXTransPattern(const ChannelAt& channelAt)
{
    constexpr int kPeriod = 6, kBlock = 3;
    for (int start = 0; start < kPeriod * kPeriod; ++start) {
        std::array<int, 3> counts{};
        for (int i = 0; i < kBlock * kBlock; ++i)
            ++counts[std::clamp(int(channelAt(start % kPeriod + i % kBlock, start / kPeriod + i / kBlock)), 0, 2)];
        if (counts[1] != 5 || std::ranges::min(counts) == 0)
            return false;
    }
    return true;
}

} // namespace Arvo::Imaging
