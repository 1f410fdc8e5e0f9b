/*
 * Evaluates a value given as a scalar, a blend of two scalars, one curve or a blend of two curves,
 * and finds the ranges of its values and integrals. Curves are kept as keyframes and, where they
 * fit, also as two-segment polynomials with the scalar multiplied in. Rebuild derives the
 * polynomials and the optimized flag, so it has to run after a change to the curves, state or
 * scalar. Evaluate and the integral ranges then take the polynomials when the flag is set and the
 * keyframes otherwise.
 */
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"

#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

namespace
{
// Leading derivative coefficients smaller than this count as zero, which keeps the root formulas
// from dividing by almost nothing.
constexpr float kDerivativeFloor = 1e-5f;

void SetFlatCurve(AnimationCurve& curve, float value)
{
    curve.GetKeys().clear();
    curve.AddKey(Keyframe(0.0f, value, 0.0f, 0.0f));
    curve.AddKey(Keyframe(1.0f, value, 0.0f, 0.0f));
}

// The coefficients run from the cubic term down to the constant, and u is the time since the
// segment's start, not the curve's time.
float CubicAt(const float* s, float u)
{
    return ((s[0] * u + s[1]) * u + s[2]) * u + s[3];
}

// Adds the curve's value at its keys and at the stationary points inside each segment.
void IncludeCurveExtremes(const AnimationCurve& curve, float& low, float& high)
{
    // fmin and fmax return the other operand when one is NaN, so a NaN value leaves the range as
    // it was.
    auto include = [&](float v) {
        low = std::fmin(low, v);
        high = std::fmax(high, v);
    };
    const int n = curve.GetKeyCount();
    // An empty curve leaves low and high as the caller passed them.
    if (n == 0)
        return;
    include(curve.GetKey(0).value);
    for (int i = 0; i + 1 < n; ++i)
    {
        float s[4];
        curve.GetSegmentCoefficients(i, i + 1, s);
        const float start = curve.GetKey(i).time;
        const float end = curve.GetKey(i + 1).time;
        float zeros[2];
        int zeroCount = 0;
        // The derivative is qa*u*u + qb*u + s[2]. For s = {0, -4, 4, 0} over one second, qa is 0
        // and qb is -8, so the slope vanishes at 0.5, where the value is 1, while both ends are 0.
        const float qa = 3.0f * s[0];
        const float qb = 2.0f * s[1];
        if (std::fabs(qa) < kDerivativeFloor)
        {
            // With both coefficients near zero the slope is nearly constant, and the segment's
            // ends are taken as its extremes.
            if (std::fabs(qb) > kDerivativeFloor)
                zeros[zeroCount++] = -s[2] / qb;
        }
        else
        {
            const float discriminant = qb * qb - 4.0f * qa * s[2];
            // Without real roots the slope never changes sign, so the ends are enough.
            if (discriminant >= 0.0f)
            {
                zeros[zeroCount++] = (-qb + std::sqrt(discriminant)) / (2.0f * qa);
                zeros[zeroCount++] = (-qb - std::sqrt(discriminant)) / (2.0f * qa);
            }
        }
        // A root outside the segment lies on the cubic's continuation, which the curve never
        // reaches.
        for (int k = 0; k < zeroCount; ++k)
            if (zeros[k] >= 0.0f && start + zeros[k] < end)
                include(CubicAt(s, zeros[k]));
        include(CubicAt(s, end - start));
    }
}

// Integrates the max and min forms and returns the range covering both. The two form types share
// no base here, so the callers pass generic lambdas.
template <class Integrate, class Range>
CurveValueRange CombinedRange(const MinMaxCurve& curve, Integrate integrate, Range range)
{
    CurveValueRange a;
    CurveValueRange b;
    if (curve.optimized)
    {
        // Copies, because integrating rewrites a form in place and Evaluate still needs the
        // original coefficients.
        TwoSegmentCubicCurve maxForm = curve.maxPolynomial;
        TwoSegmentCubicCurve minForm = curve.minPolynomial;
        integrate(maxForm);
        integrate(minForm);
        a = range(maxForm);
        b = range(minForm);
    }
    else
    {
        SegmentedCubicCurve maxForm;
        SegmentedCubicCurve minForm;
        maxForm.Build(curve.maxCurve, curve.scalar);
        // Without a min curve both forms come from the max curve, and the combined range is that
        // curve's own.
        minForm.Build(curve.UsesMinCurve() ? curve.minCurve : curve.maxCurve, curve.scalar);
        integrate(maxForm);
        integrate(minForm);
        a = range(maxForm);
        b = range(minForm);
    }
    return CurveValueRange{std::fmin(a.min, b.min), std::fmax(a.max, b.max)};
}
}  // namespace

MinMaxCurve::MinMaxCurve() : maxCurve(kMemParticles), minCurve(kMemParticles)
{
    SetFlatCurve(maxCurve, 1.0f);
    SetFlatCurve(minCurve, 0.0f);
    maxPolynomial.Build(maxCurve, 1.0f);
    minPolynomial.Build(minCurve, 1.0f);
}

MinMaxCurve& MinMaxCurve::operator=(const MinMaxCurve& other)
{
    if (this == &other)
        return *this;
    // The derived polynomials and flag are copied along with their sources, so the copy needs no
    // Rebuild.
    maxPolynomial = other.maxPolynomial;
    minPolynomial = other.minPolynomial;
    scalar = other.scalar;
    minMaxState = other.minMaxState;
    optimized = other.optimized;
    maxCurve = other.maxCurve;
    minCurve = other.minCurve;
    return *this;
}

void MinMaxCurve::Rebuild()
{
    optimized = BuildOptimizedCurve(maxPolynomial, minPolynomial, maxCurve, minCurve, minMaxState, scalar);
}

// r blends from the min side at 0 to the max side at 1; t is the position on the curves.
float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxScalar:
        return scalar;
    case kMinMaxTwoScalars:
    {
        // Two scalars are kept as the first key of each curve, so t plays no part, and an empty
        // curve counts as 0. With scalar 2, keys 0.5 and 1.5 and r 0.25, the result is 0.75 * 1 +
        // 0.25 * 3 = 1.5.
        const float low = minCurve.GetKeyCount() > 0 ? minCurve.GetKey(0).value : 0.0f;
        const float high = maxCurve.GetKeyCount() > 0 ? maxCurve.GetKey(0).value : 0.0f;
        return (1.0f - r) * (scalar * low) + r * (scalar * high);
    }
    default:
        break;
    }
    // The scalar is already in the polynomials. For a single curve Rebuild makes both from the max
    // curve, so r does not alter the result.
    if (optimized)
        return (1.0f - r) * minPolynomial.Evaluate(t) + r * maxPolynomial.Evaluate(t);
    const float m = maxCurve.EvaluateWithoutCache(t) * scalar;
    if (minMaxState == kMinMaxTwoCurves)
        return r * m + (1.0f - r) * (minCurve.EvaluateWithoutCache(t) * scalar);
    return m;
}

CurveValueRange MinMaxCurve::GetScalarRange() const
{
    // Starts inverted, so the first value included sets both ends.
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    IncludeCurveExtremes(maxCurve, low, high);
    if (UsesMinCurve())
        IncludeCurveExtremes(minCurve, low, high);
    return CurveValueRange{scalar * low, scalar * high};
}

// If the second build fails, the first polynomial has already been overwritten: only the returned
// flag tells whether the pair can be used.
bool BuildOptimizedCurve(TwoSegmentCubicCurve& maxPolynomial, TwoSegmentCubicCurve& minPolynomial,
                         const AnimationCurve& maxCurve, const AnimationCurve& minCurve, int16_t state, float scalar)
{
    if (!maxPolynomial.Build(maxCurve, scalar))
        return false;
    const bool usesMin = state == kMinMaxTwoCurves || state == kMinMaxTwoScalars;
    return minPolynomial.Build(usesMin ? minCurve : maxCurve, scalar);
}

bool CanCurveBeOptimized(const MinMaxCurve& curve)
{
    if (!SegmentedCubicCurve::FitsEightSegments(curve.maxCurve))
        return false;
    // A min curve that the state does not use cannot rule the optimization out.
    return !curve.UsesMinCurve() || SegmentedCubicCurve::FitsEightSegments(curve.minCurve);
}

CurveValueRange IntegralRangeOf(const MinMaxCurve& curve)
{
    return CombinedRange(
        curve, [](auto& form) { form.Integrate(); }, [](const auto& form) { return form.IntegralRange(); });
}

// The lambdas belong together: the range is read from coefficients that the matching integration
// has just prepared.
CurveValueRange DoubleIntegralRangeOf(const MinMaxCurve& curve)
{
    return CombinedRange(
        curve, [](auto& form) { form.DoubleIntegrate(); }, [](const auto& form) { return form.DoubleIntegralRange(); });
}
