/*
 * Registers the managed value type Quaternion and connects it to the engine. The construction,
 * interpolation, inverse and Euler methods pass addresses of their arguments and of a local result
 * to an internal call, then return that result. Angle and RotateTowards are computed here on top
 * of Dot, Mathf and SlerpUnclamped. Degrees and radians meet at this border, so the unit each
 * method expects matters.
 */
#include "Managed/EngineAPI/Math/Quaternion.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Provides the wrappers whose Invoke the methods below call.
ORVEX_QUATERNION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Quaternion, OrvexEngine::kEngineImageName, "OrvexEngine", "Quaternion", System::ValueType)
{
    using OrvexEngine::Quaternion;
    using OrvexEngine::Vector3;
    // Marks the operators as special names, the convention by which managed compilers recognise
    // op_ methods.
    constexpr uint32_t kOperator = kMethodPublic | kMethodSpecialName;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Quaternion::x>("x");
    c.Field<&Quaternion::y>("y");
    c.Field<&Quaternion::z>("z");
    c.Field<&Quaternion::w>("w");
    c.Constructor<&Quaternion::_ctor>();
    c.Method<&Quaternion::Dot>("Dot");
    c.Method<&Quaternion::AngleAxis>("AngleAxis");
    c.Method<static_cast<Quaternion (*)(Vector3, Vector3)>(&Quaternion::LookRotation)>("LookRotation");
    c.Method<static_cast<Quaternion (*)(Vector3)>(&Quaternion::LookRotation)>("LookRotation");
    c.Method<&Quaternion::Slerp>("Slerp");
    c.Method<&Quaternion::SlerpUnclamped>("SlerpUnclamped");
    c.Method<&Quaternion::Lerp>("Lerp");
    c.Method<&Quaternion::RotateTowards>("RotateTowards");
    c.Method<&Quaternion::Inverse>("Inverse");
    c.Virtual<&Quaternion::ToString>("ToString");
    c.Method<&Quaternion::Angle>("Angle");
    c.Method<static_cast<Quaternion (*)(float, float, float)>(&Quaternion::Euler)>("Euler");
    c.Method<static_cast<Quaternion (*)(Vector3)>(&Quaternion::Euler)>("Euler");
    // Private to managed code, although the C++ struct leaves both radian conversions open;
    // managed callers go through eulerAngles and Euler.
    c.Method<&Quaternion::Internal_ToEulerRad>("Internal_ToEulerRad", kMethodPrivate);
    c.Method<&Quaternion::Internal_FromEulerRad>("Internal_FromEulerRad", kMethodPrivate);
    c.Virtual<&Quaternion::GetHashCode>("GetHashCode");
    c.Virtual<&Quaternion::Equals>("Equals");
    c.Method<static_cast<Quaternion (*)(Quaternion, Quaternion)>(&Quaternion::op_Multiply)>("op_Multiply", kOperator);
    c.Method<static_cast<Vector3 (*)(Quaternion, Vector3)>(&Quaternion::op_Multiply)>("op_Multiply", kOperator);
    c.Method<&Quaternion::op_Equality>("op_Equality", kOperator);
    c.Method<&Quaternion::op_Inequality>("op_Inequality", kOperator);
    c.Property<&Quaternion::get_identity>("identity");
    c.Property<&Quaternion::get_eulerAngles>("eulerAngles");
}

static_assert(sizeof(OrvexEngine::Quaternion) == 16, "the engine reads x, y, z, w without padding");

namespace OrvexEngine
{
Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    // The result starts zeroed and is filled through its address. The arguments are by-value
    // copies, so the caller's own variables are not exposed to the engine. The angle is passed on
    // without any conversion.
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_AngleAxis::Invoke(angle, &axis, &result);
    return result;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_LookRotation::Invoke(&forward, &upwards, &result);
    return result;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_Slerp::Invoke(&a, &b, t, &result);
    return result;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    Quaternion result{};
    // The same shape as Slerp but a different internal call; t is passed on as it is, and
    // RotateTowards depends on values below 0 being accepted.
    InternalCalls::Quaternion_INTERNAL_CALL_SlerpUnclamped::Invoke(&a, &b, t, &result);
    return result;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_Lerp::Invoke(&a, &b, t, &result);
    return result;
}

Quaternion Quaternion::Inverse(Quaternion rotation)
{
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_Inverse::Invoke(&rotation, &result);
    return result;
}

Vector3 Quaternion::Internal_ToEulerRad(Quaternion rotation)
{
    // The angles are in radians; get_eulerAngles multiplies them into degrees.
    Vector3 result{};
    InternalCalls::Quaternion_INTERNAL_CALL_Internal_ToEulerRad::Invoke(&rotation, &result);
    return result;
}

Quaternion Quaternion::Internal_FromEulerRad(Vector3 euler)
{
    // Expects radians. Both Euler overloads multiply by kDegreesToRadians first, so passing
    // degrees here would turn far too much.
    Quaternion result{};
    InternalCalls::Quaternion_INTERNAL_CALL_Internal_FromEulerRad::Invoke(&euler, &result);
    return result;
}

// A NaN |dot| counts as 1: Mathf.Min answers its second argument then.
float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // For unit quaternions the dot product is the cosine of half the angle, hence the factor 2.
    // The absolute value treats q and -q as the same rotation, and the cap at 1 keeps rounding
    // from pushing Acos outside its domain. A dot of 0.7071068 gives about 90 degrees.
    float dot = Dot(a, b);
    return Mathf::Acos(Mathf::Min(Mathf::Abs(dot), 1.0f)) * 2.0f * kRadiansToDegrees;
}

// A negative delta turns away from the target.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    // Avoids dividing by zero when both rotations already agree.
    if (angle == 0.0f)
        return to;
    // The cap stops at the target: 90 degrees apart, a delta of 30 gives t = 1/3, and 120 gives 1.
    float t = Mathf::Min(1.0f, maxDegreesDelta / angle);
    return SlerpUnclamped(from, to, t);
}

int32_t Quaternion::GetHashCode() { return HashOfFloats(x, y, z, w); }

bool Quaternion::Equals(System::Object* other)
{
    // Compares component by component, unlike op_Equality, which accepts any dot product above
    // kEqualityDot. Two nearly equal rotations can therefore match with the operator and differ
    // here.
    const Quaternion* value = BoxedValueOf<Quaternion>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z) &&
           FloatEquals(w, value->w);
}

System::String* Quaternion::ToString()
{
    // One decimal is for reading only: 0.7071068 appears as 0.7, so the text cannot restore the
    // value.
    return TextFormatUtility::FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}
}
