/*
 * Registers Vector3 with the managed runtime and implements the members too large or too dependent
 * for the header. Slerp is handed to the engine through an internal call; SmoothDamp and Angle are
 * computed here from the header's vector operations. SmoothDamp carries its state between calls in
 * the caller's velocity, so the same variable must be passed back each step.
 */
#include "Managed/EngineAPI/Math/Vector3.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Expands the list into one wrapper per row inside this namespace, which is where Slerp below
// finds its Invoke.
ORVEX_VECTOR3_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Vector3, OrvexEngine::kEngineImageName, "OrvexEngine", "Vector3", System::ValueType)
{
    using OrvexEngine::Vector3;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Vector3::x>("x");
    c.Field<&Vector3::y>("y");
    c.Field<&Vector3::z>("z");
    // Both constructors are overloads of _ctor, so the casts select them by parameter list; the
    // shorter one sets z to zero.
    c.Constructor<static_cast<void (Vector3::*)(float, float, float)>(&Vector3::_ctor)>();
    c.Constructor<static_cast<void (Vector3::*)(float, float)>(&Vector3::_ctor)>();
    c.Method<&Vector3::Lerp>("Lerp");
    c.Method<&Vector3::Slerp>("Slerp");
    c.Method<&Vector3::SmoothDamp>("SmoothDamp");
    c.Method<&Vector3::Cross>("Cross");
    c.Virtual<&Vector3::GetHashCode>("GetHashCode");
    c.Virtual<&Vector3::Equals>("Equals");
    // The static form returns a new vector and the instance form changes its receiver. Both are
    // registered under one name and told apart by their signatures.
    c.Method<static_cast<Vector3 (*)(Vector3)>(&Vector3::Normalize)>("Normalize");
    c.Method<static_cast<void (Vector3::*)()>(&Vector3::Normalize)>("Normalize");
    c.Virtual<&Vector3::ToString>("ToString");
    c.Method<&Vector3::Dot>("Dot");
    c.Method<&Vector3::Angle>("Angle");
    c.Method<&Vector3::Distance>("Distance");
    c.Method<&Vector3::ClampMagnitude>("ClampMagnitude");
    c.Method<&Vector3::Magnitude>("Magnitude");
    c.Method<&Vector3::SqrMagnitude>("SqrMagnitude");
    c.Method<&Vector3::Min>("Min");
    c.Method<&Vector3::Max>("Max");
    c.Method<&Vector3::op_Addition>("op_Addition", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector3::op_Subtraction>("op_Subtraction", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector3::op_UnaryNegation>("op_UnaryNegation", kMethodPublic | kMethodSpecialName);
    // Registered in both operand orders, so managed code can write vector times number or number
    // times vector.
    c.Method<static_cast<Vector3 (*)(Vector3, float)>(&Vector3::op_Multiply)>("op_Multiply", kMethodPublic | kMethodSpecialName);
    c.Method<static_cast<Vector3 (*)(float, Vector3)>(&Vector3::op_Multiply)>("op_Multiply", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector3::op_Division>("op_Division", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector3::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector3::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
    c.Property<&Vector3::get_Item, &Vector3::set_Item>("Item");
    c.Property<&Vector3::get_normalized>("normalized");
    c.Property<&Vector3::get_magnitude>("magnitude");
    c.Property<&Vector3::get_sqrMagnitude>("sqrMagnitude");
    c.Property<&Vector3::get_zero>("zero");
    c.Property<&Vector3::get_one>("one");
    c.Property<&Vector3::get_forward>("forward");
    c.Property<&Vector3::get_back>("back");
    c.Property<&Vector3::get_up>("up");
    c.Property<&Vector3::get_down>("down");
    c.Property<&Vector3::get_left>("left");
    c.Property<&Vector3::get_right>("right");
}

// Guards the size that the by-address calls rely on; a fourth field would fail the build here.
static_assert(sizeof(OrvexEngine::Vector3) == 12, "the engine reads x, y, z without padding");

namespace OrvexEngine
{
namespace
{
constexpr const char* kInvalidVector3Index = "Invalid Vector3 index!";
}

float Vector3::get_Item(int32_t index) { return ComponentAt(*this, 3, index, kInvalidVector3Index); }
void Vector3::set_Item(int32_t index, float value) { ComponentAt(*this, 3, index, kInvalidVector3Index) = value; }

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t)
{
    Vector3 result{};
    // The vectors travel by address and the answer comes back through the last pointer, while t is
    // passed on without clamping here.
    InternalCalls::Vector3_INTERNAL_CALL_Slerp::Invoke(&a, &b, t, &result);
    return result;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime)
{
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float step = omega * deltaTime;
    // Approximates exp(-step) without calling it. With smoothTime 0.5 and deltaTime 0.25, omega is
    // 4 and step is 1, giving 1 / 2.715, about 0.3683, against a true 0.3679.
    float decay = 1.0f / (1.0f + step + 0.48f * step * step + 0.235f * step * step * step);
    Vector3 change = op_Subtraction(current, target);
    // The real target is kept because target is moved below, and the overshoot test needs the
    // original.
    Vector3 goal = target;

    // Limits speed by limiting how far behind the motion may appear to be. With maxSpeed 2 and
    // smoothTime 0.5 the limit is 1, so going from 10 towards 0 uses a temporary target of 9.
    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    target = op_Subtraction(current, change);

    // Continuing the step of 1 above, from 10 towards 0 at rest and without a speed limit: temp is
    // 10, the velocity becomes about -14.7 and the output about 7.37. temp must be taken before
    // currentVelocity is overwritten.
    Vector3 temp = op_Multiply(op_Addition(currentVelocity, op_Multiply(omega, change)), deltaTime);
    currentVelocity = op_Multiply(op_Subtraction(currentVelocity, op_Multiply(omega, temp)), decay);
    Vector3 output = op_Addition(target, op_Multiply(op_Addition(change, temp), decay));

    // A positive dot product means the output lies beyond the goal as seen from current, so the
    // step overshot.
    if (Dot(op_Subtraction(goal, current), op_Subtraction(output, goal)) > 0.0f)
    {
        output = goal;
        // output already equals goal, so for a nonzero deltaTime this sets the velocity to zero
        // and the next step starts at rest.
        currentVelocity = op_Division(op_Subtraction(output, goal), deltaTime);
    }
    return output;
}

float Vector3::Angle(Vector3 from, Vector3 to)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that. A vector too short to normalize becomes zero, so the cosine is
    // 0 and the angle 90.
    float cosine = Mathf::Clamp(Dot(Normalize(from), Normalize(to)), -1.0f, 1.0f);
    // The factor is 180 divided by pi, so the result is in degrees from 0 to 180, with no sign for
    // direction.
    return std::acos(cosine) * 57.29578f;
}

int32_t Vector3::GetHashCode() { return HashOfFloats(x, y, z); }

bool Vector3::Equals(System::Object* other)
{
    // Unlike the approximate operator, this compares each component through FloatEquals, and a
    // null here gives false.
    const Vector3* value = BoxedValueOf<Vector3>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z);
}

System::String* Vector3::ToString() { return TextFormatUtility::FormatFloats("({0:F1}, {1:F1}, {2:F1})", {x, y, z}); }
}
