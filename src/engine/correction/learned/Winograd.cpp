#include "engine/correction/learned/Winograd.h"

#include <immintrin.h>

#include <algorithm>
#include <stdexcept>

// The vector code is built for AVX2 and FMA function by function, so that the rest of the program runs on any x86-64.
#define ARVO_AVX2 [[gnu::target("avx2,fma")]]

namespace Arvo::Learned {
namespace {

constexpr int kTile = 4;   ///< Outputs a side of a tile.
constexpr int kWindow = 6; ///< Inputs a side of the window under a tile.
constexpr int kPoints = kWindow * kWindow;
constexpr int kLanes = 8;
/// Tiles transformed together: their transforms and products stay within a core's second-level cache.
constexpr int kChunk = 16;
/// Rows of tiles that one call of the product's kernel computes.
constexpr int kRows = 4;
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

/// c[rows x columns] = a[rows x depth] b[depth x columns], each packed at its width.
ARVO_AVX2 void multiply(const float* a, const float* b, float* c, int rows, int depth, int columns)
{
    int row = 0;
    for (; row + kRows <= rows; row += kRows)
        productRows<kRows>(a + std::ptrdiff_t(row) * depth, depth, b, columns, c + std::ptrdiff_t(row) * columns,
                           columns, depth, columns);
    const float* aRest = a + std::ptrdiff_t(row) * depth;
    float* cRest = c + std::ptrdiff_t(row) * columns;
    switch (rows - row) {
    case 3:
        productRows<3>(aRest, depth, b, columns, cRest, columns, depth, columns);
        break;
    case 2:
        productRows<2>(aRest, depth, b, columns, cRest, columns, depth, columns);
        break;
    case 1:
        productRows<1>(aRest, depth, b, columns, cRest, columns, depth, columns);
        break;
    default:
        break;
    }
}

struct Shape
{
    int inputs;  ///< Padded to whole vectors.
    int outputs; ///< Padded to whole vectors.

    /// The floats from one point's matrix of inputs, or of products, to the next.
    std::ptrdiff_t inputStride() const { return std::ptrdiff_t(kChunk) * inputs + kSkew; }
    std::ptrdiff_t outputStride() const { return std::ptrdiff_t(kChunk) * outputs + kSkew; }
};

// Tiles lie on a grid of 4 x 4 from the origin of the layer's grid, wherever its area starts: a region rounds as
// the same crop of the whole does, but where its edge cuts a tile.

/// The points of the windows under tiles [first, first + count) of the row of tiles `tileRow`, into
/// points[point][tile][input]; the window's inputs beyond the source read 0.
ARVO_AVX2 void transformInputs(const Tensor& source, const Shape& shape, int tileRow, int first, int count,
                               float* points)
{
    const int block = Tensor::block();
    const Imaging::Area& area = source.area();
    const std::ptrdiff_t stride = shape.inputStride();
    const int top = tileRow * kTile - 1;
    const bool rowsInside = top >= area.y && top + kWindow <= area.bottom();
    // A block of channels at a time, its rows read in order: the prefetcher follows few streams.
    for (int lane = 0; lane < shape.inputs; lane += kLanes)
        for (int tile = 0; tile < count; ++tile) {
            const int left = (first + tile) * kTile - 1;
            const bool inside = rowsInside && left >= area.x && left + kWindow <= area.right();
            // d B across each row, then B^T down the columns.
            __m256 across[kWindow][kWindow];
            for (int r = 0; r < kWindow; ++r) {
                __m256 d[kWindow];
                const int y = top + r;
                if (inside) {
                    const float* samples = source.row(lane, y) + std::ptrdiff_t(left - area.x) * block;
                    for (int s = 0; s < kWindow; ++s)
                        d[s] = _mm256_loadu_ps(samples + std::ptrdiff_t(s) * block);
                } else {
                    const float* samples = y >= area.y && y < area.bottom() ? source.row(lane, y) : nullptr;
                    for (int s = 0; s < kWindow; ++s) {
                        const int x = left + s;
                        d[s] = samples && x >= area.x && x < area.right()
                                   ? _mm256_loadu_ps(samples + std::ptrdiff_t(x - area.x) * block)
                                   : _mm256_setzero_ps();
                    }
                }
                toPoints(d, across[r]);
            }
            float* to = points + std::ptrdiff_t(tile) * shape.inputs + lane;
            for (int s = 0; s < kWindow; ++s) {
                __m256 column[kWindow], transformed[kWindow];
                for (int r = 0; r < kWindow; ++r)
                    column[r] = across[r][s];
                toPoints(column, transformed);
                for (int r = 0; r < kWindow; ++r)
                    _mm256_storeu_ps(to + (r * kWindow + s) * stride, transformed[r]);
            }
        }
}

/// The outputs of tiles [first, first + count) of the row of tiles `tileRow` within the destination's area, from
/// their points' products, products[point][tile][output], with the biases, rectified if asked.
ARVO_AVX2 void transformOutputs(const float* products, const float* biases, const Shape& shape, int tileRow, int first,
                                int count, bool rectified, Tensor& destination)
{
    const int block = Tensor::block();
    const Imaging::Area& area = destination.area();
    const __m256 zero = _mm256_setzero_ps();
    const int top = tileRow * kTile;
    const int firstRow = std::max(top, area.y), lastRow = std::min(top + kTile, area.bottom());
    for (int lane = 0; lane < shape.outputs; lane += kLanes)
        for (int tile = 0; tile < count; ++tile) {
            const int left = (first + tile) * kTile;
            const int firstColumn = std::max(left, area.x), lastColumn = std::min(left + kTile, area.right());
            // A^T m down the columns of points, then across the rows.
            __m256 halfway[kTile][kWindow];
            for (int s = 0; s < kWindow; ++s) {
                __m256 column[kWindow], transformed[kTile];
                for (int r = 0; r < kWindow; ++r)
                    column[r] = _mm256_loadu_ps(products + (r * kWindow + s) * shape.outputStride()
                                                + std::ptrdiff_t(tile) * shape.outputs + lane);
                toOutputs(column, transformed);
                for (int r = 0; r < kTile; ++r)
                    halfway[r][s] = transformed[r];
            }
            const __m256 bias = _mm256_loadu_ps(biases + lane);
            for (int y = firstRow; y < lastRow; ++y) {
                __m256 transformed[kTile];
                toOutputs(halfway[y - top], transformed);
                float* samples = destination.row(lane, y);
                for (int x = firstColumn; x < lastColumn; ++x) {
                    __m256 value = _mm256_add_ps(transformed[x - left], bias);
                    if (rectified)
                        value = _mm256_max_ps(value, zero);
                    _mm256_storeu_ps(samples + std::ptrdiff_t(x - area.x) * block, value);
                }
            }
        }
}

ARVO_AVX2 void convolve(const std::vector<float>& weights, const std::vector<float>& biases, const Shape& shape,
                        const Tensor& source, Tensor& destination, bool rectified)
{
    const Imaging::Area& output = destination.area();
    const int firstColumn = Imaging::floorDiv(output.x, kTile), lastColumn = Imaging::ceilDiv(output.right(), kTile);
    const int firstRow = Imaging::floorDiv(output.y, kTile), lastRow = Imaging::ceilDiv(output.bottom(), kTile);
    std::vector<float> points(std::size_t(kPoints * shape.inputStride()));
    std::vector<float> products(std::size_t(kPoints * shape.outputStride()));
    for (int tileRow = firstRow; tileRow < lastRow; ++tileRow)
        for (int first = firstColumn; first < lastColumn; first += kChunk) {
            const int count = std::min(kChunk, lastColumn - first);
            transformInputs(source, shape, tileRow, first, count, points.data());
            for (int point = 0; point < kPoints; ++point)
                multiply(points.data() + point * shape.inputStride(),
                         weights.data() + std::ptrdiff_t(point) * shape.inputs * shape.outputs,
                         products.data() + point * shape.outputStride(), count, shape.inputs, shape.outputs);
            transformOutputs(products.data(), biases.data(), shape, tileRow, first, count, rectified, destination);
        }
}

} // namespace

bool WinogradLayer::available()
{
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return supported;
}

WinogradLayer::WinogradLayer(const float* weights, const float* biases, int inputs, int outputs)
    : m_inputs(inputs)
    , m_outputs(outputs)
    , m_paddedInputs(paddedToLanes(inputs))
    , m_paddedOutputs(paddedToLanes(outputs))
    , m_weights(std::size_t(kPoints) * m_paddedInputs * m_paddedOutputs, 0.0f)
    , m_biases(m_paddedOutputs, 0.0f)
{
    std::copy_n(biases, outputs, m_biases.begin());
    // G g G^T for each pair of channels, in double.
    for (int output = 0; output < outputs; ++output)
        for (int input = 0; input < inputs; ++input) {
            const float* taps = weights + (std::ptrdiff_t(output) * inputs + input) * 9;
            double halfway[kWindow][3] = {};
            for (int r = 0; r < kWindow; ++r)
                for (int column = 0; column < 3; ++column)
                    for (int k = 0; k < 3; ++k)
                        halfway[r][column] += kFilterTransform[r][k] * taps[k * 3 + column];
            for (int r = 0; r < kWindow; ++r)
                for (int s = 0; s < kWindow; ++s) {
                    double point = 0;
                    for (int k = 0; k < 3; ++k)
                        point += halfway[r][k] * kFilterTransform[s][k];
                    m_weights[(std::size_t(r * kWindow + s) * m_paddedInputs + input) * m_paddedOutputs + output] =
                        float(point);
                }
        }
}

void WinogradLayer::run(const Tensor& source, Tensor& destination, bool rectified) const
{
    if (!available())
        throw std::logic_error("Winograd's layers need AVX2 and FMA");
    if (destination.area() != source.area().grown(-1) || source.channels() != m_inputs
        || destination.channels() != m_outputs || destination.area().width <= 0 || destination.area().height <= 0)
        throw std::logic_error("A 3 x 3 layer's tensors do not fit it");
    convolve(m_weights, m_biases, {m_paddedInputs, m_paddedOutputs}, source, destination, rectified);
}

} // namespace Arvo::Learned
