#pragma once

// OrvexEngine.Physics2D: the static 2D queries. Forms with fewer arguments pass the values of
// the omitted ones themselves: layer mask DefaultRaycastLayers and every depth, unless a form
// takes them.

#include <cstdint>

#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct Collider2D;

struct Physics2D : System::Object
{
    XELCOR_MANAGED_CLASS();

    static constexpr int32_t kDefaultRaycastLayers = -5;
    static int32_t DefaultRaycastLayers;

    // A ray that hits nothing answers the all-zero record.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth);
    // Colliders at any depth.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction);

    // The 2D colliders a 3D ray passes through, ordered along it.
    static System::SZArray<RaycastHit2D>* GetRayIntersectionAll(Ray ray, float distance, int32_t layerMask);
    static System::SZArray<RaycastHit2D>* GetRayIntersectionAll(Ray ray, float distance);
    static System::SZArray<RaycastHit2D>* GetRayIntersectionAll(Ray ray);

    static System::SZArray<Collider2D*>* OverlapCircleAll(Vector2 point, float radius, int32_t layerMask, float minDepth,
                                                          float maxDepth);
    static System::SZArray<Collider2D*>* OverlapCircleAll(Vector2 point, float radius);
    // Between two opposite corners of an axis-aligned box.
    static System::SZArray<Collider2D*>* OverlapAreaAll(Vector2 pointA, Vector2 pointB, int32_t layerMask, float minDepth,
                                                        float maxDepth);
    static System::SZArray<Collider2D*>* OverlapAreaAll(Vector2 pointA, Vector2 pointB);

    // Private to managed code: fills the record on a hit and leaves it as it was otherwise.
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D* raycastHit);
};
}
