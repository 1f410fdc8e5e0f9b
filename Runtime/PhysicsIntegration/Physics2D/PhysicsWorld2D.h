#pragma once

#include <box2d/box2d.h>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/PhysicsIntegration/Physics2D/CollisionListener2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactFilter2D.h"

class Physics2DManager;

// The process's one 2D world, its static ground body, listener and filter.
struct PhysicsWorld2D
{
    Physics2DManager* module = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

void InitializePhysicsWorld2D();
void CleanupPhysicsWorld2D();
void CreateWorld2D(PhysicsWorld2D& record, const Vector2f& gravity);
void DestroyWorld2D(PhysicsWorld2D& record);
// After a scene load: a world left without bodies, joints or ground fixtures is made anew with
// the settings' gravity, which gives the library's pooled memory back.
void ResetEmptyWorld2D();

// Each null while the world does not exist.
PhysicsWorld2D* GetPhysicsWorld2D();
b2World* GetWorld2D();
b2Body* GetGroundBody2D();
Physics2DManager* GetPhysics2DModule();
