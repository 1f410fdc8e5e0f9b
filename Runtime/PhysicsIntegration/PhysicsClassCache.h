#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// The managed classes the 3D physics builds objects of, looked up in "OrvexEngine.dll" once
// per fill of the runtime's class cache. Collision and ControllerColliderHit are required.
struct PhysicsClassCache
{
    ScriptingClassPtr clothSphereColliderPair = nullptr;
    ScriptingClassPtr collision = nullptr;
    ScriptingClassPtr contactPoint = nullptr;
    ScriptingClassPtr controllerColliderHit = nullptr;
    ScriptingClassPtr raycastHit = nullptr;
};
const PhysicsClassCache& GetPhysicsClassCache();

// The managed ContactPoint value.
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    int32_t thisColliderInstanceID;
    int32_t otherColliderInstanceID;
};
static_assert(sizeof(ManagedContactPoint) == 32);

// The managed Collision object: its fields after the object header.
struct ManagedCollision
{
    XelcorObject header;
    Vector3f impulse;
    Vector3f relativeVelocity;
    ScriptingObjectPtr rigidbody;
    ScriptingObjectPtr collider;
    ScriptingArrayPtr contacts;
};
static_assert(offsetof(ManagedCollision, impulse) == 16 && offsetof(ManagedCollision, rigidbody) == 40 &&
              offsetof(ManagedCollision, contacts) == 56);
