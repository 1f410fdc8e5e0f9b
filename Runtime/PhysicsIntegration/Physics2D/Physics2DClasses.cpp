/*
 * Hands each 2D physics class to the object model with its static hooks, passing null where it has
 * none.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

void RegisterPhysics2DClasses()
{
    // The settings class is the only one here with a cleanup hook; the circle and box colliders
    // pass no hooks at all.
    RegisterNativeClass<Physics2DSettings>(&Physics2DSettings::InitializeClass, nullptr, &Physics2DSettings::CleanupClass);
    RegisterNativeClass<Rigidbody2D>(&Rigidbody2D::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<Collider2D>(&Collider2D::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<CircleCollider2D>(nullptr, nullptr, nullptr);
    RegisterNativeClass<BoxCollider2D>(nullptr, nullptr, nullptr);
}
