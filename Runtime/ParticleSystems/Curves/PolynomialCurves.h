#pragma once

#include <cstdint>

class AnimationCurve;

// Real roots of a x^3 + b x^2 + c x + d, computed in double precision; a near-zero a falls back
// to the quadratic (and a near-zero b to the line).
struct CubicRoots
{
    float roots[3] = {};
    int count = 0;
};
CubicRoots SolveCubic(float a, float b, float c, float d);

// A (min, max) pair of curve values.
struct CurveValueRange
{
    float min = 0.0f;
    float max = 0.0f;
    void Include(float value);
};

// A curve of at most three keys spanning 0..1 as two cubics and the time the second takes over,
// with the curve's scalar multiplied in. Integrate and DoubleIntegrate turn the form into its
// first or second integral over normalised time (divided by local time powers) in place.
struct TwoSegmentCubicCurve
{
    float segments[2][4] = {};  // a, b, c, d
    float splitTime = 1.0f;
    float integralAtSplit = 0.0f;

    static bool CanBuild(const AnimationCurve& curve);
    bool Build(const AnimationCurve& curve, float scale);

    // Indexes rather than branches: particle ages fall on either side of the split at random,
    // and a mispredicted branch costs more than the cubic (t - 0 is t, -0 included).
    float Evaluate(float t) const
    {
        const int second = int(!(t <= splitTime));
        const float starts[2] = {0.0f, splitTime};
        const float* s = segments[second];
        const float u = t - starts[second];
        return ((s[0] * u + s[1]) * u + s[2]) * u + s[3];
    }

    void Integrate();
    float IntegralAt(float x) const;
    void DoubleIntegrate();
    float DoubleIntegralAt(float x) const;
    CurveValueRange IntegralRange() const;
    CurveValueRange DoubleIntegralRange() const;
};

// Any curve of up to eight cubic segments (constant leading and trailing segments included) for
// the integrals of curves with more keys.
struct SegmentedCubicCurve
{
    static constexpr int kMaxSegments = 8;

    float segments[kMaxSegments][4] = {};
    float integralConstants[kMaxSegments] = {};
    float doubleIntegralConstants[kMaxSegments] = {};
    float endTimes[kMaxSegments] = {};
    int32_t segmentCount = 1;

    static bool FitsEightSegments(const AnimationCurve& curve);
    void Build(const AnimationCurve& curve, float scale);

    void Integrate();
    float IntegralAt(float x) const;
    void DoubleIntegrate();
    float DoubleIntegralAt(float x) const;
    CurveValueRange IntegralRange() const;
    CurveValueRange DoubleIntegralRange() const;

private:
    float SegmentStart(int index) const { return index == 0 ? 0.0f : endTimes[index - 1]; }
    int SegmentAt(float x) const;
    void ComputeIntegralConstants();
};
