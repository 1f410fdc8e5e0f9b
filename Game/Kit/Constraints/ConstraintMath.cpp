/*
 * Computes one step of a turn from the current rotation towards a wanted one, and applies it in
 * world or local space. The transform holds the only progress: each call starts from the rotation
 * it finds, so a full turn takes repeated calls. Masking is a separate operation on the
 * transform's Euler angles.
 */
#include "Game/Kit/Constraints/ConstraintMath.h"

#include "Game/Kit/KitAssembly.h"
#include "Managed/EngineAPI/Time.h"

XELCOR_DEFINE_ENUM(Quillomar::RotationInterpolation, Quillomar::kKitAssemblyName, "Quillomar", "RotationInterpolation")
{
    c.EnumValue("Linear", 0);
    c.EnumValue("Spherical", 1);
    c.EnumValue("ConstantAngle", 2);
}

XELCOR_DEFINE_ENUM(Quillomar::RotationAxisMask, Quillomar::kKitAssemblyName, "Quillomar", "RotationAxisMask")
{
    c.EnumValue("None", 0);
    c.EnumValue("WorldX", 1);
    c.EnumValue("WorldY", 2);
    c.EnumValue("WorldZ", 3);
    c.EnumValue("LocalX", 4);
    c.EnumValue("LocalY", 5);
    c.EnumValue("LocalZ", 6);
}

XELCOR_DEFINE_CLASS(Quillomar::ConstraintMath, Quillomar::kKitAssemblyName, "Quillomar", "ConstraintMath", System::Object)
{
    using Quillomar::ConstraintMath;
    // Abstract and sealed together is how .NET marks a static class.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&ConstraintMath::InterpolatedRotation>("InterpolatedRotation");
    c.Method<&ConstraintMath::RotateTowards>("RotateTowards");
    c.Method<&ConstraintMath::RotateLocalTowards>("RotateLocalTowards");
    c.Method<&ConstraintMath::MaskRotation>("MaskRotation");
}

namespace Quillomar
{
using OrvexEngine::Quaternion;
using OrvexEngine::Time;
using OrvexEngine::Vector3;

namespace
{
// The one component of `euler` that the axis (0 x, 1 y, 2 z) names, the others 0.
Vector3 KeepOnly(Vector3 euler, int32_t axis)
{
    // With axis 1, (10, 20, 30) becomes (0, 20, 0).
    return Vector3{axis == 0 ? euler.x : 0.0f, axis == 1 ? euler.y : 0.0f, axis == 2 ? euler.z : 0.0f};
}
}

Quaternion ConstraintMath::InterpolatedRotation(RotationInterpolation kind, Quaternion from, Quaternion to, float speed)
{
    switch (kind)
    {
    // The product is a fraction of the remaining turn, so the motion slows as it nears the goal.
    // At 0.02 seconds and speed 5 it is 0.1: a spherical turn of 90 degrees moves 9 degrees, then
    // 8.1 of the 81 left.
    case RotationInterpolation::Linear: return Quaternion::Lerp(from, to, Time::get_deltaTime() * speed);
    case RotationInterpolation::Spherical: return Quaternion::Slerp(from, to, Time::get_deltaTime() * speed);
    // Here the product is a step in degrees: at speed 5 and time scale 1, a turn of 12 degrees
    // goes to 5, 10 and then 12. A time scale of 0 stops it.
    case RotationInterpolation::ConstantAngle: return Quaternion::RotateTowards(from, to, Time::get_timeScale() * speed);
    }
    return Quaternion::get_identity();
}

void ConstraintMath::RotateTowards(OrvexEngine::Transform* transform, RotationInterpolation kind, Quaternion rotation, float speed)
{
    // The object expression is evaluated before the argument, so the null check also covers the
    // get_rotation call inside it.
    xelcor::NullCheck(transform)->set_rotation(InterpolatedRotation(kind, transform->get_rotation(), rotation, speed));
}

// Reads and writes relative to the parent, so the wanted rotation must be given in the parent's
// space too.
void ConstraintMath::RotateLocalTowards(OrvexEngine::Transform* transform, RotationInterpolation kind, Quaternion rotation, float speed)
{
    xelcor::NullCheck(transform)->set_localRotation(InterpolatedRotation(kind, transform->get_localRotation(), rotation, speed));
}

void ConstraintMath::MaskRotation(OrvexEngine::Transform* transform, RotationAxisMask mask)
{
    // The world masks 1 to 3 and the local masks 4 to 6 both reduce to axis 0 to 2: WorldY is 2 -
    // 1 = 1 and LocalZ is 6 - 4 = 2. None, or a number outside the enum, leaves the transform
    // untouched and unchecked.
    const int32_t value = int32_t(mask);
    if (value >= 1 && value <= 3)
        xelcor::NullCheck(transform)->set_eulerAngles(KeepOnly(transform->get_eulerAngles(), value - 1));
    else if (value >= 4 && value <= 6)
        xelcor::NullCheck(transform)->set_localEulerAngles(KeepOnly(transform->get_localEulerAngles(), value - 4));
}
}
