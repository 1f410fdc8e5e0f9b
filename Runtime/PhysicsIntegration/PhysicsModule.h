#pragma once

#include "Runtime/CoreServices/Modules/IPhysics.h"

// The 3D physics module as the rest of the engine reaches it (GetPhysicsInterface).
class PhysicsModule : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override;
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override;
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override;
    Vector3f GetGravity() override;
    void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) override;
    void* CreateCollisionScriptObject(CollisionRecord& record) override;
    int32_t GetColliderMaterial(Collider& collider) override;
    int32_t GetMeshColliderMesh(Collider& meshCollider) override;
    CollisionMesh* CreateCollisionMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, int flags) override;
    void BakeCollisionMesh(Mesh& mesh, bool convex, uint32_t cookingValue, dynamic_array<uint8_t>& bytes) override;
    void UpdateCloth(void* cloth, const Vector3f* positions, const Vector3f* normals, size_t stride, bool finish) override;
    void ReleasePhysicsObject(void* kitObject) override;
    void* CreateHeightField(const void* kitDescription) override;
    void ReleaseTriangleMesh(CollisionMesh* mesh) override;
    void ReleaseConvexMesh(CollisionMesh* mesh) override;
    CollisionMesh* CreateCollisionMeshFromData(bool convex, const void* bytes, size_t byteCount) override;
    void FreeBakedData(void* pointer) override;
};

// The physics module's place in the module registration: its no-op, create and destroy
// callbacks go to the three module lists.
void RegisterPhysicsModule();
