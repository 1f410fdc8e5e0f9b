/*
 * Turns animation curves into piecewise cubics that can be integrated once or twice and searched
 * for the range of those integrals. Build fills coefficients in powers of the time since each
 * segment's start; Integrate or DoubleIntegrate then rescales them in place, and the matching At
 * and Range methods rely on that. Run one of the two, once, after each Build, since a second call
 * would divide again. Single integral ranges come from the roots SolveCubic finds, double integral
 * ranges from fixed samples.
 */
#include "Runtime/ParticleSystems/Curves/PolynomialCurves.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"

namespace
{
// A leading coefficient below its floor counts as absent, because dividing by it would throw the
// roots far out.
constexpr double kCubicTermFloor = double(1e-4f);
constexpr double kQuadraticTermFloor = double(1e-5f);
constexpr float kKeyTimeTolerance = 1e-4f;
constexpr int kDoubleIntegralSamples = 20;
constexpr float kDoubleIntegralSampleStep = 0.05f;
// The last segment ends past 1 so that a time rounded slightly above 1, as a sum of sample steps
// can be, still finds a segment.
constexpr float kSegmentedEndTime = 1.01f;

void AddRoot(CubicRoots& result, double root)
{
    // There is no bounds check: the solvers add at most three roots to an empty result, a double
    // root counting twice.
    result.roots[result.count++] = float(root);
}

void SolveQuadraticInto(CubicRoots& result, double b, double c, double d)
{
    if (std::fabs(b) < kQuadraticTermFloor)
    {
        // With c near zero as well the polynomial is treated as constant and yields no roots, even
        // if d is 0.
        if (std::fabs(c) > kQuadraticTermFloor)
            AddRoot(result, -d / c);
        return;
    }
    const double e = c * c - 4.0 * b * d;
    if (e < 0.0)
        return;
    AddRoot(result, (std::sqrt(e) - c) / (2.0 * b));
    AddRoot(result, (-std::sqrt(e) - c) / (2.0 * b));
}

// Substitutes x = y - f, which leaves y^3 + 3g y + 2q = 0, and returns one real root. A negative
// discriminant means three real roots and takes the cosine form, otherwise Cardano's formula
// applies.
double FirstCubicRoot(double a, double b, double c, double d)
{
    const double f = b / (3.0 * a);
    const double g = c / (3.0 * a) - f * f;
    const double h = g * g * g;
    const double q = d / (2.0 * a) + f * f * f - (c / a) * f / 2.0;
    const double discriminant = h + q * q;
    if (discriminant >= 0.0)
    {
        const double l = std::cbrt(std::sqrt(discriminant) - q);
        // l is 0 only for a triple root, where g is 0 too.
        return l == 0.0 ? -f : l - f - g / l;
    }
    // h is negative here, so k is real; the clamp below keeps rounding from pushing the acos
    // argument outside [-1, 1]. For x^3 - 6x^2 + 11x - 6, f = -2, g = -1/3, q = 0 and theta is 90
    // degrees, so the root is 1 + 2 = 3.
    const double k = std::sqrt(-h);
    const double theta = std::acos(std::clamp(-q / k, -1.0, 1.0));
    const double rootK = std::cbrt(k);
    return (rootK - g / rootK) * std::cos(theta / 3.0) - f;
}

// d + u (c + u (b + a u)) of divided coefficients; times u or u^2 it is an integral.
float NestedCubic(const float* s, float u)
{
    return s[3] + u * (s[2] + u * (s[1] + s[0] * u));
}

float EvaluateCubic(const float* s, float u)
{
    return u * NestedCubic(s, u);
}

// Roots of the integral's derivative 4a r^3 + 3b r^2 + 2c r + d inside [start, end) add the
// integral there.
template <class Integral>
void IncludeStationaryPoints(CurveValueRange& range, const float* s, float start, float end, Integral integralAt)
{
    // The coefficients in s are already divided, so the factors 4, 3 and 2 restore the curve
    // itself: its integral can only turn where the curve is zero.
    const CubicRoots roots = SolveCubic(4.0f * s[0], 3.0f * s[1], 2.0f * s[2], s[3]);
    for (int i = 0; i < roots.count; ++i)
    {
        const float t = start + roots.roots[i];
        if (start <= t && t < end)
            range.Include(integralAt(t));
    }
    // The start needs no sample of its own: it is the previous segment's end, or time 0, where the
    // integral is the 0 a new range begins with.
    range.Include(integralAt(end));
}

template <class Integral>
CurveValueRange SampleDoubleIntegral(Integral doubleIntegralAt)
{
    CurveValueRange range;
    float t = 0.0f;
    for (int i = 0; i < kDoubleIntegralSamples; ++i)
    {
        // Time 0 is covered by the range's initial 0. The result is an approximation, as an
        // extreme between two steps is not seen.
        t += kDoubleIntegralSampleStep;
        range.Include(doubleIntegralAt(t));
    }
    return range;
}

void DivideForIntegral(float* s)
{
    s[0] /= 4.0f;
    s[1] /= 3.0f;
    s[2] /= 2.0f;
}

void DivideForDoubleIntegral(float* s)
{
    // Integrating a u^3 twice gives a u^5 / 20, and the lower powers give 12, 6 and 2 likewise;
    // the common u^2 is left for the evaluation to multiply in.
    s[0] /= 20.0f;
    s[1] /= 12.0f;
    s[2] /= 6.0f;
    s[3] /= 2.0f;
}

void SetConstant(float* s, float value)
{
    s[0] = s[1] = s[2] = 0.0f;
    s[3] = value;
}
}  // namespace

CubicRoots SolveCubic(float a, float b, float c, float d)
{
    CubicRoots result;
    const double da = a;
    const double db = b;
    const double dc = c;
    const double dd = d;
    if (!(std::fabs(da) >= kCubicTermFloor))
    {
        SolveQuadraticInto(result, db, dc, dd);
        return result;
    }
    const double root = FirstCubicRoot(da, db, dc, dd);
    AddRoot(result, root);
    // Divides the found root out, leaving a x^2 + r x + s for the other two. For x^3 - 6x^2 + 11x
    // - 6 with root 3, r = -3, s = 2 and e = 1, which gives 2 and 1.
    const double r = da * root + db;
    const double s = db * root + dc + root * (da * root);
    const double e = r * r - 4.0 * da * s;
    if (e < 0.0)
        return result;
    AddRoot(result, (std::sqrt(e) - r) / (2.0 * da));
    AddRoot(result, (-std::sqrt(e) - r) / (2.0 * da));
    return result;
}

void CurveValueRange::Include(float value)
{
    min = std::min(min, value);
    max = std::max(max, value);
}

bool TwoSegmentCubicCurve::CanBuild(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n > 3)
        return false;
    // Empty and one-key curves become constants, so their key times do not matter.
    if (n <= 1)
        return true;
    return std::fabs(curve.GetKey(0).time) <= kKeyTimeTolerance &&
           std::fabs(curve.GetKey(n - 1).time - 1.0f) <= kKeyTimeTolerance;
}

bool TwoSegmentCubicCurve::Build(const AnimationCurve& curve, float scale)
{
    if (!CanBuild(curve))
        return false;
    *this = TwoSegmentCubicCurve();
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    if (n == 1)
    {
        segments[0][3] = segments[1][3] = curve.GetKey(0).value * scale;
        return true;
    }
    float segmentStart[2] = {0.0f, 1.0f};
    for (int i = 0; i < 2; ++i)
    {
        if (i + 1 < n)
        {
            curve.GetSegmentCoefficients(i, i + 1, segments[i]);
            segmentStart[i] = curve.GetKey(i).time;
        }
        else
        {
            // Two keys fill 0..1 with a single cubic; the copy only occupies the second slot,
            // which starts at 1.
            std::copy(segments[i - 1], segments[i - 1] + 4, segments[i]);
            segmentStart[i] = 1.0f;
        }
    }
    splitTime = segmentStart[1];
    for (auto& segment : segments)
        for (float& coefficient : segment)
            coefficient *= scale;
    return true;
}

void TwoSegmentCubicCurve::Integrate()
{
    DivideForIntegral(segments[0]);
    DivideForIntegral(segments[1]);
}

float TwoSegmentCubicCurve::IntegralAt(float x) const
{
    const float s = std::min(x, splitTime);
    const float u = std::max(x - splitTime, 0.0f);
    return EvaluateCubic(segments[0], s) + EvaluateCubic(segments[1], u);
}

void TwoSegmentCubicCurve::DoubleIntegrate()
{
    const float* s0 = segments[0];
    const float split = splitTime;
    // Has to be computed before the divisions below, as it needs the undivided coefficients.
    integralAtSplit = split * (s0[3] + split * (s0[2] / 2.0f + split * (s0[1] / 3.0f + s0[0] / 4.0f * split)));
    DivideForDoubleIntegral(segments[0]);
    DivideForDoubleIntegral(segments[1]);
}

float TwoSegmentCubicCurve::DoubleIntegralAt(float x) const
{
    const float s = std::min(x, splitTime);
    const float u = std::max(x - splitTime, 0.0f);
    // Past the split, the area gathered by then keeps adding integralAtSplit for each unit of u.
    return u * integralAtSplit + s * s * NestedCubic(segments[0], s) + u * u * NestedCubic(segments[1], u);
}

CurveValueRange TwoSegmentCubicCurve::IntegralRange() const
{
    CurveValueRange range;
    auto integralAt = [this](float t) { return IntegralAt(t); };
    IncludeStationaryPoints(range, segments[0], 0.0f, splitTime, integralAt);
    IncludeStationaryPoints(range, segments[1], splitTime, 1.0f, integralAt);
    return range;
}

CurveValueRange TwoSegmentCubicCurve::DoubleIntegralRange() const
{
    return SampleDoubleIntegral([this](float t) { return DoubleIntegralAt(t); });
}

bool SegmentedCubicCurve::FitsEightSegments(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    const int leading = curve.GetKey(0).time == 0.0f ? 1 : 0;
    const int trailing = curve.GetKey(n - 1).time != 1.0f ? 1 : 0;
    // n keys make n - 1 cubics, plus a constant lead-in if the first is not at 0 and a constant
    // tail if the last is not at 1. Eight keys from 0.1 to 0.9 need 9 segments and do not fit.
    return n - leading + trailing < 9;
}

void SegmentedCubicCurve::Build(const AnimationCurve& curve, float scale)
{
    *this = SegmentedCubicCurve();
    // Set before the early returns, so that an empty or one-key curve is a single segment covering
    // all of 0..1.
    endTimes[0] = kSegmentedEndTime;
    const int n = curve.GetKeyCount();
    if (n == 0)
        return;
    if (n == 1)
    {
        segments[0][3] = curve.GetKey(0).value * scale;
        return;
    }
    // Curves with more segments than there is room for keep the ones that fit.
    int count = 0;
    if (curve.GetKey(0).time != 0.0f)
    {
        SetConstant(segments[0], curve.GetKey(0).value);
        endTimes[0] = curve.GetKey(0).time;
        count = 1;
    }
    for (int i = 0; i + 1 < n && count < kMaxSegments; ++i, ++count)
    {
        curve.GetSegmentCoefficients(i, i + 1, segments[count]);
        endTimes[count] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(n - 1).time != 1.0f && count < kMaxSegments)
    {
        SetConstant(segments[count], curve.GetKey(n - 1).value);
        ++count;
    }
    segmentCount = count;
    // Stretches whichever segment came last; a constant tail has no end time until here.
    endTimes[count - 1] = kSegmentedEndTime;
    for (int i = 0; i < count; ++i)
        for (float& coefficient : segments[i])
            coefficient *= scale;
}

void SegmentedCubicCurve::ComputeIntegralConstants()
{
    float sum = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        // Each constant is the integral over all earlier segments, so a lookup adds only its own
        // part. The sum reads undivided coefficients and must therefore run before any division.
        integralConstants[i] = sum;
        const float* s = segments[i];
        const float l = endTimes[i] - SegmentStart(i);
        sum += l * (s[3] + l * (s[2] / 2.0f + l * (s[1] / 3.0f + l * s[0] / 4.0f)));
    }
}

void SegmentedCubicCurve::Integrate()
{
    ComputeIntegralConstants();
    for (int i = 0; i < segmentCount; ++i)
        DivideForIntegral(segments[i]);
}

int SegmentedCubicCurve::SegmentAt(float x) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (endTimes[i] >= x)
            return i;
    // Reached when x lies beyond the stretched end or is not a number.
    return -1;
}

float SegmentedCubicCurve::IntegralAt(float x) const
{
    const int i = SegmentAt(x);
    if (i < 0)
        return 1.0f;
    const float u = x - SegmentStart(i);
    return integralConstants[i] + EvaluateCubic(segments[i], u);
}

void SegmentedCubicCurve::DoubleIntegrate()
{
    ComputeIntegralConstants();
    float sum = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        float* s = segments[i];
        DivideForDoubleIntegral(s);
        doubleIntegralConstants[i] = sum;
        const float l = std::max(endTimes[i] - SegmentStart(i), 0.0f);
        // Unlike in ComputeIntegralConstants, s is already divided here; the first term carries
        // the earlier area across this segment's length.
        sum += l * integralConstants[i] + l * l * (s[3] + l * (s[2] + l * (s[1] + l * s[0])));
    }
}

float SegmentedCubicCurve::DoubleIntegralAt(float x) const
{
    const int i = SegmentAt(x);
    if (i < 0)
        return 1.0f;
    const float u = x - SegmentStart(i);
    return doubleIntegralConstants[i] + u * integralConstants[i] + u * u * NestedCubic(segments[i], u);
}

CurveValueRange SegmentedCubicCurve::IntegralRange() const
{
    CurveValueRange range;
    auto integralAt = [this](float t) { return IntegralAt(t); };
    for (int i = 0; i < segmentCount; ++i)
        IncludeStationaryPoints(range, segments[i], SegmentStart(i), endTimes[i], integralAt);
    return range;
}

CurveValueRange SegmentedCubicCurve::DoubleIntegralRange() const
{
    return SampleDoubleIntegral([this](float t) { return DoubleIntegralAt(t); });
}
