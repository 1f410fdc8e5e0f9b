/*
 * Checks the single-precision quaternion functions against references computed in double.
 * Products, Euler conversions and matrix conversions are mostly compared as rotation matrices,
 * because a quaternion and its negation describe the same rotation and several Euler triples can
 * give the same matrix. Interpolation and axis-angle results are compared component by component,
 * so there the sign counts too. Random angles cover the ordinary cases, while hand-picked inputs
 * reach the branches that random samples would hardly hit: poles, half turns, path thresholds and
 * values outside the order table.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Tests/MathDoubleReference.h"

using namespace MathReference;

namespace
{
// Kept in double so that the reference angles carry no single-precision error of their own.
constexpr double kPi = 3.14159265358979323846;

// Spherical interpolation written out in double: the path the algorithm should take.
struct QuaternionD
{
    double x, y, z, w;
};

// The caller states which path is expected instead of having it derived from the dot product, so a
// wrong threshold in the tested function shows up as a wrong value. The spherical result is left
// at whatever length it comes out, while the linear one is divided by its length. With unit inputs
// both end up at length 1.
QuaternionD ExpectedSlerp(const Quaternionf& a, const Quaternionf& bIn, double t, bool expectSpherical)
{
    // Copying b to double first makes each product in the dot below a double product, as the float
    // from a is promoted.
    QuaternionD b{bIn.x, bIn.y, bIn.z, bIn.w};
    double d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0)
    {
        // Negating b keeps its rotation but moves it to the same side as a, so the blend takes the
        // shorter way round. The dot has to change sign with it, or the angle below would belong
        // to the longer arc.
        d = -d;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    if (expectSpherical)
    {
        // Needs d below 1: at d = 1 the angle and its sine are 0, and both weights become 0 / 0.
        const double angle = std::acos(d);
        const double wa = std::sin((1 - t) * angle) / std::sin(angle), wb = std::sin(t * angle) / std::sin(angle);
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    QuaternionD r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const double length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / length, r.y / length, r.z / length, r.w / length};
}

// Compares signs as well as values, so q and -q do not match here. A tolerance of 0 asks for exact
// equality.
void ExpectQuaternionNear(const Quaternionf& actual, const QuaternionD& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Each matrix element is built from products of two components, so q and -q give the same matrix
// and the comparison ignores the sign a conversion happened to pick.
Mat3 RotationOf(const Quaternionf& q) { return QuaternionMatrix(q); }

// Close to a pole the arc sine of a single-precision argument near +-1 loses about half the digits
// (asin(1 - d) = pi/2 - sqrt(2d)), so the rotation is only good to a few 1e-4 there.
double NearPoleTolerance(const Mat3& rotation, int order)
{
    // The element of the rotation matrix that is +-sin(middle angle) in each order.
    const int rows[kRotationOrderCount] = {2, 1, 0, 2, 1, 0};
    // Read in pairs with the row table: order 0 looks at m[2][0] and order 4 at m[1][2].
    const int columns[kRotationOrderCount] = {0, 0, 1, 1, 2, 2};
    const double sine = std::fabs(rotation.m[rows[order]][columns[order]]);
    // A sine of 0.999 lies about 2.6 degrees from the pole. Inside that band the allowance is a
    // hundred times wider.
    return sine > 0.999 ? 2e-3 : 2e-5;
}
}  // namespace

TEST(QuaternionProduct, AppliesRightOperandFirst)
{
    // A quaternion stores the sine and cosine of half the angle, hence 0.3 for a turn of 0.6.
    const Quaternionf aboutX(std::sin(0.3f), 0, 0, std::cos(0.3f));  // 0.6 rad about X
    const Quaternionf aboutY(0, std::sin(0.4f), 0, std::cos(0.4f));  // 0.8 rad about Y
    const Mat3 expected = Multiply(RotationX(0.6), RotationY(0.8));
    EXPECT_LT(MaxDifference(RotationOf(aboutX * aboutY), expected), 1e-6);

    const Vector3f v(0.3f, -1.2f, 2.0f);
    const Vector3f rotated = RotateVectorByQuaternion(aboutX * aboutY, v);
    // The nested calls turn v about Y and then about X without using the quaternion product, so
    // the operand order is checked independently of it.
    const Vec3 reference = RotateByQuaternion(aboutX.x, aboutX.y, aboutX.z, aboutX.w,
                                              RotateByQuaternion(aboutY.x, aboutY.y, aboutY.z, aboutY.w, {v.x, v.y, v.z}));
    EXPECT_NEAR(rotated.x, reference.x, 1e-5);
    EXPECT_NEAR(rotated.y, reference.y, 1e-5);
    EXPECT_NEAR(rotated.z, reference.z, 1e-5);
}

TEST(SlerpQuaternion, ChoosesPathByDotProduct)
{
    // b is deliberately not unit length so that the two paths give clearly different results.
    struct Case
    {
        const char* name;
        Quaternionf b;
        bool spherical;
    };
    // With the identity as a, the dot product is simply b.w, so each case below sets its dot
    // directly. For b = (2, 0, 0, 0.95) at t = 0.5 the linear path gives x of about 0.716 after
    // normalising, the spherical one about 1.013.
    const Quaternionf a(0, 0, 0, 1);
    const Case cases[] = {
        {"dot 0.95 exactly: linear", Quaternionf(2.0f, 0, 0, 0.95f), false},
        {"dot 0.9: spherical", Quaternionf(2.0f, 0, 0, 0.9f), true},
        {"dot -0.5: negated, spherical with 0.5", Quaternionf(0.8f, 0, 0, -0.5f), true},
        {"dot -0.96: negated, linear", Quaternionf(0.3f, 0, 0, -0.96f), false},
        {"dot 1: linear", Quaternionf(0, 0, 0, 1), false},
    };
    for (const Case& c : cases)
    {
        // The value 1.5 lies past the end on purpose: the reference goes on beyond b, so a clamp
        // of t in the tested function would fail here.
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f})
        {
            SCOPED_TRACE(testing::Message() << c.name << " t=" << t);
            const QuaternionD chosen = ExpectedSlerp(a, c.b, t, c.spherical);
            ExpectQuaternionNear(SlerpQuaternion(a, c.b, t), chosen, 2e-6);
        }
        // Make sure the case really separates the two paths.
        const QuaternionD other = ExpectedSlerp(a, c.b, 0.5, !c.spherical);
        const QuaternionD chosen = ExpectedSlerp(a, c.b, 0.5, c.spherical);
        // When b equals a the spherical formula divides 0 by 0, and both paths would mean the same
        // rotation anyway.
        if (c.b != a)
        {
            // The -0.96 case comes closest, with its two paths about 0.0017 apart. That is still
            // far above the 2e-6 allowed when the actual result is compared.
            EXPECT_GT(std::fabs(other.x - chosen.x) + std::fabs(other.w - chosen.w), 1e-3) << c.name;
        }
    }
}

TEST(SlerpQuaternion, UnitInputsStayOnTheShortArc)
{
    const Quaternionf a = EulerToQuaternionWithOrder(Vector3f(0.1f, 0.2f, 0.3f), RotationOrder::ZXY);
    // The leading minus leaves the rotation alone and only reverses the sign of the dot product.
    const Quaternionf b = -EulerToQuaternionWithOrder(Vector3f(1.1f, -0.7f, 2.0f), RotationOrder::ZXY);
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        const Quaternionf r = SlerpQuaternion(a, b, t);
        // Spherical weights on unit inputs keep the length at 1 by themselves, so this also
        // catches drift that a component tolerance might hide.
        EXPECT_NEAR(Magnitude(r), 1.0f, 1e-6f);
        ExpectQuaternionNear(r, ExpectedSlerp(a, b, t, true), 2e-6);
    }
}

TEST(EulerToQuaternion, MatchesAxisMatrixProductsInEveryOrder)
{
    TestRandom random;
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (int sample = 0; sample < 50; ++sample)
        {
            // The range runs past a full turn of about 6.283 in both directions, so angles that
            // need wrapping are included. The language does not fix which of the three draws is
            // made first, so no check may depend on a particular sample.
            const Vector3f angles(random.Next(-7, 7), random.Next(-7, 7), random.Next(-7, 7));
            const Quaternionf q = EulerToQuaternionWithOrder(angles, static_cast<RotationOrder>(order));
            const Mat3 expected = EulerMatrix(angles.x, angles.y, angles.z, order);
            EXPECT_LT(MaxDifference(RotationOf(q), expected), 5e-6) << "order " << order;
            EXPECT_NEAR(Magnitude(q), 1.0f, 1e-6f);
        }
    }
}

TEST(EulerToMatrix, IsTheDefaultOrder)
{
    const Vector3f angles(0.4f, -1.3f, 2.2f);
    Matrix3x3f m;
    EulerToMatrix(angles, m);
    // Index 4 is the place of ZXY in the order numbering, the same order that the next line
    // requires as the default.
    EXPECT_LT(MaxDifference(FromMatrix(m), EulerMatrix(angles.x, angles.y, angles.z, 4)), 1e-6);
    EXPECT_EQ(kDefaultRotationOrder, RotationOrder::ZXY);
}

TEST(QuaternionToEuler, RoundTripsInEveryOrder)
{
    TestRandom random;
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (int sample = 0; sample < 200; ++sample)
        {
            const Vector3f angles(random.Next(-7, 7), random.Next(-7, 7), random.Next(-7, 7));
            const Quaternionf q = EulerToQuaternionWithOrder(angles, static_cast<RotationOrder>(order));
            const Vector3f back = QuaternionToEulerWithOrder(q, static_cast<RotationOrder>(order));
            SCOPED_TRACE(testing::Message() << "order " << order << " angles " << angles.x << " " << angles.y << " " << angles.z);
            // The upper limit is a full turn less 0.0001. Results are wrapped into one turn,
            // except that a negative angle no larger than 0.0001 may stay negative.
            for (float a : {back.x, back.y, back.z})
            {
                EXPECT_GE(a, -0.0001f);
                EXPECT_LE(a, 6.2830853f);
            }
            const Mat3 original = EulerMatrix(angles.x, angles.y, angles.z, order);
            // The angles themselves may differ from the originals, since several triples describe
            // one rotation. Only the rotations have to agree.
            EXPECT_LT(MaxDifference(EulerMatrix(back.x, back.y, back.z, order), original),
                      NearPoleTolerance(original, order));
        }
    }
}

TEST(QuaternionToEuler, PolesAbsorbTheRotationIntoOneAngle)
{
    // The middle rotation of each order (the one that the arc sine recovers) at a quarter turn.
    struct OrderAxes
    {
        int middleAxis;   // set to +-pi/2
        int zeroedAxis;   // set to exactly 0 by the singular branch
    };
    const OrderAxes axes[kRotationOrderCount] = {
        {1, 0},  // XYZ: Y in the middle, X zeroed
        {2, 0},  // XZY
        {2, 1},  // YZX
        {0, 1},  // YXZ
        {0, 2},  // ZXY
        {1, 2},  // ZYX
    };
    for (int order = 0; order < kRotationOrderCount; ++order)
    {
        for (double sign : {1.0, -1.0})
        {
            for (double other : {0.0, 0.7, -2.5})
            {
                // Two of these are overwritten below. The third keeps its value and is the one
                // that must absorb the zeroed angle.
                double angles[3] = {0.4, -1.1, 2.3};
                angles[axes[order].middleAxis] = sign * kPi / 2;
                angles[axes[order].zeroedAxis] = other;
                const Quaternionf q = EulerToQuaternionWithOrder(
                    Vector3f(float(angles[0]), float(angles[1]), float(angles[2])), static_cast<RotationOrder>(order));
                const Vector3f back = QuaternionToEulerWithOrder(q, static_cast<RotationOrder>(order));
                SCOPED_TRACE(testing::Message() << "order " << order << " sign " << sign << " other " << other);
                // Exact comparison is right because the singular branch assigns the zero instead
                // of computing it.
                EXPECT_EQ(back[axes[order].zeroedAxis], 0.0f);
                const Mat3 original = EulerMatrix(angles[0], angles[1], angles[2], order);
                EXPECT_LT(MaxDifference(EulerMatrix(back.x, back.y, back.z, order), original),
                          NearPoleTolerance(original, order));
            }
        }
    }
}

TEST(QuaternionToEuler, QuarterTurnAboutXInDefaultOrder)
{
    const float h = std::sqrt(0.5f);
    const Quaternionf q(h, 0, 0, h);
    // The shortfall from 1 is about 6e-8, and sqrt(2 * 6e-8) is about 3.5e-4. That explains the
    // 5e-4 allowed for x and for the rotation rebuilt from it.
    const Vector3f e = QuaternionToEulerWithOrder(q, RotationOrder::ZXY);
    // 2(yz - xw) rounds to -0.99999994 in single precision: the arc sine is a few 1e-4 short of pi/2.
    EXPECT_NEAR(e.x, kPi / 2, 5e-4);
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_NEAR(e.y, 0.0, 1e-6);
    const Quaternionf back = EulerToQuaternionWithOrder(e, RotationOrder::ZXY);
    EXPECT_LT(MaxDifference(RotationOf(back), RotationOf(q)), 5e-4);
}

TEST(QuaternionToEuler, WrapsNegativeAnglesOnlyBelowTheThreshold)
{
    // Half angles again: this is a turn of -0.5 about Z, expected back as about 5.783.
    const Quaternionf minusHalf(0, 0, std::sin(-0.25f), std::cos(-0.25f));
    EXPECT_NEAR(QuaternionToEulerWithOrder(minusHalf, RotationOrder::ZXY).z, 6.2831855 - 0.5, 1e-6);

    // A turn of -0.00005 is above the -0.0001 limit and must stay negative instead of jumping to
    // almost a full turn.
    const Quaternionf tiny(0, 0, std::sin(-0.000025f), std::cos(-0.000025f));
    const float z = QuaternionToEulerWithOrder(tiny, RotationOrder::ZXY).z;
    EXPECT_NEAR(z, -0.00005, 1e-7);
}

TEST(EulerConversions, OrderOutsideTheTableGivesNeutralResults)
{
    // The valid orders run from 0 to 5, so 6 and -1 test one step past each end.
    const Quaternionf q = EulerToQuaternionWithOrder(Vector3f(1, 2, 3), static_cast<RotationOrder>(6));
    EXPECT_EQ(q, Quaternionf(0, 0, 0, 1));
    // This input is a third of a turn about (1, 1, 1), so zero angles can only come from the
    // rejected order.
    const Vector3f e = QuaternionToEulerWithOrder(Quaternionf(0.5f, 0.5f, 0.5f, 0.5f), static_cast<RotationOrder>(-1));
    EXPECT_EQ(e, Vector3f(0, 0, 0));
}

TEST(MatrixToQuaternion, RecoversTheRotationInEveryBranch)
{
    // Rotations whose largest diagonal element or positive trace selects each branch.
    const Quaternionf rotations[] = {
        Normalize(Quaternionf(0.1f, 0.2f, 0.1f, 0.9f)),  // trace > 0
        Normalize(Quaternionf(0.9f, 0.1f, 0.2f, 0.1f)),  // x largest
        Normalize(Quaternionf(0.1f, 0.9f, 0.2f, 0.1f)),  // y largest
        Normalize(Quaternionf(0.2f, 0.1f, 0.9f, 0.1f)),  // z largest
        Quaternionf(1, 0, 0, 0),                          // half turn about X
        Quaternionf(0, 0, 1, 0),                          // half turn about Z
    };
    for (const Quaternionf& q : rotations)
    {
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        // Checking the matrix first means that a later mismatch can be put down to the conversion
        // back.
        EXPECT_LT(MaxDifference(FromMatrix(m), RotationOf(q)), 1e-6);

        Quaternionf back;
        MatrixToQuaternion(m, back);
        EXPECT_LT(MaxDifference(RotationOf(back), RotationOf(q)), 2e-6);
        EXPECT_NEAR(Magnitude(back), 1.0f, 1e-6f);
    }
}

TEST(LerpQuaternion, BlendsAlongTheShorterArcAndNormalises)
{
    const double s = std::sqrt(0.5);
    const Quaternionf identity(0, 0, 0, 1);
    const Quaternionf quarterZ(0, 0, static_cast<float>(s), static_cast<float>(s));
    // Halfway: (0, 0, s/2, (1+s)/2) divided by its length.
    const double length = std::sqrt(0.25 * s * s + 0.25 * (1 + s) * (1 + s));
    ExpectQuaternionNear(LerpQuaternion(identity, quarterZ, 0.5f), QuaternionD{0, 0, 0.5 * s / length, 0.5 * (1 + s) / length}, 1e-6);
    // -quarterZ is the same rotation: the blend takes the sign that is closer.
    ExpectQuaternionNear(LerpQuaternion(identity, -quarterZ, 0.5f), QuaternionD{0, 0, 0.5 * s / length, 0.5 * (1 + s) / length}, 1e-6);
}

TEST(AxisAngleDegreesToQuaternion, NormalisesTheAxisAndRejectsAZeroAxis)
{
    // Without normalising, the axis length of 2 would double z to about 1.414.
    const Quaternionf q = AxisAngleDegreesToQuaternion(Vector3f(0, 0, 2), 90.0f);
    ExpectQuaternionNear(q, QuaternionD{0, 0, std::sin(kPi / 4), std::cos(kPi / 4)}, 1e-6);
    // An axis this short counts as zero. The tolerance of 0 requires the identity exactly, not a
    // tiny rotation.
    ExpectQuaternionNear(AxisAngleDegreesToQuaternion(Vector3f(0, 0, 0.0000005f), 90.0f), QuaternionD{0, 0, 0, 1}, 0);
    ExpectQuaternionNear(AxisAngleDegreesToQuaternion(Vector3f(1, 0, 0), 0.0f), QuaternionD{0, 0, 0, 1}, 0);
}
