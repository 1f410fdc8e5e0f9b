/*
 * Connects six physics classes to the native class system. The manager passes the routines that
 * set up and tear down the physics system.
 */
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"

void RegisterPhysicsClasses()
{
    RegisterNativeClass<PhysicsManager>(&InitPhysicsSystem, nullptr, &CleanupPhysicsSystem);
    // Rigidbody and Collider pass a class initializer and no cleanup; the three shapes below pass
    // no callbacks.
    RegisterNativeClass<Rigidbody>(&Rigidbody::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<Collider>(&Collider::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<BoxCollider>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SphereCollider>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CapsuleCollider>(nullptr, nullptr, nullptr);
}
