#pragma once

#include "engine/correction/imaging/Vectorized.h"

#include <array>
#include <cstddef>
#include <cstring>

/// The orthonormal cosine transform of 8 x 8 blocks. All of it is meant to be inlined into ARVO_VECTORIZED functions.
namespace Arvo::Denoise {

constexpr int kBlockSize = 8;
constexpr float kHalfRoot = 0.70710678f;

/// Asks for no more alignment than a float: code for the oldest vector unit does not always provide what code for the
/// newer ones would rely on. Type deduction drops that, so a Row is never held by `auto` or walked by a range loop.
typedef float Row __attribute__((vector_size(kBlockSize * sizeof(float)), aligned(alignof(float))));

/// The same row of two blocks side by side, or two rows of one block. Each lane goes through the same operations as it
/// would in a Row, so a pair gives the very values that two Rows would, in half the instructions where the vector unit
/// is that wide. Elsewhere the compiler splits pairs into many more instructions than two Rows take: see pairsFit().
typedef float RowPair __attribute__((vector_size(2 * kBlockSize * sizeof(float)), aligned(alignof(float))));

/// Whether the code runs where the vector unit holds a RowPair. The code that works on pairs is compiled for every
/// generation of vector units that ARVO_VECTORIZED names, and runs only in the one where it pays.
inline bool pairsFit()
{
#if defined(__AVX512F__)
    return true;
#elif defined(ARVO_VECTORIZED_FOR_X86_64_V4)
    static const bool fits = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("x86-64-v4") != 0;
    }();
    return fits;
#else
    return false;
#endif
}

struct Block
{
    using Lanes = Row;
    Row rows[kBlockSize];

    Row& operator[](int y) { return rows[y]; }
    const Row& operator[](int y) const { return rows[y]; }
};

struct BlockPair
{
    using Lanes = RowPair;
    RowPair rows[kBlockSize];

    RowPair& operator[](int y) { return rows[y]; }
    const RowPair& operator[](int y) const { return rows[y]; }
};

inline Row loadRow(const float* samples)
{
    Row row;
    std::memcpy(&row, samples, sizeof row);
    return row;
}

inline void storeRow(float* samples, const Row& row)
{
    std::memcpy(samples, &row, sizeof row);
}

inline void addToRow(float* samples, const Row& addend)
{
    const Row sum = loadRow(samples) + addend;
    std::memcpy(samples, &sum, sizeof sum);
}

/// A Row, or a RowPair of the row and the one after it.
template <typename Lanes>
Lanes loadLanes(const Row& row)
{
    Lanes lanes;
    std::memcpy(&lanes, &row, sizeof lanes);
    return lanes;
}

template <typename Lanes>
void storeLanes(Row& row, Lanes lanes)
{
    std::memcpy(&row, &lanes, sizeof lanes);
}

/// Adds the rows of `lanes` to `sum` one after the other, as a loop over rows would.
template <typename Lanes>
void addEachRow(Row& sum, Lanes lanes)
{
    Row rows[sizeof(Lanes) / sizeof(Row)];
    std::memcpy(rows, &lanes, sizeof lanes);
    for (const Row* row = rows; row != rows + sizeof(Lanes) / sizeof(Row); ++row)
        sum += *row;
}

inline float sumOf(const Row& row)
{
    return ((row[0] + row[4]) + (row[2] + row[6])) + ((row[1] + row[5]) + (row[3] + row[7]));
}

static_assert(alignof(Block) == alignof(float) && alignof(BlockPair) == alignof(float));

namespace Details {

/// cos(k pi / 16) / 2.
constexpr float kC1 = 0.49039264f, kC2 = 0.46193977f, kC3 = 0.41573481f, kC4 = 0.35355339f, kC5 = 0.27778512f,
                kC6 = 0.19134172f, kC7 = 0.09754516f;

/// Of a Block or a BlockPair.
template <typename Rows>
Rows transformColumns(const Rows& b)
{
    using Row = typename Rows::Lanes;
    const Row s0 = b[0] + b[7], s1 = b[1] + b[6], s2 = b[2] + b[5], s3 = b[3] + b[4];
    const Row d0 = b[0] - b[7], d1 = b[1] - b[6], d2 = b[2] - b[5], d3 = b[3] - b[4];
    const Row e0 = s0 + s3, e1 = s1 + s2, e2 = s0 - s3, e3 = s1 - s2;
    const Row p = (d1 + d2) * kHalfRoot, q = (d1 - d2) * kHalfRoot;
    const Row o0 = d0 + p, o1 = d0 - p, o2 = d3 + q, o3 = d3 - q;
    return {{(e0 + e1) * kC4, o0 * kC1 + o2 * kC7, e2 * kC2 + e3 * kC6, o1 * kC3 - o3 * kC5, (e0 - e1) * kC4,
             o1 * kC5 + o3 * kC3, e2 * kC6 - e3 * kC2, o0 * kC7 - o2 * kC1}};
}

template <typename Rows>
Rows restoreColumns(const Rows& c)
{
    using Row = typename Rows::Lanes;
    const Row e0 = (c[0] + c[4]) * kC4, e1 = (c[0] - c[4]) * kC4;
    const Row e2 = c[2] * kC2 + c[6] * kC6, e3 = c[2] * kC6 - c[6] * kC2;
    const Row o0 = c[1] * kC1 + c[7] * kC7, o2 = c[1] * kC7 - c[7] * kC1;
    const Row o1 = c[3] * kC3 + c[5] * kC5, o3 = c[5] * kC3 - c[3] * kC5;
    const Row p = (o0 - o1) * kHalfRoot, q = (o2 - o3) * kHalfRoot;
    const Row s0 = e0 + e2, s1 = e1 + e3, s2 = e1 - e3, s3 = e0 - e2;
    const Row d0 = o0 + o1, d1 = p + q, d2 = p - q, d3 = o2 + o3;
    return {{s0 + d0, s1 + d1, s2 + d2, s3 + d3, s3 - d3, s2 - d2, s1 - d1, s0 - d0}};
}

inline Block transposed(const Block& in)
{
    Block pairs, quads, out;
    for (int i = 0; i < kBlockSize; i += 2) {
        pairs[i] = __builtin_shufflevector(in[i], in[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        pairs[i + 1] = __builtin_shufflevector(in[i], in[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int i = 0; i < 4; ++i) {
        const int first = i / 2 * 4 + i % 2;
        quads[2 * i] = __builtin_shufflevector(pairs[first], pairs[first + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        quads[2 * i + 1] = __builtin_shufflevector(pairs[first], pairs[first + 2], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = __builtin_shufflevector(quads[i], quads[i + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        out[i + 4] = __builtin_shufflevector(quads[i], quads[i + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
    return out;
}

/// The same as transposed() on each block of the pair.
inline BlockPair transposed(const BlockPair& in)
{
    BlockPair pairs, quads, out;
    for (int i = 0; i < kBlockSize; i += 2) {
        pairs[i] = __builtin_shufflevector(in[i], in[i + 1], 0, 16, 1, 17, 4, 20, 5, 21, 8, 24, 9, 25, 12, 28, 13, 29);
        pairs[i + 1] =
            __builtin_shufflevector(in[i], in[i + 1], 2, 18, 3, 19, 6, 22, 7, 23, 10, 26, 11, 27, 14, 30, 15, 31);
    }
    for (int i = 0; i < 4; ++i) {
        const int first = i / 2 * 4 + i % 2;
        quads[2 * i] = __builtin_shufflevector(pairs[first], pairs[first + 2], 0, 1, 16, 17, 4, 5, 20, 21, 8, 9, 24, 25,
                                               12, 13, 28, 29);
        quads[2 * i + 1] = __builtin_shufflevector(pairs[first], pairs[first + 2], 2, 3, 18, 19, 6, 7, 22, 23, 10, 11,
                                                   26, 27, 14, 15, 30, 31);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] =
            __builtin_shufflevector(quads[i], quads[i + 4], 0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
        out[i + 4] =
            __builtin_shufflevector(quads[i], quads[i + 4], 4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 28, 29, 30, 31);
    }
    return out;
}

inline RowPair joined(const Row& first, const Row& second)
{
    return __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

inline void split(const BlockPair& pair, Block& first, Block& second)
{
    for (int y = 0; y < kBlockSize; ++y) {
        first[y] = __builtin_shufflevector(pair[y], pair[y], 0, 1, 2, 3, 4, 5, 6, 7);
        second[y] = __builtin_shufflevector(pair[y], pair[y], 8, 9, 10, 11, 12, 13, 14, 15);
    }
}

} // namespace Details

/// The coefficients of the block whose first sample is given; the horizontal frequency is the first index.
inline Block forwardDct(const float* samples, std::ptrdiff_t stride)
{
    Block block;
    for (int y = 0; y < kBlockSize; ++y)
        block[y] = loadRow(samples + y * stride);
    return Details::transformColumns(Details::transposed(Details::transformColumns(block)));
}

inline Block inverseDct(const Block& coefficients)
{
    return Details::restoreColumns(Details::transposed(Details::restoreColumns(coefficients)));
}

/// forwardDct() of two blocks, at once where pairs fit.
inline void forwardDcts(const float* first, std::ptrdiff_t firstStride, const float* second,
                        std::ptrdiff_t secondStride, Block& firstOut, Block& secondOut)
{
    if (!pairsFit()) {
        firstOut = forwardDct(first, firstStride);
        secondOut = forwardDct(second, secondStride);
        return;
    }
    BlockPair pair;
    for (int y = 0; y < kBlockSize; ++y)
        pair[y] = Details::joined(loadRow(first + y * firstStride), loadRow(second + y * secondStride));
    Details::split(Details::transformColumns(Details::transposed(Details::transformColumns(pair))), firstOut,
                   secondOut);
}

/// inverseDct() of two blocks, at once where pairs fit.
inline void inverseDcts(const Block& first, const Block& second, Block& firstOut, Block& secondOut)
{
    if (!pairsFit()) {
        firstOut = inverseDct(first);
        secondOut = inverseDct(second);
        return;
    }
    BlockPair pair;
    for (int y = 0; y < kBlockSize; ++y)
        pair[y] = Details::joined(first[y], second[y]);
    Details::split(Details::restoreColumns(Details::transposed(Details::restoreColumns(pair))), firstOut, secondOut);
}

} // namespace Arvo::Denoise
