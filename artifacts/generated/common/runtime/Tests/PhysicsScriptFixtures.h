#pragma once

// Game scripts of the physics tests, in the bindings' fixture assembly: they read their bodies
// through the managed API each fixed step and note what the collision and trigger messages hand
// them. Notes hold plain values and instance IDs, never managed references.

#include <cstdint>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace OrvexEngine
{
struct Collider;
struct Collision;
}

namespace PhysicsScriptFixture
{
// What one "OnCollisionEnter" saw, from the receiving script's side.
struct CollisionNote
{
    std::string receiver;
    int32_t gameObjectID = 0;
    int32_t transformID = 0;
    bool hasRigidbody = false;
    int32_t contactCount = 0;
    int32_t contactsEnumerated = 0;
    OrvexEngine::Vector3 firstPoint{};
    OrvexEngine::Vector3 relativeVelocity{};
    OrvexEngine::Vector3 impulse{};
};

// "<receiver> <message> <other game object>" for triggers.
std::vector<std::string>& TriggerNotes();
std::vector<CollisionNote>& CollisionNotes();
// The y of the body's velocity at each fixed step of a FallWatcher.
std::vector<float>& FallVelocities();

struct FallWatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void FixedUpdate();
    void OnCollisionEnter(OrvexEngine::Collision* collision);
};

struct CollisionWatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnCollisionEnter(OrvexEngine::Collision* collision);
};

struct TriggerWatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnTriggerEnter(OrvexEngine::Collider* other);
    void OnTriggerExit(OrvexEngine::Collider* other);
};

void RegisterPhysicsScriptFixtures();
ScriptingClassPtr FallWatcherClass();
ScriptingClassPtr CollisionWatcherClass();
ScriptingClassPtr TriggerWatcherClass();
}
