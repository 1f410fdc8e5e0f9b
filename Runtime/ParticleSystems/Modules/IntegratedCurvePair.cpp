/*
 * Takes the min and max forms of a curve, integrates each one or two times during construction,
 * and after that just evaluates them. The constructor fills one member of each Form, polynomial or
 * segmented, and m_UsesPolynomials makes Integrate and At pick that same member.
 */
#include "Runtime/ParticleSystems/Modules/IntegratedCurvePair.h"

namespace
{
// An eight-segment form holding one constant value.
SegmentedCubicCurve ConstantForm(float value)
{
    AnimationCurve constant;
    constant.AddKey(Keyframe(0.0f, value));
    SegmentedCubicCurve form;
    form.Build(constant, 1.0f);
    return form;
}

float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

// The form of one side by the curve's state: the scalar, a constant key, or the curve itself.
SegmentedCubicCurve SegmentedFormOf(const MinMaxCurve& curve, bool minSide)
{
    // The min curve serves just the min side of a state that uses one. Otherwise both sides take
    // the max curve, and BlendAt gives the same result whatever r is.
    const AnimationCurve& side = minSide && curve.UsesMinCurve() ? curve.minCurve : curve.maxCurve;
    switch (curve.minMaxState)
    {
    case kMinMaxScalar:
        return ConstantForm(curve.scalar);
    case kMinMaxTwoScalars:
        // A first key of 0.5 with a scalar of 4 becomes the constant 2.
        return ConstantForm(FirstKeyValue(side) * curve.scalar);
    default:
    {
        SegmentedCubicCurve form;
        form.Build(side, curve.scalar);
        return form;
    }
    }
}
}  // namespace

IntegratedCurvePair::IntegratedCurvePair(const MinMaxCurve& curve, bool usePolynomials, Order order)
    : m_UsesPolynomials(usePolynomials), m_Order(order)
{
    if (usePolynomials)
    {
        // The scalar is not applied here, just as EvaluateModuleCurve reads the polynomials
        // without it.
        m_Min.polynomial = curve.minPolynomial;
        m_Max.polynomial = curve.maxPolynomial;
    }
    else
    {
        m_Min.segmented = SegmentedFormOf(curve, true);
        m_Max.segmented = SegmentedFormOf(curve, false);
    }
    // At reads integrals, so both forms must be integrated, once each, before BlendAt is called.
    Integrate(m_Min);
    Integrate(m_Max);
}

void IntegratedCurvePair::Integrate(Form& form)
{
    if (m_UsesPolynomials)
        m_Order == kFirstIntegral ? form.polynomial.Integrate() : form.polynomial.DoubleIntegrate();
    else
        m_Order == kFirstIntegral ? form.segmented.Integrate() : form.segmented.DoubleIntegrate();
}

float IntegratedCurvePair::At(const Form& form, float t) const
{
    if (m_UsesPolynomials)
        return m_Order == kFirstIntegral ? form.polynomial.IntegralAt(t) : form.polynomial.DoubleIntegralAt(t);
    return m_Order == kFirstIntegral ? form.segmented.IntegralAt(t) : form.segmented.DoubleIntegralAt(t);
}
