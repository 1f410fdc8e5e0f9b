#pragma once

#include <vector>

#include "Platform/PhysX/PxGlueObjects.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Collider;

// Whether two character controllers collide: the layer matrix, then the ignore sets of their
// first shapes. The controllers' user data is their component.
class ControllerFilterCallback : public physx::PxControllerFilterCallback
{
public:
    bool filter(const physx::PxController& a, const physx::PxController& b) override;
};

// Records the hits of a controller's move for the "OnControllerColliderHit" message its move
// sends; obstacle hits are not recorded.
class ControllerHitReport : public physx::PxUserControllerHitReport
{
public:
    struct Hit
    {
        Collider* collider;
        Vector3f point;
        Vector3f normal;
        Vector3f moveDirection;
        float moveLength;
    };
    void onShapeHit(const physx::PxControllerShapeHit& hit) override;
    void onControllerHit(const physx::PxControllersHit& hit) override;
    void onObstacleHit(const physx::PxControllerObstacleHit&) override {}
    std::vector<Hit> hits;
};
