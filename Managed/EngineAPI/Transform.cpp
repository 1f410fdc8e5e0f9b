/*
 * Implements the managed Transform on top of the engine's native transform. Simple accessors make
 * one engine call each, passing structs by address and objects as references. Translate and Rotate
 * are built here from those accessors, so they read the current state, compute a new value and
 * write it back, or turn the axis and leave the rest to the engine. Enumeration goes through
 * TransformEnumerator, which keeps only the transform and an index and asks the transform for its
 * child count and children at each step.
 */
#include "Managed/EngineAPI/Transform.h"

#include <cstring>

#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/TransformInternalCalls.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Metadata.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_TRANSFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Transform, OrvexEngine::kEngineImageName, "OrvexEngine", "Transform", OrvexEngine::Component)
{
    using OrvexEngine::Transform;
    c.Flags(kTypeAttributePublic);
    // Together with GetEnumerator this lets managed code run a foreach over a transform's
    // children.
    c.Implements<System::Collections::IEnumerable>();
    c.Method<&Transform::GetChild>("GetChild");
    c.Method<&Transform::Find>("Find");
    c.Method<&Transform::IsChildOf>("IsChildOf");
    c.Virtual<&Transform::GetEnumerator>("GetEnumerator");
    c.Property<&Transform::get_position, &Transform::set_position>("position");
    c.Property<&Transform::get_localPosition, &Transform::set_localPosition>("localPosition");
    c.Property<&Transform::get_rotation, &Transform::set_rotation>("rotation");
    c.Property<&Transform::get_localRotation, &Transform::set_localRotation>("localRotation");
    c.Property<&Transform::get_localScale, &Transform::set_localScale>("localScale");
    c.Property<&Transform::get_parent, &Transform::set_parent>("parent");
    c.Property<&Transform::get_childCount>("childCount");
}

XELCOR_DEFINE_CLASS(OrvexEngine::TransformEnumerator, OrvexEngine::kEngineImageName, "OrvexEngine", "Enumerator", System::Object)
{
    using OrvexEngine::TransformEnumerator;
    c.Flags(kTypeAttributeSealed);
    // In managed metadata the class is Transform's nested type Enumerator; the longer C++ name
    // exists only on this side.
    c.DeclaringClass<OrvexEngine::Transform>();
    c.Implements<System::Collections::IEnumerator>();
    c.Field<&TransformEnumerator::outer>("outer", kFieldPrivate);
    c.Field<&TransformEnumerator::currentIndex>("currentIndex", kFieldPrivate);
    c.Virtual<&TransformEnumerator::MoveNext>("MoveNext");
    c.Virtual<&TransformEnumerator::get_Current>("get_Current");
    c.Virtual<&TransformEnumerator::Reset>("Reset");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Pi divided by 180: an angle of 90 degrees becomes about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;

bool IsSelf(Space space)
{
    return space == Space::Self;
}

// Compares the name and namespace of the object's own class without walking up the base classes,
// so a class derived from RectTransform does not match.
bool IsExactlyRectTransform(Transform* transform)
{
    const XelcorClass* klass = transform->klass;
    return std::strcmp(klass->name, "RectTransform") == 0 && std::strcmp(klass->namespaze, "OrvexEngine") == 0;
}
}  // namespace

Vector3 Transform::get_position()
{
    // The engine writes its answer through the address of this local; the other struct getters
    // follow the same pattern.
    Vector3 value{};
    Transform_INTERNAL_get_position::Invoke(this, &value);
    return value;
}
// The parameter is this function's own copy, so passing its address cannot expose the caller's
// variable to the engine.
void Transform::set_position(Vector3 value) { Transform_INTERNAL_set_position::Invoke(this, &value); }

Vector3 Transform::get_localPosition()
{
    Vector3 value{};
    Transform_INTERNAL_get_localPosition::Invoke(this, &value);
    return value;
}
void Transform::set_localPosition(Vector3 value) { Transform_INTERNAL_set_localPosition::Invoke(this, &value); }

Vector3 Transform::get_localEulerAngles()
{
    Vector3 value{};
    Transform_INTERNAL_get_localEulerAngles::Invoke(this, &value);
    return value;
}
void Transform::set_localEulerAngles(Vector3 value) { Transform_INTERNAL_set_localEulerAngles::Invoke(this, &value); }

Quaternion Transform::get_rotation()
{
    Quaternion value{};
    Transform_INTERNAL_get_rotation::Invoke(this, &value);
    return value;
}
void Transform::set_rotation(Quaternion value) { Transform_INTERNAL_set_rotation::Invoke(this, &value); }

Quaternion Transform::get_localRotation()
{
    Quaternion value{};
    Transform_INTERNAL_get_localRotation::Invoke(this, &value);
    return value;
}
void Transform::set_localRotation(Quaternion value) { Transform_INTERNAL_set_localRotation::Invoke(this, &value); }

Vector3 Transform::get_localScale()
{
    Vector3 value{};
    Transform_INTERNAL_get_localScale::Invoke(this, &value);
    return value;
}
void Transform::set_localScale(Vector3 value) { Transform_INTERNAL_set_localScale::Invoke(this, &value); }

Transform* Transform::get_parent() { return ManagedAs<Transform>(Transform_get_parentInternal::Invoke(this)); }

// Rect transforms are better reparented through SetParent, which can keep their layout values.
void Transform::set_parent(Transform* value)
{
    // The warning is only advice: the new parent is set below in either case.
    if (IsExactlyRectTransform(this))
        Debug::LogWarning(System::String::FromUtf8("Parent of RectTransform is being set with parent property. Consider using "
                                                   "the SetParent method instead, with the worldPositionStays argument set to "
                                                   "false. This will retain local orientation and scale rather than world "
                                                   "orientation and scale, which can prevent common UI scaling issues."),
                          this);
    Transform_set_parentInternal::Invoke(this, value);
}

Matrix4x4 Transform::get_worldToLocalMatrix()
{
    Matrix4x4 value{};
    Transform_INTERNAL_get_worldToLocalMatrix::Invoke(this, &value);
    return value;
}

Matrix4x4 Transform::get_localToWorldMatrix()
{
    Matrix4x4 value{};
    Transform_INTERNAL_get_localToWorldMatrix::Invoke(this, &value);
    return value;
}

int32_t Transform::get_childCount() { return Transform_get_childCount::Invoke(this); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) { Transform_SetParent::Invoke(this, parent, worldPositionStays); }

// In Self space the offset is first turned into world directions, because it is added to the world
// position. If TransformDirection turns (1,0,0) into (-1,0,0), an object at (5,0,0) moves to
// (4,0,0); in world space the same call moves it to (6,0,0).
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    const Vector3 offset = IsSelf(relativeTo) ? TransformDirection(translation) : translation;
    set_position(Vector3::op_Addition(get_position(), offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion rotation = Quaternion::Euler(eulerAngles);
    if (IsSelf(relativeTo))
    {
        // Multiplying on the right applies the new turn about the object's own axes. Quaternion
        // products do not commute, so swapping the operands would turn it about the parent's axes
        // instead.
        set_localRotation(Quaternion::op_Multiply(get_localRotation(), rotation));
        return;
    }
    // Three reads, grouped as the world-space formula states it.
    const Quaternion r1 = get_rotation();
    const Quaternion r2 = get_rotation();
    const Quaternion r3 = get_rotation();
    // With r the current rotation, r * ((inverse(r) * rotation) * r) reduces to rotation * r,
    // which is the turn applied about the world axes. The grouping matters only for rounding,
    // since floating-point products are not exactly associative.
    set_rotation(Quaternion::op_Multiply(r1, Quaternion::op_Multiply(Quaternion::op_Multiply(Quaternion::Inverse(r2), rotation), r3)));
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    // RotateAroundInternal expects a world axis, so a Self axis is converted first and any other
    // is used as given.
    const Vector3 worldAxis = IsSelf(relativeTo) ? xelcor::NullCheck(get_transform())->TransformDirection(axis) : axis;
    // Callers give degrees and the internal call takes radians, so this is the one place where the
    // unit changes.
    RotateAroundInternal(worldAxis, angle * kDegreesToRadians);
}

void Transform::RotateAroundInternal(Vector3 axis, float angle)
{
    Vector3 copy = axis;
    Transform_INTERNAL_CALL_RotateAroundInternal::Invoke(this, &copy, angle);
}

void Transform::LookAt(Vector3 worldPosition)
{
    // Fixes the up direction to Vector3's up, since this overload takes none from the caller. It
    // needs a local because the engine call wants an address.
    Vector3 up = Vector3::get_up();
    Transform_INTERNAL_CALL_LookAt::Invoke(this, &worldPosition, &up);
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    Vector3 result{};
    // Input address first, result address last; both are Vector3 pointers, so the compiler would
    // not notice if they were swapped. The two point conversions below use the same order.
    Transform_INTERNAL_CALL_TransformDirection::Invoke(this, &direction, &result);
    return result;
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    Vector3 result{};
    Transform_INTERNAL_CALL_TransformPoint::Invoke(this, &position, &result);
    return result;
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    Vector3 result{};
    Transform_INTERNAL_CALL_InverseTransformPoint::Invoke(this, &position, &result);
    return result;
}

void Transform::SetAsFirstSibling() { Transform_SetAsFirstSibling::Invoke(this); }
Transform* Transform::Find(System::String* name) { return ManagedAs<Transform>(Transform_Find::Invoke(this, RawString(name))); }
bool Transform::IsChildOf(Transform* parent) { return Transform_IsChildOf::Invoke(this, parent); }
Transform* Transform::GetChild(int32_t index) { return ManagedAs<Transform>(Transform_GetChild::Invoke(this, index)); }

System::Collections::IEnumerator* Transform::GetEnumerator()
{
    // TransformEnumerator does not derive from IEnumerator in C++, so only a reinterpret_cast
    // compiles. The interface relation comes from the Implements registration above, and the
    // pointer stays that of the same object.
    return reinterpret_cast<System::Collections::IEnumerator*>(TransformEnumerator::Create(this));
}

TransformEnumerator* TransformEnumerator::Create(Transform* outer)
{
    auto* enumerator = reinterpret_cast<TransformEnumerator*>(xelcor::NewObject(TransformEnumerator::Class()));
    enumerator->outer = outer;
    // Starts one before the first child, so MoveNext has to be called before get_Current.
    enumerator->currentIndex = -1;
    return enumerator;
}

System::Object* TransformEnumerator::get_Current()
{
    // The index is passed on without a bounds check; it names a child only after MoveNext has
    // returned true.
    return xelcor::NullCheck(outer)->GetChild(currentIndex);
}

bool TransformEnumerator::MoveNext()
{
    const int32_t count = xelcor::NullCheck(outer)->get_childCount();
    // Steps first and compares afterwards: with two children the index goes 0, 1, 2 and the
    // results are true, true, false. If each visited child is removed from an initial three, the
    // second step compares 1 with 2 and the third compares 2 with 1, so the walk stops after two.
    return ++currentIndex < count;
}
}
