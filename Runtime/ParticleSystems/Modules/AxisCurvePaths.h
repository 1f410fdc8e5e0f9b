#pragma once

#include <type_traits>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ModuleCurvePaths.h"

// The velocity and force modules read their three axis curves by one of four paths chosen for
// all three together: constants; all optimised and two-valued, the polynomials blended by each
// axis's random; all optimised otherwise, the max polynomials alone (randoms unused); else the
// curves, the max curve times the scalar, blended with the min curve only in the two-curve state.
enum class AxisCurvePath
{
    kConstants,
    kTwoPolynomials,
    kMaxPolynomials,
    kCurves,
};

inline bool IsTwoValued(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMinMaxTwoCurves || curve.minMaxState == kMinMaxTwoScalars;
}

inline AxisCurvePath ChooseAxisCurvePath(const MinMaxCurve* const curves[3])
{
    bool allConstant = true;
    bool allOptimized = true;
    bool allTwoValued = true;
    for (int k = 0; k < 3; ++k)
    {
        allConstant &= curves[k]->minMaxState == kMinMaxScalar;
        allOptimized &= curves[k]->optimized;
        allTwoValued &= IsTwoValued(*curves[k]);
    }
    if (allConstant)
        return AxisCurvePath::kConstants;
    if (allOptimized && allTwoValued)
        return AxisCurvePath::kTwoPolynomials;
    if (allOptimized)
        return AxisCurvePath::kMaxPolynomials;
    return AxisCurvePath::kCurves;
}

// The single-curve path each axis path reads its curve by.
constexpr ModuleCurvePath ModulePathOf(AxisCurvePath path)
{
    switch (path)
    {
    case AxisCurvePath::kConstants:
        return ModuleCurvePath::kConstant;
    case AxisCurvePath::kTwoPolynomials:
        return ModuleCurvePath::kTwoPolynomials;
    case AxisCurvePath::kMaxPolynomials:
        return ModuleCurvePath::kOnePolynomial;
    default:
        return ModuleCurvePath::kCurves;
    }
}

template <AxisCurvePath Path>
[[gnu::always_inline]] inline float EvaluateAxisCurve(const MinMaxCurve& curve, float t, float r)
{
    return EvaluateModuleCurve<ModulePathOf(Path)>(curve, t, r);
}

// Calls body(path) with the three curves' path as a compile-time constant.
template <class Body>
void WithAxisCurvePath(const MinMaxCurve* const curves[3], Body body)
{
    switch (ChooseAxisCurvePath(curves))
    {
    case AxisCurvePath::kConstants:
        body(std::integral_constant<AxisCurvePath, AxisCurvePath::kConstants>());
        break;
    case AxisCurvePath::kTwoPolynomials:
        body(std::integral_constant<AxisCurvePath, AxisCurvePath::kTwoPolynomials>());
        break;
    case AxisCurvePath::kMaxPolynomials:
        body(std::integral_constant<AxisCurvePath, AxisCurvePath::kMaxPolynomials>());
        break;
    case AxisCurvePath::kCurves:
        body(std::integral_constant<AxisCurvePath, AxisCurvePath::kCurves>());
        break;
    }
}
