/*
 * Compares world-space results of transform chains with an independent model in double, and once
 * with the engine's own matrix product. The fixture holds root, middle and leaf; the expected leaf
 * matrix is the product of their local matrices, root first. Other tests build small hierarchies
 * for mirrored scales, deep chains, Euler angles, zero scale and turning about an axis. Several
 * depend on the order of calls, since asking for a matrix fills the caches of the transform and
 * its ancestors, and a change notice empties them again.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/SceneGraph/Tests/SceneGraphTestSupport.h"
#include "Runtime/SceneGraph/Tests/TransformReference.h"

namespace
{
// A three-level chain with rotations, non-uniform scales and translations.
class TransformSpacesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        root = NewTransformObject("root");
        middle = NewTransformObject("middle", root);
        leaf = NewTransformObject("leaf", middle);
        // The middle scale is non-uniform and sits between rotations, so the chain is more than
        // one rotation and one scale per axis. The axis (0.3, 1, 0.2) is not of unit length; the
        // helper normalises it.
        root->SetLocalTRS(Vector3f(1, -2, 3), ReferenceAxisAngle(0.3, 1, 0.2, 0.9), Vector3f(2, 2, 2));
        middle->SetLocalTRS(Vector3f(0.5f, 4, -1), ReferenceAxisAngle(1, 0, 0, -0.6), Vector3f(1, 3, 0.5f));
        leaf->SetLocalTRS(Vector3f(-3, 1, 2), ReferenceAxisAngle(0, 0, 1, 2.2), Vector3f(0.25f, 0.25f, 0.25f));
    }
    void TearDown() override { DestroyTransformObject(root); }

    // Reads the values back from the transform, so any rounding or normalising in the setters is
    // part of the expectation too.
    static ReferenceMatrix LocalOf(const Transform& t)
    {
        return ReferenceMatrix::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    }
    ReferenceMatrix LeafWorld() const { return LocalOf(*root) * LocalOf(*middle) * LocalOf(*leaf); }

    Transform* root = nullptr;
    Transform* middle = nullptr;
    Transform* leaf = nullptr;
};

void ExpectTransformMatrixNear(const Matrix4x4f& actual, const ReferenceMatrix& expected, double tolerance)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.Get(row, column), expected.m[row][column], tolerance) << row << "," << column;
}
}

TEST_F(TransformSpacesTest, WorldPositionRotationAndPointsMatchTheChainProduct)
{
    const ReferenceMatrix world = LeafWorld();
    EXPECT_VECTOR_NEAR(leaf->GetPosition(), world.Position(), 1e-4);
    EXPECT_VECTOR_NEAR(leaf->TransformPoint(Vector3f(1, 2, 3)), world.Point(1, 2, 3), 1e-4);

    // Multiplies the rotations alone, parent on the left; scales are left out, even the
    // non-uniform one in the middle.
    const Quaternionf expectedRotation = ReferenceQuaternionProduct(
        ReferenceQuaternionProduct(root->GetLocalRotation(), middle->GetLocalRotation()), leaf->GetLocalRotation());
    EXPECT_ROTATION_NEAR(leaf->GetRotation(), expectedRotation, 1e-6);

    Vector3f position;
    Quaternionf rotation;
    // Fetching both values at once must agree with the two separate getters.
    leaf->GetPositionAndRotation(position, rotation);
    EXPECT_VECTOR_NEAR(position, world.Position(), 1e-4);
    EXPECT_ROTATION_NEAR(rotation, expectedRotation, 1e-6);
}

TEST_F(TransformSpacesTest, InverseOperationsRoundTrip)
{
    const Vector3f point(4, -5, 6);
    // The tolerance is wider than elsewhere, because errors from the way out and the way back add
    // up and small scales are divided out again.
    EXPECT_VECTOR_NEAR(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point, 1e-3);
    // Has length 1, as 0.36 + 0.64 = 1, which the length check below relies on.
    const Vector3f direction(0, 0.6f, 0.8f);
    EXPECT_VECTOR_NEAR(leaf->InverseTransformDirection(leaf->TransformDirection(direction)), direction, 1e-5);
    // A direction keeps its length: no scale applies.
    EXPECT_NEAR(Magnitude(leaf->TransformDirection(direction)), 1.0, 1e-5);
}

TEST_F(TransformSpacesTest, WorldSettersPlaceTheTransformWhereAsked)
{
    const Vector3f target(10, 20, -30);
    const Quaternionf targetRotation = ReferenceAxisAngle(1, 1, 1, 1.3);
    leaf->SetPosition(target);
    leaf->SetRotationSafe(targetRotation);
    // The position is read after the rotation was set as well, which shows that turning the leaf
    // does not move it.
    EXPECT_VECTOR_NEAR(leaf->GetPosition(), target, 1e-3);
    EXPECT_ROTATION_NEAR(leaf->GetRotation(), targetRotation, 1e-5);

    leaf->SetPositionAndRotation(Vector3f(1, 1, 1), ReferenceAxisAngle(0, 1, 0, -0.4));
    EXPECT_VECTOR_NEAR(leaf->GetPosition(), (Vector3f(1, 1, 1)), 1e-4);
    EXPECT_ROTATION_NEAR(leaf->GetRotation(), ReferenceAxisAngle(0, 1, 0, -0.4), 1e-5);

    leaf->SetRotation(ReferenceAxisAngle(0, 0, 1, 0.1));
    EXPECT_ROTATION_NEAR(leaf->GetRotation(), ReferenceAxisAngle(0, 0, 1, 0.1), 1e-5);
}

TEST_F(TransformSpacesTest, WorldScaleIsTheLossyDiagonal)
{
    // Hangs under the root, so TearDown destroys it along with the chain.
    Transform* child = NewTransformObject("scaled", root);
    child->SetLocalScale(Vector3f(1, 2, 3));
    // Under a uniform parent scale the world scale is exact.
    EXPECT_VECTOR_NEAR(child->GetWorldScale(), (ReferenceVector{2, 4, 6}), 1e-5);
}

TEST_F(TransformSpacesTest, LocalToWorldMatrixMatchesTheChainAndCachesWithTypeBits)
{
    Matrix4x4f matrix;
    const int typeBits = leaf->GetLocalToWorldMatrix(matrix);
    ExpectTransformMatrixNear(matrix, LeafWorld(), 1e-4);
    // The middle's non-uniform scale decides the type of the whole chain, although root and leaf
    // are uniform.
    EXPECT_EQ(typeBits, kTransformNonUniformScale);
    // Only the leaf was asked for, yet its ancestors are now cached as well.
    EXPECT_TRUE(root->IsMatrixCacheValid());
    EXPECT_TRUE(middle->IsMatrixCacheValid());

    // The world-to-local matrix undoes it.
    const Matrix4x4f inverse = leaf->GetWorldToLocalMatrix();
    Matrix4x4f product;
    MultiplyAffineMatrices(inverse, matrix, product);
    ExpectTransformMatrixNear(product, ReferenceMatrix(), 1e-4);

    const Matrix4x4f noScale = leaf->GetLocalToWorldMatrixNoScale();
    // Only the scale of the axes is dropped: the position still is the true world position, which
    // includes the scales of the ancestors.
    EXPECT_VECTOR_NEAR(noScale.GetPosition(), LeafWorld().Position(), 1e-4);
    Matrix4x4f noScaleProduct;
    MultiplyAffineMatrices(leaf->GetWorldToLocalMatrixNoScale(), noScale, noScaleProduct);
    ExpectTransformMatrixNear(noScaleProduct, ReferenceMatrix(), 1e-4);
}

// Local scales of a parent and its child, with the type bits expected for the child's world
// matrix: 1 for uniform, 2 for non-uniform and 4 more for a mirror.
struct TransformMirrorCase
{
    Vector3f parentScale;
    Vector3f childScale;
    int expectedBits;
};

// The bits are combined level by level and not read from the finished matrix. In the last case
// both levels are 6; the two mirror bits cancel and 2 is left, even though the scales multiply to
// (1, 1, 1).
TEST(TransformMatrixType, MirrorsAreCountedByParity)
{
    const TransformMirrorCase kCases[] = {
        {Vector3f(1, -1, 1), Vector3f(-1, 1, 1), 2},   // two mirrors cancel
        {Vector3f(1, 1, 1), Vector3f(-1, 1, 1), 6},
        {Vector3f(2, 2, 2), Vector3f(1, 1, 1), 1},
        {Vector3f(2, 2, 2), Vector3f(1, 3, 1), 2},      // non-uniform wins over uniform
        {Vector3f(1, 1, 1), Vector3f(1, 1, 1), 0},
        {Vector3f(-1, -1, -1), Vector3f(-1, -1, -1), 2},
    };
    for (const TransformMirrorCase& c : kCases)
    {
        Transform* parent = NewTransformObject("parent");
        Transform* child = NewTransformObject("child", parent);
        parent->SetLocalScale(c.parentScale);
        child->SetLocalScale(c.childScale);
        Matrix4x4f matrix;
        EXPECT_EQ(child->GetLocalToWorldMatrix(matrix), c.expectedBits) << c.childScale.x << " under " << c.parentScale.y;
        DestroyTransformObject(parent);
    }
}

TEST(TransformMatrixCache, ADeepChainFillsThirtyTwoCachesAndStillMultipliesAllForty)
{
    std::vector<Transform*> chain;
    ReferenceMatrix expected;
    for (int i = 0; i < 40; ++i)
    {
        Transform* t = NewTransformObject("link", chain.empty() ? nullptr : chain.back());
        // Position, axis and angle vary with the index, so leaving out a link or swapping two
        // would show in the product. The scale of 1.01 keeps the total below 1.5 after forty
        // links.
        t->SetLocalTRS(Vector3f(0.1f * float(i % 3), 0.5f, -0.05f * float(i % 5)),
                       ReferenceAxisAngle(i % 2, 1, (i % 3) * 0.5, 0.05 * i), Vector3f(1.01f, 1.01f, 1.01f));
        expected = expected * ReferenceMatrix::TRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        chain.push_back(t);
    }
    // Setting values must not fill a cache, or the count after the query would be wrong.
    for (Transform* t : chain)
        ASSERT_FALSE(t->IsMatrixCacheValid());

    Matrix4x4f matrix;
    // Asks the deepest link, index 39. Its 30 collected ancestors are 38 down to 9, and the one
    // above them is 8, which makes 32 filled caches and leaves 0 to 7 without one.
    EXPECT_EQ(chain.back()->GetLocalToWorldMatrix(matrix), kTransformUniformScale);
    ExpectTransformMatrixNear(matrix, expected, 2e-4);

    // The deepest, its 30 collected ancestors and the 31st above them.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[i]->IsMatrixCacheValid(), i >= 8) << i;

    Matrix4x4f again;
    chain[20]->GetLocalToWorldMatrix(again);
    DestroyTransformObject(chain.front());
}

struct TransformEulerCase
{
    Quaternionf rotation;
    Vector3f expectedDegrees;
};

// A negative angle is reported a full turn higher: -90 degrees about y comes back as 270.
TEST(TransformEulerAngles, AnglesAreReportedInZeroTo360)
{
    const double kHalfSqrt2 = std::sqrt(0.5);
    // Half of a 90 degree turn is 45 degrees, whose sine and cosine are both the square root of
    // 0.5.
    const TransformEulerCase kCases[] = {
        {Quaternionf(0, 0, 0, 1), Vector3f(0, 0, 0)},
        {Quaternionf(0, float(-kHalfSqrt2), 0, float(kHalfSqrt2)), Vector3f(0, 270, 0)},   // -90 degrees about y
        {Quaternionf(0, 0, float(kHalfSqrt2), float(kHalfSqrt2)), Vector3f(0, 0, 90)},
    };
    Transform* transform = NewTransformObject("euler");
    for (const TransformEulerCase& c : kCases)
    {
        transform->SetLocalRotation(c.rotation);
        EXPECT_VECTOR_NEAR(transform->GetLocalEulerAngles(4), c.expectedDegrees, 1e-3);
    }

    // The round trip alone could hide a wrong order used both ways, so the stored rotation is
    // compared with a separate product as well.
    transform->SetLocalEulerAngles(Vector3f(30, 45, 60), 4);
    EXPECT_VECTOR_NEAR(transform->GetLocalEulerAngles(4), (Vector3f(30, 45, 60)), 1e-3);
    // Order 4 applies z, then x, then y: the product qy * qx * qz.
    const double radians = 3.14159265358979323846 / 180.0;
    const Quaternionf expected = ReferenceQuaternionProduct(
        ReferenceQuaternionProduct(ReferenceAxisAngle(0, 1, 0, 45 * radians), ReferenceAxisAngle(1, 0, 0, 30 * radians)),
        ReferenceAxisAngle(0, 0, 1, 60 * radians));
    EXPECT_ROTATION_NEAR(transform->GetLocalRotation(), expected, 1e-6);
    DestroyTransformObject(transform);
}

// Along x the result is 0 where 5 / 0 would be infinite; the other axes are unaffected. The
// world-to-local matrix has to stay finite for the same reason.
TEST(TransformInversePoint, AZeroScaleAxisGivesZeroInsteadOfDividing)
{
    Transform* transform = NewTransformObject("flat");
    transform->SetLocalScale(Vector3f(0, 1, 1));
    const Vector3f local = transform->InverseTransformPoint(Vector3f(5, 6, 7));
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 6.0f);
    EXPECT_EQ(local.z, 7.0f);
    const Matrix4x4f worldToLocal = transform->GetWorldToLocalMatrix();
    EXPECT_TRUE(std::isfinite(worldToLocal.Get(0, 0)));
    DestroyTransformObject(transform);
}

TEST(TransformRotateAround, TurnsAboutAWorldAxisAndIgnoresAZeroAxis)
{
    Transform* parent = NewTransformObject("parent");
    Transform* child = NewTransformObject("child", parent);
    // A quarter turn about x makes world and parent axes differ: world z is the parent's y axis. A
    // turn taken about the parent's z by mistake would give another rotation.
    parent->SetLocalRotation(ReferenceAxisAngle(1, 0, 0, 1.5707963267948966));
    child->RotateAroundInternal(Vector3f(0, 0, 1), 0.5f);
    // World result: the parent's turn followed by a turn of 0.5 about world z.
    EXPECT_ROTATION_NEAR(child->GetRotation(),
                         ReferenceQuaternionProduct(ReferenceAxisAngle(0, 0, 1, 0.5),
                                                    ReferenceAxisAngle(1, 0, 0, 1.5707963267948966)),
                         1e-5);
    const Quaternionf before = child->GetLocalRotation();
    // An axis of length 0.001 counts as zero, so the rotation must stay exactly as it was.
    child->RotateAroundInternal(Vector3f(0, 0, 0.001f), 1.0f);
    EXPECT_EQ(child->GetLocalRotation(), before);
    DestroyTransformObject(parent);
}

// The cache keeps three rows; what it hands back must be the full product, bit for bit, with
// the bottom row restored, whether the chain is computed afresh or read from the cache.
TEST_F(TransformSpacesTest, CachedMatrixEqualsTheFullMatrixProductExactly)
{
    // Uses the engine's float arithmetic and not the double model, as results can only match bit
    // for bit when they round the same way.
    auto localOf = [](const Transform& t) {
        Matrix4x4f local;
        local.SetTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
        return local;
    };
    Matrix4x4f rootMiddle;
    // Root times middle comes first, then the leaf. Float products depend on grouping, so another
    // order could differ in the last bits.
    MultiplyAffineMatrices(localOf(*root), localOf(*middle), rootMiddle);
    Matrix4x4f expected;
    MultiplyAffineMatrices(rootMiddle, localOf(*leaf), expected);

    Matrix4x4f computed;
    leaf->GetLocalToWorldMatrix(computed);
    ASSERT_TRUE(leaf->IsMatrixCacheValid());
    Matrix4x4f cached;
    // The same question again, this time answered from the cache that the first call filled.
    leaf->GetLocalToWorldMatrix(cached);
    // Only the leaf recomputed, on top of its parent's cached matrix.
    leaf->SendTransformChanged(kTransformPositionChanged);
    Matrix4x4f onCachedParent;
    leaf->GetLocalToWorldMatrix(onCachedParent);

    // Covers the sixteen elements, including the bottom row that is not stored in the cache.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(computed[i], expected[i]) << i;
        EXPECT_EQ(cached[i], expected[i]) << i;
        EXPECT_EQ(onCachedParent[i], expected[i]) << i;
    }
}
