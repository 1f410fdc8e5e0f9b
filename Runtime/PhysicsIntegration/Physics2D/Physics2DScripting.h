#pragma once

#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/Mono/ScriptingWrappers.h"

struct ContactRecord2D;

// The managed 2D classes the engine makes itself: "Collision2D" (required), "ContactPoint2D"
// and "RaycastHit2D", from "OrvexEngine.dll". Filled on first use and again whenever the
// scripting domain is loaded; emptied when it goes.
struct Physics2DScriptingClasses
{
    ScriptingClassPtr collision2D = nullptr;
    ScriptingClassPtr contactPoint2D = nullptr;
    ScriptingClassPtr raycastHit2D = nullptr;
};
const Physics2DScriptingClasses& GetPhysics2DScriptingClasses();

// The managed records, as the managed classes lay them out.
struct ManagedRaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    ScriptingObjectPtr collider;
};
struct ManagedContactPoint2D
{
    Vector2f point;
    Vector2f normal;
    ScriptingObjectPtr collider;
    ScriptingObjectPtr otherCollider;
};
// The fields of a managed Collision2D after its object header.
struct ManagedCollision2DFields
{
    ScriptingObjectPtr rigidbody;
    ScriptingObjectPtr collider;
    ScriptingArrayPtr contacts;
    Vector2f relativeVelocity;
    uint8_t enabled;
};
static_assert(sizeof(void*) != 8 || sizeof(ManagedRaycastHit2D) == 40, "the managed hit record is 40 bytes");
static_assert(sizeof(void*) != 8 || sizeof(ManagedContactPoint2D) == 32, "the managed contact point is 32 bytes");
static_assert(sizeof(ManagedRaycastHit2D) == sizeof(RaycastHit2D), "native and managed hits share their layout");

// The managed Collision2D of a contact record, seen from the side its swapped flag names; null
// without the managed class.
void* CreateCollision2DFromRecord(const ContactRecord2D* record);
// A managed RaycastHit2D array of the hits, each collider replaced by its managed wrapper; null
// without the managed class.
ScriptingArrayPtr CreateRaycastHit2DArray(const RaycastHit2D* hits, int count);
