/*
 * Declares the object that keeps the 3D physics settings, receives PhysX simulation events and
 * offers scene queries. The event callbacks put what they are told into queues and pair maps, and
 * DeliverEvents turns these into messages later, so no handler runs inside a callback. Pairs of
 * touching triggers are remembered between steps by shape, together with their colliders. The
 * Forget and Track methods keep that memory in line when colliders, bodies or stay handlers
 * change.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Platform/PhysX/PxSimulationEvents.h"
#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/IntrusiveLink.h"
#include "Runtime/PhysicsIntegration/RaycastHit.h"

class Collider;
class PhysicMaterial;
// Only declared here, which is why the destructor is defined in the source file.
class PhysicsSceneQuery;
class Rigidbody;
struct RigidbodyInterpolationInfo;

// The 3D physics settings and the scene's event receiver. One instance lives in the global
// managers file; the kit calls it back through its second base while a step completes, and it
// delivers what was recorded after the step.
class PhysicsManager : public GlobalGameManager, public physx::PxSimulationEventCallback
{
    ORVEX_DECLARE_OBJECT_CLASS(PhysicsManager, GlobalGameManager, 55)
public:
    static constexpr int kLayerCount = 32;
    // The deepest index into m_RigidbodyOrder, which therefore has 64 lists.
    static constexpr int kMaxOrderDepth = 63;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void Reset() override;

    // Settings.
    bool GetIgnoreCollision(int layer1, int layer2) const;
    void SetDefaultContactOffset(float offset);
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    float GetBounceThreshold() const { return m_BounceThreshold; }
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    const Vector3f& GetGravity() const { return m_Gravity; }
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    void ApplyDefaultMaterial();

    // The step (PhysicsManagerStep.cpp).
    void Simulate();
    void ResetInterpolations();
    void Interpolate();
    void SetTransformMessagesEnabled(bool enabled);
    bool CollidersFollowTransforms() const { return m_CollidersFollowTransforms; }
    void InsertRigidbodyByDepth(int depth, IntrusiveLink<Rigidbody>& link);
    IntrusiveLink<RigidbodyInterpolationInfo>& GetInterpolationList() { return m_InterpolationList; }
    void SimulateCloth();
    void FinishClothSkinning();

    // Events (PhysicsContacts.cpp).
    void onConstraintBreak(physx::PxConstraintInfo* constraints, physx::PxU32 count) override;
    // Wake and sleep reports are ignored; the empty bodies are there because the PhysX interface
    // requires both methods.
    void onWake(physx::PxActor**, physx::PxU32) override {}
    void onSleep(physx::PxActor**, physx::PxU32) override {}
    void onContact(const physx::PxContactPairHeader& header, const physx::PxContactPair* pairs, physx::PxU32 count) override;
    void onTrigger(physx::PxTriggerPair* pairs, physx::PxU32 count) override;
    void DeliverEvents();
    // The Forget methods drop remembered pairs without sending an exit message. They may be called
    // from a message handler, as pairs are marked first and erased later.
    void ForgetTriggerPairsOfCollider(Collider* collider);
    void ForgetTriggerPairsOfRigidbody(Rigidbody* rigidbody);
    // The Track methods are for a component that starts to handle stay messages while a touch is
    // already going on. Without them, such a pair would stay out of the map that stay delivery
    // walks.
    void TrackTriggerStayOfCollider(Collider* collider);
    void TrackTriggerStayOfRigidbody(Rigidbody* rigidbody);
    void ClearTriggerPairs();

    // Queries (handed to the scene-query object).
    bool Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction, float distance);
    bool RaycastTest(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance);
    const std::vector<Collider*>& OverlapSphere(const Vector3f& centre, uint32_t layerMask, int32_t triggerInteraction,
                                                float radius);
    PhysicsSceneQuery& GetSceneQuery() { return *m_SceneQuery; }

    const std::vector<int32_t>& GetColliderClassIDs() const { return m_ColliderClassIDs; }

private:
    // One reported touch change. The status is a PhysX pair flag, either touch found or touch
    // lost; the colliders were resolved when the event was recorded.
    struct TriggerEvent
    {
        uint32_t status;
        Collider* trigger;
        Collider* other;
    };
    // Identifies a pair by its two shape addresses, which are compared but not dereferenced, so a
    // key can outlive its shapes. The roles matter: (A, B) and (B, A) are different keys.
    struct TriggerPairKey
    {
        void* triggerShape;
        void* otherShape;
        bool operator<(const TriggerPairKey& o) const
        {
            // Orders by trigger shape first and by the other shape on a tie, which gives std::map
            // the strict order it needs.
            return triggerShape != o.triggerShape ? triggerShape < o.triggerShape : otherShape < o.otherShape;
        }
    };
    // Keeps the colliders with the pair, so that a touch ended by a deleted shape can still be
    // traced to them. A removed entry counts as gone although it is still in the map.
    struct TriggerPairState
    {
        bool removed;
        Collider* trigger;
        Collider* other;
    };
    // A pair map with delayed erasing. Every key marked as removed is also queued in removals, so
    // Sweep visits those keys and not the whole map.
    struct TriggerPairs
    {
        std::map<TriggerPairKey, TriggerPairState> map;
        std::vector<TriggerPairKey> removals;
        void MarkRemoved(std::map<TriggerPairKey, TriggerPairState>::iterator entry);
        void Sweep();
        void Clear();
    };

    void DeliverTriggerEvents();
    void DeliverTriggerStay();
    void DeliverCollisionEvents();
    void DeliverJointBreaks();
    void SendTriggerMessage(Collider& trigger, Collider& other, const struct MessageIdentifier& message);
    void WriteBackBodies();
    // The body of this template is in PhysicsContacts.cpp, so it can be used from there only; the
    // same goes for TrackTriggerStayWhere.
    template <class Test>
    void ForgetTriggerPairsWhere(Test test);
    template <class Test>
    void TrackTriggerStayWhere(Test test);
    void PadLayerMatrix();

    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    float m_SleepThreshold = 0.005f;
    float m_DefaultContactOffset = 0.01f;
    float m_BounceThreshold = 2.0f;
    bool m_QueriesHitTriggers = true;
    bool m_EnableAdaptiveForce = false;
    bool m_CollidersFollowTransforms = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    // The object m_DefaultMaterial pointed to when ApplyDefaultMaterial last ran; null if there
    // was none.
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    std::vector<TriggerEvent> m_TriggerEvents;
    // The records of the step being delivered are the first m_CollisionRecordCount; the rest, and
    // the spares, are kept so that their contact lists' storage serves the next steps.
    std::vector<CollisionRecord> m_CollisionRecords;
    size_t m_CollisionRecordCount = 0;
    std::vector<CollisionRecord> m_SpareCollisionRecords;
    // Instance IDs and not pointers, so a joint destroyed before delivery is noticed by a failed
    // lookup.
    std::vector<int32_t> m_BrokenJoints;
    // Pairs for which a stay message is sent in each delivery.
    TriggerPairs m_StayPairs;
    // Pairs that had no stay handler when the touch began. They are kept so that a deleted shape
    // can still be reported and stay tracking can start later.
    TriggerPairs m_OtherPairs;
    std::vector<int32_t> m_ColliderClassIDs;
    int32_t m_SolverIterationCount = 6;
    IntrusiveLink<RigidbodyInterpolationInfo> m_InterpolationList;
    // One list per hierarchy depth, filled by InsertRigidbodyByDepth, so parents and their nested
    // bodies fall into different lists.
    IntrusiveLink<Rigidbody> m_RigidbodyOrder[kMaxOrderDepth + 1];
    // One word per layer, with one bit for each layer it collides with. It must hold at least 32
    // words, which PadLayerMatrix ensures after reading.
    std::vector<uint32_t> m_LayerCollisionMatrix;
    std::unique_ptr<PhysicsSceneQuery> m_SceneQuery;
    bool m_RigidbodyClassRegistered = false;
};

PhysicsManager* GetPhysicsManagerPtr();
