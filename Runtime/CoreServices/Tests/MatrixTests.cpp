/*
 * Checks the layout, inversion, determinant, construction, product and projection code of the 3x3
 * and 4x4 float matrices. Results are mostly converted with FromMatrix and compared with
 * double-precision reference matrices, using a tolerance that fits the operation. Byte comparison
 * is used where the answer must be exact: layouts, permutation inverses, and in-place runs against
 * separate-output runs. Failed inversions must return false and also leave a zero matrix, so
 * several tests check both.
 */
#include <cmath>
#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
// Takes the rows as they are written on paper. Going through Get(row, column) puts them into the
// column-major storage, which a plain copy of the 16 floats would transpose.
Matrix4x4f MatrixFromRows(const float rows[4][4])
{
    Matrix4x4f m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.Get(row, column) = rows[row][column];
    return m;
}

Matrix4x4f RandomMatrix(TestRandom& random)
{
    Matrix4x4f m;
    for (float& element : m.m_Data)
        element = random.Next(-2, 2);
    return m;
}

// Accepts -0.0f as zero, since it compares equal to 0.0f, and rejects NaN.
bool IsAllZero(const Matrix4x4f& m)
{
    for (float element : m.m_Data)
        if (element != 0.0f)
            return false;
    return true;
}

Mat4 TranslationD(double x, double y, double z)
{
    Mat4 r = Identity4();
    r.m[0][3] = x;
    r.m[1][3] = y;
    r.m[2][3] = z;
    return r;
}

Mat4 ScaleD(double x, double y, double z)
{
    Mat4 r = Identity4();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}
}  // namespace

TEST(Matrix4x4Layout, IsColumnMajorWithTranslationInColumnThree)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    // The flat index is row + 4 * column, so Get(1, 3) below reads the same element as m[13].
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_EQ(m.Get(1, 3), 2.0f);
    // The managed value types share these layouts and are copied as plain bytes.
    static_assert(sizeof(Matrix4x4f) == 64 && std::is_trivially_copyable_v<Matrix4x4f>);
    static_assert(sizeof(Matrix3x3f) == 36 && std::is_trivially_copyable_v<Matrix3x3f>);
    static_assert(sizeof(Quaternionf) == 16 && std::is_trivially_copyable_v<Quaternionf>);
    static_assert(sizeof(Vector3f) == 12 && std::is_trivially_copyable_v<Vector3f>);
    static_assert(sizeof(Vector4f) == 16 && std::is_trivially_copyable_v<Vector4f>);
    static_assert(std::is_standard_layout_v<Matrix4x4f> && std::is_standard_layout_v<Quaternionf>);
}

TEST(InvertMatrix4x4Full, InvertsGeneralMatricesInPlaceOrNot)
{
    TestRandom random;
    for (int sample = 0; sample < 100; ++sample)
    {
        const Matrix4x4f m = RandomMatrix(random);
        const double determinant = Determinant(FromMatrix(m));
        // A rejected sample is dropped rather than drawn again, so fewer than 100 matrices may be
        // checked.
        if (std::fabs(determinant) < 0.1)
            continue;  // keep the check within float accuracy
        Matrix4x4f inverse;
        ASSERT_TRUE(InvertMatrix4x4Full(m, inverse));
        EXPECT_LT(MaxDifference(Multiply(FromMatrix(m), FromMatrix(inverse)), Identity4()), 2e-4);

        Matrix4x4f inPlace = m;
        // Source and destination are the same object. The result must match the separate-output
        // run to the last bit, so the inverse may not depend on where it is stored.
        ASSERT_TRUE(InvertMatrix4x4Full(inPlace, inPlace));
        EXPECT_EQ(0, std::memcmp(inPlace.m_Data, inverse.m_Data, sizeof(inverse.m_Data)));
    }
}

TEST(InvertMatrix4x4Full, FailsWithZerosAndSwapsRowsForPermutations)
{
    // With a first column of zeros no row can supply the first pivot, so the inversion fails at
    // its first step.
    const float zeroFirstColumn[4][4] = {{0, 1, 2, 3}, {0, 4, 5, 6}, {0, 7, 8, 10}, {0, 0, 0, 1}};
    Matrix4x4f out;
    EXPECT_FALSE(InvertMatrix4x4Full(MatrixFromRows(zeroFirstColumn), out));
    EXPECT_TRUE(IsAllZero(out));

    // Singular only in the last column: the elimination reaches the final pivot.
    const float lastPivotZero[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 3}};
    // The fourth row is the sum of the first three, so elimination leaves 3 - 1 - 1 - 1 = 0 as the
    // last pivot. The previous failure left out all zero; without this reset the zero check below
    // would pass even if nothing were written.
    out.SetIdentity();
    EXPECT_FALSE(InvertMatrix4x4Full(MatrixFromRows(lastPivotZero), out));
    EXPECT_TRUE(IsAllZero(out));

    // Every diagonal element is zero, so elimination cannot start without swapping rows. The
    // inverse of a permutation is its transpose and holds only 0 and 1, which allows an exact byte
    // comparison.
    const float permutation[4][4] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 0, 0}};
    const Matrix4x4f p = MatrixFromRows(permutation);
    ASSERT_TRUE(InvertMatrix4x4Full(p, out));
    Matrix4x4f transposed = p;
    transposed.Transpose();
    EXPECT_EQ(0, std::memcmp(out.m_Data, transposed.m_Data, sizeof(out.m_Data)));
}

TEST(Matrix4x4InvertAffine, FailsBelowTheDeterminantThreshold)
{
    Matrix4x4f out;
    Matrix4x4f tiny;
    tiny.SetScale(Vector3f(1e-5f, 1e-5f, 1e-5f));  // det^2 = 1e-30
    EXPECT_FALSE(tiny.InvertAffine(out));
    EXPECT_TRUE(IsAllZero(out));

    Matrix4x4f small;
    // Together with the case above this brackets the cut-off: a squared determinant of 1e-30 must
    // fail and 1e-12 must succeed. The inverse scale is 1 / 0.01 = 100.
    small.SetScale(Vector3f(0.01f, 0.01f, 0.01f));  // det^2 = 1e-12
    ASSERT_TRUE(small.InvertAffine(out));
    EXPECT_NEAR(out.Get(0, 0), 100.0, 1e-3);
    EXPECT_NEAR(out.Get(2, 2), 100.0, 1e-3);
}

TEST(Matrix4x4InvertAffine, InvertsTRSAndIgnoresTheBottomRow)
{
    Matrix4x4f m;
    const Quaternionf rotation = EulerToQuaternionWithOrder(Vector3f(0.3f, -1.2f, 2.0f), RotationOrder::ZXY);
    m.SetTRS(Vector3f(4, -5, 6), rotation, Vector3f(2, 0.5f, 3));
    m.Get(3, 0) = 7;  // not part of an affine matrix
    Matrix4x4f inverse;
    ASSERT_TRUE(m.InvertAffine(inverse));

    // The reference drops the 7 from the bottom row, because InvertAffine must act as if that row
    // were 0 0 0 1. With the 7 left in, the product would not be the identity.
    Mat4 affine = FromMatrix(m);
    affine.m[3][0] = 0;
    EXPECT_LT(MaxDifference(Multiply(FromMatrix(inverse), affine), Identity4()), 1e-5);
    EXPECT_EQ(inverse.Get(3, 3), 1.0f);

    Matrix4x4f inPlace = m;
    ASSERT_TRUE(inPlace.InvertAffine(inPlace));
    EXPECT_EQ(0, std::memcmp(inPlace.m_Data, inverse.m_Data, sizeof(inverse.m_Data)));
}

TEST(Matrix3x3Invert, UsesTheFullInverseAndZerosOnFailure)
{
    Matrix3x3f m;
    const float elements[9] = {2, 1, 0, -1, 3, 1, 0.5f, 0, 4};
    for (int i = 0; i < 9; ++i)
        m[i] = elements[i];
    const Mat3 original = FromMatrix(m);
    Matrix3x3f inverse = m;
    ASSERT_TRUE(inverse.Invert());
    EXPECT_LT(MaxDifference(Multiply(original, FromMatrix(inverse)), Identity3()), 1e-6);

    Matrix3x3f inverseTranspose = m;
    ASSERT_TRUE(inverseTranspose.InvertTranspose());
    // Exact equality is intended: InvertTranspose must give the very numbers of Invert, only with
    // rows and columns exchanged.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(inverseTranspose.Get(r, c), inverse.Get(c, r));

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.Invert());
    for (float element : singular.m_Data)
        EXPECT_EQ(element, 0.0f);
    // The failed Invert has overwritten the matrix with zeros, so the singular scale is set again
    // to give InvertTranspose the same input.
    singular.SetScale(Vector3f(1, 0, 1));
    EXPECT_FALSE(singular.InvertTranspose());
    for (float element : singular.m_Data)
        EXPECT_EQ(element, 0.0f);
}

TEST(Matrix4x4Determinant, MatchesLeibnizSum)
{
    TestRandom random;
    for (int sample = 0; sample < 20; ++sample)
    {
        const Matrix4x4f m = RandomMatrix(random);
        const double expected = Determinant(FromMatrix(m));
        // The tolerance is relative for large determinants and absolute below 1: an expected value
        // of 50 allows 5e-5, while 0.2 still allows 1e-6.
        EXPECT_NEAR(m.GetDeterminant(), expected, 1e-6 * std::fmax(1.0, std::fabs(expected)));
    }
}

TEST(Matrix4x4Construction, TRSAndItsInverseMatchReferenceProducts)
{
    const Quaternionf rotation = EulerToQuaternionWithOrder(Vector3f(1.0f, 0.5f, -0.4f), RotationOrder::XYZ);
    const Vector3f position(1, -2, 3);
    const Vector3f scale(2, 3, 0.5f);
    const Mat4 r = Embed(QuaternionMatrix(rotation));

    Matrix4x4f trs;
    trs.SetTRS(position, rotation, scale);
    // The rightmost factor acts first on a column vector, so a point is scaled, then rotated, then
    // moved. Another order would give a different matrix here, because the scale is non-uniform
    // and the position is not zero.
    const Mat4 expectedTRS = Multiply(Multiply(TranslationD(1, -2, 3), r), ScaleD(2, 3, 0.5));
    EXPECT_LT(MaxDifference(FromMatrix(trs), expectedTRS), 2e-6);

    Matrix4x4f tr;
    tr.SetTR(position, rotation);
    Matrix4x4f trInverse;
    trInverse.SetTRInverse(position, rotation);
    EXPECT_LT(MaxDifference(Multiply(FromMatrix(trInverse), FromMatrix(tr)), Identity4()), 2e-6);

    // Scale and Translate multiply on the right.
    Matrix4x4f m = tr;
    m.Scale(scale);
    EXPECT_LT(MaxDifference(FromMatrix(m), Multiply(FromMatrix(tr), ScaleD(2, 3, 0.5))), 1e-6);
    // Starts again from tr, so that the scale applied above does not enter the translation check.
    m = tr;
    m.Translate(Vector3f(0.5f, 1, -1));
    EXPECT_LT(MaxDifference(FromMatrix(m), Multiply(FromMatrix(tr), TranslationD(0.5, 1, -1))), 2e-6);
}

TEST(Matrix4x4Construction, BasesAndThreeByThreeEmbedding)
{
    const Vector3f x(1, 2, 3), y(4, 5, 6), z(7, 8, 9), p(10, 11, 12);
    Matrix4x4f m;
    m.SetBasisAndPosition(p, x, y, z);
    // Listed in storage order: each group of four is one column, so the basis vectors end in 0 and
    // the position ends in 1.
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    EXPECT_EQ(0, std::memcmp(m.m_Data, expected, sizeof(expected)));

    // Reuses the matrix that still holds the position 10, 11, 12, so this also shows that the last
    // column is reset to 0, 0, 0, 1. Each basis vector now lies along a row.
    m.SetBasisTransposed(x, y, z);
    const float transposed[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(m.m_Data, transposed, sizeof(transposed)));

    Matrix3x3f m3;
    m3.SetBasis(x, y, z);
    const Matrix4x4f embedded(m3);
    const float embeddedExpected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, std::memcmp(embedded.m_Data, embeddedExpected, sizeof(embeddedExpected)));
    // Going back to 3x3 drops the fourth row and column and must return the original nine floats
    // unchanged.
    const Matrix3x3f back(embedded);
    EXPECT_EQ(0, std::memcmp(back.m_Data, m3.m_Data, sizeof(m3.m_Data)));
}

TEST(Matrix4x4Products, SelfProductAndAffineProduct)
{
    TestRandom random;
    Matrix4x4f a = RandomMatrix(random);
    const Mat4 expected = Multiply(FromMatrix(a), FromMatrix(a));
    // The right operand is the object being overwritten, so the product must not read elements it
    // has already replaced. The expected value is computed beforehand for the same reason.
    a *= a;
    EXPECT_LT(MaxDifference(FromMatrix(a), expected), 1e-5);

    Matrix4x4f b = RandomMatrix(random), c = RandomMatrix(random);
    for (Matrix4x4f* m : {&b, &c})
    {
        // Random elements fill the bottom row too. It is forced to 0 0 0 1 because the affine
        // product is only comparable with the full product when both inputs have that row.
        m->Get(3, 0) = m->Get(3, 1) = m->Get(3, 2) = 0;
        m->Get(3, 3) = 1;
    }
    Matrix4x4f out;
    // A stale value in the bottom row shows that the product writes that row instead of leaving it
    // as it was.
    out.Get(3, 0) = 9;
    MultiplyAffineMatrices(b, c, out);
    EXPECT_LT(MaxDifference(FromMatrix(out), Multiply(FromMatrix(b), FromMatrix(c))), 1e-5);
    EXPECT_EQ(out.Get(3, 0), 0.0f);
    EXPECT_EQ(out.Get(3, 3), 1.0f);
}

TEST(Matrix3x3AxisAngle, MatchesQuaternionRotation)
{
    const Vector3f axis = Normalize(Vector3f(1, -2, 0.5f));
    const float angle = 1.3f;
    Matrix3x3f m;
    m.SetAxisAngle(axis, angle);
    // A rotation by an angle about a unit axis is the quaternion (axis * sin(angle / 2), cos(angle
    // / 2)), here with a half angle of 0.65. The axis is normalised above because otherwise this
    // would not be a unit quaternion.
    const Quaternionf q(axis.x * std::sin(angle / 2), axis.y * std::sin(angle / 2), axis.z * std::sin(angle / 2),
                        std::cos(angle / 2));
    EXPECT_LT(MaxDifference(FromMatrix(m), QuaternionMatrix(q)), 1e-6);
}

// Reference formulas of glFrustum, gluPerspective and glOrtho, in double.
TEST(Matrix4x4Projection, EqualsOpenGLReferenceFormulas)
{
    const double l = -1.5, r = 2.0, b = -0.75, t = 1.25, n = 0.3, f = 1000.0;

    // Only the nonzero entries are assigned; the others rely on a default Mat4 being zero.
    Mat4 frustum;
    frustum.m[0][0] = 2 * n / (r - l);
    frustum.m[0][2] = (r + l) / (r - l);
    frustum.m[1][1] = 2 * n / (t - b);
    frustum.m[1][2] = (t + b) / (t - b);
    frustum.m[2][2] = -(f + n) / (f - n);
    frustum.m[2][3] = -2 * f * n / (f - n);
    frustum.m[3][2] = -1;
    Matrix4x4f m;
    // SetFrustum takes top before bottom, while SetOrtho further down takes bottom before top.
    // Swapping them would flip the sign of the y scale.
    m.SetFrustum(float(l), float(r), float(t), float(b), float(n), float(f));
    EXPECT_LT(MaxDifference(FromMatrix(m), frustum), 1e-6);

    const double fovy = 60.0, aspect = 16.0 / 9.0;
    // Dividing by 360 converts to radians and halves the angle in one step: 60 degrees becomes 30,
    // whose cotangent is about 1.732.
    const double cotangent = 1.0 / std::tan(fovy * 3.14159265358979323846 / 360.0);
    Mat4 perspective;
    perspective.m[0][0] = cotangent / aspect;
    perspective.m[1][1] = cotangent;
    perspective.m[2][2] = (f + n) / (n - f);
    perspective.m[2][3] = 2 * f * n / (n - f);
    perspective.m[3][2] = -1;
    m.SetPerspective(float(fovy), float(aspect), float(n), float(f));
    EXPECT_LT(MaxDifference(FromMatrix(m), perspective), 2e-6);

    // SetPerspectiveCotan has no aspect argument, so x and y share the same factor. The depth
    // entries are reused as they stand.
    perspective.m[0][0] = cotangent;
    m.SetPerspectiveCotan(float(cotangent), float(n), float(f));
    EXPECT_LT(MaxDifference(FromMatrix(m), perspective), 2e-6);

    Mat4 ortho;
    // Maps l to -1 and r to 1: at x = 2 the result is (2 * 2 - 0.5) / 3.5 = 1.
    ortho.m[0][0] = 2 / (r - l);
    ortho.m[0][3] = -(r + l) / (r - l);
    ortho.m[1][1] = 2 / (t - b);
    ortho.m[1][3] = -(t + b) / (t - b);
    ortho.m[2][2] = -2 / (f - n);
    ortho.m[2][3] = -(f + n) / (f - n);
    ortho.m[3][3] = 1;
    m.SetOrtho(float(l), float(r), float(b), float(t), float(n), float(f));
    EXPECT_LT(MaxDifference(FromMatrix(m), ortho), 1e-6);
}
