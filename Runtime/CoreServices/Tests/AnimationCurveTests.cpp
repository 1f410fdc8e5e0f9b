/*
 * Checks how an animation curve turns keys and wrap modes into values, and when its cached segment
 * is filled, reused and dropped. Keys go in through CurveOf, or straight into the key vector where
 * a test needs keys that AddKey would refuse. Evaluate is compared with EvaluateWithoutCache and
 * with a Hermite formula written here, so a mistake shared by both curve paths still shows. Other
 * tests call the segment search and the coefficient code directly. The cache tests evaluate first,
 * because a check that the cache was cleared proves nothing if it was never filled.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Curves/AnimationCurveVariants.h"

namespace
{
// Plays two parts below: as a slope it marks a stepped segment, and as the start time of a cache
// it means "nothing cached", since no finite time lies at or after it.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Each brace list is time, value, in slope, out slope. Keys pass through AddKey, so a second key
// at the same time would be dropped without notice here; tests that need equal times push into
// GetKeys() instead.
AnimationCurve CurveOf(std::initializer_list<Keyframe> keys, int32_t pre = kCurveWrapClamp,
                       int32_t post = kCurveWrapClamp)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    curve.m_PreInfinity = pre;
    curve.m_PostInfinity = post;
    return curve;
}

// The cubic Hermite segment written out independently.
double Hermite(double p0, double m0, double p1, double m1, double t0, double t1, double t)
{
    const double dx = t1 - t0;
    // s runs from 0 to 1 over the segment. The slopes are per unit of time, so they are multiplied
    // by dx below to match it.
    const double s = (t - t0) / dx;
    const double h00 = 2 * s * s * s - 3 * s * s + 1;
    const double h10 = s * s * s - 2 * s * s + s;
    const double h01 = -2 * s * s * s + 3 * s * s;
    const double h11 = s * s * s - s * s;
    return h00 * p0 + h10 * dx * m0 + h01 * p1 + h11 * dx * m1;
}
}  // namespace

TEST(AnimationCurve, LinearKeysEvaluateAndCacheTheSegment)
{
    AnimationCurve curve = CurveOf({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Evaluating at 0.5 leaves the whole segment from key 0 to key 1 in the cache, not just the
    // one value.
    EXPECT_EQ(curve.GetCache().time, 0.0f);
    EXPECT_EQ(curve.GetCache().timeEnd, 1.0f);
    EXPECT_EQ(curve.GetCache().index, 0);
}

TEST(AnimationCurve, CachedAndUncachedAgreeWithAnIndependentHermite)
{
    AnimationCurve curve = CurveOf({{0, 1, 0, 2}, {1.5f, -1, -3, 0.5f}, {2, 4, 1, 0}, {5, 0, 0, 0}});
    // Steps of 0.125 are exact in a float, so t lands on 1.5 and 2.0 precisely. A time equal to an
    // inner key belongs to the segment that starts there, as the choice of l says. The loop stops
    // short of 5, where wrapping takes over.
    for (float t = 0.0f; t < 5.0f; t += 0.125f)
    {
        int l = t < 1.5f ? 0 : (t < 2.0f ? 1 : 2);
        const Keyframe& a = curve.GetKey(l);
        const Keyframe& b = curve.GetKey(l + 1);
        double expected = Hermite(a.value, a.outSlope, b.value, b.inSlope, a.time, b.time, t);
        EXPECT_NEAR(curve.Evaluate(t), expected, 1e-3) << t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(t), expected, 1e-3) << t;
    }
}

TEST(AnimationCurve, WrapModesAtAndBeyondTheLastKey)
{
    struct Case
    {
        int32_t post;
        float t;
        float cached;
        float uncached;
    };
    // Exactly at the last key, the cached path repeats from the first key while the uncached
    // wrap leaves the time alone.
    const Case cases[] = {
        {kCurveWrapRepeat, 2.0f, 10.0f, 30.0f},
        {kCurveWrapClamp, 2.0f, 30.0f, 30.0f},
        {kCurveWrapPingPong, 2.0f, 30.0f, 30.0f},
        {kCurveWrapRepeat, 3.0f, 20.0f, 20.0f},
        {kCurveWrapPingPong, 3.0f, 20.0f, 20.0f},
        {kCurveWrapPingPong, 3.5f, 15.0f, 15.0f},  // mirrored: 3.5 maps to 0.5
        {kCurveWrapClamp, 9.0f, 30.0f, 30.0f},
        {7, 3.0f, 20.0f, 20.0f},                   // unknown modes repeat
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = CurveOf({{0, 10, 10, 10}, {1, 20, 10, 10}, {2, 30, 10, 10}}, kCurveWrapClamp, c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), c.cached, 1e-4) << c.post << " at " << c.t;
        // Drops the segment that Evaluate left behind, so the second result cannot lean on the
        // first.
        curve.InvalidateCache();
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.t), c.uncached, 1e-4) << c.post << " at " << c.t;
    }
}

TEST(AnimationCurve, ClampBeforeTheFirstKeyCachesAConstant)
{
    AnimationCurve curve = CurveOf({{1, 7, 0, 0}, {2, 9, 0, 0}});
    EXPECT_EQ(curve.Evaluate(-5.0f), 7.0f);
    // The constant is cached from 1000 before the requested time, -5 - 1000 = -1005, up to the
    // first key at 1. The next call, at -800, falls inside that interval.
    EXPECT_EQ(curve.GetCache().time, -1005.0f);
    EXPECT_EQ(curve.GetCache().timeEnd, 1.0f);
    EXPECT_EQ(curve.Evaluate(-800.0f), 7.0f);
}

TEST(AnimationCurve, RepeatBeforeTheFirstKey)
{
    AnimationCurve curve = CurveOf({{0, 0, 1, 1}, {1, 1, 1, 1}}, kCurveWrapRepeat, kCurveWrapRepeat);
    // Whole periods of length 1 are added until the time is inside the curve: -0.25 + 1 = 0.75 and
    // -3.75 + 4 = 0.25. After the last key they are subtracted: 7.5 - 7 = 0.5.
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5);
    EXPECT_NEAR(curve.Evaluate(-3.75f), 0.25f, 1e-5);
    EXPECT_NEAR(curve.Evaluate(7.5f), 0.5f, 1e-5);
}

TEST(AnimationCurve, StepsHoldTheLeftValueOnlyForPositiveInfinity)
{
    // The time 0.9 is close to the right key, where an ordinary cubic would already be near 8, so
    // a result of 3 can come only from holding the left value.
    AnimationCurve step = CurveOf({{0, 3, 0, kInfinity}, {1, 8, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.9f), 3.0f);
    EXPECT_EQ(step.EvaluateWithoutCache(0.9f), 3.0f);
    // Negative infinity is not treated as a step. The check asks only that the result is not the
    // held 3; it does not fix what comes out instead.
    AnimationCurve negative = CurveOf({{0, 3, 0, -kInfinity}, {1, 8, 0, 0}});
    EXPECT_NE(negative.EvaluateWithoutCache(0.9f), 3.0f);
}

TEST(AnimationCurve, ZeroLengthSegment)
{
    AnimationCurve curve;
    // Pushed directly because AddKey refuses a second key at the same time.
    curve.GetKeys().push_back(Keyframe(1, 4, 0, 0));
    curve.GetKeys().push_back(Keyframe(1, 6, 0, 0));
    AnimationCurveCache cache;
    // The real length is 0, so the divisor is held at 0.0001. With dy = 6 - 4 = 2, b is 3 * 2 /
    // 1e-8 = 6e8. Neighbouring floats are 64 apart at that size, which is why the tolerance is as
    // wide as 1e3.
    curve.CalculateCacheData(cache, 0, 1, 0.0f);
    EXPECT_EQ(cache.coeff[3], 4.0f);
    // dx = 0.0001: a = -2 dy / dx^3, b = 3 dy / dx^2.
    EXPECT_NEAR(cache.coeff[1], 3.0f * 2.0f / (0.0001f * 0.0001f), 1e3);
    int l = -1;
    int r = -1;
    AnimationCurveCache hint;
    // An index of -1 gives the search no starting key. Time 1 is already at the last key, so both
    // results name that key, as they do for 19.0 in the search test below.
    hint.index = -1;
    curve.FindIndex(hint, 1.0f, l, r);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(r, 1);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateWithoutCache(3.0f), 0.0f);
    // The slopes of 1 are there to show that a lone key is not extended along its tangent: 5 is
    // returned on both sides.
    AnimationCurve single = CurveOf({{2, 5, 1, 1}});
    EXPECT_EQ(single.Evaluate(-100.0f), 5.0f);
    EXPECT_EQ(single.EvaluateWithoutCache(100.0f), 5.0f);
}

TEST(AnimationCurve, AllKeysAtOneTimeGiveAValueNotNaN)
{
    AnimationCurve curve;
    curve.GetKeys().push_back(Keyframe(1, 4, 0, 0));
    curve.GetKeys().push_back(Keyframe(1, 6, 0, 0));
    for (int32_t mode : {kCurveWrapPingPong, kCurveWrapRepeat})
    {
        // The curve's length is 0, so wrapping a time by that length could divide by zero. Setting
        // both ends sends 3 through the post mode and -3 through the pre mode.
        curve.m_PreInfinity = curve.m_PostInfinity = mode;
        // Without this, a segment cached under the previous mode could answer and the new mode
        // would go untested.
        curve.InvalidateCache();
        EXPECT_FALSE(std::isnan(curve.Evaluate(3.0f))) << mode;
        EXPECT_FALSE(std::isnan(curve.Evaluate(-3.0f))) << mode;
    }
}

TEST(AnimationCurve, SegmentSearchFromAHintAndByBisection)
{
    AnimationCurve curve;
    // Keys sit at times 0 to 19, so the expected left index is the whole part of the time.
    for (int i = 0; i < 20; ++i)
        curve.GetKeys().push_back(Keyframe(float(i), 0));
    struct Case
    {
        int hint;
        float t;
        int left;
        int right;
    };
    // A hint may change how the segment is found but not which one. Index 5 is near 6.5, far from
    // 12.5 and beyond 3.5; -1 names no key and 40 lies past the 20 keys. The right index is left +
    // 1 except at the last key, where 19.0 gives 19 twice.
    const Case cases[] = {
        {5, 6.5f, 6, 7}, {5, 7.5f, 7, 8}, {5, 12.5f, 12, 13}, {5, 3.5f, 3, 4},
        {-1, 0.0f, 0, 1}, {-1, 19.0f, 19, 19}, {-1, 18.5f, 18, 19}, {40, 2.5f, 2, 3},
    };
    for (const Case& c : cases)
    {
        AnimationCurveCache hint;
        hint.index = c.hint;
        int l = -1;
        int r = -1;
        curve.FindIndex(hint, c.t, l, r);
        EXPECT_EQ(l, c.left) << c.hint << " " << c.t;
        EXPECT_EQ(r, c.right) << c.hint << " " << c.t;
    }
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesDuplicateTimes)
{
    AnimationCurve curve = CurveOf({{0, 0}, {2, 2}});
    // Fills the cache, so that the check after AddKey can see it being cleared.
    curve.Evaluate(1.0f);
    // AddKey returns the index the key ends up at, or -1 if its time is taken. The times finish as
    // -1, 0, 1, 2, 3, which moves the key with value 5 from index 1 to 2.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 5)), 1);
    EXPECT_EQ(curve.GetCache().time, kInfinity);  // adding invalidates
    EXPECT_EQ(curve.AddKey(Keyframe(2, 9)), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(-1, 9)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 9)), 4);
    ASSERT_EQ(curve.GetKeyCount(), 5);
    EXPECT_EQ(curve.GetKey(2).value, 5.0f);
}

TEST(AnimationCurve, RemovingKeys)
{
    AnimationCurve curve = CurveOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    curve.Evaluate(0.5f);
    // The end index is exclusive: keys 1 and 2 go, and the key at time 3 moves down to index 1.
    curve.RemoveKeys(1, 3);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).time, 3.0f);
    EXPECT_EQ(curve.GetCache().time, kInfinity);

    // One key has a bad time and the next a bad value; either is enough for removal. The finite
    // key after them must survive and close up to index 2.
    curve.GetKeys().push_back(Keyframe(kInfinity, 1));
    curve.GetKeys().push_back(Keyframe(5, std::nanf("")));
    curve.GetKeys().push_back(Keyframe(6, 6));
    // RemoveKeys emptied the cache, so it is filled again to show that RemoveNonFiniteKeys leaves
    // it as it was.
    curve.Evaluate(0.5f);
    curve.RemoveNonFiniteKeys();
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(2).time, 6.0f);
    EXPECT_NE(curve.GetCache().time, kInfinity);  // left for the caller to invalidate
}

TEST(AnimationCurve, ScaleCurveTime)
{
    AnimationCurve curve = CurveOf({{0, 0, 1, 1}, {1, 1, 1, 1}});
    curve.Evaluate(0.5f);
    // Times are multiplied by 2 and slopes divided by 2, while values stay. The line from 0 to 1
    // now takes 2 units, so the old result at 0.5 is found at 1.0.
    ScaleCurveTime(curve, 2.0f);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.5f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 0.5f);
    EXPECT_EQ(curve.GetCache().time, kInfinity);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
}

TEST(AnimationCurve, VectorAndRotationCurvesResetBothCaches)
{
    AnimationCurveVec3 vec;
    // Starts from values that differ from the reset state, so that a cache missed by
    // InvalidateCache would show.
    vec.cache.index = 3;
    vec.cache.time = 1.0f;
    vec.secondCache.time = 2.0f;
    vec.InvalidateCache();
    EXPECT_EQ(vec.cache.index, 0);
    EXPECT_EQ(vec.cache.time, kInfinity);
    EXPECT_EQ(vec.secondCache.time, kInfinity);
    AnimationCurveQuat quat;
    quat.secondCache.index = 4;
    quat.InvalidateCache();
    EXPECT_EQ(quat.secondCache.index, 0);
}

TEST(AnimationCurve, SegmentCoefficientsFollowTheHermiteFormAndHoldSteps)
{
    // The last key has an infinite in slope while the key before it has a finite out slope, so the
    // step in the second segment comes from its right end.
    const AnimationCurve curve = CurveOf({Keyframe(1.0f, 2.0f, 0.0f, 0.5f), Keyframe(3.0f, -1.0f, 1.5f, 0.0f),
                                          Keyframe(4.0f, 5.0f, kInfinity, 0.0f)});
    float c[4];
    curve.GetSegmentCoefficients(0, 1, c);
    // The coefficients run from the highest power down and take time since the left key, not a 0
    // to 1 fraction. That is why u goes up to 2, the distance from time 1 to time 3.
    for (double u = 0.0; u <= 2.0; u += 0.25)
    {
        const double cubic = ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
        EXPECT_NEAR(cubic, Hermite(2.0, 0.5, -1.0, 1.5, 1.0, 3.0, 1.0 + u), 1e-5) << u;
    }
    // A stepped segment holds its left key.
    curve.GetSegmentCoefficients(1, 2, c);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_EQ(c[1], 0.0f);
    EXPECT_EQ(c[2], 0.0f);
    EXPECT_EQ(c[3], -1.0f);
}
