// The native side of OrvexEngine.Physics, Rigidbody, Collider and the box, sphere and capsule
// colliders.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <cmath>
#include <cstring>

#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysicsClassCache.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

namespace
{
using ManagedVector3 = OrvexEngine::Vector3;
// Shorter directions have no heading: the queries find nothing.
constexpr float kSmallestDirection = 1e-5f;

// The managed records are the native ones with managed references where the native side keeps
// pointers: the engine copies and writes them as they stand.
using ManagedRaycastHit = OrvexEngine::RaycastHit;
// RaycastAll copies whole arrays of native hits over managed ones, so every field has to match in
// offset and the records in size. The native collider pointer and the managed reference share one
// slot, which the copy relies on.
static_assert(sizeof(ManagedRaycastHit) == sizeof(RaycastHit) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_Point) == offsetof(RaycastHit, point) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_Normal) == offsetof(RaycastHit, normal) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_FaceID) == offsetof(RaycastHit, faceID) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_Distance) == offsetof(RaycastHit, distance) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_UV) == offsetof(RaycastHit, textureCoordinate) &&
              XELCOR_OFFSETOF(ManagedRaycastHit, m_Collider) == offsetof(RaycastHit, collider));
// These contact points identify the colliders by instance ID and hold no references, unlike the 2D
// ones.
static_assert(sizeof(OrvexEngine::ContactPoint) == sizeof(ManagedContactPoint) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint, m_Normal) == offsetof(ManagedContactPoint, normal) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint, m_ThisColliderInstanceID) ==
                  offsetof(ManagedContactPoint, thisColliderInstanceID) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint, m_OtherColliderInstanceID) ==
                  offsetof(ManagedContactPoint, otherColliderInstanceID));
// Here the offsets are compared without adding a header size, and the total sizes must match too.
// ManagedCollision therefore describes the whole managed object, header included, unlike the 2D
// struct, which describes only the fields.
static_assert(XELCOR_OFFSETOF(OrvexEngine::Collision, m_Impulse) == offsetof(ManagedCollision, impulse) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision, m_RelativeVelocity) == offsetof(ManagedCollision, relativeVelocity) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision, m_Rigidbody) == offsetof(ManagedCollision, rigidbody) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision, m_Collider) == offsetof(ManagedCollision, collider) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision, m_Contacts) == offsetof(ManagedCollision, contacts) &&
              sizeof(OrvexEngine::Collision) == sizeof(ManagedCollision));

Vector3f In(const ManagedVector3* value) { return Vector3f(value->x, value->y, value->z); }
void Out(const Vector3f& value, ManagedVector3* result) { *result = ManagedVector3{value.x, value.y, value.z}; }

// The ray with a unit direction; false for directions too short to have one.
bool UnitRay(const ManagedVector3* origin, const ManagedVector3* direction, Ray& ray)
{
    // Normalising here makes maxDistance a true length however long the script's direction is. For
    // example (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    const Vector3f heading = In(direction);
    const float length = std::sqrt(heading.x * heading.x + heading.y * heading.y + heading.z * heading.z);
    // Written as a negated comparison so that a NaN length is rejected as well: every comparison
    // with NaN is false, and the plain "length <= limit" would let it pass. On false the ray is
    // left unset and must not be used.
    if (!(length > kSmallestDirection))
        return false;
    ray = Ray(In(origin), heading * (1.0f / length));
    return true;
}

PhysicsManager* Manager()
{
    // May be null, so each query tests the result before using it.
    return GetPhysicsManagerPtr();
}

XelcorArray* NewRaycastHitArray(size_t count)
{
    // The hits are stored in the array as values and not as references, so the element size is
    // that of the whole record.
    return ScriptingArrayNew(GetPhysicsClassCache().raycastHit, sizeof(ManagedRaycastHit), count);
}

XelcorArray* Physics_INTERNAL_CALL_RaycastAll(ManagedVector3* origin, ManagedVector3* direction, float maxDistance,
                                              int32_t layerMask, int32_t queryTriggerInteraction)
{
    Ray ray;
    PhysicsManager* manager = Manager();
    // A direction without a heading and a missing manager both give an empty array, so a script
    // can loop over the result without a special case.
    if (!UnitRay(origin, direction, ray) || manager == nullptr)
        return NewRaycastHitArray(0);
    // The list is only referenced here and is not owned by this function, so its contents are
    // copied into the managed array and the reference is not kept.
    const std::vector<RaycastHit>& hits = manager->RaycastAll(ray, uint32_t(layerMask), queryTriggerInteraction, maxDistance);
    XelcorArray* array = NewRaycastHitArray(hits.size());
    // With no hits there is no element 0 whose address could be taken, so the empty array is
    // returned as it is.
    if (array == nullptr || hits.empty())
        return array;
    auto* elements = static_cast<ManagedRaycastHit*>(ScriptingArrayElementAddress(array, 0, sizeof(ManagedRaycastHit)));
    // The block copy also puts native collider pointers into the m_Collider slots. The loop must
    // then replace every one of them with a managed wrapper before the array reaches the script.
    // It reads the pointers from the native list and not from the slots it is overwriting.
    std::memcpy(static_cast<void*>(elements), hits.data(), hits.size() * sizeof(RaycastHit));
    for (size_t i = 0; i < hits.size(); ++i)
        elements[i].m_Collider = OrvexEngine::ManagedAs<OrvexEngine::Collider>(GetOrCreateManagedWrapper(hits[i].collider));
    return array;
}

XelcorArray* Physics_INTERNAL_CALL_OverlapSphere(ManagedVector3* position, float radius, int32_t layerMask,
                                                 int32_t queryTriggerInteraction)
{
    PhysicsManager* manager = Manager();
    // Gives the reference below something lasting to bind to when there is no manager, so the rest
    // of the function handles that case as zero colliders found.
    static const std::vector<Collider*> kNone;
    const std::vector<Collider*>& found =
        manager != nullptr ? manager->OverlapSphere(In(position), uint32_t(layerMask), queryTriggerInteraction, radius) : kNone;
    ScriptingClassPtr colliderClass = GetMonoManager().GetScriptingClassForClassID(Collider::kClassID);
    XelcorArray* array = ScriptingArrayNew(colliderClass, sizeof(XelcorObject*), found.size());
    // The null test sits in the loop condition: if the array could not be created, nothing is
    // stored and null is returned.
    for (size_t i = 0; array != nullptr && i < found.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), GetOrCreateManagedWrapper(found[i]));
    return array;
}

bool Physics_INTERNAL_CALL_Internal_Raycast(ManagedVector3* origin, ManagedVector3* direction,
                                            OrvexEngine::RaycastHit* managedHit, float maxDistance, int32_t layerMask,
                                            int32_t queryTriggerInteraction)
{
    ManagedRaycastHit* hitInfo = managedHit;
    // Cleared before anything can fail, so each path that returns false leaves a null collider and
    // not one from an earlier query. The other fields keep their old contents on a miss.
    hitInfo->m_Collider = nullptr;
    Ray ray;
    PhysicsManager* manager = Manager();
    if (!UnitRay(origin, direction, ray) || manager == nullptr)
        return false;
    // The hit is gathered in a native record first and copied over field by field, so the script's
    // record never holds a native collider pointer.
    RaycastHit hit;
    if (!manager->Raycast(ray, hit, uint32_t(layerMask), queryTriggerInteraction, maxDistance))
        return false;
    hitInfo->m_Point = ManagedVector3{hit.point.x, hit.point.y, hit.point.z};
    hitInfo->m_Normal = ManagedVector3{hit.normal.x, hit.normal.y, hit.normal.z};
    // The managed field is signed: a face number of 0xFFFFFFFF reaches the script as -1.
    hitInfo->m_FaceID = int32_t(hit.faceID);
    hitInfo->m_Distance = hit.distance;
    hitInfo->m_UV = OrvexEngine::Vector2{hit.textureCoordinate.x, hit.textureCoordinate.y};
    hitInfo->m_Collider = OrvexEngine::ManagedAs<OrvexEngine::Collider>(GetOrCreateManagedWrapper(hit.collider));
    return true;
}

bool Physics_INTERNAL_CALL_Internal_RaycastTest(ManagedVector3* origin, ManagedVector3* direction, float maxDistance,
                                                int32_t layerMask, int32_t queryTriggerInteraction)
{
    Ray ray;
    PhysicsManager* manager = Manager();
    // UnitRay must stay first in the condition, because it fills the ray that the query uses. The
    // short-circuit then skips the query for a direction without a heading or a missing manager,
    // and the answer is false.
    return UnitRay(origin, direction, ray) && manager != nullptr &&
           manager->RaycastTest(ray, uint32_t(layerMask), queryTriggerInteraction, maxDistance);
}

// The native body behind the wrapper; each rigidbody call below resolves it first.
Rigidbody& Body(XelcorObject* self) { return InternalCallReceiver<Rigidbody>(self); }

void Rigidbody_INTERNAL_get_velocity(XelcorObject* self, ManagedVector3* result) { Out(Body(self).GetVelocity(), result); }
void Rigidbody_INTERNAL_set_velocity(XelcorObject* self, ManagedVector3* value)
{
    Rigidbody& body = Body(self);
    // One component that is not finite is enough to refuse the whole vector, and the body then
    // keeps its former velocity. The text names the script property being set.
    if (!EngineBindings::IsRefusedAsNotFinite(body, "Rigidbody.velocity", {value->x, value->y, value->z}))
        body.SetVelocity(In(value));
}
void Rigidbody_set_drag(XelcorObject* self, float value)
{
    Rigidbody& body = Body(self);
    // The check takes a list of numbers, so the single drag value is wrapped in braces. A refused
    // value leaves the old drag in place.
    if (!EngineBindings::IsRefusedAsNotFinite(body, "Rigidbody.drag", {value}))
        body.SetDrag(value);
}
void Rigidbody_set_isKinematic(XelcorObject* self, bool value) { Body(self).SetIsKinematic(value != 0); }
void Rigidbody_INTERNAL_CALL_AddForce(XelcorObject* self, ManagedVector3* force, int32_t mode)
{
    Rigidbody& body = Body(self);
    // A refused force is not applied at all. The mode goes on as the raw integer from the script.
    if (!EngineBindings::IsRefusedAsNotFinite(body, "Rigidbody.AddForce", {force->x, force->y, force->z}))
        body.AddForce(In(force), mode);
}
bool Rigidbody_INTERNAL_CALL_IsSleeping(XelcorObject* self) { return Body(self).IsSleeping(); }

// Used for what all 3D colliders share; the box, sphere and capsule calls resolve their own types
// instead.
Collider& Shape(XelcorObject* self) { return InternalCallReceiver<Collider>(self); }

bool Collider_get_enabled(XelcorObject* self) { return Shape(self).GetEnabled(); }
// Managed booleans may carry any nonzero byte: they are normalised before use.
void Collider_set_enabled(XelcorObject* self, bool value) { Shape(self).SetEnabled(value != 0); }
XelcorObject* Collider_get_attachedRigidbody(XelcorObject* self) { return GetOrCreateManagedWrapper(Shape(self).GetRigidbody()); }
bool Collider_get_isTrigger(XelcorObject* self) { return Shape(self).GetIsTrigger(); }
void Collider_set_isTrigger(XelcorObject* self, bool value)
{
    // The raw byte is read because a C++ bool may hold only 0 or 1, and the compiler may rely on
    // that and drop a "!= 0" test on the bool itself. Copied into an integer, a byte of 2 is
    // compared properly and becomes true.
    uint8_t raw;
    std::memcpy(&raw, &value, 1);
    Shape(self).SetIsTrigger(raw != 0);
}
void Collider_INTERNAL_get_bounds(XelcorObject* self, OrvexEngine::Bounds* result)
{
    // Both sides store a centre and half sizes, so no conversion is needed: a collider reaching
    // from 2 to 6 along x has centre 4 and extent 2.
    const AABB bounds = Shape(self).GetBounds();
    result->m_Center = ManagedVector3{bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z};
    result->m_Extents = ManagedVector3{bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z};
}

void BoxCollider_INTERNAL_set_size(XelcorObject* self, ManagedVector3* value)
{
    // The size is passed on without the finite check that the rigidbody vectors get here.
    InternalCallReceiver<BoxCollider>(self).SetSize(In(value));
}
// The shape properties resolve the receiver as the concrete collider type, because radius, height
// and size are not part of the shared Collider.
float SphereCollider_get_radius(XelcorObject* self) { return InternalCallReceiver<SphereCollider>(self).GetRadius(); }
void SphereCollider_set_radius(XelcorObject* self, float value) { InternalCallReceiver<SphereCollider>(self).SetRadius(value); }
void CapsuleCollider_set_radius(XelcorObject* self, float value) { InternalCallReceiver<CapsuleCollider>(self).SetRadius(value); }
void CapsuleCollider_set_height(XelcorObject* self, float value) { InternalCallReceiver<CapsuleCollider>(self).SetHeight(value); }

// One table for each managed class, each expanded from its own list. A call added to a list needs
// a function of the matching name and signature above.
const xelcor::InternalCallEntry kPhysicsCalls[] = {ORVEX_PHYSICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kRigidbodyCalls[] = {ORVEX_RIGIDBODY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kColliderCalls[] = {ORVEX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kBoxColliderCalls[] = {ORVEX_BOX_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kSphereColliderCalls[] = {ORVEX_SPHERE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kCapsuleColliderCalls[] = {ORVEX_CAPSULE_COLLIDER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddPhysicsBindings()
{
    // Every table has to be added here; a class whose table is left out would have its entries
    // built but not registered by this function.
    AddInternalCallTable(kPhysicsCalls);
    AddInternalCallTable(kRigidbodyCalls);
    AddInternalCallTable(kColliderCalls);
    AddInternalCallTable(kBoxColliderCalls);
    AddInternalCallTable(kSphereColliderCalls);
    AddInternalCallTable(kCapsuleColliderCalls);
}
