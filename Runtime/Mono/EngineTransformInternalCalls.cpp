/*
 * Gives managed code the position, rotation, scale, hierarchy and space conversions of a native
 * transform. Each call resolves the wrapper to the native object first and raises if that fails;
 * values are then copied in through In, handled by the transform, and copied back through Out.
 * Results that are themselves objects, such as a parent or a child, return as managed wrappers.
 * Most functions only forward, while LookAt works out a rotation of its own and GetChild checks
 * its index.
 */
#include "Runtime/Mono/EngineTransformInternalCalls.h"

#include <cstring>
#include <iterator>
#include <string>

#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/TransformInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Math/FromToRotation.h"
#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using ManagedVector3 = OrvexEngine::Vector3;
using ManagedQuaternion = OrvexEngine::Quaternion;
using ManagedMatrix4x4 = OrvexEngine::Matrix4x4;

// In and Out copy vectors and quaternions by field, but matrices as raw bytes, so the matrix check
// below is the one that guards a memory copy.
static_assert(sizeof(ManagedVector3) == sizeof(Vector3f), "vectors cross as three floats");
static_assert(sizeof(ManagedQuaternion) == sizeof(Quaternionf), "quaternions cross as x, y, z, w");
static_assert(sizeof(ManagedMatrix4x4) == sizeof(Matrix4x4f), "matrices cross as sixteen floats");

// Euler angles in the order z, then x, then y.
constexpr int kScriptRotationOrder = 4;
// At or below this distance a look direction is too short to be normalised usefully, and LookAt
// leaves the rotation alone.
constexpr float kSmallestLookDistance = 0.00001f;

Vector3f In(const ManagedVector3* value) { return Vector3f(value->x, value->y, value->z); }
Quaternionf In(const ManagedQuaternion* value) { return Quaternionf(value->x, value->y, value->z, value->w); }
void Out(const Vector3f& value, ManagedVector3* result) { *result = ManagedVector3{value.x, value.y, value.z}; }
void Out(const Quaternionf& value, ManagedQuaternion* result) { *result = ManagedQuaternion{value.x, value.y, value.z, value.w}; }
// The elements are copied in their native order, so the managed matrix must store its sixteen
// floats in that same order. The size assertion above keeps the copy within the result.
void Out(const Matrix4x4f& value, ManagedMatrix4x4* result) { std::memcpy(result, value.m_Data, sizeof(value.m_Data)); }

Transform& Self(XelcorObject* self) { return InternalCallReceiver<Transform>(self); }

// A null argument stays null; a dead one raises like a dead receiver.
Transform* OptionalTransform(XelcorObject* wrapper)
{
    return wrapper != nullptr ? &InternalCallReceiver<Transform>(wrapper) : nullptr;
}

void Transform_INTERNAL_get_position(XelcorObject* self, ManagedVector3* result) { Out(Self(self).GetPosition(), result); }
void Transform_INTERNAL_set_position(XelcorObject* self, ManagedVector3* value) { Self(self).SetPosition(In(value)); }
void Transform_INTERNAL_get_localPosition(XelcorObject* self, ManagedVector3* result) { Out(Self(self).GetLocalPosition(), result); }
void Transform_INTERNAL_set_localPosition(XelcorObject* self, ManagedVector3* value) { Self(self).SetLocalPosition(In(value)); }

void Transform_INTERNAL_get_localEulerAngles(XelcorObject* self, ManagedVector3* result)
{
    // Reading and writing use the same rotation order. If they differed, assigning the angles just
    // read would turn the object.
    Out(Self(self).GetLocalEulerAngles(kScriptRotationOrder), result);
}

void Transform_INTERNAL_set_localEulerAngles(XelcorObject* self, ManagedVector3* value)
{
    Self(self).SetLocalEulerAngles(In(value), kScriptRotationOrder);
}

void Transform_INTERNAL_get_rotation(XelcorObject* self, ManagedQuaternion* result) { Out(Self(self).GetRotation(), result); }
void Transform_INTERNAL_set_rotation(XelcorObject* self, ManagedQuaternion* value) { Self(self).SetRotation(In(value)); }
void Transform_INTERNAL_get_localRotation(XelcorObject* self, ManagedQuaternion* result) { Out(Self(self).GetLocalRotation(), result); }
void Transform_INTERNAL_set_localRotation(XelcorObject* self, ManagedQuaternion* value) { Self(self).SetLocalRotation(In(value)); }
void Transform_INTERNAL_get_localScale(XelcorObject* self, ManagedVector3* result) { Out(Self(self).GetLocalScale(), result); }
void Transform_INTERNAL_set_localScale(XelcorObject* self, ManagedVector3* value) { Self(self).SetLocalScale(In(value)); }

XelcorObject* Transform_get_parentInternal(XelcorObject* self) { return GetOrCreateManagedWrapper(Self(self).GetParent()); }

// A refused reparent (the new parent inside the own subtree, an object being destroyed) leaves
// the hierarchy as it was; managed code is not told.
void Transform_set_parentInternal(XelcorObject* self, XelcorObject* parent)
{
    // The receiver is resolved before the argument, so a dead receiver raises even when the parent
    // is dead too. Both checks are over before the hierarchy is touched.
    Transform& transform = Self(self);
    transform.SetParent(OptionalTransform(parent), kTransformKeepWorldPlacement);
}

void Transform_SetParent(XelcorObject* self, XelcorObject* parent, bool worldPositionStays)
{
    Transform& transform = Self(self);
    // True keeps the object where it stands in the world, as the parent setter above does; false
    // keeps its local values, so it moves along with the new parent's space.
    transform.SetParent(OptionalTransform(parent), worldPositionStays ? kTransformKeepWorldPlacement : kTransformKeepLocalValues);
}

void Transform_INTERNAL_get_worldToLocalMatrix(XelcorObject* self, ManagedMatrix4x4* result)
{
    Out(Self(self).GetWorldToLocalMatrix(), result);
}

void Transform_INTERNAL_get_localToWorldMatrix(XelcorObject* self, ManagedMatrix4x4* result)
{
    Out(Self(self).GetLocalToWorldMatrix(), result);
}

void Transform_INTERNAL_CALL_RotateAroundInternal(XelcorObject* self, ManagedVector3* axis, float angle)
{
    Self(self).RotateAroundInternal(In(axis), angle);
}

// Without a look rotation (direction along the up vector) the rotation turns +Z onto the
// direction; at the transform's own position nothing changes.
void Transform_INTERNAL_CALL_LookAt(XelcorObject* self, ManagedVector3* worldPosition, ManagedVector3* worldUp)
{
    Transform& transform = Self(self);
    // Both points are in world space, so the rotation found from this direction is a world
    // rotation too, and SetRotation is the matching setter.
    const Vector3f direction = In(worldPosition) - transform.GetPosition();
    // A starting value only: one of the two ways below replaces it before it is used.
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (!LookRotation(direction, In(worldUp), rotation))
    {
        const float length = Magnitude(direction);
        // Written as a negated comparison so that a NaN length also returns here; a plain
        // less-or-equal test would let it through.
        if (!(length > kSmallestLookDistance))
            return;
        Matrix3x3f fromTo;
        // From the origin with target (0, 5, 0) and up (0, 1, 0), the direction runs along up. The
        // length is 5, the unit direction (0, 1, 0), and the result turns +Z onto +Y. The length
        // is above the limit here, so the division is never by zero.
        FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length, fromTo);
        MatrixToQuaternion(fromTo, rotation);
    }
    transform.SetRotation(rotation);
}

void Transform_INTERNAL_CALL_TransformDirection(XelcorObject* self, ManagedVector3* direction, ManagedVector3* result)
{
    // The input is copied before the result is written, so both pointers may refer to the same
    // vector. This holds for the two point conversions below as well.
    Out(Self(self).TransformDirection(In(direction)), result);
}

void Transform_INTERNAL_CALL_TransformPoint(XelcorObject* self, ManagedVector3* point, ManagedVector3* result)
{
    Out(Self(self).TransformPoint(In(point)), result);
}

void Transform_INTERNAL_CALL_InverseTransformPoint(XelcorObject* self, ManagedVector3* point, ManagedVector3* result)
{
    Out(Self(self).InverseTransformPoint(In(point)), result);
}

int32_t Transform_get_childCount(XelcorObject* self) { return Self(self).GetChildrenCount(); }
void Transform_SetAsFirstSibling(XelcorObject* self) { Self(self).SetSiblingIndex(0, true); }

XelcorObject* Transform_Find(XelcorObject* self, XelcorString* name)
{
    // Resolving the receiver first means that a dead transform raises before the name is
    // converted.
    Transform& transform = Self(self);
    const std::string path = ScriptingStringToUTF8(name);
    return GetOrCreateManagedWrapper(FindTransformByPath(transform, path, false));
}

bool Transform_IsChildOf(XelcorObject* self, XelcorObject* parent)
{
    Transform& transform = Self(self);
    // The argument goes through the receiver check too, so a null or dead parent raises here and
    // does not simply answer false.
    return transform.IsChildOf(InternalCallReceiver<Transform>(parent));
}

XelcorObject* Transform_GetChild(XelcorObject* self, int32_t index)
{
    Transform& transform = Self(self);
    // GetChild gets only an index in range. With three children, 0 to 2 pass while -1 and 3 raise;
    // without children every index raises.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseOrvexException("Transform child out of bounds");
    return GetOrCreateManagedWrapper(&transform.GetChild(index));
}

// The list macro names each function above, so a function and its entry in that list have to be
// added or removed together.
const xelcor::InternalCallEntry kEngineTransformCalls[] = {ORVEX_TRANSFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetEngineTransformInternalCalls(size_t& count)
{
    count = std::size(kEngineTransformCalls);
    return kEngineTransformCalls;
}
