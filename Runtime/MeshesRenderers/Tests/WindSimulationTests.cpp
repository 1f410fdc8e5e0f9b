#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/WindSimulation.h"

namespace
{
// An independent xorshift-128 with the same step, started from a copy of the wind's generator.
struct ReferenceXorshift
{
    uint32_t s[4];
    explicit ReferenceXorshift(const Rand& r) : s{r.x, r.y, r.z, r.w} {}
    double Next()
    {
        uint32_t t = s[0] ^ (s[0] << 11);
        t ^= t >> 8;
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = t ^ s[3] ^ (s[3] >> 19);
        return double(s[3] & 0x7FFFFFu) / 8388607.0;
    }
};

// Curve m of the ten frequency curves rises linearly from m to m + 0.9 over its samples, so a
// sample at u is m + u exactly where the samples are exact.
void FillFrequencyCurves(SpeedTreeWind& wind)
{
    for (int m = 0; m < 10; ++m)
        for (int k = 0; k < 10; ++k)
            wind.Parameter(4 + 10 * m + k) = float(m) + 0.1f * float(k);
}

// A constant curve of ten samples.
void FillCurve(SpeedTreeWind& wind, int first, float value)
{
    for (int k = 0; k < 10; ++k)
        wind.Parameter(first + k) = value;
}

// A wind without gusts whose changes of direction and strength take a hundredth of a second.
SpeedTreeWind SteadyWind()
{
    SpeedTreeWind wind;
    wind.SetGustingEnabled(false);
    FillFrequencyCurves(wind);
    wind.Parameter(0) = 0.01f;
    wind.Parameter(1) = 0.01f;
    wind.Parameter(320) = 2.0f;
    return wind;
}
}

TEST(SpeedTreeWind, CurvesSampleBetweenNeighbouringSamples)
{
    SpeedTreeWind wind;
    for (int k = 0; k < 10; ++k)
        wind.Parameter(106 + k) = float(k * k);   // 0, 1, 4, ..., 81
    EXPECT_EQ(wind.SampleCurve(106, 1.0f), 81.0f) << "u = 1 is the last sample";
    EXPECT_EQ(wind.SampleCurve(106, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(wind.SampleCurve(106, 0.5f), 0.5f * 16 + 0.5f * 25) << "halfway between samples 4 and 5";
    EXPECT_FLOAT_EQ(wind.SampleCurve(106, 0.25f), 0.75f * 4 + 0.25f * 9) << "x = 2.25";
    EXPECT_EQ(wind.SampleCurve(106, 2.0f), 81.0f) << "past the end";
    EXPECT_EQ(wind.SampleCurve(106, -0.5f), 0.0f) << "before the start";
}

TEST(SpeedTreeWind, FirstAdvanceHasNoTimeStep)
{
    SpeedTreeWind wind = SteadyWind();
    wind.SetTarget(1, 0, 0, 1);
    wind.Advance(true, 5.0);
    for (int m = 0; m < 10; ++m)
        EXPECT_EQ(wind.GetPhase(m), 0.0f) << m;
    EXPECT_EQ(wind.GetOffsetX(), 0.0f);

    EXPECT_EQ(wind.GetOutput(kWindVector), Vector4f(1, 0, 0, 1)) << "the target was reached long before";

    wind.SetTarget(1, 0, 0.0f, 0.5f);
    wind.Advance(true, 5.5);
    const float u = wind.GetOutput(kWindVector).w;
    ASSERT_EQ(u, 0.5f);
    // Curve m at u is m + 0.9 u.
    for (int m = 0; m < 10; ++m)
        EXPECT_NEAR(wind.GetPhase(m), 0.5 * (m + 0.9 * u), 1e-5) << m;
    EXPECT_NEAR(wind.GetOffsetX(), 0.5 * 2.0 * 1.0 * u, 1e-6) << "dt * speed * direction x * u";
    EXPECT_EQ(wind.GetOffsetY(), 0.0f);

    // Following the clock without advancing: the next step is only the time since.
    const float phase = wind.GetPhase(3);
    wind.SetTime(100.0);
    wind.Advance(true, 100.25);
    EXPECT_NEAR(wind.GetPhase(3) - phase, 0.25 * (3 + 0.9 * u), 1e-5);
}

TEST(SpeedTreeWind, DirectionAndStrengthMoveSmoothlyToTheTarget)
{
    SpeedTreeWind wind;
    wind.SetGustingEnabled(false);
    wind.Parameter(0) = 2.0f;   // strength time base
    wind.Parameter(1) = 4.0f;   // direction time base
    wind.Advance(true, 10.0);
    wind.SetTarget(0, 0, 1, 0.6f);
    // From zero: e = 0.5 gives a direction change of 4 * 0.5 + 2 * 0.5 = 3 s; k = 0.6 gives a
    // strength change of 2 * 0.6 + 1 * 0.4 = 1.6 s.
    wind.Advance(true, 10.8);
    const double p = 0.8 / 1.6, q = p * p * (3 - 2 * p);
    EXPECT_NEAR(wind.GetStrength(), 0.6 * q, 1e-6);
    wind.Advance(true, 11.6);
    EXPECT_FLOAT_EQ(wind.GetStrength(), 0.6f);
    EXPECT_LT(std::fabs(wind.GetDirection().z - 1.0f), 1e-6f);
    wind.Advance(true, 13.5);
    EXPECT_EQ(wind.GetDirection(), Vector3f(0, 0, 1));

    // A quarter turn passes through the middle direction: e = 0.5 gives 3 s, and halfway
    // through (p = 0.5, where the eased f is 0.5) the wind blows along the bisector.
    wind.SetTarget(1, 0, 0, 0.6f);
    wind.Advance(true, 15.0);
    EXPECT_NEAR(wind.GetDirection().x, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(wind.GetDirection().z, std::sqrt(0.5), 1e-6);
}

TEST(SpeedTreeWind, OutputsReadTheirParametersAndCurves)
{
    SpeedTreeWind wind = SteadyWind();
    for (int first : {106, 116, 126, 136, 146, 159, 169, 179, 192, 202, 212, 222, 232, 248, 258, 268, 278, 288, 304})
        FillCurve(wind, first, float(first));
    for (int i : {105, 156, 157, 158, 189, 190, 191, 242, 247, 298, 303, 314, 315})
        wind.Parameter(i) = float(i);
    wind.Parameter(104) = 4.0f;
    wind.Parameter(336) = 3.0f;
    wind.SetOption(3, true);
    wind.SetTarget(1, 0, 0, 1);
    wind.Advance(true, 1.0);
    wind.Advance(true, 2.0);
    const float u = wind.GetOutput(kWindVector).w;
    ASSERT_EQ(u, 1.0f);

    struct Case { int vector; int component; float expected; };
    const Case cases[] = {
        {kWindGlobal, 1, 106}, {kWindGlobal, 2, 0.25f}, {kWindGlobal, 3, 105},
        {kWindBranch, 1, 126}, {kWindBranch, 3, 159},
        {kWindBranchTwitch, 0, 157}, {kWindBranchTwitch, 1, 158}, {kWindBranchTwitch, 2, 190}, {kWindBranchTwitch, 3, 191},
        {kWindBranchWhip, 0, 146}, {kWindBranchWhip, 1, 179},
        {kWindBranchAdherences, 0, 116}, {kWindBranchAdherences, 1, 136 * 3.0f}, {kWindBranchAdherences, 2, 169},
        {kWindTurbulences, 0, 156}, {kWindTurbulences, 1, 189},
        {kWindLeaf1Ripple, 1, 192}, {kWindLeaf1Ripple, 2, 247},
        {kWindLeaf1Tumble, 1, 202}, {kWindLeaf1Tumble, 2, 212}, {kWindLeaf1Tumble, 3, 222},
        {kWindLeaf1Twitch, 0, 232}, {kWindLeaf1Twitch, 1, 10.0f * 242 / 5.9f},   // curve 5 at u = 1 is 5.9
        {kWindLeaf2Ripple, 1, 248}, {kWindLeaf2Ripple, 2, 303},
        {kWindLeaf2Tumble, 1, 258}, {kWindLeaf2Tumble, 2, 268}, {kWindLeaf2Tumble, 3, 278},
        {kWindLeaf2Twitch, 0, 288}, {kWindLeaf2Twitch, 1, 10.0f * 298 / 8.9f},
        {kWindFrondRipple, 1, 304}, {kWindFrondRipple, 2, 314}, {kWindFrondRipple, 3, 315},
    };
    for (const Case& c : cases)
    {
        const Vector4f& v = wind.GetOutput(c.vector);
        const float actual = c.component == 0 ? v.x : c.component == 1 ? v.y : c.component == 2 ? v.z : v.w;
        EXPECT_NEAR(actual, c.expected, 1e-4f * std::fabs(c.expected)) << "vector " << c.vector << "." << c.component;
    }
    // Phases go to their slots: curve m's phase after 1 s at u = 1 is m + 0.9.
    const struct { int vector, component, curve; } phases[] = {
        {kWindGlobal, 0, 0}, {kWindBranch, 0, 1}, {kWindBranch, 2, 2}, {kWindLeaf1Ripple, 0, 3}, {kWindLeaf1Tumble, 0, 4},
        {kWindLeaf1Twitch, 2, 5}, {kWindLeaf2Ripple, 0, 6}, {kWindLeaf2Tumble, 0, 7}, {kWindLeaf2Twitch, 2, 8},
        {kWindFrondRipple, 0, 9},
    };
    for (const auto& p : phases)
    {
        const Vector4f& v = wind.GetOutput(p.vector);
        const float actual = p.component == 0 ? v.x : v.z;
        EXPECT_NEAR(actual, p.curve + 0.9f, 1e-5f) << "phase " << p.curve;
    }

    // P[104] of 0 gives 1 rather than a division by zero.
    wind.Parameter(104) = 0.0f;
    wind.Advance(true, 3.0);
    EXPECT_EQ(wind.GetOutput(kWindGlobal).z, 1.0f);
}

TEST(SpeedTreeWind, AnchorLeansWithTheWind)
{
    SpeedTreeWind wind = SteadyWind();
    wind.Parameter(2) = 1.0f;    // vertical offset
    wind.Parameter(3) = 2.0f;    // anchor scale
    wind.Parameter(336) = 0.5f;  // anchor length
    wind.Parameter(333) = 0.0f;
    wind.Parameter(334) = 3.0f;
    wind.Parameter(335) = 0.0f;
    wind.SetTarget(1, 0, 0, 1);
    wind.Advance(true, 1.0);
    // a = (1, 1, 0); anchor = (0, 3, 0) + (1, 1, 0) / sqrt(2) * 0.5 * 2.
    const double s = 1.0 / std::sqrt(2.0);
    const double ax = s, ay = 3 + s;
    const double length = std::sqrt(ax * ax + ay * ay);
    const Vector4f& anchor = wind.GetOutput(kWindBranchAnchor);
    EXPECT_NEAR(anchor.x, ax / length, 1e-6);
    EXPECT_NEAR(anchor.y, ay / length, 1e-6);
    EXPECT_NEAR(anchor.z, 0.0, 1e-6);
    EXPECT_NEAR(anchor.w, length, 1e-5);

    SpeedTreeWind still;
    still.Advance(true, 1.0);
    EXPECT_EQ(still.GetOutput(kWindBranchAnchor), Vector4f(0, 0, 0, 0)) << "no anchor at all: zeros, not NaN";
}

TEST(SpeedTreeWind, DisabledWindWritesStillOutputs)
{
    SpeedTreeWind wind = SteadyWind();
    FillCurve(wind, 146, 7.0f);
    wind.SetTarget(0, 1, 0, 1);
    wind.Advance(true, 1.0);
    const float phase = wind.GetPhase(0);
    wind.Advance(false, 2.0);
    EXPECT_EQ(wind.GetOutput(kWindVector), Vector4f(1, 0, 0, 0));
    EXPECT_EQ(wind.GetOutput(kWindGlobal), Vector4f(0, 0, 1, 1));
    EXPECT_EQ(wind.GetOutput(kWindLeaf1Ripple), Vector4f(0, 0, 1, 0));
    EXPECT_EQ(wind.GetOutput(kWindLeaf2Ripple), Vector4f(0, 0, 1, 0));
    EXPECT_EQ(wind.GetOutput(kWindFrondRipple), Vector4f(0, 0, 0, 1));
    EXPECT_EQ(wind.GetOutput(kWindBranch), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(wind.GetOutput(kWindBranchWhip).x, 0.0f);
    EXPECT_EQ(wind.GetPhase(0), phase) << "nothing else changes";
    EXPECT_EQ(wind.GetLastTime(), 2.0);
}

TEST(SpeedTreeWind, GustFrequencyDecidesWhetherGustsStart)
{
    // Frequency 0 never starts a gust, however long the wind runs.
    SpeedTreeWind calm = SteadyWind();
    calm.SetGustingEnabled(true);
    calm.Parameter(327) = 0.5f;
    calm.Parameter(328) = 0.5f;
    for (int frame = 0; frame < 200; ++frame)
        calm.Advance(true, frame * 0.1);
    EXPECT_EQ(calm.GetCurrentGust(), 0.0f);
    EXPECT_EQ(calm.GetGustRiseEnd(), 0.0);

    // Frequency 100 starts one at the first chance with a time step; its times come from the
    // next draws of the shared generator, which an independent xorshift replays.
    SpeedTreeWind gusty = SteadyWind();
    gusty.SetGustingEnabled(true);
    gusty.Parameter(0) = 1.0f;
    gusty.Parameter(326) = 100.0f;
    gusty.Parameter(327) = 0.2f;
    gusty.Parameter(328) = 0.6f;
    gusty.Parameter(329) = 1.0f;
    gusty.Parameter(330) = 2.0f;
    gusty.Parameter(331) = 1.5f;
    gusty.Parameter(332) = 0.5f;
    gusty.Advance(true, 1.0);   // dt = 0: no chance
    EXPECT_EQ(gusty.GetGustRiseEnd(), 0.0);

    ReferenceXorshift reference(GetSpeedTreeWindRandom());
    const double r0 = reference.Next();
    ASSERT_GT(r0, 0.0) << "a draw of exactly 0 is the one case that would not start a gust";
    gusty.Advance(true, 1.5);
    const double r1 = reference.Next(), r2 = reference.Next(), r3 = reference.Next(), r4 = reference.Next();
    const double target = std::fmin(0.2 * r1 + 0.6 * (1 - r1), 1.0);   // strength is 0
    const double d = 1.0 * target + 1.0 * 0.5 * (1 - target);
    const double riseEnd = 1.5 + 1.5 * (d * r2 + 2 * d * (1 - r2));
    const double holdEnd = riseEnd + (1.0 * r3 + 2.0 * (1 - r3));
    const double fallEnd = holdEnd + 0.5 * (2 * d * r4 + 3 * d * (1 - r4));
    EXPECT_NEAR(gusty.GetGustTarget(), target, 1e-6);
    EXPECT_NEAR(gusty.GetGustRiseEnd(), riseEnd, 1e-5);
    EXPECT_NEAR(gusty.GetGustHoldEnd(), holdEnd, 1e-5);
    EXPECT_NEAR(gusty.GetGustFallEnd(), fallEnd, 1e-5);
    EXPECT_NEAR(gusty.GetCurrentGust(), 0.0, 1e-2) << "the logistic rise starts near its start value";

    // Halfway through the rise the logistic curve is at one half.
    gusty.Advance(true, (1.5 + riseEnd) / 2);
    EXPECT_NEAR(gusty.GetCurrentGust(), target / 2, 1e-5);

    // Frequency 100 takes the next chance too: during the hold a new gust starts at once.
    SpeedTreeWind eager = gusty;
    const double midHold = (riseEnd + holdEnd) / 2;
    eager.Advance(true, midHold);
    EXPECT_GT(eager.GetGustRiseEnd(), midHold) << "a new rise began at the hold's midpoint";

    // Without further chances (frequency 0) the gust holds its value, falls through one half
    // of its target halfway down, and is gone after the fall.
    gusty.Parameter(326) = 0.0f;
    gusty.Advance(true, (riseEnd + holdEnd) / 2);
    EXPECT_NEAR(gusty.GetCurrentGust(), target / 2, 1e-5);
    gusty.Advance(true, (holdEnd + fallEnd) / 2);
    EXPECT_NEAR(gusty.GetCurrentGust(), target / 2, 1e-5) << "s = 0.5 g + 0.5 L(g) = 0.5";
    gusty.Advance(true, fallEnd + 1.0);
    EXPECT_EQ(gusty.GetCurrentGust(), 0.0f) << "clamped at 0 past the fall";
}

TEST(SpeedTreeWind, GeneratorStartsFromSeedZero)
{
    // Seed 0 followed by three steps of w = 1812433253 w + 1, as the published seeding gives.
    Rand seeded;
    seeded.SetSeed(0);
    EXPECT_EQ(seeded.x, 0u);
    EXPECT_EQ(seeded.y, 1u);
    EXPECT_EQ(seeded.z, 0x6C078966u);
    EXPECT_EQ(seeded.w, 0x714ACB3Fu);
}
