// The native side of OrvexEngine.Physics2D, Rigidbody2D, Collider2D, CircleCollider2D and
// BoxCollider2D: thin calls into the 2D physics queries, rigidbodies and colliders.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <cmath>
#include <cstddef>

#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DScripting.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "artifacts/generated/common/runtime/BindingSupport.h"

namespace
{
static_assert(sizeof(OrvexEngine::Ray) == sizeof(Ray), "rays cross as origin and direction");
// The engine writes the managed records in its own layouts.
static_assert(sizeof(OrvexEngine::RaycastHit2D) == sizeof(ManagedRaycastHit2D) &&
              XELCOR_OFFSETOF(OrvexEngine::RaycastHit2D, m_Point) == offsetof(ManagedRaycastHit2D, point) &&
              XELCOR_OFFSETOF(OrvexEngine::RaycastHit2D, m_Normal) == offsetof(ManagedRaycastHit2D, normal) &&
              XELCOR_OFFSETOF(OrvexEngine::RaycastHit2D, m_Distance) == offsetof(ManagedRaycastHit2D, distance) &&
              XELCOR_OFFSETOF(OrvexEngine::RaycastHit2D, m_Fraction) == offsetof(ManagedRaycastHit2D, fraction) &&
              XELCOR_OFFSETOF(OrvexEngine::RaycastHit2D, m_Collider) == offsetof(ManagedRaycastHit2D, collider));
// Contact points are plain values, so their offsets are compared directly from the start of the
// record.
static_assert(sizeof(OrvexEngine::ContactPoint2D) == sizeof(ManagedContactPoint2D) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint2D, m_Normal) == offsetof(ManagedContactPoint2D, normal) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint2D, m_Collider) == offsetof(ManagedContactPoint2D, collider) &&
              XELCOR_OFFSETOF(OrvexEngine::ContactPoint2D, m_OtherCollider) == offsetof(ManagedContactPoint2D, otherCollider));
// Collision2D is a managed class, so its fields come after the object header, while the native
// struct describes the fields alone. Each native offset therefore has the header size added: a
// field at native offset 0 must sit at sizeof(XelcorObject) in the managed object.
static_assert(XELCOR_OFFSETOF(OrvexEngine::Collision2D, m_Rigidbody) == sizeof(XelcorObject) + offsetof(ManagedCollision2DFields, rigidbody) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision2D, m_Collider) == sizeof(XelcorObject) + offsetof(ManagedCollision2DFields, collider) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision2D, m_Contacts) == sizeof(XelcorObject) + offsetof(ManagedCollision2DFields, contacts) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision2D, m_RelativeVelocity) ==
                  sizeof(XelcorObject) + offsetof(ManagedCollision2DFields, relativeVelocity) &&
              XELCOR_OFFSETOF(OrvexEngine::Collision2D, m_Enabled) == sizeof(XelcorObject) + offsetof(ManagedCollision2DFields, enabled));

// In and Out copy component by component, so unlike the records above they do not depend on the
// two vector types sharing a layout.
Vector2f In(const OrvexEngine::Vector2* value) { return Vector2f(value->x, value->y); }
void Out(const Vector2f& value, OrvexEngine::Vector2* result) { *result = OrvexEngine::Vector2{value.x, value.y}; }

// The managed array of the colliders' wrappers, typed as the class bound to Collider2D.
XelcorArray* ColliderArray(const dynamic_array<Collider2D*>& colliders)
{
    // A missing scripting manager, a missing class or a failed allocation gives null. An empty
    // collider list does not: it gives an array of length 0.
    MonoManager* manager = FindMonoManager();
    ScriptingClassPtr colliderClass = manager != nullptr ? manager->GetScriptingClassForClassID(Collider2D::kClassID) : nullptr;
    if (colliderClass == nullptr)
        return nullptr;
    // The elements are references, hence the pointer-sized element. The length is fixed here from
    // the list, and the loop fills each slot in the order the query returned the colliders.
    ScriptingArrayPtr array = ScriptingArrayNew(colliderClass, int32_t(sizeof(void*)), colliders.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < colliders.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), GetOrCreateManagedWrapper(colliders[i]));
    return array;
}

int32_t Physics2D_INTERNAL_CALL_Internal_Raycast(OrvexEngine::Vector2* origin, OrvexEngine::Vector2* direction, float distance,
                                                 int32_t layerMask, float minimumDepth, float maximumDepth,
                                                 OrvexEngine::RaycastHit2D* result)
{
    // The buffer holds a single hit and the capacity passed is 1, so the script gets a count of 0
    // or 1.
    RaycastHit2D hit{};
    // The mask crosses as a signed integer and is used as 32 layer bits: -1 becomes 0xFFFFFFFF,
    // which selects every layer.
    const int count = Raycast2D(In(origin), In(direction), uint32_t(layerMask), false, &hit, 1, distance, minimumDepth,
                                maximumDepth);
    auto* managed = reinterpret_cast<ManagedRaycastHit2D*>(result);
    // The script's record is written only on a hit. After a miss it keeps its previous contents,
    // so the caller has to go by the returned count. The collider pointer is replaced by its
    // managed wrapper on the way out.
    if (count == 1)
        *managed = ManagedRaycastHit2D{hit.centroid, hit.point, hit.normal, hit.distance, hit.fraction,
                                       GetOrCreateManagedWrapper(hit.collider)};
    return count;
}

XelcorArray* Physics2D_INTERNAL_CALL_GetRayIntersectionAll(OrvexEngine::Ray* managedRay, float distance, int32_t layerMask)
{
    const Ray ray(Vector3f(managedRay->m_Origin.x, managedRay->m_Origin.y, managedRay->m_Origin.z),
                  Vector3f(managedRay->m_Direction.x, managedRay->m_Direction.y, managedRay->m_Direction.z));
    // The hits live in temporary memory that ends with this call, so they are turned into a
    // managed array before returning.
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    GetRayIntersectionAll(ray, uint32_t(layerMask), hits, distance);
    return CreateRaycastHit2DArray(hits.data(), int(hits.size()));
}

XelcorArray* Physics2D_INTERNAL_CALL_OverlapCircleAll(OrvexEngine::Vector2* point, float radius, int32_t layerMask,
                                                      float minimumDepth, float maximumDepth)
{
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    // The native query takes the layer mask and the result list ahead of the radius, while the
    // script passes the radius first. The last arguments are all floats, so the compiler would not
    // notice if they were swapped.
    OverlapCircle2D(In(point), uint32_t(layerMask), colliders, radius, minimumDepth, maximumDepth);
    return ColliderArray(colliders);
}

XelcorArray* Physics2D_INTERNAL_CALL_OverlapAreaAll(OrvexEngine::Vector2* cornerA, OrvexEngine::Vector2* cornerB,
                                                    int32_t layerMask, float minimumDepth, float maximumDepth)
{
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    // The corners are passed on exactly as the script gave them; nothing here sorts them into
    // minimum and maximum.
    OverlapArea2D(In(cornerA), In(cornerB), uint32_t(layerMask), colliders, minimumDepth, maximumDepth);
    return ColliderArray(colliders);
}

// Turns the managed wrapper into the native body. The calls below go through it, so none of them
// touches the body before the receiver has been resolved.
Rigidbody2D& Body(XelcorObject* self) { return InternalCallReceiver<Rigidbody2D>(self); }

void Rigidbody2D_INTERNAL_get_velocity(XelcorObject* self, OrvexEngine::Vector2* result) { Out(Body(self).GetVelocity(), result); }
void Rigidbody2D_INTERNAL_set_velocity(XelcorObject* self, OrvexEngine::Vector2* value)
{
    Rigidbody2D& body = Body(self);
    // The check stands in front because SetFiniteVelocity expects finite input. It covers both
    // components together: with a NaN in x and 3 in y the whole assignment is dropped, and the
    // body keeps its former velocity.
    if (!EngineBindings::IsRefusedAsNotFinite(body, "Rigidbody2D.velocity", {value->x, value->y}))
        body.SetFiniteVelocity(In(value));
}
// The scalar setters pass their value on directly; the finite check in this group is applied to
// velocity and force only.
void Rigidbody2D_set_angularVelocity(XelcorObject* self, float value) { Body(self).SetAngularVelocity(value); }
void Rigidbody2D_set_gravityScale(XelcorObject* self, float value) { Body(self).SetGravityScale(value); }
void Rigidbody2D_set_isKinematic(XelcorObject* self, bool value) { Body(self).SetIsKinematic(value); }
bool Rigidbody2D_IsSleeping(XelcorObject* self) { return Body(self).IsSleeping(); }
void Rigidbody2D_INTERNAL_CALL_AddForce(XelcorObject* self, OrvexEngine::Vector2* force, int32_t mode)
{
    Rigidbody2D& body = Body(self);
    // A refused force is dropped as a whole, so no single component is applied. The mode is passed
    // on as the raw integer the script supplied.
    if (!EngineBindings::IsRefusedAsNotFinite(body, "Rigidbody2D.AddForce", {force->x, force->y}))
        body.AddForce(In(force), mode);
}

// Serves the properties that every 2D collider has. The circle and box calls further down ask for
// their own type instead, since radius and size exist only there.
Collider2D& Shape(XelcorObject* self) { return InternalCallReceiver<Collider2D>(self); }

bool Collider2D_get_isTrigger(XelcorObject* self) { return Shape(self).GetIsTrigger(); }
void Collider2D_set_isTrigger(XelcorObject* self, bool value) { Shape(self).SetIsTrigger(value); }
void Collider2D_INTERNAL_get_offset(XelcorObject* self, OrvexEngine::Vector2* result) { Out(Shape(self).GetOffset(), result); }
XelcorObject* Collider2D_get_attachedRigidbody(XelcorObject* self)
{
    // A collider without a body is an ordinary case and is reported to the script as null, before
    // any wrapper is requested.
    Rigidbody2D* rigidbody = Shape(self).GetAttachedRigidbody(true);
    return rigidbody != nullptr ? GetOrCreateManagedWrapper(rigidbody) : nullptr;
}

// Resolving the receiver as a CircleCollider2D, not through Shape, is what gives access to the
// radius.
float CircleCollider2D_get_radius(XelcorObject* self) { return InternalCallReceiver<CircleCollider2D>(self).GetRadius(); }
void CircleCollider2D_set_radius(XelcorObject* self, float value) { InternalCallReceiver<CircleCollider2D>(self).SetRadius(value); }

void BoxCollider2D_INTERNAL_get_size(XelcorObject* self, OrvexEngine::Vector2* result)
{
    Out(InternalCallReceiver<BoxCollider2D>(self).GetSize(), result);
}
void BoxCollider2D_INTERNAL_set_size(XelcorObject* self, OrvexEngine::Vector2* value)
{
    // The size is passed on as given; any limits on it are left to SetSize.
    InternalCallReceiver<BoxCollider2D>(self).SetSize(In(value));
}

// One combined list covers the queries, the bodies and all the collider classes, so a single
// registration is enough.
const xelcor::InternalCallEntry kPhysics2DCalls[] = {ORVEX_ALL_PHYSICS2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddPhysics2DBindings()
{
    AddInternalCallTable(kPhysics2DCalls);
}
