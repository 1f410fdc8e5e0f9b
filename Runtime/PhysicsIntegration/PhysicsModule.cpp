/*
 * Connects the engine's physics interface to the PhysX-backed code. RegisterPhysicsModule hands
 * over the lifecycle callbacks, which create a single module object, publish it through
 * SetPhysicsInterface and later withdraw it. The module's methods keep no state: they forward to
 * bodies, colliders, the physics manager or free functions, and turn opaque pointers back into
 * PhysX types.
 */
#include "Runtime/PhysicsIntegration/PhysicsModule.h"

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/PhysicsIntegration/CollisionMeshData.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsScriptObjects.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"

namespace
{
PhysicsModule* gModule = nullptr;

void DoNothing() {}

void CreatePhysicsModule()
{
    // A repeated call publishes the existing module again and does not allocate a second one.
    if (gModule == nullptr)
        gModule = NewLabeled<PhysicsModule>(kMemPhysics);
    SetPhysicsInterface(gModule);
}

void DestroyPhysicsModule()
{
    // The interface is cleared before the delete, so it does not hand out a pointer to a destroyed
    // module.
    SetPhysicsInterface(nullptr);
    DeleteLabeled(gModule, kMemPhysics);
    gModule = nullptr;
}
}  // namespace

void RegisterPhysicsModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&DoNothing);
    lists.initialize.Register(&CreatePhysicsModule);
    lists.cleanup.Register(&DestroyPhysicsModule);
}

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state)
{
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(Rigidbody& body, RigidbodyState& state)
{
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Rigidbody& body)
{
    return body.GetVelocity();
}

Vector3f PhysicsModule::GetGravity()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager, callers still get a downward gravity of 9.81 and not zero.
    return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void PhysicsModule::SetCapsuleColliderHeight(CapsuleCollider& collider, float height)
{
    collider.SetHeight(height);
}

void* PhysicsModule::CreateCollisionScriptObject(CollisionRecord& record)
{
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which would call itself forever. The mesh functions below do the same.
    return ::CreateCollisionScriptObject(record);
}

int32_t PhysicsModule::GetColliderMaterial(Collider& collider)
{
    return collider.GetMaterial().GetInstanceID();
}

// No mesh collider class is registered in this build: no collider carries a mesh.
int32_t PhysicsModule::GetMeshColliderMesh(Collider&)
{
    return 0;
}

CollisionMesh* PhysicsModule::CreateCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags)
{
    return ::CreateCollisionMesh(mesh, convex, transform, flags);
}

void PhysicsModule::BakeCollisionMesh(Mesh& mesh, bool convex, uint32_t cookingValue, dynamic_array<uint8_t>& bytes)
{
    ::BakeCollisionMesh(mesh, convex, cookingValue, bytes);
}

// No cloth component exists in this build to own a cloth.
void PhysicsModule::UpdateCloth(void*, const Vector3f*, const Vector3f*, size_t, bool)
{
}

void PhysicsModule::ReleasePhysicsObject(void* kitObject)
{
    // The cast from void* is unchecked, so the pointer must have been passed in as a PxActor*.
    if (kitObject != nullptr)
        static_cast<physx::PxActor*>(kitObject)->release();
}

void* PhysicsModule::CreateHeightField(const void* kitDescription)
{
    physx::PxPhysics* physics = GetPxPhysics();
    // kitDescription must point to a PxHeightFieldDesc. Null means either that PhysX is not
    // running, that no description was given, or that PhysX could not create the field.
    if (physics == nullptr || kitDescription == nullptr)
        return nullptr;
    return physics->createHeightField(*static_cast<const physx::PxHeightFieldDesc*>(kitDescription));
}

void PhysicsModule::ReleaseTriangleMesh(CollisionMesh* mesh)
{
    // CollisionMesh is only a handle here, and the cast does not check its kind. A triangle mesh
    // must come through this method and a convex one through ReleaseConvexMesh.
    if (mesh != nullptr)
        reinterpret_cast<physx::PxTriangleMesh*>(mesh)->release();
}

void PhysicsModule::ReleaseConvexMesh(CollisionMesh* mesh)
{
    if (mesh != nullptr)
        reinterpret_cast<physx::PxConvexMesh*>(mesh)->release();
}

CollisionMesh* PhysicsModule::CreateCollisionMeshFromData(bool convex, const void* bytes, size_t byteCount)
{
    return ::CreateCollisionMeshFromData(convex, bytes, byteCount);
}

void PhysicsModule::FreeBakedData(void* pointer)
{
    // Matches memory obtained from ::operator new; a block from another allocator must not be
    // passed in.
    if (pointer != nullptr)
        ::operator delete(pointer);
}
