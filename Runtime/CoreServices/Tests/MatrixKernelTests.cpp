/*
 * Runs float matrix kernels on random input and compares them with the same products computed by
 * the reference Multiply, within a small tolerance. Most calls are then repeated with an input
 * doubling as the output, and that result must equal the separate-output result bit for bit. The
 * array kernels write into the middle of a larger vector whose two end matrices hold a guard
 * value, so a write just before or after the requested range is caught.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/MatrixKernels.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
std::vector<Matrix4x4f> RandomMatrixArray(TestRandom& random, size_t count)
{
    std::vector<Matrix4x4f> matrices(count);
    for (Matrix4x4f& m : matrices)
        for (float& element : m.m_Data)
            element = random.Next(-3, 3);
    return matrices;
}

// A matrix filled with one recognisable value, to show that it was not written.
Matrix4x4f GuardMatrix()
{
    Matrix4x4f m;
    for (float& element : m.m_Data)
        element = -12345.0f;
    return m;
}

// Compares the 16 floats as 64 raw bytes, which is stricter than ==: 0.0f and -0.0f count as
// different.
bool BitwiseEqual(const Matrix4x4f& a, const Matrix4x4f& b) { return std::memcmp(a.m_Data, b.m_Data, 64) == 0; }
}  // namespace

TEST(MultiplyMatrices4x4, MatchesReferenceAndAllowsAliasedOutput)
{
    TestRandom random;
    const std::vector<Matrix4x4f> m = RandomMatrixArray(random, 2);
    const Mat4 expected = Multiply(FromMatrix(m[0]), FromMatrix(m[1]));

    Matrix4x4f out;
    MultiplyMatrices4x4(&m[0], &m[1], &out);
    EXPECT_LT(MaxDifference(FromMatrix(out), expected), 1e-5);

    Matrix4x4f a = m[0], b = m[1];
    // The output replaces the left operand here and the right one below, so a kernel that stores
    // results before it has read all its input would fail. Only a needs restoring in between,
    // since b has not been written yet.
    MultiplyMatrices4x4(&a, &b, &a);
    EXPECT_TRUE(BitwiseEqual(a, out));
    a = m[0];
    MultiplyMatrices4x4(&a, &b, &b);
    EXPECT_TRUE(BitwiseEqual(b, out));

    Matrix4x4f square = m[0];
    // No separate-output result exists for this product, so it is held to the reference instead of
    // a bitwise match.
    MultiplyMatrices4x4(&square, &square, &square);
    EXPECT_LT(MaxDifference(FromMatrix(square), Multiply(FromMatrix(m[0]), FromMatrix(m[0]))), 1e-5);
}

TEST(TransposeMatrix4x4, TransposesIntoAnotherMatrixOrInPlace)
{
    TestRandom random;
    const Matrix4x4f m = RandomMatrixArray(random, 1)[0];
    Matrix4x4f out;
    TransposeMatrix4x4(&m, &out);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(out.Get(r, c), m.Get(c, r));
    Matrix4x4f inPlace = m;
    TransposeMatrix4x4(&inPlace, &inPlace);
    EXPECT_TRUE(BitwiseEqual(inPlace, out));
}

TEST(MultiplyMatrixArray4x4, WritesExactlyCountProducts)
{
    TestRandom random;
    constexpr size_t kCount = 5;
    const std::vector<Matrix4x4f> a = RandomMatrixArray(random, kCount);
    const std::vector<Matrix4x4f> b = RandomMatrixArray(random, kCount);
    // One guard matrix on each side of the output.
    std::vector<Matrix4x4f> out(kCount + 2, GuardMatrix());
    MultiplyMatrixArray4x4(a.data(), b.data(), out.data() + 1, kCount);
    for (size_t i = 0; i < kCount; ++i)
        EXPECT_LT(MaxDifference(FromMatrix(out[i + 1]), Multiply(FromMatrix(a[i]), FromMatrix(b[i]))), 1e-5) << i;
    EXPECT_TRUE(BitwiseEqual(out[0], GuardMatrix()));
    EXPECT_TRUE(BitwiseEqual(out[kCount + 1], GuardMatrix()));
}

TEST(MultiplyMatrixArrayWithBase4x4, InPlaceEqualsSeparateOutput)
{
    TestRandom random;
    constexpr size_t kCount = 7;
    const Matrix4x4f base = RandomMatrixArray(random, 1)[0];
    const std::vector<Matrix4x4f> a = RandomMatrixArray(random, kCount);
    const std::vector<Matrix4x4f> b = RandomMatrixArray(random, kCount);

    std::vector<Matrix4x4f> guarded(kCount + 2, GuardMatrix());
    MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), guarded.data() + 1, kCount);
    // Copies elements 1 to 7 of the 9, leaving both guards out.
    const std::vector<Matrix4x4f> separate(guarded.begin() + 1, guarded.end() - 1);
    for (size_t i = 0; i < kCount; ++i)
    {
        // The order is base * a[i] * b[i]. Two chained products round twice, and the bound is 1e-4
        // against 1e-5 for a single product.
        const Mat4 expected = Multiply(Multiply(FromMatrix(base), FromMatrix(a[i])), FromMatrix(b[i]));
        EXPECT_LT(MaxDifference(FromMatrix(separate[i]), expected), 1e-4) << i;
    }
    EXPECT_TRUE(BitwiseEqual(guarded[0], GuardMatrix()));
    EXPECT_TRUE(BitwiseEqual(guarded[kCount + 1], GuardMatrix()));

    std::vector<Matrix4x4f> inPlace = a;
    MultiplyMatrixArrayWithBase4x4(&base, inPlace.data(), b.data(), inPlace.data(), kCount);
    for (size_t i = 0; i < kCount; ++i)
        EXPECT_TRUE(BitwiseEqual(inPlace[i], separate[i])) << i;
}
