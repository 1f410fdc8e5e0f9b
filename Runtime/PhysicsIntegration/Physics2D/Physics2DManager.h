#pragma once

#include <cstdint>
#include <utility>

#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactRecord2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DList.h"

class Collider2D;
class Rigidbody2D;

// The 2D physics module: the fixed step with its pose write-back, the per-frame interpolation,
// the rigidbodies by hierarchy depth, and the pairs of colliders that never collide.
class Physics2DManager : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void StepWorld2D() override;
    void InterpolatePoses2D() override;
    void* CreateCollision2D(const void* messageData) override;
    bool GetRayIntersection(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance) override;
    GameObject* GetHitGameObject(const RaycastHit2D& hit) override;
    int BatchedCircleCast(const dynamic_array<BatchedCircleCastSegment2D>& segments,
                          dynamic_array<BatchedCircleCastHit2D>& hits, uint32_t layerMask, int capacity) override;

    void AddBody(Rigidbody2D& rigidbody);
    void RemoveBody(Rigidbody2D& rigidbody);
    void SetTransformReactions2D(bool enabled);
    bool GetTransformReactions2D() const { return m_TransformReactionsEnabled; }

    bool IsPairIgnored(const Collider2D* a, const Collider2D* b) const;
    // Pairs are added only by code outside this module (none in this build) and by tests.
    void IgnorePair(const Collider2D* a, const Collider2D* b);
    void ForgetIgnoredPairs(const Collider2D* collider);

    void SetContactState(Collider2D* collider, ContactState2D state);
    void ForgetCollider(Collider2D* collider);
    void ForgetRigidbody(Rigidbody2D* rigidbody);

    int GetDepthListOf(const Rigidbody2D& rigidbody) const;
    Physics2DList<Rigidbody2D>& GetDepthList(int depth) { return m_DepthLists[depth]; }
    Physics2DList<Rigidbody2D>& GetInterpolationList() { return m_InterpolationList; }
    bool IsInterpolationListDirty() const { return m_InterpolationListDirty; }
    const dynamic_array<int>& GetColliderClassIDs() const { return m_ColliderClassIDs; }

private:
    using InstancePair = std::pair<int32_t, int32_t>;
    static InstancePair OrderedPair(const Collider2D* a, const Collider2D* b);
    void SavePreviousPoses();
    void WriteBackPoses();
    void WriteBackPose(Rigidbody2D& rigidbody);
    void ReportContactsWithDestroyForbidden();
    void RestoreGroundBody();

    dynamic_array<InstancePair> m_IgnoredPairs;
    Physics2DList<Rigidbody2D> m_DepthLists[kDepthListCount];
    Physics2DList<Rigidbody2D> m_InterpolationList;
    dynamic_array<int> m_ColliderClassIDs;
    bool m_TransformReactionsEnabled = true;
    bool m_InterpolationListDirty = true;
};

// The module's start-up callbacks: create and register the manager, destroy it and register null.
void CreatePhysics2DModule();
void DestroyPhysics2DModule();
void RegisterPhysics2DModuleCallbacks();
