#pragma once

// OrvexEngine.Physics: the static 3D scene queries. Forms with fewer arguments pass the values
// of the omitted ones themselves; the native side does the work. Ray forms pass the ray's
// direction as the ray holds it (its constructor normalised it).

#include <cstdint>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Collider;
struct RaycastHit;

struct Physics : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Every layer but layer 2, "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = -5;
    static constexpr int32_t kAllLayers = -1;
    static int32_t DefaultRaycastLayers;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance);
    static bool Raycast(Vector3 origin, Vector3 direction);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance, int32_t layerMask);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo);

    static bool Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance, int32_t layerMask,
                        QueryTriggerInteraction queryTriggerInteraction);
    static bool Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance, int32_t layerMask);
    static bool Raycast(Ray ray, RaycastHit* hitInfo, float maxDistance);
    static bool Raycast(Ray ray, RaycastHit* hitInfo);

    // Every hit along the ray, in the order the physics reports them; never null.
    static System::SZArray<RaycastHit>* RaycastAll(Ray ray, float maxDistance, int32_t layerMask,
                                                   QueryTriggerInteraction queryTriggerInteraction);
    static System::SZArray<RaycastHit>* RaycastAll(Ray ray, float maxDistance, int32_t layerMask);
    static System::SZArray<RaycastHit>* RaycastAll(Ray ray, float maxDistance);
    static System::SZArray<RaycastHit>* RaycastAll(Ray ray);
    static System::SZArray<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                                   QueryTriggerInteraction queryTriggerInteraction);
    static System::SZArray<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask);
    static System::SZArray<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction, float maxDistance);
    static System::SZArray<RaycastHit>* RaycastAll(Vector3 origin, Vector3 direction);

    // Whether anything lies between the two points, the end point included; from a point to
    // itself nothing does.
    static bool RaycastSegment(Vector3 start, Vector3 end, int32_t layerMask,
                               QueryTriggerInteraction queryTriggerInteraction);
    static bool RaycastSegment(Vector3 start, Vector3 end, int32_t layerMask);
    static bool RaycastSegment(Vector3 start, Vector3 end);

    // The colliders touching the sphere; the two-argument form considers every layer.
    static System::SZArray<Collider*>* OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                                     QueryTriggerInteraction queryTriggerInteraction);
    static System::SZArray<Collider*>* OverlapSphere(Vector3 position, float radius);

    // Private to managed code; the forms above end here.
    static bool Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit* hitInfo, float maxDistance,
                                 int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction);
    static bool Internal_RaycastTest(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                     QueryTriggerInteraction queryTriggerInteraction);
};
}
