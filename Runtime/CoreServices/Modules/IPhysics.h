#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Mesh;
class Rigidbody;
class Collider;
class CapsuleCollider;
struct CollisionRecord;
struct Matrix4x4f;
// A collision mesh the physics module cooked: a convex or a triangle mesh, opaque to the core.
class CollisionMesh;

// Position, rotation and velocities of a body, in that order.
struct RigidbodyState
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f angularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
};

// What the rest of the engine asks of the 3D physics module (PhysicsModule), in slot order.
class IPhysics
{
public:
    virtual ~IPhysics() = default;

    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& body) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) = 0;
    // The managed Collision of the record seen from the side its flipped flag names.
    virtual void* CreateCollisionScriptObject(CollisionRecord& record) = 0;
    // Instance IDs of the referenced objects.
    virtual int32_t GetColliderMaterial(Collider& collider) = 0;
    virtual int32_t GetMeshColliderMesh(Collider& meshCollider) = 0;
    // Cooks the mesh's geometry, transformed by `transform` when `flags` is nonzero, into a
    // convex (`convex` true) or a triangle collision mesh; null when cooking fails.
    virtual CollisionMesh* CreateCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) = 0;
    // The cooked bytes for storage; empty when cooking fails.
    virtual void BakeCollisionMesh(Mesh& mesh, bool convex, uint32_t cookingValue, dynamic_array<uint8_t>& bytes) = 0;
    virtual void UpdateCloth(void* cloth, const Vector3f* positions, const Vector3f* normals, size_t stride,
                             bool finish) = 0;
    // A kit actor, released as the kit releases it.
    virtual void ReleasePhysicsObject(void* kitObject) = 0;
    virtual void* CreateHeightField(const void* kitDescription) = 0;
    virtual void ReleaseTriangleMesh(CollisionMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(CollisionMesh* mesh) = 0;
    // The collision mesh that cooked bytes describe; null when the physics module refuses them.
    virtual CollisionMesh* CreateCollisionMeshFromData(bool convex, const void* bytes, size_t byteCount) = 0;
    virtual void FreeBakedData(void* pointer) = 0;
};
