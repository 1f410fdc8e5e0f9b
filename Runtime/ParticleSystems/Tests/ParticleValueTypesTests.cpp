/*
 * Checks the number types behind particle modules: the random generator, min-max curves,
 * polynomial curve forms and their integrals, the cubic solver and packed colours. Expected values
 * come from sources apart from the code under test, such as a generator written out here,
 * antiderivatives worked by hand and known polynomial roots. The tests share no state beyond two
 * small curve builders and the reference generator, so they can run in any order.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/Curves/PolynomialCurves.h"

namespace
{
// The xorshift128 step written out from its definition, independent of the engine's generator.
struct ReferenceXorshift
{
    uint32_t s[4];
    // The seed is the first state word itself and each further word comes from the one before.
    // Seed 0 gives 0, 1, 1812433254 and 1900727103, so the state is never all zero, which xorshift
    // could not leave.
    explicit ReferenceXorshift(uint32_t seed)
    {
        s[0] = seed;
        for (int i = 1; i < 4; ++i)
            s[i] = s[i - 1] * 1812433253u + 1u;
    }
    uint32_t Next()
    {
        // Mixes the oldest word before the shift below overwrites it. The newest word is copied to
        // s[2] and is still in s[3] when the last step combines it with t.
        uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        return s[3];
    }
};

AnimationCurve CurveOf(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// 3t^2 on 0..1 as a single Hermite segment: value 0 -> 3, slopes 0 and 6.
AnimationCurve ThreeTSquared()
{
    // On a segment of length one the Hermite form is 3(3t^2 - 2t^3) + 6(t^3 - t^2). The cubic
    // terms cancel and exactly 3t^2 remains, so its integrals are known.
    return CurveOf({Keyframe(0.0f, 0.0f, 0.0f, 0.0f), Keyframe(1.0f, 3.0f, 6.0f, 6.0f)});
}
}  // namespace

// Seed(0) does not use zero as a seed but draws a new one, so two generators seeded this way
// differ. The first state word is the seed, which lets the reference start from a.x.
TEST(ParticleRandom, SeedZeroTakesConsecutiveFreshSeeds)
{
    ParticleRandom a;
    ParticleRandom b;
    a.Seed(0);
    b.Seed(0);
    EXPECT_EQ(b.x, a.x + 1);
    ReferenceXorshift reference(a.x);
    EXPECT_EQ(a.NextU32(), reference.Next());
}

// Here zero is used as it stands, unlike in Seed, so the sequence can be pinned to fixed numbers.
TEST(ParticleRandom, RandomFromSeedZeroStartsFromTheFixedState)
{
    ParticleRandom random = RandomFromSeed(0, 0);
    EXPECT_EQ(random.x, 0u);
    EXPECT_EQ(random.y, 1u);
    EXPECT_EQ(random.z, 1812433254u);
    EXPECT_EQ(random.w, 1900727103u);
    // With s[0] at zero, t is zero too, and the draw is 1900727103 ^ (1900727103 >> 19) =
    // 1900727103 ^ 3625 = 1900725526.
    const uint32_t draw = random.NextU32();
    EXPECT_EQ(draw, 1900725526u);
    // The float is the low 23 bits over 2^23: 4900118 / 8388608 = 0.58413958.
    EXPECT_FLOAT_EQ(ParticleRandom::FloatFromDraw(draw), 0.58413958f);
    ReferenceXorshift reference(0);
    EXPECT_EQ(reference.Next(), 1900725526u);
}

TEST(MinMaxCurve, EvaluatesEachState)
{
    MinMaxCurve curve;
    curve.maxCurve = CurveOf({Keyframe(0.0f, 2.0f, 0.0f, 0.0f), Keyframe(1.0f, 10.0f, 0.0f, 0.0f)});
    curve.minCurve = CurveOf({Keyframe(0.0f, -4.0f, 0.0f, 0.0f), Keyframe(1.0f, 50.0f, 0.0f, 0.0f)});
    curve.scalar = 3.0f;
    struct Case
    {
        int16_t state;
        float t;
        float r;
        float expected;
    };
    // The scalar multiplies the curves, so the first keys stand for 6 and -12. The second case
    // gives 0.75 * -12 + 0.25 * 6 = -7.5 and the last gives 0.5 * 6 + 0.5 * -12 = -3. The random
    // value is the weight of the maximum curve.
    const Case cases[] = {
        {kMinMaxScalar, 0.7f, 0.5f, 3.0f},
        // Two constants: only the first keys and the scalar count, whatever t says.
        {kMinMaxTwoScalars, 0.9f, 0.25f, 0.75f * (3.0f * -4.0f) + 0.25f * (3.0f * 2.0f)},
        {kMinMaxCurve, 1.0f, 0.9f, 30.0f},
        {kMinMaxTwoCurves, 0.0f, 0.5f, 0.5f * 6.0f + 0.5f * -12.0f},
    };
    for (const Case& c : cases)
    {
        curve.minMaxState = c.state;
        // The state is written directly into the field, so the curve has to be rebuilt before it
        // is evaluated in the new state.
        curve.Rebuild();
        EXPECT_NEAR(curve.Evaluate(c.t, c.r), c.expected, 1e-4f) << c.state;
    }
}

TEST(MinMaxCurve, ScalarRangeKeepsTheScalarsOrder)
{
    MinMaxCurve flat;
    flat.SetScalar(4.0f);
    EXPECT_EQ(flat.GetScalarRange().min, 4.0f);
    EXPECT_EQ(flat.GetScalarRange().max, 4.0f);

    MinMaxCurve rising;
    rising.maxCurve = CurveOf({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)});
    rising.SetScalar(-2.0f);
    // The curve runs from 0 to 1 and is multiplied by -2, but the ends are not swapped. A caller
    // must not assume that min is the smaller number when the scalar is negative.
    EXPECT_EQ(rising.GetScalarRange().min, 0.0f);
    EXPECT_EQ(rising.GetScalarRange().max, -2.0f);
}

TEST(TwoSegmentCubicCurve, BuildsFromCurvesSpanningZeroToOne)
{
    AnimationCurve twoKeys = CurveOf({Keyframe(0.0f, 1.0f, 0.5f, 0.5f), Keyframe(1.0f, 3.0f, -1.0f, -1.0f)});
    TwoSegmentCubicCurve form;
    ASSERT_TRUE(form.Build(twoKeys, 2.0f));
    // Two keys make one segment. It is stored in both places with the split at 1, so either choice
    // of segment gives the same value.
    EXPECT_EQ(form.splitTime, 1.0f);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(form.segments[0][k], form.segments[1][k]);
    // At the middle the curve is (1 + 3) / 2 + (0.5 + 1) / 8 = 2.1875, and the scale of 2 makes it
    // 4.375.
    EXPECT_NEAR(form.Evaluate(0.5f), twoKeys.Evaluate(0.5f) * 2.0f, 1e-6f);

    // A first key slightly after 0 still counts as starting at 0. Four keys mean three segments,
    // one more than this form can hold.
    EXPECT_TRUE(TwoSegmentCubicCurve::CanBuild(CurveOf({Keyframe(0.00005f, 1.0f), Keyframe(1.0f, 1.0f)})));
    EXPECT_FALSE(TwoSegmentCubicCurve::CanBuild(
        CurveOf({Keyframe(0.0f, 1.0f), Keyframe(0.3f, 1.0f), Keyframe(0.6f, 1.0f), Keyframe(1.0f, 1.0f)})));
}

TEST(SegmentedCubicCurve, FitsEightSegmentsAndAddsConstantEnds)
{
    AnimationCurve nineFromZero;
    AnimationCurve nineFromTenth;
    for (int i = 0; i < 9; ++i)
    {
        // Nine keys from 0 to 1 make exactly eight segments. The second curve has as many keys but
        // starts at 0.1, so the constant piece in front would be a ninth.
        nineFromZero.AddKey(Keyframe(float(i) / 8.0f, float(i)));
        nineFromTenth.AddKey(Keyframe(0.1f + 0.9f * float(i) / 8.0f, float(i)));
    }
    EXPECT_TRUE(SegmentedCubicCurve::FitsEightSegments(nineFromZero));
    EXPECT_FALSE(SegmentedCubicCurve::FitsEightSegments(nineFromTenth));

    SegmentedCubicCurve form;
    // The first key is not exactly at 0, so a constant piece is added in front of the one real
    // segment. That makes two, and the first ends at the key's time.
    form.Build(CurveOf({Keyframe(0.00005f, 2.0f), Keyframe(1.0f, 2.0f)}), 1.0f);
    EXPECT_EQ(form.segmentCount, 2);
    EXPECT_EQ(form.endTimes[0], 0.00005f);
    form.Integrate();
    EXPECT_EQ(form.IntegralAt(1.5f), 1.0f);
}

TEST(CurveIntegrals, MatchTheExactAntiderivatives)
{
    const AnimationCurve curve = ThreeTSquared();
    // Single and double integration each get a form of their own, because integrating changes the
    // form in place.
    TwoSegmentCubicCurve first;
    TwoSegmentCubicCurve second;
    SegmentedCubicCurve segmentedFirst;
    SegmentedCubicCurve segmentedSecond;
    ASSERT_TRUE(first.Build(curve, 1.0f));
    ASSERT_TRUE(second.Build(curve, 1.0f));
    segmentedFirst.Build(curve, 1.0f);
    segmentedSecond.Build(curve, 1.0f);
    first.Integrate();
    second.DoubleIntegrate();
    segmentedFirst.Integrate();
    segmentedSecond.DoubleIntegrate();
    // The step of 0.125 is exact in binary, so the loop reaches 1.0 and includes the end. The
    // integral of 3t^2 is t^3 and the second one t^4 / 4; at 0.5 they are 0.125 and 0.015625.
    for (double t = 0.0; t <= 1.0; t += 0.125)
    {
        EXPECT_NEAR(first.IntegralAt(float(t)), t * t * t, 1e-5) << t;
        EXPECT_NEAR(second.DoubleIntegralAt(float(t)), t * t * t * t / 4.0, 1e-5) << t;
        EXPECT_NEAR(segmentedFirst.IntegralAt(float(t)), t * t * t, 1e-5) << t;
        EXPECT_NEAR(segmentedSecond.DoubleIntegralAt(float(t)), t * t * t * t / 4.0, 1e-5) << t;
    }
}

TEST(CurveIntegrals, RangesOfAMinMaxCurveMatchTheReference)
{
    MinMaxCurve curve;
    curve.maxCurve = ThreeTSquared();
    curve.minMaxState = kMinMaxCurve;
    curve.SetScalar(-1.0f);
    // The ranges below are meant to be taken from the polynomial form, so the test stops if the
    // curve has not got one.
    ASSERT_TRUE(curve.optimized);
    // -t^3 falls from 0 to -1; -t^4/4 to -0.25; sampled at 0.05 .. 1.00 the extremes are the ends.
    const CurveValueRange single = IntegralRangeOf(curve);
    EXPECT_NEAR(single.min, -1.0, 1e-5);
    EXPECT_NEAR(single.max, 0.0, 1e-5);
    const CurveValueRange twice = DoubleIntegralRangeOf(curve);
    EXPECT_NEAR(twice.min, -0.25, 1e-5);
    EXPECT_NEAR(twice.max, 0.0, 1e-5);
}

TEST(SolveCubic, FindsTheRealRoots)
{
    // With the three leading coefficients zero there is no unknown left and 1 = 0 has no solution,
    // so no root is reported.
    EXPECT_EQ(SolveCubic(0.0f, 0.0f, 0.0f, 1.0f).count, 0);
    // A zero cubic coefficient falls back to x^2 - 1 = 0, and the positive root is expected first.
    const CubicRoots quadratic = SolveCubic(0.0f, 1.0f, 0.0f, -1.0f);
    ASSERT_EQ(quadratic.count, 2);
    EXPECT_FLOAT_EQ(quadratic.roots[0], 1.0f);
    EXPECT_FLOAT_EQ(quadratic.roots[1], -1.0f);

    const CubicRoots cubic = SolveCubic(1.0f, -6.0f, 11.0f, -6.0f);
    ASSERT_EQ(cubic.count, 3);
    double found[3] = {cubic.roots[0], cubic.roots[1], cubic.roots[2]};
    // The order of three roots is not part of what is checked, so they are sorted before being
    // compared with 1, 2 and 3.
    std::sort(found, found + 3);
    // (x - 1)(x - 2)(x - 3): the reference roots, checked in double through libm.
    for (int i = 0; i < 3; ++i)
    {
        const double x = found[i];
        EXPECT_NEAR(x, double(i + 1), 1e-5);
        // Evaluates the cubic in nested form, ((x - 6)x + 11)x - 6. For x = 2 the steps are -4, 3
        // and 0.
        EXPECT_NEAR(std::fma(std::fma(std::fma(x, 1.0, -6.0), x, 11.0), x, -6.0), 0.0, 1e-4);
    }
    // A triple root must not divide by zero.
    const CubicRoots triple = SolveCubic(1.0f, 0.0f, 0.0f, 0.0f);
    // A solver may report the repeated root once or several times, so the test asks for at least
    // one.
    ASSERT_GE(triple.count, 1);
    EXPECT_EQ(triple.roots[0], 0.0f);
}

TEST(ParticleColor, BlendAndModulateInFixedPoint)
{
    // The weight runs from 0 to 256, where 256 is the whole second colour. Half of 255 is 127.5
    // and is cut to 127, or 0x7F.
    EXPECT_EQ(BlendParticleColors(0x000000FFu, 0u, 128u), 0x0000007Fu);
    EXPECT_EQ(BlendParticleColors(0x12345678u, 0xFEDCBA98u, 0u), 0x12345678u);
    EXPECT_EQ(BlendParticleColors(0x12345678u, 0xFEDCBA98u, 256u), 0xFEDCBA98u);
    // White must leave a colour unchanged, so 0xFF has to act as exactly one. A plain product
    // shifted by eight would turn 0x80 into 0x7F.
    EXPECT_EQ(ModulateParticleColor(0xFFFFFFFFu, 0x80808080u), 0x80808080u);
    EXPECT_EQ(ModulateParticleColor(0x12345678u, 0xFFFFFFFFu), 0x12345678u);
    EXPECT_EQ(ModulateParticleColor(0x12345678u, 0u), 0u);
}

TEST(ParticleColor, MergedFormSamplesItsEndsAndWhiteWithOneKey)
{
    // Value-initialised, so fields that are not set below are zero.
    BakedGradient form{};
    form.count = 2;
    form.colors[0] = 0xFF0000FFu;
    form.colors[1] = 0xFFFF0000u;
    form.times[0] = 0;
    form.times[1] = 65535;
    // Belongs to the segment that ends at key 1 and is rounded up: 256 + 1 = 257. With 256 the
    // product with 65535 would stay just under 0x1000000, and the end of the segment would fall
    // short.
    form.invDeltas[1] = 0x1000000u / 65535u + 1u;
    // Times outside 0 to 1 take the nearest end colour, and NaN takes the first.
    EXPECT_EQ(EvaluateBakedGradient(form, -0.5f), 0xFF0000FFu);
    EXPECT_EQ(EvaluateBakedGradient(form, 2.0f), 0xFFFF0000u);
    EXPECT_EQ(EvaluateBakedGradient(form, std::nanf("")), 0xFF0000FFu);
    form.count = 1;
    form.colors[0] = 0x11223344u;
    // With a single key the stored colour is not used and the result is opaque white.
    EXPECT_EQ(EvaluateBakedGradient(form, 0.5f), 0xFFFFFFFFu);
}
