#include "engine/correction/learned/Winograd.h"

#include "engine/correction/imaging/Parallel.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <stdexcept>

// The vector code is built for AVX2 and FMA function by function, so that the rest of the program runs on any x86-64.
#define ARVO_AVX2 [[gnu::target("avx2,fma")]]
#define ARVO_AVX512 [[gnu::target("avx512f,avx2,fma")]]

namespace Arvo::Learned {
namespace {

constexpr int kTile = WinogradLayer::kTile;
constexpr int kWindow = 6; ///< Inputs a side of the window under a tile.
constexpr int kPoints = kWindow * kWindow;
constexpr int kLanes = 8;
/// Tiles transformed together, in whole calls of the product's kernel: their transforms and products stay within a
/// core's second-level cache.
constexpr int kChunk = 18;
/// Channels of outputs, of each half of a gated layer, whose products are computed together.
constexpr int kGroup = 32;
/// Rows of tiles of the last layer of a chain computed together.
constexpr int kBand = 1;
/// Rows of tiles that one call of the product's kernel computes: 6 by 16 outputs keep 12 sums in registers, which
/// measured some 10 % faster than 4 by 16.
constexpr int kRows = 6;
/// Tiles of a row's first chunk transformed while the next ones' windows are asked for.
constexpr int kAskedAhead = 3;
/// Floats between the points' matrices beyond the matrices themselves: at a stride of a whole 4 KiB they would all
/// fall into one set of the first-level cache.
constexpr int kSkew = 16;

int paddedToLanes(int channels)
{
    return (channels + kLanes - 1) / kLanes * kLanes;
}

/// G, which takes a 3-tap filter to the 6 points of the transform.
constexpr double kFilterTransform[kWindow][3] = {{1.0 / 4, 0, 0},
                                                 {-1.0 / 6, -1.0 / 6, -1.0 / 6},
                                                 {-1.0 / 6, 1.0 / 6, -1.0 / 6},
                                                 {1.0 / 24, 1.0 / 12, 1.0 / 6},
                                                 {1.0 / 24, -1.0 / 12, 1.0 / 6},
                                                 {0, 0, 1}};

/// B^T: 6 inputs to the 6 points.
ARVO_AVX2 inline void toPoints(const __m256 d[kWindow], __m256 out[kWindow])
{
    const __m256 two = _mm256_set1_ps(2), four = _mm256_set1_ps(4), five = _mm256_set1_ps(5);
    out[0] = _mm256_fmadd_ps(four, d[0], _mm256_fnmadd_ps(five, d[2], d[4]));
    out[1] = _mm256_fnmadd_ps(four, _mm256_add_ps(d[1], d[2]), _mm256_add_ps(d[3], d[4]));
    out[2] = _mm256_fmadd_ps(four, _mm256_sub_ps(d[1], d[2]), _mm256_sub_ps(d[4], d[3]));
    out[3] = _mm256_fmadd_ps(two, _mm256_sub_ps(d[3], d[1]), _mm256_sub_ps(d[4], d[2]));
    out[4] = _mm256_fmadd_ps(two, _mm256_sub_ps(d[1], d[3]), _mm256_sub_ps(d[4], d[2]));
    out[5] = _mm256_fmadd_ps(four, d[1], _mm256_fnmadd_ps(five, d[3], d[5]));
}

/// A^T: the 6 points' products to 4 outputs.
ARVO_AVX2 inline void toOutputs(const __m256 m[kWindow], __m256 out[kTile])
{
    const __m256 two = _mm256_set1_ps(2), four = _mm256_set1_ps(4), eight = _mm256_set1_ps(8);
    const __m256 sum12 = _mm256_add_ps(m[1], m[2]), difference12 = _mm256_sub_ps(m[1], m[2]);
    const __m256 sum34 = _mm256_add_ps(m[3], m[4]), difference34 = _mm256_sub_ps(m[3], m[4]);
    out[0] = _mm256_add_ps(_mm256_add_ps(m[0], sum12), sum34);
    out[1] = _mm256_fmadd_ps(two, difference34, difference12);
    out[2] = _mm256_fmadd_ps(four, sum34, sum12);
    out[3] = _mm256_add_ps(_mm256_fmadd_ps(eight, difference34, difference12), m[5]);
}

/// c[rows x 8 columns] = a[rows x depth] b[depth x 8 columns], rows and columns at the given strides.
template <int Rows, int Columns>
ARVO_AVX2 void product(const float* a, int aStride, const float* b, int bStride, float* c, int cStride, int depth)
{
    __m256 sums[Rows][Columns];
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < Columns; ++v)
            sums[r][v] = _mm256_setzero_ps();
    for (int k = 0; k < depth; ++k) {
        __m256 weights[Columns];
#pragma GCC unroll 4
        for (int v = 0; v < Columns; ++v)
            weights[v] = _mm256_loadu_ps(b + std::ptrdiff_t(k) * bStride + v * kLanes);
#pragma GCC unroll 8
        for (int r = 0; r < Rows; ++r) {
            const __m256 value = _mm256_broadcast_ss(a + std::ptrdiff_t(r) * aStride + k);
#pragma GCC unroll 4
            for (int v = 0; v < Columns; ++v)
                sums[r][v] = _mm256_fmadd_ps(value, weights[v], sums[r][v]);
        }
    }
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r)
#pragma GCC unroll 4
        for (int v = 0; v < Columns; ++v)
            _mm256_storeu_ps(c + std::ptrdiff_t(r) * cStride + v * kLanes, sums[r][v]);
}

template <int Rows>
ARVO_AVX2 void productRows(const float* a, int aStride, const float* b, int bStride, float* c, int cStride, int depth,
                           int columns)
{
    int column = 0;
    for (; column + 2 * kLanes <= columns; column += 2 * kLanes)
        product<Rows, 2>(a, aStride, b + column, bStride, c + column, cStride, depth);
    if (column < columns)
        product<Rows, 1>(a, aStride, b + column, bStride, c + column, cStride, depth);
}

/// Whether the processor computes sixteen lanes at once.
bool wideLanesAvailable()
{
    static const bool supported = __builtin_cpu_supports("avx512f");
    return supported;
}

/// c[rows x 16 columns] as product() computes it, in vectors of sixteen lanes: each sum takes the same products in the
/// same order, and so the same bits, in half the instructions.
template <int Rows>
ARVO_AVX512 void wideProduct(const float* a, int aStride, const float* b, int bStride, float* c, int cStride, int depth)
{
    __m512 sums[Rows];
#pragma GCC unroll 16
    for (int r = 0; r < Rows; ++r)
        sums[r] = _mm512_setzero_ps();
    for (int k = 0; k < depth; ++k) {
        const __m512 weights = _mm512_loadu_ps(b + std::ptrdiff_t(k) * bStride);
#pragma GCC unroll 16
        for (int r = 0; r < Rows; ++r)
            sums[r] = _mm512_fmadd_ps(_mm512_set1_ps(a[std::ptrdiff_t(r) * aStride + k]), weights, sums[r]);
    }
#pragma GCC unroll 16
    for (int r = 0; r < Rows; ++r)
        _mm512_storeu_ps(c + std::ptrdiff_t(r) * cStride, sums[r]);
}

/// wideProduct() of 32 columns, two vectors: each value of `a` read serves two products, so that the loads keep up
/// with them.
template <int Rows>
ARVO_AVX512 void wideProductPair(const float* a, int aStride, const float* b, int bStride, float* c, int cStride,
                                 int depth)
{
    __m512 sums[Rows][2];
#pragma GCC unroll 16
    for (int r = 0; r < Rows; ++r)
        sums[r][0] = sums[r][1] = _mm512_setzero_ps();
    for (int k = 0; k < depth; ++k) {
        const __m512 first = _mm512_loadu_ps(b + std::ptrdiff_t(k) * bStride);
        const __m512 second = _mm512_loadu_ps(b + std::ptrdiff_t(k) * bStride + 2 * kLanes);
#pragma GCC unroll 16
        for (int r = 0; r < Rows; ++r) {
            const __m512 value = _mm512_set1_ps(a[std::ptrdiff_t(r) * aStride + k]);
            sums[r][0] = _mm512_fmadd_ps(value, first, sums[r][0]);
            sums[r][1] = _mm512_fmadd_ps(value, second, sums[r][1]);
        }
    }
#pragma GCC unroll 16
    for (int r = 0; r < Rows; ++r) {
        _mm512_storeu_ps(c + std::ptrdiff_t(r) * cStride, sums[r][0]);
        _mm512_storeu_ps(c + std::ptrdiff_t(r) * cStride + 2 * kLanes, sums[r][1]);
    }
}

template <int Rows>
ARVO_AVX512 void wideProductRows(const float* a, int aStride, const float* b, int bStride, float* c, int cStride,
                                 int depth, int columns)
{
    int column = 0;
    for (; column + 4 * kLanes <= columns; column += 4 * kLanes)
        wideProductPair<Rows>(a, aStride, b + column, bStride, c + column, cStride, depth);
    for (; column + 2 * kLanes <= columns; column += 2 * kLanes)
        wideProduct<Rows>(a, aStride, b + column, bStride, c + column, cStride, depth);
    if (column < columns)
        product<Rows, 1>(a, aStride, b + column, bStride, c + column, cStride, depth);
}

/// multiply() in vectors of sixteen lanes. Rows of 9 keep 9 sums going, enough to hide the latency of each product
/// while the chunk's 18 rows of tiles go in two calls.
ARVO_AVX512 void multiplyWide(const float* a, const float* b, float* c, int rows, int depth, int columns)
{
    constexpr int kWideRows = 9;
    int row = 0;
    for (; row + kWideRows <= rows; row += kWideRows)
        wideProductRows<kWideRows>(a + std::ptrdiff_t(row) * depth, depth, b, columns,
                                   c + std::ptrdiff_t(row) * columns, columns, depth, columns);
    using Kernel = void (*)(const float*, int, const float*, int, float*, int, int, int);
    static constexpr Kernel kRest[] = {wideProductRows<1>, wideProductRows<2>, wideProductRows<3>, wideProductRows<4>,
                                       wideProductRows<5>, wideProductRows<6>, wideProductRows<7>, wideProductRows<8>};
    static_assert(std::size(kRest) == kWideRows - 1);
    if (row < rows)
        kRest[rows - row - 1](a + std::ptrdiff_t(row) * depth, depth, b, columns, c + std::ptrdiff_t(row) * columns,
                              columns, depth, columns);
}

/// c[rows x columns] = a[rows x depth] b[depth x columns], each packed at its width.
ARVO_AVX2 void multiply(const float* a, const float* b, float* c, int rows, int depth, int columns)
{
    if (wideLanesAvailable()) {
        multiplyWide(a, b, c, rows, depth, columns);
        return;
    }
    int row = 0;
    for (; row + kRows <= rows; row += kRows)
        productRows<kRows>(a + std::ptrdiff_t(row) * depth, depth, b, columns, c + std::ptrdiff_t(row) * columns,
                           columns, depth, columns);
    // The rows left over, fewer than kRows, by the kernel of that many.
    using Kernel = void (*)(const float*, int, const float*, int, float*, int, int, int);
    static constexpr Kernel kRest[] = {productRows<1>, productRows<2>, productRows<3>, productRows<4>, productRows<5>};
    static_assert(std::size(kRest) == kRows - 1);
    if (row < rows)
        kRest[rows - row - 1](a + std::ptrdiff_t(row) * depth, depth, b, columns, c + std::ptrdiff_t(row) * columns,
                              columns, depth, columns);
}

struct Shape
{
    int inputs;  ///< Padded to whole vectors.
    int outputs; ///< Padded to whole vectors.

    /// The floats from one point's matrix of inputs, or of products, to the next.
    std::ptrdiff_t inputStride() const { return std::ptrdiff_t(kChunk) * inputs + kSkew; }
    std::ptrdiff_t outputStride() const { return std::ptrdiff_t(kChunk) * outputs + kSkew; }
};

/// The rows of a layer's area: a whole tensor's, in its blocks of channels, or a rolling window of `capacity` rows,
/// in which row y takes the place of row y - capacity and a position's channels lie side by side, so that a tile
/// reads and writes a few long runs of memory.
struct Rows
{
    float* samples;
    Imaging::Area area;
    int capacity;
    /// The channels side by side at a position.
    int block;
    /// Floats from a block of channels to the next.
    std::ptrdiff_t plane = std::ptrdiff_t(capacity) * area.width * block;

    /// Only read through when made from a constant tensor.
    explicit Rows(const Tensor& whole)
        : Rows(const_cast<float*>(whole.data()), whole.area())
    {}
    /// Samples laid out as a Tensor's over `area`.
    Rows(float* samples, const Imaging::Area& area)
        : samples(samples)
        , area(area)
        , capacity(area.height)
        , block(Tensor::block())
    {}
    /// The window's samples, of `capacity` rows of the area's width, `channels` a position, in whole vectors; or in
    /// blocks of `block` channels, each block a window of its own, as a Tensor's.
    Rows(Imaging::Plane& window, const Imaging::Area& area, int capacity, int channels, int block = 0)
        : samples(window.row(0))
        , area(area)
        , capacity(capacity)
        , block(block > 0 ? block : paddedToLanes(channels))
    {}

    static std::size_t windowSize(const Imaging::Area& area, int capacity, int channels, int block = 0)
    {
        const int held = block > 0 ? (channels + block - 1) / block * block : paddedToLanes(channels);
        return std::size_t(capacity) * area.width * held;
    }

    /// The offset of row y's first sample of channel 0, y within the area.
    std::ptrdiff_t rowOffset(int y) const { return std::ptrdiff_t((y - area.y) % capacity) * area.width * block; }
    /// The offset of a channel's samples from channel 0's.
    std::ptrdiff_t channelOffset(int channel) const { return channel / block * plane + channel % block; }
};

// Tiles lie on a grid of 4 x 4 from the origin of the layer's grid, wherever its area starts: a region rounds as
// the same crop of the whole does, but where its edge cuts a tile.

/// The points of the windows under tiles [first, first + count) of the row of tiles `tileRow`, into
/// points[point][tile][input]; the window's inputs beyond the source read 0.
ARVO_AVX2 void transformInputs(const Rows& source, const Shape& shape, int tileRow, int first, int count, float* points)
{
    const int block = source.block;
    const Imaging::Area& area = source.area;
    const std::ptrdiff_t stride = shape.inputStride();
    const int top = tileRow * kTile - 1;
    // The window's rows, or none beyond the source.
    std::array<const float*, kWindow> rows{};
    bool rowsInside = true;
#pragma GCC unroll 6
    for (int r = 0; r < kWindow; ++r) {
        const int y = top + r;
        const bool inside = y >= area.y && y < area.bottom();
        rows[std::size_t(r)] = inside ? source.samples + source.rowOffset(y) : nullptr;
        rowsInside = rowsInside && inside;
    }
    // A tile at a time, all its channels: in a window, its rows are runs of memory that the next tile continues.
    for (int tile = 0; tile < count; ++tile) {
        const int left = (first + tile) * kTile - 1;
        const bool inside = rowsInside && left >= area.x && left + kWindow <= area.right();
        for (int lane = 0; lane < shape.inputs; lane += kLanes) {
            const std::ptrdiff_t channel = source.channelOffset(lane);
            // d B across each row, then B^T down the columns.
            __m256 across[kWindow][kWindow];
#pragma GCC unroll 6
            for (int r = 0; r < kWindow; ++r) {
                __m256 d[kWindow];
                const float* row = rows[std::size_t(r)];
                if (inside) {
                    const float* samples = row + channel + std::ptrdiff_t(left - area.x) * block;
#pragma GCC unroll 6
                    for (int s = 0; s < kWindow; ++s)
                        d[s] = _mm256_loadu_ps(samples + std::ptrdiff_t(s) * block);
                } else {
#pragma GCC unroll 6
                    for (int s = 0; s < kWindow; ++s) {
                        const int x = left + s;
                        d[s] = row && x >= area.x && x < area.right()
                                   ? _mm256_loadu_ps(row + channel + std::ptrdiff_t(x - area.x) * block)
                                   : _mm256_setzero_ps();
                    }
                }
                toPoints(d, across[r]);
            }
            float* to = points + std::ptrdiff_t(tile) * shape.inputs + lane;
#pragma GCC unroll 6
            for (int s = 0; s < kWindow; ++s) {
                __m256 column[kWindow], transformed[kWindow];
#pragma GCC unroll 6
                for (int r = 0; r < kWindow; ++r)
                    column[r] = across[r][s];
                toPoints(column, transformed);
#pragma GCC unroll 6
                for (int r = 0; r < kWindow; ++r)
                    _mm256_storeu_ps(to + (r * kWindow + s) * stride, transformed[r]);
            }
        }
    }
}

/// Sixteen lanes, or eight, for the code that the processor of sixteen runs: the same operations on each lane.
struct SixteenLanes
{
    using Vector = __m512;
    static constexpr int kCount = 16;
    ARVO_AVX512 static Vector load(const float* p) { return _mm512_loadu_ps(p); }
    ARVO_AVX512 static void store(float* p, Vector v) { _mm512_storeu_ps(p, v); }
    ARVO_AVX512 static Vector zero() { return _mm512_setzero_ps(); }
    ARVO_AVX512 static Vector all(float value) { return _mm512_set1_ps(value); }
    ARVO_AVX512 static Vector add(Vector a, Vector b) { return _mm512_add_ps(a, b); }
    ARVO_AVX512 static Vector subtract(Vector a, Vector b) { return _mm512_sub_ps(a, b); }
    ARVO_AVX512 static Vector fmadd(Vector a, Vector b, Vector c) { return _mm512_fmadd_ps(a, b, c); }
    ARVO_AVX512 static Vector fnmadd(Vector a, Vector b, Vector c) { return _mm512_fnmadd_ps(a, b, c); }
    ARVO_AVX512 static Vector multiply(Vector a, Vector b) { return _mm512_mul_ps(a, b); }
    ARVO_AVX512 static Vector max(Vector a, Vector b) { return _mm512_max_ps(a, b); }
};

struct EightLanes
{
    using Vector = __m256;
    static constexpr int kCount = 8;
    ARVO_AVX2 static Vector load(const float* p) { return _mm256_loadu_ps(p); }
    ARVO_AVX2 static void store(float* p, Vector v) { _mm256_storeu_ps(p, v); }
    ARVO_AVX2 static Vector zero() { return _mm256_setzero_ps(); }
    ARVO_AVX2 static Vector all(float value) { return _mm256_set1_ps(value); }
    ARVO_AVX2 static Vector add(Vector a, Vector b) { return _mm256_add_ps(a, b); }
    ARVO_AVX2 static Vector subtract(Vector a, Vector b) { return _mm256_sub_ps(a, b); }
    ARVO_AVX2 static Vector fmadd(Vector a, Vector b, Vector c) { return _mm256_fmadd_ps(a, b, c); }
    ARVO_AVX2 static Vector fnmadd(Vector a, Vector b, Vector c) { return _mm256_fnmadd_ps(a, b, c); }
    ARVO_AVX2 static Vector multiply(Vector a, Vector b) { return _mm256_mul_ps(a, b); }
    ARVO_AVX2 static Vector max(Vector a, Vector b) { return _mm256_max_ps(a, b); }
};

/// toPoints() in `Lanes`.
template <typename Lanes>
ARVO_AVX512 inline void toPointsIn(const typename Lanes::Vector d[kWindow], typename Lanes::Vector out[kWindow])
{
    using L = Lanes;
    const typename L::Vector two = L::all(2), four = L::all(4), five = L::all(5);
    out[0] = L::fmadd(four, d[0], L::fnmadd(five, d[2], d[4]));
    out[1] = L::fnmadd(four, L::add(d[1], d[2]), L::add(d[3], d[4]));
    out[2] = L::fmadd(four, L::subtract(d[1], d[2]), L::subtract(d[4], d[3]));
    out[3] = L::fmadd(two, L::subtract(d[3], d[1]), L::subtract(d[4], d[2]));
    out[4] = L::fmadd(two, L::subtract(d[1], d[3]), L::subtract(d[4], d[2]));
    out[5] = L::fmadd(four, d[1], L::fnmadd(five, d[3], d[5]));
}

/// One tile's window of `Lanes` channels from `lane` on, as transformInputs() transforms it.
template <typename Lanes>
ARVO_AVX512 inline void tileInputs(const Rows& source, const std::array<const float*, kWindow>& rows, bool inside,
                                   int left, int lane, std::ptrdiff_t stride, float* to)
{
    using Vector = typename Lanes::Vector;
    const int block = source.block;
    const Imaging::Area& area = source.area;
    const std::ptrdiff_t channel = source.channelOffset(lane);
    Vector across[kWindow][kWindow];
#pragma GCC unroll 6
    for (int r = 0; r < kWindow; ++r) {
        Vector d[kWindow];
        const float* row = rows[std::size_t(r)];
        if (inside) {
            const float* samples = row + channel + std::ptrdiff_t(left - area.x) * block;
#pragma GCC unroll 6
            for (int s = 0; s < kWindow; ++s)
                d[s] = Lanes::load(samples + std::ptrdiff_t(s) * block);
        } else {
#pragma GCC unroll 6
            for (int s = 0; s < kWindow; ++s) {
                const int x = left + s;
                d[s] = row && x >= area.x && x < area.right()
                           ? Lanes::load(row + channel + std::ptrdiff_t(x - area.x) * block)
                           : Lanes::zero();
            }
        }
        toPointsIn<Lanes>(d, across[r]);
    }
#pragma GCC unroll 6
    for (int s = 0; s < kWindow; ++s) {
        Vector column[kWindow], transformed[kWindow];
#pragma GCC unroll 6
        for (int r = 0; r < kWindow; ++r)
            column[r] = across[r][s];
        toPointsIn<Lanes>(column, transformed);
#pragma GCC unroll 6
        for (int r = 0; r < kWindow; ++r)
            Lanes::store(to + (r * kWindow + s) * stride, transformed[r]);
    }
}

/// transformInputs() sixteen channels at a time where they lie side by side, else eight.
ARVO_AVX512 void transformInputsWide(const Rows& source, const Shape& shape, int tileRow, int first, int count,
                                     float* points)
{
    const Imaging::Area& area = source.area;
    const int top = tileRow * kTile - 1;
    std::array<const float*, kWindow> rows{};
    bool rowsInside = true;
#pragma GCC unroll 6
    for (int r = 0; r < kWindow; ++r) {
        const int y = top + r;
        const bool inside = y >= area.y && y < area.bottom();
        rows[std::size_t(r)] = inside ? source.samples + source.rowOffset(y) : nullptr;
        rowsInside = rowsInside && inside;
    }
    for (int tile = 0; tile < count; ++tile) {
        const int left = (first + tile) * kTile - 1;
        const bool inside = rowsInside && left >= area.x && left + kWindow <= area.right();
        float* to = points + std::ptrdiff_t(tile) * shape.inputs;
        for (int lane = 0; lane < shape.inputs;) {
            if (lane + SixteenLanes::kCount <= shape.inputs
                && lane % source.block + SixteenLanes::kCount <= source.block) {
                tileInputs<SixteenLanes>(source, rows, inside, left, lane, shape.inputStride(), to + lane);
                lane += SixteenLanes::kCount;
            } else {
                tileInputs<EightLanes>(source, rows, inside, left, lane, shape.inputStride(), to + lane);
                lane += EightLanes::kCount;
            }
        }
    }
}

/// The 4 x 4 outputs of a tile's 8 channels from `lane` on, from their points' products, with their biases,
/// rectified if asked.
ARVO_AVX2 inline void tileOutputs(const float* products, const float* biases, const Shape& shape, int tile, int lane,
                                  bool rectified, __m256 out[kTile][kTile])
{
    // A^T m down the columns of points, then across the rows.
    __m256 halfway[kTile][kWindow];
#pragma GCC unroll 6
    for (int s = 0; s < kWindow; ++s) {
        __m256 column[kWindow], transformed[kTile];
#pragma GCC unroll 6
        for (int r = 0; r < kWindow; ++r)
            column[r] = _mm256_loadu_ps(products + (r * kWindow + s) * shape.outputStride()
                                        + std::ptrdiff_t(tile) * shape.outputs + lane);
        toOutputs(column, transformed);
#pragma GCC unroll 6
        for (int r = 0; r < kTile; ++r)
            halfway[r][s] = transformed[r];
    }
    const __m256 bias = _mm256_loadu_ps(biases + lane), zero = _mm256_setzero_ps();
#pragma GCC unroll 6
    for (int r = 0; r < kTile; ++r) {
        toOutputs(halfway[r], out[r]);
#pragma GCC unroll 6
        for (int s = 0; s < kTile; ++s) {
            out[r][s] = _mm256_add_ps(out[r][s], bias);
            if (rectified)
                out[r][s] = _mm256_max_ps(out[r][s], zero);
        }
    }
}

/// The outputs of tiles [first, first + count) of the row of tiles `tileRow` within the destination's area, from
/// their points' products, products[point][tile][output], with the biases, rectified if asked; if `gated`, the
/// first half of the outputs times the second half. They are the destination's channels from `firstChannel` on.
ARVO_AVX2 void transformOutputs(const float* products, const float* biases, const Shape& shape, int tileRow, int first,
                                int count, bool rectified, bool gated, int firstChannel, const Rows& destination)
{
    const int block = destination.block;
    const Imaging::Area& area = destination.area;
    const int top = tileRow * kTile;
    const int firstRow = std::max(top, area.y), lastRow = std::min(top + kTile, area.bottom());
    std::array<std::ptrdiff_t, kTile> rows{};
    for (int y = firstRow; y < lastRow; ++y)
        rows[std::size_t(y - top)] = destination.rowOffset(y);
    const int written = gated ? shape.outputs / 2 : shape.outputs;
    for (int tile = 0; tile < count; ++tile) {
        const int left = (first + tile) * kTile;
        const int firstColumn = std::max(left, area.x), lastColumn = std::min(left + kTile, area.right());
        for (int lane = 0; lane < written; lane += kLanes) {
            float* samples = destination.samples + destination.channelOffset(firstChannel + lane);
            __m256 values[kTile][kTile];
            tileOutputs(products, biases, shape, tile, lane, rectified, values);
            if (gated) {
                __m256 gates[kTile][kTile];
                tileOutputs(products, biases, shape, tile, lane + written, rectified, gates);
#pragma GCC unroll 6
                for (int r = 0; r < kTile; ++r)
#pragma GCC unroll 6
                    for (int s = 0; s < kTile; ++s)
                        values[r][s] = _mm256_mul_ps(values[r][s], gates[r][s]);
            }
            for (int y = firstRow; y < lastRow; ++y)
                for (int x = firstColumn; x < lastColumn; ++x)
                    _mm256_storeu_ps(samples + rows[std::size_t(y - top)] + std::ptrdiff_t(x - area.x) * block,
                                     values[y - top][x - left]);
        }
    }
}

/// toOutputs() in `Lanes`.
template <typename Lanes>
ARVO_AVX512 inline void toOutputsIn(const typename Lanes::Vector m[kWindow], typename Lanes::Vector out[kTile])
{
    using L = Lanes;
    const typename L::Vector two = L::all(2), four = L::all(4), eight = L::all(8);
    const typename L::Vector sum12 = L::add(m[1], m[2]), difference12 = L::subtract(m[1], m[2]);
    const typename L::Vector sum34 = L::add(m[3], m[4]), difference34 = L::subtract(m[3], m[4]);
    out[0] = L::add(L::add(m[0], sum12), sum34);
    out[1] = L::fmadd(two, difference34, difference12);
    out[2] = L::fmadd(four, sum34, sum12);
    out[3] = L::add(L::fmadd(eight, difference34, difference12), m[5]);
}

/// tileOutputs() in `Lanes`.
template <typename Lanes>
ARVO_AVX512 inline void tileOutputsIn(const float* products, const float* biases, const Shape& shape, int tile,
                                      int lane, bool rectified, typename Lanes::Vector out[kTile][kTile])
{
    using Vector = typename Lanes::Vector;
    Vector halfway[kTile][kWindow];
#pragma GCC unroll 6
    for (int s = 0; s < kWindow; ++s) {
        Vector column[kWindow], transformed[kTile];
#pragma GCC unroll 6
        for (int r = 0; r < kWindow; ++r)
            column[r] = Lanes::load(products + (r * kWindow + s) * shape.outputStride()
                                    + std::ptrdiff_t(tile) * shape.outputs + lane);
        toOutputsIn<Lanes>(column, transformed);
#pragma GCC unroll 6
        for (int r = 0; r < kTile; ++r)
            halfway[r][s] = transformed[r];
    }
    const Vector bias = Lanes::load(biases + lane), zero = Lanes::zero();
#pragma GCC unroll 6
    for (int r = 0; r < kTile; ++r) {
        toOutputsIn<Lanes>(halfway[r], out[r]);
#pragma GCC unroll 6
        for (int s = 0; s < kTile; ++s) {
            out[r][s] = Lanes::add(out[r][s], bias);
            if (rectified)
                out[r][s] = Lanes::max(out[r][s], zero);
        }
    }
}

/// One tile's outputs of `Lanes` channels from `lane` on, as transformOutputs() writes them.
template <typename Lanes>
ARVO_AVX512 inline void writeTileOutputs(const float* products, const float* biases, const Shape& shape, int tile,
                                         int lane, int written, bool rectified, bool gated, float* samples,
                                         const std::array<std::ptrdiff_t, kTile>& rows, int top, int left, int firstRow,
                                         int lastRow, int firstColumn, int lastColumn, const Rows& destination)
{
    using Vector = typename Lanes::Vector;
    Vector values[kTile][kTile];
    tileOutputsIn<Lanes>(products, biases, shape, tile, lane, rectified, values);
    if (gated) {
        Vector gates[kTile][kTile];
        tileOutputsIn<Lanes>(products, biases, shape, tile, lane + written, rectified, gates);
#pragma GCC unroll 6
        for (int r = 0; r < kTile; ++r)
#pragma GCC unroll 6
            for (int s = 0; s < kTile; ++s)
                values[r][s] = Lanes::multiply(values[r][s], gates[r][s]);
    }
    for (int y = firstRow; y < lastRow; ++y)
        for (int x = firstColumn; x < lastColumn; ++x)
            Lanes::store(samples + rows[std::size_t(y - top)]
                             + std::ptrdiff_t(x - destination.area.x) * destination.block,
                         values[y - top][x - left]);
}

/// transformOutputs() sixteen channels at a time where they lie side by side, else eight.
ARVO_AVX512 void transformOutputsWide(const float* products, const float* biases, const Shape& shape, int tileRow,
                                      int first, int count, bool rectified, bool gated, int firstChannel,
                                      const Rows& destination)
{
    const Imaging::Area& area = destination.area;
    const int top = tileRow * kTile;
    const int firstRow = std::max(top, area.y), lastRow = std::min(top + kTile, area.bottom());
    std::array<std::ptrdiff_t, kTile> rows{};
    for (int y = firstRow; y < lastRow; ++y)
        rows[std::size_t(y - top)] = destination.rowOffset(y);
    const int written = gated ? shape.outputs / 2 : shape.outputs;
    for (int tile = 0; tile < count; ++tile) {
        const int left = (first + tile) * kTile;
        const int firstColumn = std::max(left, area.x), lastColumn = std::min(left + kTile, area.right());
        for (int lane = 0; lane < written;) {
            float* samples = destination.samples + destination.channelOffset(firstChannel + lane);
            if (lane + SixteenLanes::kCount <= written
                && (firstChannel + lane) % destination.block + SixteenLanes::kCount <= destination.block) {
                writeTileOutputs<SixteenLanes>(products, biases, shape, tile, lane, written, rectified, gated, samples,
                                               rows, top, left, firstRow, lastRow, firstColumn, lastColumn,
                                               destination);
                lane += SixteenLanes::kCount;
            } else {
                writeTileOutputs<EightLanes>(products, biases, shape, tile, lane, written, rectified, gated, samples,
                                             rows, top, left, firstRow, lastRow, firstColumn, lastColumn, destination);
                lane += EightLanes::kCount;
            }
        }
    }
}

/// The buffers of a layer's transforms and products, on whole lines of the caches: a vector of sixteen lanes that
/// straddled two would cost two.
struct Scratch
{
    Imaging::Plane pointPlane;
    Imaging::Plane productPlane;
    float* points;
    float* products;

    Scratch(int inputs, int outputs)
        : pointPlane(Imaging::Area{0, 0, int(kPoints * Shape{inputs, outputs}.inputStride()), 1})
        , productPlane(
              Imaging::Area{0, 0, int(kPoints * Shape{inputs, std::min(outputs, 2 * kGroup)}.outputStride()), 1})
        , points(pointPlane.row(0))
        , products(productPlane.row(0))
    {}
};

/// Runs of samples that a chunk of tiles will read or write, asked of the caches a share at a time while a chunk is
/// multiplied: the next chunk's windows, and the outputs of the chunk multiplied. Between the layers of a chain, the
/// rows that a layer reads were written while every other layer wrote its own and have left the core's caches; the
/// transforms, which do little with each sample, would wait for each of them.
class Prefetch
{
public:
    /// The windows under the tiles [first, first + count) of `tileRow`, the inputs' `channels`.
    static Prefetch ofInputs(const Rows& source, int channels, int tileRow, int first, int count)
    {
        return Prefetch(source, channels, tileRow * kTile - 1, kWindow, first * kTile - 1, count * kTile + 2);
    }
    /// The outputs of those tiles, `channels` of them from channel `firstChannel` on.
    static Prefetch ofOutputs(const Rows& destination, int firstChannel, int channels, int tileRow, int first,
                              int count)
    {
        Prefetch outputs(destination, channels, tileRow * kTile, kTile, first * kTile, count * kTile);
        outputs.m_firstChannel = firstChannel;
        return outputs;
    }

    /// Share `part` of `parts`, a run of lines at a time.
    void issue(int part, int parts) const
    {
        const int total = m_runs * m_lines, end = total * (part + 1) / parts;
        for (int index = total * part / parts; index < end;) {
            const int run = index / m_lines, first = index % m_lines;
            const int last = std::min(m_lines, first + end - index);
            index += last - first;
            const int y = m_top + run / m_planes;
            if (y < m_rows.area.y || y >= m_rows.area.bottom())
                continue;
            const char* start =
                reinterpret_cast<const char*>(m_rows.samples + m_rows.rowOffset(y)
                                              + m_rows.channelOffset(m_firstChannel + run % m_planes * m_rows.block)
                                              + std::ptrdiff_t(m_left - m_rows.area.x) * m_rows.block);
            for (int line = first; line < last; ++line)
                _mm_prefetch(start + std::ptrdiff_t(line) * kLine, _MM_HINT_T0);
        }
    }

private:
    static constexpr int kLine = 64;

    Prefetch(const Rows& rows, int channels, int top, int height, int left, int width)
        : m_rows(rows)
        , m_top(top)
    {
        m_left = std::max(left, rows.area.x);
        const int right = std::min(left + width, rows.area.right());
        const int channelsInRun = std::min(channels, rows.block);
        m_planes = (channels + rows.block - 1) / rows.block;
        m_runs = right > m_left ? height * m_planes : 0;
        // Each run from its first sample through the last channels of its last position.
        const std::ptrdiff_t bytes =
            (std::ptrdiff_t(right - m_left - 1) * rows.block + channelsInRun) * std::ptrdiff_t(sizeof(float));
        m_lines = m_runs > 0 ? int((bytes + kLine - 1) / kLine) + 1 : 0;
    }

    const Rows& m_rows;
    int m_top;
    int m_left = 0;
    int m_firstChannel = 0;
    int m_planes = 0;
    int m_runs = 0;
    int m_lines = 0;
};

/// The rows of tiles [firstRow, lastRow) of the layer over `source` within the destination's area. After each
/// chunk's transform, a group of outputs at a time: its weights and products stay in the second-level cache with
/// the chunk's points, which are read once for each group.
ARVO_AVX2 void convolve(const std::vector<float>& weights, const std::vector<float>& biases, int inputs, int handed,
                        bool gated, const Rows& source, const Rows& destination, int firstRow, int lastRow,
                        bool rectified, Scratch& scratch)
{
    const Imaging::Area& output = destination.area;
    const int firstColumn = Imaging::floorDiv(output.x, kTile), lastColumn = Imaging::ceilDiv(output.right(), kTile);
    const int halves = gated ? 2 : 1;
    float* points = scratch.points;
    float* products = scratch.products;
    const Shape all{inputs, handed * halves};
    for (int tileRow = firstRow; tileRow < lastRow; ++tileRow)
        for (int first = firstColumn; first < lastColumn; first += kChunk) {
            const int count = std::min(kChunk, lastColumn - first);
            // A row's first chunk was not asked for while another was multiplied: a few tiles at a time, each
            // asking for the next few.
            const int step = first == firstColumn ? kAskedAhead : kChunk;
            for (int tile = 0; tile < count; tile += step) {
                const int tiles = std::min(step, count - tile);
                if (tile + tiles < count && step < kChunk)
                    Prefetch::ofInputs(source, inputs, tileRow, first + tile + tiles,
                                       std::min(step, count - tile - tiles))
                        .issue(0, 1);
                if (wideLanesAvailable())
                    transformInputsWide(source, all, tileRow, first + tile, tiles, points + tile * all.inputs);
                else
                    transformInputs(source, all, tileRow, first + tile, tiles, points + tile * all.inputs);
            }
            // The next chunk's windows in the same row of tiles; the next row comes after the other layers'.
            const int next = first + kChunk;
            const std::optional<Prefetch> ahead =
                next < lastColumn ? std::optional(
                    Prefetch::ofInputs(source, inputs, tileRow, next, std::min(kChunk, lastColumn - next)))
                                  : std::nullopt;
            for (int group = 0; group < handed; group += kGroup) {
                const Shape shape{inputs, std::min(kGroup, handed - group) * halves};
                const float* groupWeights = weights.data() + std::ptrdiff_t(kPoints) * inputs * group * halves;
                const Prefetch outputs =
                    Prefetch::ofOutputs(destination, group, std::min(kGroup, handed - group), tileRow, first, count);
                for (int point = 0; point < kPoints; ++point) {
                    outputs.issue(point, kPoints);
                    if (ahead && group == 0)
                        ahead->issue(point, kPoints);
                    multiply(points + point * all.inputStride(),
                             groupWeights + std::ptrdiff_t(point) * inputs * shape.outputs,
                             products + point * shape.outputStride(), count, inputs, shape.outputs);
                }
                if (wideLanesAvailable())
                    transformOutputsWide(products, biases.data() + group * halves, shape, tileRow, first, count,
                                         rectified, gated, group, destination);
                else
                    transformOutputs(products, biases.data() + group * halves, shape, tileRow, first, count, rectified,
                                     gated, group, destination);
            }
        }
}

int firstTileRow(const Imaging::Area& area)
{
    return Imaging::floorDiv(area.y, kTile);
}

int lastTileRow(const Imaging::Area& area)
{
    return Imaging::ceilDiv(area.bottom(), kTile);
}

} // namespace

bool WinogradLayer::available()
{
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return supported;
}

WinogradLayer::WinogradLayer(const float* weights, const float* biases, int inputs, int outputs, bool gated)
    : m_inputs(inputs)
    , m_outputs(outputs)
    , m_gated(gated)
    , m_paddedInputs(paddedToLanes(inputs))
    , m_paddedHanded(paddedToLanes(handed()))
    , m_weights(std::make_shared<Weights>())
{
    if (gated && outputs % (2 * kLanes) != 0)
        throw std::logic_error("A gated 3 x 3 layer's halves fill no whole vectors");
    m_weights->given.assign(weights, weights + std::ptrdiff_t(outputs) * inputs * 9);
    m_weights->givenBiases.assign(biases, biases + outputs);
}

const WinogradLayer::Weights& WinogradLayer::transformed() const
{
    Weights& held = *m_weights;
    std::call_once(held.transformed, [&] {
        const bool gated = m_gated;
        const int inputs = m_inputs, outputs = m_outputs;
        const float* const weights = held.given.data();
        const float* const biases = held.givenBiases.data();
        held.weights.assign(std::size_t(kPoints) * m_paddedInputs * m_paddedHanded * (gated ? 2 : 1), 0.0f);
        held.biases.assign(std::size_t(m_paddedHanded) * (gated ? 2 : 1), 0.0f);
        // Each group of outputs by itself, [point][input][output], a gated layer's group of the first half beside the
        // same of the second.
        const int halves = gated ? 2 : 1;
        const auto columnOf = [&](int output) {
            const int half = output / handed(), channel = output % handed(), group = channel / kGroup * kGroup;
            const int width = std::min(kGroup, m_paddedHanded - group);
            return std::pair{std::ptrdiff_t(group) * halves, half * width + channel - group};
        };
        for (int output = 0; output < outputs; ++output) {
            const auto [group, column] = columnOf(output);
            const int width = std::min(kGroup, m_paddedHanded - int(group) / halves) * halves;
            held.biases[std::size_t(group + column)] = biases[output];
            // G g G^T for each pair of channels, in double.
            for (int input = 0; input < inputs; ++input) {
                const float* taps = weights + (std::ptrdiff_t(output) * inputs + input) * 9;
                double halfway[kWindow][3] = {};
                for (int r = 0; r < kWindow; ++r)
                    for (int c = 0; c < 3; ++c)
                        for (int k = 0; k < 3; ++k)
                            halfway[r][c] += kFilterTransform[r][k] * taps[k * 3 + c];
                for (int r = 0; r < kWindow; ++r)
                    for (int s = 0; s < kWindow; ++s) {
                        double point = 0;
                        for (int k = 0; k < 3; ++k)
                            point += halfway[r][k] * kFilterTransform[s][k];
                        held.weights[std::size_t(kPoints * m_paddedInputs * group
                                                 + (std::ptrdiff_t(r * kWindow + s) * m_paddedInputs + input) * width
                                                 + column)] = float(point);
                    }
            }
        }
        held.given = {};
        held.givenBiases = {};
    });
    return held;
}

void WinogradLayer::run(const Tensor& source, Tensor& destination, bool rectified) const
{
    if (!available())
        throw std::logic_error("Winograd's layers need AVX2 and FMA");
    if (destination.area() != source.area().grown(-1) || source.channels() != m_inputs
        || destination.channels() != handed() || destination.area().width <= 0 || destination.area().height <= 0)
        throw std::logic_error("A 3 x 3 layer's tensors do not fit it");
    Scratch scratch(m_paddedInputs, m_paddedHanded * (m_gated ? 2 : 1));
    const Weights& weights = transformed();
    convolve(weights.weights, weights.biases, m_paddedInputs, m_paddedHanded, m_gated, Rows(source), Rows(destination),
             firstTileRow(destination.area()), lastTileRow(destination.area()), rectified, scratch);
}

void WinogradLayer::run(const float* source, const Area& sourceArea, float* destination, bool rectified) const
{
    const Area area = sourceArea.grown(-1);
    if (!available())
        throw std::logic_error("Winograd's layers need AVX2 and FMA");
    if (area.width <= 0 || area.height <= 0)
        throw std::logic_error("A 3 x 3 layer's tensors do not fit it");
    Scratch scratch(m_paddedInputs, m_paddedHanded * (m_gated ? 2 : 1));
    const Weights& weights = transformed();
    convolve(weights.weights, weights.biases, m_paddedInputs, m_paddedHanded, m_gated,
             Rows(const_cast<float*>(source), sourceArea), Rows(destination, area), firstTileRow(area),
             lastTileRow(area), rectified, scratch);
}

Tensor WinogradLayer::run(std::span<const WinogradLayer* const> chain, const Tensor& source,
                          const std::stop_token& stop)
{
    if (chain.empty())
        throw std::logic_error("A chain of 3 x 3 layers holds none");
    if (source.channels() != chain.front()->m_inputs)
        throw std::logic_error("A chain of 3 x 3 layers does not fit its input");
    Tensor answer(chain.back()->handed(), source.area().grown(-int(chain.size())));
    run(chain, source.data(), source.area(), answer.data(), true, {}, stop);
    return answer;
}

void WinogradLayer::run(std::span<const WinogradLayer* const> chain, const Tensor& source,
                        const std::function<void(Tensor)>& take, const std::stop_token& stop)
{
    if (!chain.empty() && source.channels() != chain.front()->m_inputs)
        throw std::logic_error("A chain of 3 x 3 layers does not fit its input");
    run(chain, source.data(), source.area(), nullptr, true, take, stop);
}

void WinogradLayer::run(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                        float* answer, bool lastRectified, const std::stop_token& stop)
{
    if (!answer)
        throw std::logic_error("A chain of 3 x 3 layers needs room for its answer");
    run(chain, source, sourceArea, answer, lastRectified, {}, stop);
}

struct WinogradStream::State
{
    std::vector<const WinogradLayer*> chain;
    std::function<void(Tensor)> take;
    /// Each layer's area; the source's.
    std::vector<Imaging::Area> areas;
    Imaging::Area source;
    /// The source's window where it is given a few rows at a time, in blocks as a Tensor's so that given rows copy
    /// whole; those between the layers.
    std::vector<Imaging::Plane> windows;
    /// The source's rows, those between the layers, and the whole answer where there is one.
    std::vector<Rows> rows;
    /// For each layer, the rows of tiles computed and the end of its rows of tiles.
    std::vector<int> done, last;
    /// The end of the source's rows given.
    int given = 0;
    /// Whether the last layer holds its answer whole rather than handing it on band by band.
    bool whole = false;
    bool lastRectified = true;
    Scratch scratch;

    State(std::span<const WinogradLayer* const> layers, const Imaging::Area& area, std::function<void(Tensor)> handed)
        : chain(layers.begin(), layers.end())
        , take(std::move(handed))
        , source(area)
        , given(area.y)
        , scratch(paddedWidest(layers))
    {
        windows.reserve(chain.size());
        if (!WinogradLayer::available())
            throw std::logic_error("Winograd's layers need AVX2 and FMA");
        if (chain.empty())
            throw std::logic_error("A chain of 3 x 3 layers holds none");
        int channels = chain.front()->m_inputs;
        for (const WinogradLayer* layer : chain) {
            const Imaging::Area layerArea = (areas.empty() ? area : areas.back()).grown(-1);
            if (layer->m_inputs != channels || layerArea.width <= 0 || layerArea.height <= 0)
                throw std::logic_error("A chain of 3 x 3 layers does not fit its input");
            channels = layer->handed();
            areas.push_back(layerArea);
            done.push_back(firstTileRow(layerArea));
            last.push_back(lastTileRow(layerArea));
        }
    }

    /// The widest padded inputs and outputs of the layers, which the scratch room must take.
    static Scratch paddedWidest(std::span<const WinogradLayer* const> layers)
    {
        int inputs = 0, outputs = 0;
        for (const WinogradLayer* layer : layers) {
            inputs = std::max(inputs, layer->m_paddedInputs);
            outputs = std::max(outputs, layer->m_paddedHanded * (layer->m_gated ? 2 : 1));
        }
        return Scratch(inputs, outputs);
    }

    /// Between two layers, the rows that the later one reads for a band and those that the earlier one computes
    /// ahead of it: the band, the row of tiles below it and the one row above it that its windows reach, which
    /// advance() lets the earlier layer overwrite only once the band is done.
    void addWindowsBetween()
    {
        const int capacity = (kBand + 1) * kTile + 1;
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const int held = std::min(capacity, areas[i].height), channels = chain[i]->handed();
            windows.emplace_back(Imaging::Area{0, 0, int(Rows::windowSize(areas[i], held, channels)), 1});
            rows.emplace_back(windows.back(), areas[i], held, channels);
        }
    }

    /// The first row of the source that the first layer still reads.
    int firstRead() const { return std::max(source.y, done.front() * kTile - 1); }

    /// Lets every layer compute the rows of tiles that the one before has made ready, as far as the windows hold;
    /// checks `stop`, where given, while rows are left to compute.
    void advance(const std::stop_token* stop = nullptr)
    {
        for (bool progress = true; progress;) {
            progress = false;
            if (stop && done.back() < last.back())
                Imaging::throwIfStopped(*stop);
            for (std::size_t i = 0; i < chain.size(); ++i) {
                // The first layer's row of tiles reads a row of the source below its last; a later one's reads the
                // next row of tiles of the layer before.
                int until = last[i];
                if (i == 0) {
                    if (given < source.bottom())
                        until = Imaging::floorDiv(given - 1, kTile);
                } else if (done[i - 1] != last[i - 1]) {
                    until = done[i - 1] - 1;
                }
                until = std::min(until, i + 1 == chain.size() ? done[i] + kBand : done[i + 1] + kBand + 1);
                until = std::min(until, last[i]);
                if (until <= done[i])
                    continue;
                const WinogradLayer& layer = *chain[i];
                const bool handed = i + 1 == chain.size() && !whole;
                std::optional<Tensor> band;
                if (handed) {
                    const Imaging::Area& area = areas.back();
                    const int top = std::max(done[i] * kTile, area.y), bottom = std::min(until * kTile, area.bottom());
                    band.emplace(layer.handed(), Imaging::Area{area.x, top, area.width, bottom - top});
                    rows.emplace_back(*band);
                }
                const WinogradLayer::Weights& weights = layer.transformed();
                convolve(weights.weights, weights.biases, layer.m_paddedInputs, layer.m_paddedHanded, layer.m_gated,
                         rows[i], rows[i + 1], done[i], until, lastRectified || i + 1 < chain.size(), scratch);
                done[i] = until;
                progress = true;
                if (handed) {
                    rows.pop_back();
                    take(std::move(*band));
                }
            }
        }
    }
};

WinogradStream::WinogradStream(std::span<const WinogradLayer* const> chain, const Area& area,
                               std::function<void(Tensor)> take)
    : m_state(std::make_unique<State>(chain, area, std::move(take)))
{
    // The source's window holds the rows that a row of tiles reads and the next given row.
    State& state = *m_state;
    const int block = Tensor::block(), sourceRows = std::min(kWindow + 2, area.height);
    const int sourceChannels = chain.front()->m_inputs;
    state.windows.emplace_back(Imaging::Area{0, 0, int(Rows::windowSize(area, sourceRows, sourceChannels, block)), 1});
    state.rows.emplace_back(state.windows.back(), area, sourceRows, sourceChannels, block);
    state.addWindowsBetween();
}

WinogradStream::WinogradStream(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                               float* answer, bool lastRectified, std::function<void(Tensor)> take)
    : m_state(std::make_unique<State>(chain, sourceArea, std::move(take)))
{
    State& state = *m_state;
    state.given = sourceArea.bottom();
    state.lastRectified = lastRectified;
    state.rows.emplace_back(const_cast<float*>(source), sourceArea);
    state.addWindowsBetween();
    if (answer) {
        state.whole = true;
        state.rows.emplace_back(answer, state.areas.back());
    }
}

WinogradStream::~WinogradStream() = default;

void WinogradStream::give(const Tensor& rows)
{
    State& state = *m_state;
    const Imaging::Area& area = rows.area();
    if (area.x != state.source.x || area.width != state.source.width || area.y != state.given
        || area.bottom() > state.source.bottom() || rows.channels() != state.chain.front()->m_inputs)
        throw std::logic_error("Rows given to a chain of 3 x 3 layers that do not follow those before");
    // A copy: handing on a band adds to the rows for a while.
    const Rows window = state.rows.front();
    const int block = Tensor::block();
    const std::size_t count = std::size_t(area.width) * block;
    for (int y = area.y; y < area.bottom(); ++y) {
        // A row takes the place of one `capacity` rows above it, which the first layer must have read.
        if (y - window.capacity >= state.firstRead())
            state.advance();
        if (y - window.capacity >= state.firstRead())
            throw std::logic_error("A chain of 3 x 3 layers holds too few rows of its source");
        for (int channel = 0; channel < rows.channels(); channel += block)
            std::copy_n(rows.row(channel, y), count,
                        window.samples + window.rowOffset(y) + window.channelOffset(channel));
        state.given = y + 1;
    }
    state.advance();
}

void WinogradLayer::run(std::span<const WinogradLayer* const> chain, const float* source, const Area& sourceArea,
                        float* answer, bool lastRectified, const std::function<void(Tensor)>& take,
                        const std::stop_token& stop)
{
    WinogradStream whole(chain, source, sourceArea, answer, lastRectified, take);
    whole.m_state->advance(&stop);
}

} // namespace Arvo::Learned
