/*
 * Implements the managed 3D physics queries as thin layers over native internal calls, and
 * registers each overload with the class system. A short form fills in its missing arguments and
 * calls a longer overload, until the fullest form reaches an internal call. Single-ray and segment
 * tests go through two private methods, one that takes a hit record and one that only answers yes
 * or no; the array queries invoke their internal calls directly. No state is kept between queries.
 */
#include "Managed/EngineAPI/Components/Physics.h"

#include <limits>

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/PhysicsInternalCalls.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Expands each row of the list into a wrapper, which the methods below reach by its row name and
// call through Invoke. The using directive further down makes these names visible inside
// OrvexEngine, so a new native query needs a row in the list before a method here can call it.
ORVEX_PHYSICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using OrvexEngine::Collider;
using OrvexEngine::QueryTriggerInteraction;
using OrvexEngine::Ray;
using OrvexEngine::RaycastHit;
using OrvexEngine::Vector3;
using Hits = System::SZArray<RaycastHit>*;
using Colliders = System::SZArray<Collider*>*;
using Interaction = QueryTriggerInteraction;

// Distance passed by the forms that take none. Infinity compares greater than every finite
// distance, so no cut-off is introduced by leaving the argument out.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
// Passed wherever the caller gives no trigger choice, which leaves the decision to the global
// setting and not to this file.
constexpr Interaction kGlobalTriggers = QueryTriggerInteraction::UseGlobal;
}  // namespace

// Describes the class to the managed side. An overload that is defined below but has no row here
// isn't registered by this block, so declaration, definition and row have to be added together.
XELCOR_DEFINE_CLASS(OrvexEngine::Physics, OrvexEngine::kEngineImageName, "OrvexEngine", "Physics", System::Object)
{
    using OrvexEngine::Physics;
    // Sealed together with abstract is how metadata expresses a static class: it can be neither
    // derived from nor instantiated.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    // Init-only tells managed code that the field may be read but not assigned after
    // initialisation.
    c.StaticField<&Physics::DefaultRaycastLayers>("DefaultRaycastLayers", kFieldPublic | kFieldInitOnly);
    // The address of an overloaded function is ambiguous by itself, so each row casts to the exact
    // signature it registers. All overloads share one managed name and differ only by their
    // parameters.
    c.Method<static_cast<bool (*)(Vector3, Vector3, float, int32_t, Interaction)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3, float, int32_t)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3, float)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3)>(&Physics::Raycast)>("Raycast");
    // From here on the rows carry a RaycastHit*, the parameter that separates them from the four
    // yes-or-no forms above.
    c.Method<static_cast<bool (*)(Vector3, Vector3, RaycastHit*, float, int32_t, Interaction)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3, RaycastHit*, float, int32_t)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3, RaycastHit*, float)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Vector3, Vector3, RaycastHit*)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Ray, RaycastHit*, float, int32_t, Interaction)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Ray, RaycastHit*, float, int32_t)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Ray, RaycastHit*, float)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<bool (*)(Ray, RaycastHit*)>(&Physics::Raycast)>("Raycast");
    c.Method<static_cast<Hits (*)(Ray, float, int32_t, Interaction)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Ray, float, int32_t)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Ray, float)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Ray)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Vector3, Vector3, float, int32_t, Interaction)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Vector3, Vector3, float, int32_t)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Vector3, Vector3, float)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<Hits (*)(Vector3, Vector3)>(&Physics::RaycastAll)>("RaycastAll");
    c.Method<static_cast<bool (*)(Vector3, Vector3, int32_t, Interaction)>(&Physics::RaycastSegment)>("RaycastSegment");
    c.Method<static_cast<bool (*)(Vector3, Vector3, int32_t)>(&Physics::RaycastSegment)>("RaycastSegment");
    c.Method<static_cast<bool (*)(Vector3, Vector3)>(&Physics::RaycastSegment)>("RaycastSegment");
    c.Method<static_cast<Colliders (*)(Vector3, float, int32_t, Interaction)>(&Physics::OverlapSphere)>("OverlapSphere");
    c.Method<static_cast<Colliders (*)(Vector3, float)>(&Physics::OverlapSphere)>("OverlapSphere");
    // These two have a single form each, so no cast is needed to pick one. They are marked
    // private, unlike the public queries above.
    c.Method<&Physics::Internal_Raycast>("Internal_Raycast", kMethodPrivate);
    c.Method<&Physics::Internal_RaycastTest>("Internal_RaycastTest", kMethodPrivate);
}

namespace OrvexEngine
{
using namespace InternalCalls;

// Copies the compile-time constant into a field that managed code can read. The short forms below
// use the constant itself, so their default doesn't depend on this field. The value -5 has every
// bit set but bit 2: -5 & (1 << 2) is 0, while -5 & (1 << 3) is 8.
int32_t Physics::DefaultRaycastLayers = Physics::kDefaultRaycastLayers;

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance, int32_t layerMask,
                               QueryTriggerInteraction queryTriggerInteraction)
{
    // The vectors cross by address. They are this method's own by-value copies, so the pointers
    // are valid only until the call returns. The enum is widened to the plain int32_t that the
    // call takes.
    return Physics_INTERNAL_CALL_Internal_Raycast::Invoke(&origin, &direction, hitInfo, maxDistance, layerMask,
                                                          int32_t(queryTriggerInteraction));
}

// Same query without a hit record, for callers that need only the answer.
bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                   QueryTriggerInteraction queryTriggerInteraction)
{
    return Physics_INTERNAL_CALL_Internal_RaycastTest::Invoke(&origin, &direction, maxDistance, layerMask,
                                                              int32_t(queryTriggerInteraction));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_RaycastTest(origin, direction, maxDistance, layerMask, queryTriggerInteraction);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask)
{
    // The added fifth argument selects the full overload, so this is a forward and not a
    // recursion. The other short forms work the same way.
    return Raycast(origin, direction, maxDistance, layerMask, kGlobalTriggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance)
{
    return Raycast(origin, direction, maxDistance, kDefaultRaycastLayers, kGlobalTriggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction)
{
    // Raycast(origin, direction) thus becomes a test with infinite distance, mask -5 and the
    // global trigger setting.
    return Raycast(origin, direction, kUnlimited, kDefaultRaycastLayers, kGlobalTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    // hitInfo is handed on as it came; the result should be read from it only when the return
    // value is true.
    return Internal_Raycast(origin, direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance, int32_t layerMask)
{
    return Raycast(origin, direction, hitInfo, maxDistance, layerMask, kGlobalTriggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance)
{
    return Raycast(origin, direction, hitInfo, maxDistance, kDefaultRaycastLayers, kGlobalTriggers);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo)
{
    return Raycast(origin, direction, hitInfo, kUnlimited, kDefaultRaycastLayers, kGlobalTriggers);
}

bool Physics::Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    // Splits the ray into origin and direction, so ray and vector forms end in the same internal
    // call and give the same answer for the same values.
    return Internal_Raycast(ray.m_Origin, ray.m_Direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}
bool Physics::Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance, int32_t layerMask)
{
    return Raycast(ray, hitInfo, maxDistance, layerMask, kGlobalTriggers);
}
bool Physics::Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance)
{
    return Raycast(ray, hitInfo, maxDistance, kDefaultRaycastLayers, kGlobalTriggers);
}
bool Physics::Raycast(Ray ray, RaycastHit* hitInfo)
{
    return Raycast(ray, hitInfo, kUnlimited, kDefaultRaycastLayers, kGlobalTriggers);
}

Hits Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction queryTriggerInteraction)
{
    // The cast is unchecked: the element type rests on the native half building an array of
    // RaycastHit. A change to that struct's layout must be made on both sides.
    return reinterpret_cast<Hits>(Physics_INTERNAL_CALL_RaycastAll::Invoke(&origin, &direction, maxDistance, layerMask,
                                                                            int32_t(queryTriggerInteraction)));
}
Hits Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask)
{
    return RaycastAll(origin, direction, maxDistance, layerMask, kGlobalTriggers);
}
Hits Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance)
{
    return RaycastAll(origin, direction, maxDistance, kDefaultRaycastLayers, kGlobalTriggers);
}
Hits Physics::RaycastAll(Vector3 origin, Vector3 direction)
{
    return RaycastAll(origin, direction, kUnlimited, kDefaultRaycastLayers, kGlobalTriggers);
}
Hits Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    // Goes through the vector form, so the internal call and its cast stay in one place.
    return RaycastAll(ray.m_Origin, ray.m_Direction, maxDistance, layerMask, queryTriggerInteraction);
}
Hits Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask)
{
    return RaycastAll(ray, maxDistance, layerMask, kGlobalTriggers);
}
Hits Physics::RaycastAll(Ray ray, float maxDistance)
{
    return RaycastAll(ray, maxDistance, kDefaultRaycastLayers, kGlobalTriggers);
}
Hits Physics::RaycastAll(Ray ray)
{
    return RaycastAll(ray, kUnlimited, kDefaultRaycastLayers, kGlobalTriggers);
}

bool Physics::RaycastSegment(Vector3 start, Vector3 end, int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    // The direction stays unnormalised: its length is the distance the test may reach.
    const Vector3 direction = Vector3::op_Subtraction(end, start);
    // The distance comes from the same difference as the direction, so the test stops at the end
    // point. From (0, 0, 0) to (3, 0, 4) the direction is (3, 0, 4) and the distance 5. Equal
    // points give a zero direction and distance 0.
    return Internal_RaycastTest(start, direction, Vector3::Magnitude(direction), layerMask, queryTriggerInteraction);
}
bool Physics::RaycastSegment(Vector3 start, Vector3 end, int32_t layerMask)
{
    return RaycastSegment(start, end, layerMask, kGlobalTriggers);
}
bool Physics::RaycastSegment(Vector3 start, Vector3 end)
{
    return RaycastSegment(start, end, kDefaultRaycastLayers, kGlobalTriggers);
}

Colliders Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                 QueryTriggerInteraction queryTriggerInteraction)
{
    // As with RaycastAll, the element type, here Collider*, is taken on trust from the native
    // half.
    return reinterpret_cast<Colliders>(
        Physics_INTERNAL_CALL_OverlapSphere::Invoke(&position, radius, layerMask, int32_t(queryTriggerInteraction)));
}
Colliders Physics::OverlapSphere(Vector3 position, float radius)
{
    // Uses mask -1, not the -5 of the ray forms, so colliders on layer 2 are found here although a
    // default raycast skips them.
    return OverlapSphere(position, radius, kAllLayers, kGlobalTriggers);
}
}
