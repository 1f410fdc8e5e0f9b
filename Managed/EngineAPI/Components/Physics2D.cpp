/*
 * Implements the managed 2D physics queries over native internal calls and registers their
 * overloads. Short forms supply defaults and end in the fullest overload, which makes the native
 * call. A single raycast returns its record by value, filled through a private method, while the
 * other queries return arrays made by the native side. Apart from the ray intersection, the
 * queries also carry a depth range, which the short forms leave open at both ends or at the upper
 * one.
 */
#include "Managed/EngineAPI/Components/Physics2D.h"

#include <limits>

#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Physics2DInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Generates the wrappers whose Invoke the methods below call; their names come from the rows of
// the list.
ORVEX_PHYSICS2D_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using OrvexEngine::Collider2D;
using OrvexEngine::Ray;
using OrvexEngine::RaycastHit2D;
using OrvexEngine::Vector2;
using Hits2D = System::SZArray<RaycastHit2D>*;
using Colliders2D = System::SZArray<Collider2D*>*;

// Serves as the default distance and, with its negative, as the open depth range from -infinity to
// +infinity, which excludes no finite depth.
constexpr float kUnlimited2D = std::numeric_limits<float>::infinity();
}  // namespace

XELCOR_DEFINE_CLASS(OrvexEngine::Physics2D, OrvexEngine::kEngineImageName, "OrvexEngine", "Physics2D", System::Object)
{
    using OrvexEngine::Physics2D;
    // Sealed plus abstract marks a static class in metadata.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.StaticField<&Physics2D::DefaultRaycastLayers>("DefaultRaycastLayers", kFieldPublic | kFieldInitOnly);
    // The casts choose one overload each. In the float tail the order is distance, mask, minDepth,
    // maxDepth, and the rows must match the declarations exactly or the cast won't compile.
    c.Method<static_cast<RaycastHit2D (*)(Vector2, Vector2, float, int32_t, float, float)>(&Physics2D::Raycast)>("Raycast");
    c.Method<static_cast<RaycastHit2D (*)(Vector2, Vector2, float, int32_t, float)>(&Physics2D::Raycast)>("Raycast");
    c.Method<static_cast<RaycastHit2D (*)(Vector2, Vector2, float, int32_t)>(&Physics2D::Raycast)>("Raycast");
    c.Method<static_cast<RaycastHit2D (*)(Vector2, Vector2, float)>(&Physics2D::Raycast)>("Raycast");
    c.Method<static_cast<RaycastHit2D (*)(Vector2, Vector2)>(&Physics2D::Raycast)>("Raycast");
    c.Method<static_cast<Hits2D (*)(Ray, float, int32_t)>(&Physics2D::GetRayIntersectionAll)>("GetRayIntersectionAll");
    c.Method<static_cast<Hits2D (*)(Ray, float)>(&Physics2D::GetRayIntersectionAll)>("GetRayIntersectionAll");
    c.Method<static_cast<Hits2D (*)(Ray)>(&Physics2D::GetRayIntersectionAll)>("GetRayIntersectionAll");
    c.Method<static_cast<Colliders2D (*)(Vector2, float, int32_t, float, float)>(&Physics2D::OverlapCircleAll)>("OverlapCircleAll");
    c.Method<static_cast<Colliders2D (*)(Vector2, float)>(&Physics2D::OverlapCircleAll)>("OverlapCircleAll");
    c.Method<static_cast<Colliders2D (*)(Vector2, Vector2, int32_t, float, float)>(&Physics2D::OverlapAreaAll)>("OverlapAreaAll");
    c.Method<static_cast<Colliders2D (*)(Vector2, Vector2)>(&Physics2D::OverlapAreaAll)>("OverlapAreaAll");
    c.Method<&Physics2D::Internal_Raycast>("Internal_Raycast", kMethodPrivate);
}

namespace OrvexEngine
{
using namespace InternalCalls;

// Readable copy for managed code; the defaults below take the constant directly.
int32_t Physics2D::DefaultRaycastLayers = Physics2D::kDefaultRaycastLayers;

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D* raycastHit)
{
    // Nothing is returned: the outcome arrives only through raycastHit, so the caller has to
    // prepare the record beforehand.
    Physics2D_INTERNAL_CALL_Internal_Raycast::Invoke(&origin, &direction, distance, layerMask, minDepth, maxDepth, raycastHit);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    // The braces zero the record, and that is what makes a miss recognisable: the internal call
    // leaves it untouched when nothing is hit. Without them a miss would return indeterminate
    // values.
    RaycastHit2D hit{};
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, &hit);
    return hit;
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth)
{
    // Only the lower bound is the caller's: minDepth 2 gives the range from 2 to infinity.
    return Raycast(origin, direction, distance, layerMask, minDepth, kUnlimited2D);
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return Raycast(origin, direction, distance, layerMask, -kUnlimited2D, kUnlimited2D);
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance)
{
    return Raycast(origin, direction, distance, kDefaultRaycastLayers, -kUnlimited2D, kUnlimited2D);
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction)
{
    return Raycast(origin, direction, kUnlimited2D, kDefaultRaycastLayers, -kUnlimited2D, kUnlimited2D);
}

Hits2D Physics2D::GetRayIntersectionAll(Ray ray, float distance, int32_t layerMask)
{
    // Passes the whole ray by address, where the 3D queries pass origin and direction separately,
    // so the native half depends on the layout of Ray.
    return reinterpret_cast<Hits2D>(Physics2D_INTERNAL_CALL_GetRayIntersectionAll::Invoke(&ray, distance, layerMask));
}
Hits2D Physics2D::GetRayIntersectionAll(Ray ray, float distance)
{
    return GetRayIntersectionAll(ray, distance, kDefaultRaycastLayers);
}
Hits2D Physics2D::GetRayIntersectionAll(Ray ray) { return GetRayIntersectionAll(ray, kUnlimited2D, kDefaultRaycastLayers); }

Colliders2D Physics2D::OverlapCircleAll(Vector2 point, float radius, int32_t layerMask, float minDepth, float maxDepth)
{
    // The unchecked cast relies on the native half returning an array of Collider2D references.
    return reinterpret_cast<Colliders2D>(
        Physics2D_INTERNAL_CALL_OverlapCircleAll::Invoke(&point, radius, layerMask, minDepth, maxDepth));
}
Colliders2D Physics2D::OverlapCircleAll(Vector2 point, float radius)
{
    // The default mask leaves out layer 2 here, unlike the two-argument OverlapSphere of the 3D
    // queries, which takes all layers.
    return OverlapCircleAll(point, radius, kDefaultRaycastLayers, -kUnlimited2D, kUnlimited2D);
}

Colliders2D Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int32_t layerMask, float minDepth, float maxDepth)
{
    // The corners are passed on in the order given; no sorting into minimum and maximum happens
    // here.
    return reinterpret_cast<Colliders2D>(
        Physics2D_INTERNAL_CALL_OverlapAreaAll::Invoke(&pointA, &pointB, layerMask, minDepth, maxDepth));
}
Colliders2D Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB)
{
    // Same defaults as the short circle form: mask -5 and every depth.
    return OverlapAreaAll(pointA, pointB, kDefaultRaycastLayers, -kUnlimited2D, kUnlimited2D);
}
}
