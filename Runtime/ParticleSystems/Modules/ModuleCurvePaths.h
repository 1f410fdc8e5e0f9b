#pragma once

#include <cstdint>
#include <type_traits>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"

// The lifetime and speed modules read a curve by one of four paths, chosen once per call from
// its state and optimised flag. The unoptimised path takes the max curve times the scalar for
// the two-constant state too, unlike MinMaxCurve::Evaluate.
enum class ModuleCurvePath
{
    kConstant,
    kOnePolynomial,
    kTwoPolynomials,
    kCurves,
};

inline ModuleCurvePath ChooseModuleCurvePath(const MinMaxCurve& curve)
{
    if (curve.minMaxState == kMinMaxScalar)
        return ModuleCurvePath::kConstant;
    if (!curve.optimized)
        return ModuleCurvePath::kCurves;
    return curve.minMaxState == kMinMaxCurve ? ModuleCurvePath::kOnePolynomial : ModuleCurvePath::kTwoPolynomials;
}

// Whether the path reads the particle's random value (the others need not form it).
constexpr bool ModuleCurvePathUsesRandom(ModuleCurvePath path)
{
    return path == ModuleCurvePath::kTwoPolynomials || path == ModuleCurvePath::kCurves;
}

// Forced inline: it is the body of every module's per-particle loop, and a call there costs
// more than the polynomials it evaluates.
template <ModuleCurvePath Path>
[[gnu::always_inline]] inline float EvaluateModuleCurve(const MinMaxCurve& curve, float t, float r)
{
    if constexpr (Path == ModuleCurvePath::kConstant)
        return curve.scalar;
    else if constexpr (Path == ModuleCurvePath::kOnePolynomial)
        return curve.maxPolynomial.Evaluate(t);
    else if constexpr (Path == ModuleCurvePath::kTwoPolynomials)
        return (1.0f - r) * curve.minPolynomial.Evaluate(t) + r * curve.maxPolynomial.Evaluate(t);
    else
    {
        const float high = curve.maxCurve.EvaluateWithoutCache(t) * curve.scalar;
        if (curve.minMaxState != kMinMaxTwoCurves)
            return high;
        return r * high + (1.0f - r) * (curve.minCurve.EvaluateWithoutCache(t) * curve.scalar);
    }
}

// Calls body(path) with the curve's path as a compile-time constant, so the loop inside is
// specialised once per call.
template <class Body>
void WithModuleCurvePath(const MinMaxCurve& curve, Body body)
{
    switch (ChooseModuleCurvePath(curve))
    {
    case ModuleCurvePath::kConstant:
        body(std::integral_constant<ModuleCurvePath, ModuleCurvePath::kConstant>());
        break;
    case ModuleCurvePath::kOnePolynomial:
        body(std::integral_constant<ModuleCurvePath, ModuleCurvePath::kOnePolynomial>());
        break;
    case ModuleCurvePath::kTwoPolynomials:
        body(std::integral_constant<ModuleCurvePath, ModuleCurvePath::kTwoPolynomials>());
        break;
    case ModuleCurvePath::kCurves:
        body(std::integral_constant<ModuleCurvePath, ModuleCurvePath::kCurves>());
        break;
    }
}
