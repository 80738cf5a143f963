/*
 * Multiplies and inverts 3 by 3 matrices, in constant expressions too; inverse() is built from
 * cofactor() and determinant().
 */
#pragma once

#include <array>

namespace Arvo::Imaging {

/// A colour matrix, row first.
using Matrix3 = std::array<std::array<float, 3>, 3>;

inline constexpr Matrix3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Applied to a column vector, the result acts as `right` first and then `left`.
constexpr Matrix3 product(const Matrix3& left, const Matrix3& right)
{
    Matrix3 result{};
    for (int i = 0; i < 9; ++i) {
        for (int k = 0; k < 3; ++k)
            result[i / 3][i % 3] += left[i / 3][k] * right[k][i % 3];
    }
    return result;
}

constexpr float cofactor(const Matrix3& m, int row, int column)
{
    // Wrapping the indices round builds the sign in: for row 0, column 1 it gives m[1][2] *
    // m[2][0] - m[1][0] * m[2][2], already negated.
    const int r1 = (row + 1) % 3, r2 = (row + 2) % 3, c1 = (column + 1) % 3, c2 = (column + 2) % 3;
    return m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
}

constexpr float determinant(const Matrix3& m)
{
    return m[0][0] * cofactor(m, 0, 0) + m[0][1] * cofactor(m, 0, 1) + m[0][2] * cofactor(m, 0, 2);
}

/// The determinant must not be 0.
constexpr Matrix3 inverse(const Matrix3& m)
{
    // Row and column are swapped in the cofactor call, since the inverse takes the transposed
    // cofactors.
    Matrix3 result{};
    for (int i = 0; i < 9; ++i)
        result[i / 3][i % 3] = cofactor(m, i % 3, i / 3) / determinant(m);
    return result;
}

} // namespace Arvo::Imaging
