/*
 * Runs a PhysX-style scene on a Bullet world, using Bullet's broadphase and solver but sorting and
 * colliding shape pairs itself. step makes Bullet call NearCallback for overlapping bodies,
 * ProcessActorPair splits them into shape pairs kept in m_Pairs, and Collide fills the manifolds
 * that the solver reads later in the same step. collectEvents then compares each pair's touch with
 * its previous state and queues reports, and deliverEvents hands the queues to the callback, so
 * the three run in that order. Removing a shape or a body queues its lost touches at once through
 * the same reporting path.
 */
#include "Platform/PhysX/BulletSceneWorld.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxShape.h"

namespace physx
{
namespace
{
constexpr PxU32 kMaxReportedPointsPerPair = 64;

// The dispatcher that carries its world, for the near callback.
class SceneDispatcher : public btCollisionDispatcher
{
public:
    SceneDispatcher(btCollisionConfiguration* configuration, BulletSceneWorld& world)
        : btCollisionDispatcher(configuration), owner(world) {}
    // Activity and static pairs are judged per shape pair in the near callback.
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
    BulletSceneWorld& owner;
};

// The user pointer must have been stored as a PxRigidActor*, because the cast from void* adjusts
// nothing. Null means the object belongs to no actor, which callers check for.
PxRigidActor* ActorOf(const btCollisionObject* object)
{
    return static_cast<PxRigidActor*>(object->getUserPointer());
}

bool IsMovingDynamic(const PxRigidActor& actor)
{
    return actor.getType() == PxActorType::eRIGID_DYNAMIC &&
           !static_cast<const PxRigidDynamic&>(actor).isKinematic();
}

bool IsTriggerShape(const PxShape& shape)
{
    return (shape.getFlags() & PxShapeFlag::eTRIGGER_SHAPE) != 0;
}

bool TakesPartInSimulation(const PxShape& shape)
{
    return (shape.getFlags() & (PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eTRIGGER_SHAPE)) != 0;
}

// Builds what the filter shader learns about a shape: a trigger on a kinematic actor yields
// eRIGID_DYNAMIC with both flags added. The shape must be attached, as its actor is dereferenced.
PxFilterObjectAttributes AttributesOf(const PxShape& shape)
{
    const PxRigidActor& actor = *shape.getActor();
    PxFilterObjectAttributes attributes = actor.getType() == PxActorType::eRIGID_DYNAMIC
                                              ? PxFilterObjectType::eRIGID_DYNAMIC
                                              : PxFilterObjectType::eRIGID_STATIC;
    if (actor.getType() == PxActorType::eRIGID_DYNAMIC && static_cast<const PxRigidDynamic&>(actor).isKinematic())
        attributes |= PxFilterObjectFlag::eKINEMATIC;
    if (IsTriggerShape(shape))
        attributes |= PxFilterObjectFlag::eTRIGGER;
    return attributes;
}

// Static and kinematic bodies meet each other only when one of them carries a trigger;
// two statics never meet.
class ActorPairFilter : public btOverlapFilterCallback
{
public:
    // Set as the pair cache's filter, this replaces Bullet's own group and mask test. It judges
    // whole actors, so a pair let through for one trigger shape is still sorted shape by shape in
    // ProcessActorPair.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const PxRigidActor* a = ActorOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PxRigidActor* b = ActorOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (a == nullptr || b == nullptr || a == b)
            return false;
        if (IsMovingDynamic(*a) || IsMovingDynamic(*b))
            return true;
        if (a->getType() == PxActorType::eRIGID_STATIC && b->getType() == PxActorType::eRIGID_STATIC)
            return false;
        return a->hasTriggerShape() || b->hasTriggerShape();
    }
};

btTransform ChildWorldTransform(const PxShape& shape, size_t child)
{
    const PxRigidActor& actor = *shape.getActor();
    if (actor.childrenAtBodyFrame())
        return actor.body()->getWorldTransform();
    return actor.body()->getWorldTransform() * actor.childTransform(child);
}

void AppendBytes(std::vector<PxU8>& stream, const void* bytes, size_t count)
{
    const PxU8* begin = static_cast<const PxU8*>(bytes);
    stream.insert(stream.end(), begin, begin + count);
}
}  // namespace

BulletSceneWorld::BulletSceneWorld(PxScene& scene, const PxSceneDesc& desc)
    : m_Scene(scene), m_FilterShader(desc.filterShader), m_FilterData(desc.filterShaderData),
      m_FilterDataSize(desc.filterShaderDataSize)
{
    // Bullet keeps raw pointers to the parts handed to it, so they are built from the bottom up
    // and owned by members: configuration, dispatcher, broadphase with its filter, solver, and
    // last the world that uses them.
    m_Configuration = std::make_unique<btDefaultCollisionConfiguration>();
    auto dispatcher = std::make_unique<SceneDispatcher>(m_Configuration.get(), *this);
    dispatcher->setNearCallback(&BulletSceneWorld::NearCallback);
    m_Dispatcher = std::move(dispatcher);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_OverlapFilter = std::make_unique<ActorPairFilter>();
    m_Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_OverlapFilter.get());
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World = std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                         m_Configuration.get());
    m_World->setGravity(ToBullet(desc.gravity));
    // The kit's wake counter: how long a body must rest before it sleeps.
    gDeactivationTime = desc.wakeCounterResetValue;
}

BulletSceneWorld::~BulletSceneWorld()
{
    // Algorithms and manifolds come from the dispatcher, so they go back while it still exists.
    for (ActorPair& actorPair : m_Pairs)
        for (ShapePair& pair : actorPair.shapes)
            ReleasePair(pair);
    m_Pairs.clear();
    // Removal shrinks the array, so index 0 is taken until none is left. The bodies are only
    // detached here, not deleted.
    while (m_World->getNumCollisionObjects() > 0)
        m_World->removeCollisionObject(m_World->getCollisionObjectArray()[0]);
}

void BulletSceneWorld::addBody(PxRigidActor& actor)
{
    m_World->addRigidBody(actor.body());
    if (actor.getType() == PxActorType::eRIGID_STATIC)
    {
        // Asleep, a static body does not make eitherAwake true in ProcessActorPair, so a sleeping
        // body resting on it is not collided again every step.
        actor.body()->forceActivationState(ISLAND_SLEEPING);
        return;
    }
    const PxRigidDynamic& dynamic = static_cast<const PxRigidDynamic&>(actor);
    // addRigidBody gives the body the world's gravity, so the zero has to be set afterwards, and
    // again on each readd.
    if ((dynamic.getActorFlags() & PxActorFlag::eDISABLE_GRAVITY) != 0)
        actor.body()->setGravity(btVector3(0, 0, 0));
}

// Takes the body out and in again without shapeRemoved, so its shape pairs and their touch state
// stay; FindOrAddActorPair finds them by the actors' ids once a new broadphase pair appears.
void BulletSceneWorld::readdBody(PxRigidActor& actor)
{
    m_World->removeRigidBody(actor.body());
    addBody(actor);
}

void BulletSceneWorld::removeBody(PxRigidActor& actor)
{
    // Lost touches are reported and pairs freed first, while the body is still in the world, since
    // algorithms and manifolds refer to it.
    for (PxShape* shape : actor.shapes())
        shapeRemoved(*shape);
    m_World->removeRigidBody(actor.body());
}

void BulletSceneWorld::refreshBody(PxRigidActor& actor)
{
    m_World->updateSingleAabb(actor.body());
    // A new proxy drops the old overlaps, so the overlap filter judges the actor's pairs anew, for
    // instance after it gained a trigger shape.
    m_World->refreshBroadphaseProxy(actor.body());
}

// Ends each pair the shape is in. Setting touching to false makes ReportPair see a loss if the
// pair touched before, and the report must be queued before the pair and its actor slot are
// cleared.
void BulletSceneWorld::shapeRemoved(PxShape& shape)
{
    for (size_t slot = 0; slot < m_Pairs.size(); ++slot)
    {
        ActorPair& actorPair = m_Pairs[slot];
        if (!actorPair.used)
            continue;
        for (size_t i = 0; i < actorPair.shapes.size();)
        {
            ShapePair& pair = actorPair.shapes[i];
            if (pair.shapes[0] != &shape && pair.shapes[1] != &shape)
            {
                ++i;
                continue;
            }
            const PxU16 deleted = pair.shapes[0] == &shape ? 1 : 2;
            pair.touching = false;
            ReportPair(actorPair, pair, deleted);
            ReleasePair(pair);
            // i stays put, because the next element to look at now has this index.
            actorPair.shapes.eraseAt(i);
        }
        if (actorPair.shapes.empty())
            FreeActorPair(slot);
    }
}

size_t BulletSceneWorld::FindOrAddActorPair(btBroadphasePair& broadphasePair, PxRigidActor& a, PxRigidActor& b)
{
    // The slot + 1, so that a new broadphase pair's null means none.
    const size_t remembered = size_t(reinterpret_cast<uintptr_t>(broadphasePair.m_internalInfo1));
    // The slot may have been freed and reused since, so the hint counts only if the ids still
    // match. Slot 0 is remembered as 1. Ids are compared rather than addresses, which a later
    // actor could share.
    if (remembered != 0 && remembered <= m_Pairs.size())
    {
        const ActorPair& candidate = m_Pairs[remembered - 1];
        if (candidate.used && candidate.ids[0] == a.id() && candidate.ids[1] == b.id())
            return remembered - 1;
    }
    const ActorPairKey key(a.id(), b.id());
    auto found = m_PairSlots.find(key);
    size_t slot;
    if (found != m_PairSlots.end())
    {
        slot = found->second;
    }
    else
    {
        if (m_FreeSlots.empty())
        {
            slot = m_Pairs.size();
            m_Pairs.emplace_back();
        }
        else
        {
            slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
        }
        ActorPair& actorPair = m_Pairs[slot];
        actorPair.actors[0] = &a;
        actorPair.actors[1] = &b;
        actorPair.ids[0] = key.first;
        actorPair.ids[1] = key.second;
        actorPair.used = true;
        m_PairSlots.emplace(key, slot);
    }
    broadphasePair.m_internalInfo1 = reinterpret_cast<void*>(uintptr_t(slot + 1));
    return slot;
}

// The entry stays in m_Pairs and its index goes to m_FreeSlots, as erasing it would shift the
// slots that broadphase pairs and m_PairSlots remember.
void BulletSceneWorld::FreeActorPair(size_t slot)
{
    ActorPair& actorPair = m_Pairs[slot];
    m_PairSlots.erase(ActorPairKey(actorPair.ids[0], actorPair.ids[1]));
    actorPair.used = false;
    actorPair.actors[0] = actorPair.actors[1] = nullptr;
    actorPair.shapes.clear();
    m_FreeSlots.push_back(slot);
}

void BulletSceneWorld::step(PxReal dt)
{
    // Zero stays "never met", so the count skips it when it wraps.
    m_StepCount = m_StepCount + 1 == 0 ? 1 : m_StepCount + 1;
    // With no substeps allowed, Bullet takes one step of exactly dt instead of splitting time into
    // fixed ticks, so collision detection runs once for a nonzero dt.
    m_World->stepSimulation(dt, 0, dt);
}

void BulletSceneWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    BulletSceneWorld& world = static_cast<SceneDispatcher&>(dispatcher).owner;
    PxRigidActor* a = ActorOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    PxRigidActor* b = ActorOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (a == nullptr || b == nullptr)
        return;
    // Ordering by id gives a pair the same sides every step, whichever proxy Bullet lists first:
    // ids 7 and 3 become a = 3, b = 7. Keys, shape sides and deletion bits rely on it.
    if (a->id() > b->id())
        std::swap(a, b);
    world.ProcessActorPair(pair, *a, *b, info);
}

void BulletSceneWorld::ProcessActorPair(btBroadphasePair& broadphasePair, PxRigidActor& a, PxRigidActor& b,
                                        const btDispatcherInfo& info)
{
    const bool eitherMoves = IsMovingDynamic(a) || IsMovingDynamic(b);
    const bool eitherAwake = a.body()->isActive() || b.body()->isActive();
    // Looked up at the first eligible shape pair, so actors that overlap without one take no slot.
    ActorPair* actorPair = nullptr;
    const std::vector<PxShape*>& shapesA = a.shapes();
    const std::vector<PxShape*>& shapesB = b.shapes();
    for (size_t childA = 0; childA < shapesA.size(); ++childA)
    {
        PxShape* shapeA = shapesA[childA];
        if (!TakesPartInSimulation(*shapeA))
            continue;
        for (size_t childB = 0; childB < shapesB.size(); ++childB)
        {
            PxShape* shapeB = shapesB[childB];
            if (!TakesPartInSimulation(*shapeB))
                continue;
            // The overlap filter passes two actors for any trigger between them. A kinematic with
            // one solid and one trigger shape over a solid static floor gets only the trigger's
            // pair here.
            if (!eitherMoves && !IsTriggerShape(*shapeA) && !IsTriggerShape(*shapeB))
                continue;
            if (actorPair == nullptr)
                actorPair = &m_Pairs[FindOrAddActorPair(broadphasePair, a, b)];
            ShapePair& shapePair = FindOrAddShapePair(*actorPair, *shapeA, *shapeB);
            // Stamped even when both bodies rest, because collectEvents ends pairs without the
            // current stamp.
            shapePair.seenInStep = m_StepCount;
            RefilterIfNeeded(shapePair);
            if (!shapePair.active)
            {
                shapePair.touching = false;
                continue;
            }
            // Resting bodies keep the touches they had.
            if (eitherAwake)
                Collide(shapePair, childA, childB, info);
        }
    }
}

BulletSceneWorld::ShapePair& BulletSceneWorld::FindOrAddShapePair(ActorPair& actorPair, PxShape& a, PxShape& b)
{
    for (ShapePair& pair : actorPair.shapes)
        if (pair.shapes[0] == &a && pair.shapes[1] == &b)
            return pair;
    ShapePair pair;
    pair.shapes[0] = &a;
    pair.shapes[1] = &b;
    return actorPair.shapes.push_back(pair);
}

// Asks the filter shader only when a filter version or the trigger state changed, and keeps its
// answer in the pair. eKILL and eSUPPRESS both make the pair inactive until the next such change.
void BulletSceneWorld::RefilterIfNeeded(ShapePair& pair)
{
    PxShape& a = *pair.shapes[0];
    PxShape& b = *pair.shapes[1];
    const bool trigger = IsTriggerShape(a) || IsTriggerShape(b);
    if (pair.filterVersions[0] == a.filterVersion() && pair.filterVersions[1] == b.filterVersion() &&
        pair.trigger == trigger)
        return;
    pair.filterVersions[0] = a.filterVersion();
    pair.filterVersions[1] = b.filterVersion();
    pair.trigger = trigger;
    PxPairFlags flags = 0;
    const PxFilterFlags result = m_FilterShader(AttributesOf(a), a.getSimulationFilterData(), AttributesOf(b),
                                                b.getSimulationFilterData(), flags, m_FilterData, m_FilterDataSize);
    pair.active = (result & (PxFilterFlag::eKILL | PxFilterFlag::eSUPPRESS)) == 0;
    pair.flags = flags;
}

// The manifolds that hold a shape pair's points: the pair's own, which most algorithms fill,
// and those an algorithm keeps for itself (box against box, convex against a mesh).
void BulletSceneWorld::CollectManifolds(const ShapePair& pair)
{
    // resize(0), unlike clear(), keeps the arrays' storage.
    m_Manifolds.resize(0);
    if (pair.manifold != nullptr)
        m_Manifolds.push_back(pair.manifold);
    if (pair.algorithm == nullptr)
        return;
    m_OwnedManifolds.resize(0);
    pair.algorithm->getAllContactManifolds(m_OwnedManifolds);
    // getAllContactManifolds may list the pair's own manifold too; adding it twice would report
    // its points twice.
    for (int i = 0; i < m_OwnedManifolds.size(); ++i)
        if (m_OwnedManifolds[i] != pair.manifold)
            m_Manifolds.push_back(m_OwnedManifolds[i]);
}

void BulletSceneWorld::Collide(ShapePair& pair, size_t childA, size_t childB, const btDispatcherInfo& info)
{
    PxShape& a = *pair.shapes[0];
    PxShape& b = *pair.shapes[1];
    btCollisionObject* bodyA = a.getActor()->body();
    btCollisionObject* bodyB = b.getActor()->body();
    const bool solve = !pair.trigger && (pair.flags & PxPairFlag::eSOLVE_CONTACT) != 0;
    const btTransform transformA = ChildWorldTransform(a, childA);
    const btTransform transformB = ChildWorldTransform(b, childB);
    btCollisionObjectWrapper wrapA(nullptr, a.bulletShape(), bodyA, transformA, -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, b.bulletShape(), bodyB, transformB, -1, -1);
    // An algorithm is chosen for the two shape types and may cache geometry, so a changed geometry
    // version needs a new one.
    if (pair.algorithm == nullptr || pair.geometryVersions[0] != a.geometryVersion() ||
        pair.geometryVersions[1] != b.geometryVersion())
    {
        if (pair.algorithm != nullptr)
        {
            // The dispatcher placed the algorithm in its own pool, so the destructor is called by
            // hand and the memory handed back separately.
            pair.algorithm->~btCollisionAlgorithm();
            m_Dispatcher->freeCollisionAlgorithm(pair.algorithm);
        }
        if (pair.manifold == nullptr)
        {
            pair.manifold = m_Dispatcher->getNewManifold(bodyA, bodyB);
            // Points last as long as the gap stays within both offsets together: 0.02 and 0.03
            // keep a point up to 0.05 apart.
            const btScalar threshold = a.getContactOffset() + b.getContactOffset();
            pair.manifold->setContactBreakingThreshold(threshold);
            pair.manifold->setContactProcessingThreshold(threshold);
        }
        pair.algorithm = m_Dispatcher->findAlgorithm(&wrapA, &wrapB, pair.manifold, BT_CONTACT_POINT_ALGORITHMS);
        pair.geometryVersions[0] = a.geometryVersion();
        pair.geometryVersions[1] = b.geometryVersion();
        DropUnusedManifold(pair);
    }
    if (pair.algorithm == nullptr)
        return;
    // Collision detection runs before the solver: these are the velocities the touch came with.
    for (int side = 0; side < 2; ++side)
    {
        const PxRigidActor& actor = *pair.shapes[side]->getActor();
        pair.velocitiesWhenCollided.linearVelocity[side] = actor.getType() == PxActorType::eRIGID_DYNAMIC
                                                               ? FromBullet(actor.body()->getLinearVelocity())
                                                               : PxVec3(0.0f, 0.0f, 0.0f);
    }
    btManifoldResult result(&wrapA, &wrapB);
    if (pair.manifold != nullptr)
        result.setPersistentManifold(pair.manifold);
    pair.algorithm->processCollision(&wrapA, &wrapB, info, &result);
    CollectManifolds(pair);
    // One point in any manifold is enough for a touch. The count is read after the refresh, which
    // drops stale points, and before the clear, which empties the manifold so that the solver
    // finds nothing to push.
    pair.touching = false;
    for (int i = 0; i < m_Manifolds.size(); ++i)
    {
        btPersistentManifold* manifold = m_Manifolds[i];
        // An algorithm refreshes the manifolds it keeps itself; the one it was handed it leaves alone.
        if (manifold == pair.manifold)
            manifold->refreshContactPoints(manifold->getBody0()->getWorldTransform(), manifold->getBody1()->getWorldTransform());
        pair.touching = pair.touching || manifold->getNumContacts() > 0;
        // Triggers never respond: their points only tell that they touch.
        if (!solve)
            manifold->clearManifold();
    }
}

void BulletSceneWorld::DropUnusedManifold(ShapePair& pair)
{
    // An algorithm over two plain shapes either fills the manifold it was handed or keeps one of
    // its own (box against box, convex against a mesh) and never touches the handed one, which
    // would then only lengthen the solver's manifold list every step. Compounds hand theirs on to
    // their children, some of which fill it.
    if (pair.algorithm == nullptr || pair.manifold == nullptr || pair.shapes[0]->bulletShape()->isCompound() ||
        pair.shapes[1]->bulletShape()->isCompound())
        return;
    m_OwnedManifolds.resize(0);
    pair.algorithm->getAllContactManifolds(m_OwnedManifolds);
    if (m_OwnedManifolds.size() == 0 || m_OwnedManifolds.findLinearSearch(pair.manifold) < m_OwnedManifolds.size())
        return;
    m_Dispatcher->releaseManifold(pair.manifold);
    pair.manifold = nullptr;
}

// Runs after step, whose stamp tells which pairs were met. A pair that was not met has its touch
// ended, the loss is reported, and its algorithm and manifold go back to the dispatcher.
void BulletSceneWorld::collectEvents()
{
    for (size_t slot = 0; slot < m_Pairs.size(); ++slot)
    {
        ActorPair& actorPair = m_Pairs[slot];
        if (!actorPair.used)
            continue;
        for (size_t i = 0; i < actorPair.shapes.size();)
        {
            ShapePair& pair = actorPair.shapes[i];
            const bool seen = pair.seenInStep == m_StepCount;
            if (!seen)
                pair.touching = false;
            ReportPair(actorPair, pair, 0);
            if (!seen && !pair.touching)
            {
                ReleasePair(pair);
                actorPair.shapes.eraseAt(i);
                continue;
            }
            ++i;
        }
        if (actorPair.shapes.empty())
            FreeActorPair(slot);
    }
}

// Turns the change between wasTouching and touching into one of found, lost or persists; false to
// false gives none. wasTouching is updated before the early returns, so a change is seen once
// whether or not it is reported.
void BulletSceneWorld::ReportPair(const ActorPair& actorPair, ShapePair& pair, PxU16 deletedFlags)
{
    const bool found = pair.touching && !pair.wasTouching;
    const bool lost = !pair.touching && pair.wasTouching;
    const bool persists = pair.touching && pair.wasTouching;
    pair.wasTouching = pair.touching;
    if (!pair.active)
        return;
    if (pair.trigger)
    {
        if (!(found && (pair.flags & PxPairFlag::eNOTIFY_TOUCH_FOUND)) && !(lost && (pair.flags & PxPairFlag::eNOTIFY_TOUCH_LOST)))
            return;
        // If both shapes are triggers, side 0 is named the trigger.
        const int triggerSide = IsTriggerShape(*pair.shapes[0]) ? 0 : 1;
        PxTriggerPair report;
        report.triggerShape = pair.shapes[triggerSide];
        report.triggerActor = actorPair.actors[triggerSide];
        report.otherShape = pair.shapes[1 - triggerSide];
        report.otherActor = actorPair.actors[1 - triggerSide];
        report.status = found ? PxPairFlag::eNOTIFY_TOUCH_FOUND : PxPairFlag::eNOTIFY_TOUCH_LOST;
        // Deletion bit against trigger side: with the trigger on side 1, deletedFlags 2 equals 1
        // << 1 and names the trigger as deleted, while 1 names the other shape.
        if (deletedFlags != 0)
            report.flags = PxU8(deletedFlags == PxU16(1 << triggerSide) ? PxTriggerPairFlag::eDELETED_SHAPE_TRIGGER
                                                                         : PxTriggerPairFlag::eDELETED_SHAPE_OTHER);
        m_PendingTriggers.push_back(report);
        return;
    }
    // Only events that the filter asked for survive the mask: a lasting touch with just
    // eNOTIFY_TOUCH_FOUND set gives 0 and queues nothing.
    PxPairFlags events = 0;
    if (found)
        events |= pair.flags & PxPairFlag::eNOTIFY_TOUCH_FOUND;
    if (persists)
        events |= pair.flags & PxPairFlag::eNOTIFY_TOUCH_PERSISTS;
    if (lost)
        events |= pair.flags & PxPairFlag::eNOTIFY_TOUCH_LOST;
    if (events != 0)
        QueueContact(actorPair, pair, events, deletedFlags, 0);
}

void BulletSceneWorld::QueueContact(const ActorPair& actorPair, const ShapePair& pair, PxPairFlags events,
                                    PxU16 pairFlags, PxU16 headerFlags)
{
    PendingContact pending;
    pending.header.actors[0] = actorPair.actors[0];
    pending.header.actors[1] = actorPair.actors[1];
    pending.header.flags = headerFlags;
    pending.pair.shapes[0] = pair.shapes[0];
    pending.pair.shapes[1] = pair.shapes[1];
    pending.pair.events = events;
    pending.pair.flags = pairFlags;
    // Offsets instead of pointers, since the shared stream and impulse vectors may move as later
    // contacts grow them; deliverEvents turns them into pointers.
    pending.streamOffset = m_PendingContacts.stream.size();
    pending.impulseOffset = m_PendingContacts.impulses.size();
    if (pairFlags == 0)
    {
        pending.velocities = pair.velocitiesWhenCollided;
        pending.hasVelocities = true;
    }
    if (pair.touching && (pair.flags & PxPairFlag::eNOTIFY_CONTACT_POINTS) != 0)
    {
        CollectManifolds(pair);
        // Counted across all manifolds, so the cap of 64 holds for the pair as a whole.
        int count = 0;
        for (int m = 0; m < m_Manifolds.size(); ++m)
        {
            const btPersistentManifold* manifold = m_Manifolds[m];
            // Bullet's normal points from body 1 to body 0, as the kit's does from shape 1 to shape 0.
            const bool swapped = manifold->getBody0() != pair.shapes[0]->getActor()->body();
            for (int i = 0; i < manifold->getNumContacts() && count < int(kMaxReportedPointsPerPair); ++i, ++count)
            {
                const btManifoldPoint& point = manifold->getContactPoint(i);
                // Each point gets a patch header of its own with a count of 1, so three points
                // make three patches and three impulses. When the bodies are swapped, the normal
                // is negated and the other position is taken, which puts it on shape 1 in either
                // case.
                PxContactPatchHeader patch{FromBullet(swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB), 1};
                PxContactStreamPoint streamPoint{FromBullet(swapped ? point.m_positionWorldOnA : point.m_positionWorldOnB),
                                                 point.getDistance()};
                AppendBytes(m_PendingContacts.stream, &patch, sizeof(patch));
                AppendBytes(m_PendingContacts.stream, &streamPoint, sizeof(streamPoint));
                m_PendingContacts.impulses.push_back(point.getAppliedImpulse());
            }
        }
        pending.pair.contactCount = PxU16(count);
        pending.pair.contactStreamSize = PxU32(m_PendingContacts.stream.size() - pending.streamOffset);
        pending.pair.flags |= PxContactPairFlag::eINTERNAL_HAS_IMPULSES;
    }
    m_PendingContacts.contacts.push_back(pending);
}

// Nulls both pointers, so releasing twice does nothing; the algorithm goes first because its
// destructor may still use the manifold.
void BulletSceneWorld::ReleasePair(ShapePair& pair)
{
    if (pair.algorithm != nullptr)
    {
        pair.algorithm->~btCollisionAlgorithm();
        m_Dispatcher->freeCollisionAlgorithm(pair.algorithm);
        pair.algorithm = nullptr;
    }
    if (pair.manifold != nullptr)
    {
        m_Dispatcher->releaseManifold(pair.manifold);
        pair.manifold = nullptr;
    }
}

void BulletSceneWorld::deliverEvents(PxSimulationEventCallback* callback)
{
    std::vector<PxTriggerPair> triggers;
    std::vector<PxConstraintInfo> breaks;
    triggers.swap(m_PendingTriggers);
    breaks.swap(m_PendingBreaks);
    // The pending buffers change hands so that a callback may queue anew; their storage comes
    // back for the next step.
    PendingContacts contacts;
    std::swap(contacts, m_DeliveredContacts);
    std::swap(contacts, m_PendingContacts);
    // Contacts go out one by one, then triggers and breaks in one batch each. Without a callback
    // the events are dropped, not kept for later.
    if (callback != nullptr)
    {
        for (PendingContact& contact : contacts.contacts)
        {
            // These vectors no longer grow, so offsets can become pointers. They hold only during
            // the callback, as the buffers are cleared afterwards and reused.
            contact.pair.contactStream = contact.pair.contactStreamSize == 0 ? nullptr : contacts.stream.data() + contact.streamOffset;
            contact.pair.contactImpulses = contact.pair.contactCount == 0 ? nullptr : contacts.impulses.data() + contact.impulseOffset;
            contact.header.preSolverVelocity = contact.hasVelocities ? &contact.velocities : nullptr;
            callback->onContact(contact.header, &contact.pair, 1);
        }
        if (!triggers.empty())
            callback->onTrigger(triggers.data(), PxU32(triggers.size()));
        if (!breaks.empty())
            callback->onConstraintBreak(breaks.data(), PxU32(breaks.size()));
    }
    contacts.clear();
    std::swap(contacts, m_DeliveredContacts);
}

// Copies the next patch header out of the byte stream, where a cast could read misaligned data,
// and leaves the cursor at its first point. The caller must know that a patch remains.
void PxContactStreamIterator::nextPatch()
{
    std::memcpy(&m_Patch, m_Cursor, sizeof(m_Patch));
    m_Cursor += sizeof(m_Patch);
    m_PointsLeft = m_Patch.pointCount;
}

// Expects m_PointsLeft above zero; after a patch's last point the cursor stands where the next
// patch header would begin.
void PxContactStreamIterator::nextContact()
{
    std::memcpy(&m_Point, m_Cursor, sizeof(m_Point));
    m_Cursor += sizeof(m_Point);
    --m_PointsLeft;
}
}  // namespace physx
