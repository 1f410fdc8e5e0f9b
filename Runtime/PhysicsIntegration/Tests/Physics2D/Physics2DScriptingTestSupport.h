#pragma once

// The managed 2D classes the internal calls' tests bind, declared here with the runtime's class
// builder in the engine assembly, and the scripting runtime of the tests.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace Physics2DFixture
{
struct Rigidbody2D : OrvexEngine::Component
{
    XELCOR_MANAGED_CLASS();
};
struct Collider2D : OrvexEngine::Behaviour
{
    XELCOR_MANAGED_CLASS();
};
struct BoxCollider2D : Collider2D
{
    XELCOR_MANAGED_CLASS();
};
struct CircleCollider2D : Collider2D
{
    XELCOR_MANAGED_CLASS();
};
struct RaycastHit2D
{
    OrvexEngine::Vector2 centroid;
    OrvexEngine::Vector2 point;
    OrvexEngine::Vector2 normal;
    float distance;
    float fraction;
    Collider2D* collider;
    XELCOR_MANAGED_CLASS();
};
struct ContactPoint2D
{
    OrvexEngine::Vector2 point;
    OrvexEngine::Vector2 normal;
    Collider2D* collider;
    Collider2D* otherCollider;
    XELCOR_MANAGED_CLASS();
};
struct Collision2D : System::Object
{
    Rigidbody2D* rigidbody;
    Collider2D* collider;
    XelcorArray* contacts;
    OrvexEngine::Vector2 relativeVelocity;
    uint8_t enabled;
    XELCOR_MANAGED_CLASS();
};
}  // namespace Physics2DFixture

// Before the classes are registered: the scripting bridge's own classes.
void RegisterPhysics2DTestScriptingClasses();
// After the engine classes are initialised: the 2D calls' table, the runtime, the engine
// assembly with the classes above, and a scripting manager that binds them.
// The internal-call tables a program that also tests the bindings hands to the runtime before it
// starts (the physics library's own tests run without them); set during static initialisation.
extern void (*gPhysics2DTestBindingTables)();
void StartPhysics2DTestScripting();
