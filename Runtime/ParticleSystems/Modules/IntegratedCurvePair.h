#pragma once

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/PolynomialCurves.h"

// The first or second integral over normalised time of a curve's min and max forms, for the
// procedural updates: the curve's own two-segment polynomials when the caller uses them, else
// eight-segment forms built from the curves by their state, the scalar multiplied in.
class IntegratedCurvePair
{
public:
    enum Order
    {
        kFirstIntegral = 1,
        kSecondIntegral = 2,
    };

    IntegratedCurvePair(const MinMaxCurve& curve, bool usePolynomials, Order order);

    // (1 - r) x the min form's integral at t + r x the max form's.
    float BlendAt(float t, float r) const { return (1.0f - r) * At(m_Min, t) + r * At(m_Max, t); }

private:
    struct Form
    {
        TwoSegmentCubicCurve polynomial;
        SegmentedCubicCurve segmented;
    };
    float At(const Form& form, float t) const;
    void Integrate(Form& form);

    bool m_UsesPolynomials;
    Order m_Order;
    Form m_Min;
    Form m_Max;
};
