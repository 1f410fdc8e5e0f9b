#pragma once

// The Bullet world behind one PxScene: bodies, the narrow phase over shape pairs decided by
// the scene's filter shader, and the events of the last step waiting for fetchResults.
// Internal to the stand-in.

#include <atomic>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxSimulationEvents.h"

namespace physx
{
class PxRigidActor;
class PxShape;

class BulletSceneWorld
{
public:
    BulletSceneWorld(PxScene& scene, const PxSceneDesc& desc);
    ~BulletSceneWorld();

    btDiscreteDynamicsWorld& dynamics() { return *m_World; }
    btBroadphaseInterface& broadphase() { return *m_Broadphase; }
    void addBody(PxRigidActor& actor);
    void removeBody(PxRigidActor& actor);
    void refreshBody(PxRigidActor& actor);
    // After a kinematic switch: Bullet sorts bodies when they are added.
    void readdBody(PxRigidActor& actor);
    void shapeRemoved(PxShape& shape);

    // One fixed step of Bullet, then the events it produced (worker thread).
    void step(PxReal dt);
    void collectEvents();
    // Hands the waiting events to the callback and forgets them (main thread).
    void deliverEvents(PxSimulationEventCallback* callback);
    void queueConstraintBreak(const PxConstraintInfo& info) { m_PendingBreaks.push_back(info); }

private:
    struct ShapePair
    {
        PxShape* shapes[2];
        PxU32 filterVersions[2] = {~0u, ~0u};
        PxU32 geometryVersions[2] = {~0u, ~0u};
        bool active = false;   // the filter let the pair through
        bool trigger = false;
        PxPairFlags flags = 0;
        btPersistentManifold* manifold = nullptr;
        btCollisionAlgorithm* algorithm = nullptr;
        bool touching = false;
        bool wasTouching = false;
        PxU32 seenInStep = 0;  // the step that last met the pair; 0 never
        PxContactPairVelocity velocitiesWhenCollided{};
    };
    // The shape pairs of one actor pair, in the order they were met. Most actors have one shape,
    // so the first pair lives in the actor pair's slot and the step reads both together; a
    // second moves them all to the heap.
    class ShapePairs
    {
    public:
        size_t size() const { return m_Heap.empty() ? (m_HasFirst ? 1 : 0) : m_Heap.size(); }
        bool empty() const { return size() == 0; }
        ShapePair* begin() { return m_Heap.empty() ? &m_First : m_Heap.data(); }
        ShapePair* end() { return begin() + size(); }
        ShapePair& operator[](size_t i) { return begin()[i]; }
        ShapePair& push_back(const ShapePair& pair)
        {
            if (m_Heap.empty() && !m_HasFirst)
            {
                m_First = pair;
                m_HasFirst = true;
                return m_First;
            }
            if (m_Heap.empty())
            {
                m_Heap.reserve(2);
                m_Heap.push_back(m_First);
                m_HasFirst = false;
            }
            m_Heap.push_back(pair);
            return m_Heap.back();
        }
        void eraseAt(size_t i)
        {
            if (m_Heap.empty())
                m_HasFirst = false;
            else
                m_Heap.erase(m_Heap.begin() + std::ptrdiff_t(i));
        }
        void clear()
        {
            m_Heap.clear();
            m_HasFirst = false;
        }

    private:
        ShapePair m_First{};
        bool m_HasFirst = false;
        std::vector<ShapePair> m_Heap;  // every pair, once there were two
    };
    struct ActorPair
    {
        PxRigidActor* actors[2] = {nullptr, nullptr};
        PxU64Id ids[2] = {0, 0};
        bool used = false;  // a free slot waits for reuse
        ShapePairs shapes;
    };
    // A contact waiting for delivery; its points and impulses lie in the world's shared buffers,
    // so queuing one allocates nothing once the buffers have grown.
    struct PendingContact
    {
        PxContactPairHeader header;
        PxContactPair pair;
        size_t streamOffset = 0;
        size_t impulseOffset = 0;
        PxContactPairVelocity velocities{};
        bool hasVelocities = false;
    };
    struct PendingContacts
    {
        std::vector<PendingContact> contacts;
        std::vector<PxU8> stream;
        std::vector<PxReal> impulses;
        void clear()
        {
            contacts.clear();
            stream.clear();
            impulses.clear();
        }
    };
    using ActorPairKey = std::pair<PxU64Id, PxU64Id>;
    struct ActorPairKeyHash
    {
        size_t operator()(const ActorPairKey& key) const
        {
            return size_t(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void ProcessActorPair(btBroadphasePair& broadphasePair, PxRigidActor& a, PxRigidActor& b, const btDispatcherInfo& info);
    // The slot of the actors' pair, made when missing. The broadphase pair remembers the slot
    // between steps; the remembered slot is checked, since the pair may have gone meanwhile.
    size_t FindOrAddActorPair(btBroadphasePair& broadphasePair, PxRigidActor& a, PxRigidActor& b);
    void FreeActorPair(size_t slot);
    ShapePair& FindOrAddShapePair(ActorPair& actorPair, PxShape& a, PxShape& b);
    void RefilterIfNeeded(ShapePair& pair);
    // The indices say which child of its actor's compound each shape is.
    void Collide(ShapePair& pair, size_t childA, size_t childB, const btDispatcherInfo& info);
    // Fills m_Manifolds, whose storage stays from call to call.
    void CollectManifolds(const ShapePair& pair);
    // Releases the manifold the pair's algorithm was handed when the algorithm keeps its own.
    void DropUnusedManifold(ShapePair& pair);
    void ReportPair(const ActorPair& actorPair, ShapePair& pair, PxU16 deletedFlags);
    void ReleasePair(ShapePair& pair);
    void QueueContact(const ActorPair& actorPair, const ShapePair& pair, PxPairFlags events, PxU16 pairFlags,
                      PxU16 headerFlags);

    PxScene& m_Scene;
    PxSimulationFilterShader m_FilterShader;
    const void* m_FilterData;
    PxU32 m_FilterDataSize;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btOverlapFilterCallback> m_OverlapFilter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    // Pairs sit in slots, so the step walks them in one run of memory; the index finds a pair's
    // slot by its actors.
    std::vector<ActorPair> m_Pairs;
    std::vector<size_t> m_FreeSlots;
    std::unordered_map<ActorPairKey, size_t, ActorPairKeyHash> m_PairSlots;
    PxU32 m_StepCount = 0;
    btManifoldArray m_Manifolds;
    btManifoldArray m_OwnedManifolds;

    std::vector<PxTriggerPair> m_PendingTriggers;
    PendingContacts m_PendingContacts;
    PendingContacts m_DeliveredContacts;
    std::vector<PxConstraintInfo> m_PendingBreaks;
};

// Conversions between the kit's and Bullet's math.
inline btVector3 ToBullet(const PxVec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const PxQuat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const PxTransform& t) { return btTransform(ToBullet(t.q), ToBullet(t.p)); }
inline PxVec3 FromBullet(const btVector3& v) { return PxVec3(v.x(), v.y(), v.z()); }
inline PxQuat FromBullet(const btQuaternion& q) { return PxQuat(q.x(), q.y(), q.z(), q.w()); }
inline PxTransform FromBullet(const btTransform& t) { return PxTransform(FromBullet(t.getOrigin()), FromBullet(t.getRotation())); }
}  // namespace physx
