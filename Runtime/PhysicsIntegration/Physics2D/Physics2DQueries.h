#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Collider2D;

// Queries against the 2D world. Every query filters by the trigger rule, the layer mask and the
// depth range (the collider transform's world z), reports each collider at most once, and
// orders its results; infinite distances become 100000.
int Raycast2D(const Vector2f& origin, const Vector2f& direction, uint32_t layerMask, bool includeStartOverlaps,
              RaycastHit2D* hits, int capacity, float distance, float minimumDepth, float maximumDepth);
int CircleCast2D(const Vector2f& origin, const Vector2f& direction, uint32_t layerMask, RaycastHit2D* hits,
                 int capacity, float radius, float distance, float minimumDepth, float maximumDepth);
int GetRayIntersectionAll(const Ray& ray, uint32_t layerMask, dynamic_array<RaycastHit2D>& hits, float distance);
int GetRayIntersectionNonAlloc(const Ray& ray, uint32_t layerMask, RaycastHit2D* hits, int capacity, float distance);
int OverlapPoint2D(const Vector2f& point, uint32_t layerMask, dynamic_array<Collider2D*>& colliders,
                   float minimumDepth, float maximumDepth);
int OverlapCircle2D(const Vector2f& centre, uint32_t layerMask, dynamic_array<Collider2D*>& colliders, float radius,
                    float minimumDepth, float maximumDepth);
int OverlapArea2D(const Vector2f& cornerA, const Vector2f& cornerB, uint32_t layerMask,
                  dynamic_array<Collider2D*>& colliders, float minimumDepth, float maximumDepth);
