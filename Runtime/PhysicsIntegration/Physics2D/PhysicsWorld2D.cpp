/*
 * Keeps the single 2D world in a heap record together with its listener, filter and ground body.
 * Initialization builds the record and world and installs two player loop hooks that forward to
 * the physics module; clean-up removes the hooks, detaches the components and only then frees the
 * world and the record. In between, the world can be replaced while the record stays, so a world
 * or ground body pointer must not be kept across a reset.
 */
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"

#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
PhysicsWorld2D* gWorld2D = nullptr;

void StepHook()
{
    if (gWorld2D != nullptr && gWorld2D->module != nullptr)
        gWorld2D->module->StepWorld2D();
}

void InterpolationHook()
{
    if (gWorld2D != nullptr && gWorld2D->module != nullptr)
        gWorld2D->module->InterpolatePoses2D();
}

// Components that outlive the world (the world goes at class clean-up) must not keep pointers
// into it.
void DetachComponentsFromWorld()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Collider2D::kClassID, objects, false);
    for (Object* object : objects)
        static_cast<Collider2D*>(object)->ForgetFixtures();
    objects.clear();
    Object::FindObjectsOfType(Rigidbody2D::kClassID, objects, false);
    for (Object* object : objects)
        static_cast<Rigidbody2D*>(object)->ForgetBody();
}
}  // namespace

void CreateWorld2D(PhysicsWorld2D& record, const Vector2f& gravity)
{
    record.world = NewLabeled<b2World>(kMemPhysics, b2Vec2(gravity.x, gravity.y));
    if (record.world == nullptr)
        return;
    // The world stores only the addresses of the listener and filter, so the record must stay in
    // place for as long as the world lives.
    record.world->SetContactListener(&record.listener);
    record.world->SetContactFilter(&record.filter);
    b2BodyDef groundDefinition;
    record.groundBody = record.world->CreateBody(&groundDefinition);
}

void DestroyWorld2D(PhysicsWorld2D& record)
{
    if (record.world == nullptr)
        return;
    if (record.groundBody != nullptr)
        record.world->DestroyBody(record.groundBody);
    record.groundBody = nullptr;
    DeleteLabeled(record.world, kMemPhysics);
    record.world = nullptr;
    record.listener.ForgetAll();
}

void InitializePhysicsWorld2D()
{
    if (gWorld2D != nullptr)
        return;
    gWorld2D = NewLabeled<PhysicsWorld2D>(kMemPhysics);
    if (gWorld2D == nullptr)
        return;
    gWorld2D->module = static_cast<Physics2DManager*>(GetPhysics2DInterface());
    // Starts with a fixed gravity instead of reading the settings; ResetEmptyWorld2D reads them
    // when it builds a replacement.
    CreateWorld2D(*gWorld2D, Vector2f(0.0f, -9.81f));
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.Physics2DStep = &StepHook;
    hooks.Physics2DAfterFixedUpdates = &InterpolationHook;
}

void CleanupPhysicsWorld2D()
{
    if (gWorld2D == nullptr)
        return;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Only a hook that still points here is cleared, so one installed by other code in the
    // meantime survives.
    if (hooks.Physics2DStep == &StepHook)
        hooks.Physics2DStep = nullptr;
    if (hooks.Physics2DAfterFixedUpdates == &InterpolationHook)
        hooks.Physics2DAfterFixedUpdates = nullptr;
    // Must run before the world is destroyed: afterwards each detached rigidbody has a null body,
    // so its later Deactivate returns early instead of touching freed memory.
    DetachComponentsFromWorld();
    DestroyWorld2D(*gWorld2D);
    gWorld2D->module = nullptr;
    DeleteLabeled(gWorld2D, kMemPhysics);
    gWorld2D = nullptr;
}

void ResetEmptyWorld2D()
{
    if (gWorld2D == nullptr || gWorld2D->world == nullptr)
        return;
    b2World& world = *gWorld2D->world;
    b2Body* ground = gWorld2D->groundBody;
    // The ground body counts as one, so only a count above 1 means that another body is left.
    if (world.GetBodyCount() > 1 || world.GetJointCount() != 0)
        return;
    if (ground != nullptr && (ground->GetFixtureList() != nullptr || ground->GetJointList() != nullptr))
        return;
    DestroyWorld2D(*gWorld2D);
    CreateWorld2D(*gWorld2D, GetPhysics2DSettingsValues().m_Gravity);
}

PhysicsWorld2D* GetPhysicsWorld2D()
{
    return gWorld2D;
}

b2World* GetWorld2D()
{
    return gWorld2D != nullptr ? gWorld2D->world : nullptr;
}

b2Body* GetGroundBody2D()
{
    return gWorld2D != nullptr ? gWorld2D->groundBody : nullptr;
}

Physics2DManager* GetPhysics2DModule()
{
    return gWorld2D != nullptr ? gWorld2D->module : nullptr;
}
