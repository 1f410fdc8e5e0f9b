#pragma once

#include <cstddef>

#include "Platform/PhysX/PxFiltering.h"

namespace physx
{
class PxActor;
class PxRigidActor;
class PxShape;
class PxConstraint;

struct PxContactPairHeaderFlag
{
    enum Enum : PxU16
    {
        eDELETED_ACTOR_0 = 1 << 0,
        eDELETED_ACTOR_1 = 1 << 1,
    };
};

// Linear velocities of the two actors (zero for one that is not dynamic).
struct PxContactPairVelocity
{
    PxVec3 linearVelocity[2];
};

struct PxContactPairHeader
{
    PxRigidActor* actors[2] = {nullptr, nullptr};
    PxU16 flags = 0;
    // As the step that reports the pair found it, before its solver; null for a report made
    // outside a step (a removed shape).
    const PxContactPairVelocity* preSolverVelocity = nullptr;
};

struct PxContactPairFlag
{
    enum Enum : PxU16
    {
        eDELETED_SHAPE_0 = 1 << 0,
        eDELETED_SHAPE_1 = 1 << 1,
        eINTERNAL_HAS_IMPULSES = 1 << 5,
    };
};

// The contact stream: patches, each a header then its points.
struct PxContactPatchHeader
{
    PxVec3 normal;
    PxU32 pointCount;
};
struct PxContactStreamPoint
{
    PxVec3 point;
    PxReal separation;
};

struct PxContactPair
{
    PxShape* shapes[2] = {nullptr, nullptr};
    const PxU8* contactStream = nullptr;
    PxU32 contactStreamSize = 0;
    PxU16 contactCount = 0;
    PxU16 flags = 0;
    PxPairFlags events = 0;
    // One impulse per point, in stream order, when flags has eINTERNAL_HAS_IMPULSES.
    const PxReal* contactImpulses = nullptr;
};

// Walks a contact stream patch by patch, point by point.
class PxContactStreamIterator
{
public:
    PxContactStreamIterator(const PxU8* stream, PxU32 size) : m_Cursor(stream), m_End(stream + size) {}
    // Bytes left are counted, never a pointer formed past them: a pair without points has no stream.
    bool hasNextPatch() const { return m_PointsLeft == 0 && BytesLeft() >= sizeof(PxContactPatchHeader); }
    void nextPatch();
    bool hasNextContact() const { return m_PointsLeft > 0 && BytesLeft() >= sizeof(PxContactStreamPoint); }
    void nextContact();
    const PxVec3& getContactNormal() const { return m_Patch.normal; }
    const PxVec3& getContactPoint() const { return m_Point.point; }
    PxReal getSeparation() const { return m_Point.separation; }

private:
    size_t BytesLeft() const { return size_t(m_End - m_Cursor); }

    const PxU8* m_Cursor;
    const PxU8* m_End;
    PxU32 m_PointsLeft = 0;
    PxContactPatchHeader m_Patch{};
    PxContactStreamPoint m_Point{};
};

struct PxTriggerPairFlag
{
    enum Enum : PxU8
    {
        eDELETED_SHAPE_TRIGGER = 1 << 0,
        eDELETED_SHAPE_OTHER = 1 << 1,
    };
};

struct PxTriggerPair
{
    PxShape* triggerShape = nullptr;
    PxRigidActor* triggerActor = nullptr;
    PxShape* otherShape = nullptr;
    PxRigidActor* otherActor = nullptr;
    PxPairFlag::Enum status = PxPairFlag::eNOTIFY_TOUCH_FOUND;
    PxU8 flags = 0;
};

struct PxConstraintInfo
{
    PxConstraint* constraint = nullptr;
    void* externalReference = nullptr;
    PxU32 type = 0;
};

class PxSimulationEventCallback
{
public:
    virtual ~PxSimulationEventCallback() = default;
    virtual void onConstraintBreak(PxConstraintInfo* constraints, PxU32 count) = 0;
    virtual void onWake(PxActor** actors, PxU32 count) = 0;
    virtual void onSleep(PxActor** actors, PxU32 count) = 0;
    virtual void onContact(const PxContactPairHeader& pairHeader, const PxContactPair* pairs, PxU32 count) = 0;
    virtual void onTrigger(PxTriggerPair* pairs, PxU32 count) = 0;
};
}  // namespace physx
