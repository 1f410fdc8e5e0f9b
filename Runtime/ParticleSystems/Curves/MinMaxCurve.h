#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ParticleSystems/Curves/PolynomialCurves.h"

enum MinMaxCurveState : int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxTwoCurves = 2,
    kMinMaxTwoScalars = 3,
};

// A particle setting that is a constant, a curve, or a random pick between two curves or two
// constants, evaluated with a normalised time t and a per-particle random r in [0, 1). Curves of
// at most three keys keep a two-segment polynomial form beside them (the scalar multiplied in);
// every change of the scalar or the curves must end with Rebuild.
struct MinMaxCurve
{
    TwoSegmentCubicCurve maxPolynomial;
    TwoSegmentCubicCurve minPolynomial;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxScalar;
    bool optimized = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

    MinMaxCurve();
    MinMaxCurve(const MinMaxCurve& other) = default;
    MinMaxCurve& operator=(const MinMaxCurve& other);

    float Evaluate(float t, float r) const;
    // The curves' value range times the scalar, (scalar x min, scalar x max) without reordering.
    CurveValueRange GetScalarRange() const;
    bool UsesMinCurve() const { return minMaxState == kMinMaxTwoCurves || minMaxState == kMinMaxTwoScalars; }

    void SetScalar(float value)
    {
        scalar = value;
        Rebuild();
    }
    // A constant of that value.
    void SetConstant(float value)
    {
        minMaxState = kMinMaxScalar;
        SetScalar(value);
    }
    void Rebuild();

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState", kMetaFlagAlignBytes);
        if (transfer.IsReading())
            Rebuild();
    }
};

// Both polynomials of a curve pair; false unless both build.
bool BuildOptimizedCurve(TwoSegmentCubicCurve& maxPolynomial, TwoSegmentCubicCurve& minPolynomial,
                         const AnimationCurve& maxCurve, const AnimationCurve& minCurve, int16_t state, float scalar);
bool CanCurveBeOptimized(const MinMaxCurve& curve);
// Ranges of the first and second integral over normalised time 0..1.
CurveValueRange IntegralRangeOf(const MinMaxCurve& curve);
CurveValueRange DoubleIntegralRangeOf(const MinMaxCurve& curve);

// For a speed range (a, b): scale x v + offset maps a to 0 and b to 1.
struct RangeNormalizer
{
    float scale = 1.0f;
    float offset = 0.0f;
    static RangeNormalizer For(float a, float b)
    {
        return RangeNormalizer{1.0f / (b - a), -a / (b - a)};
    }
};
