#pragma once

#include "Runtime/CoreServices/Modules/IPhysics.h"

// An IPhysics whose every operation does nothing and answers neutrally; test doubles derive
// from it and override what they record.
class PhysicsInterfaceStub : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return Vector3f(0.0f, 0.0f, 0.0f); }
    Vector3f GetGravity() override { return Vector3f(0.0f, 0.0f, 0.0f); }
    void SetCapsuleColliderHeight(CapsuleCollider&, float) override {}
    void* CreateCollisionScriptObject(CollisionRecord&) override { return nullptr; }
    int32_t GetColliderMaterial(Collider&) override { return 0; }
    int32_t GetMeshColliderMesh(Collider&) override { return 0; }
    CollisionMesh* CreateCollisionMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void BakeCollisionMesh(Mesh&, bool, uint32_t, dynamic_array<uint8_t>&) override {}
    void UpdateCloth(void*, const Vector3f*, const Vector3f*, size_t, bool) override {}
    void ReleasePhysicsObject(void*) override {}
    void* CreateHeightField(const void*) override { return nullptr; }
    void ReleaseTriangleMesh(CollisionMesh*) override {}
    void ReleaseConvexMesh(CollisionMesh*) override {}
    CollisionMesh* CreateCollisionMeshFromData(bool, const void*, size_t) override { return nullptr; }
    void FreeBakedData(void*) override {}
};
