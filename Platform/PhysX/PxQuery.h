/*
 * Defines the vocabulary of scene queries: which actors to look at, how a filter classes a shape,
 * and how hits get back to the caller. A filter callback answers none, touch or block; touches are
 * collected in the caller's buffer, while a block is stored singly in the hit callback. Raycasts
 * and overlaps share the same templates and differ in the hit type, since an overlap has no
 * position or distance.
 */
#pragma once

#include "Platform/PhysX/PxFiltering.h"

namespace physx
{
class PxShape;
class PxRigidActor;

struct PxQueryFlag
{
    enum Enum : PxU16
    {
        eSTATIC = 1 << 0,
        eDYNAMIC = 1 << 1,
        ePREFILTER = 1 << 2,
        ePOSTFILTER = 1 << 3,
        eANY_HIT = 1 << 4,
    };
};
using PxQueryFlags = PxU16;

struct PxQueryHitType
{
    enum Enum : PxI32
    {
        eNONE = 0,
        eTOUCH = 1,
        eBLOCK = 2,
    };
};

struct PxHitFlag
{
    enum Enum : PxU16
    {
        ePOSITION = 1 << 0,
        eIMPACT = 1 << 1,
        eNORMAL = 1 << 2,
        eDISTANCE = 1 << 3,
        eUV = 1 << 4,
        // Everything but eUV: 1 + 2 + 4 + 8 = 15.
        eDEFAULT = ePOSITION | eIMPACT | eNORMAL | eDISTANCE,
    };
};
using PxHitFlags = PxU16;

struct PxQueryFilterData
{
    PxFilterData data;
    // By default both kinds of actor are searched and no filter callback runs, even if one is
    // passed.
    PxQueryFlags flags = PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC;

    PxQueryFilterData() = default;
    PxQueryFilterData(const PxFilterData& d, PxQueryFlags f) : data(d), flags(f) {}
    explicit PxQueryFilterData(PxQueryFlags f) : flags(f) {}
};

struct PxQueryHit
{
    PxRigidActor* actor = nullptr;
    PxShape* shape = nullptr;
    PxU32 faceIndex = 0xFFFFFFFFu;
};

struct PxRaycastHit : PxQueryHit
{
    PxHitFlags flags = 0;
    PxVec3 position;
    PxVec3 normal;
    PxReal distance = 0.0f;
    PxReal u = 0.0f, v = 0.0f;
};

struct PxOverlapHit : PxQueryHit
{
};

class PxQueryFilterCallback
{
public:
    virtual ~PxQueryFilterCallback() = default;
    // Runs before the exact geometry test; changes to queryFlags hold for this shape alone.
    virtual PxQueryHitType::Enum preFilter(const PxFilterData& filterData, const PxShape* shape,
                                           const PxRigidActor* actor, PxHitFlags& queryFlags) = 0;
    // In a raycast it runs on a found hit, and its answer replaces the one from preFilter.
    virtual PxQueryHitType::Enum postFilter(const PxFilterData& filterData, const PxQueryHit& hit) = 0;
};

// Receives a query's touches in buffers of maxNbTouches and its blocking hit, if any.
template <class HitType>
struct PxHitCallback
{
    // Holds a result only while hasBlock is true; a new query resets the flag, not this field.
    HitType block;
    bool hasBlock = false;
    HitType* touches;
    PxU32 maxNbTouches;
    PxU32 nbTouches = 0;

    PxHitCallback(HitType* touchBuffer, PxU32 touchCount) : touches(touchBuffer), maxNbTouches(touchCount) {}
    virtual ~PxHitCallback() = default;
    // Answers whether the query should go on.
    virtual bool processTouches(const HitType* buffer, PxU32 count) = 0;
    virtual void finalizeQuery() {}
    bool hasAnyHits() const { return hasBlock || nbTouches > 0; }
};

template <class HitType>
struct PxHitBuffer : PxHitCallback<HitType>
{
    // With the default arguments there is no touch buffer and only the blocking hit is kept.
    explicit PxHitBuffer(HitType* touchBuffer = nullptr, PxU32 touchCount = 0)
        : PxHitCallback<HitType>(touchBuffer, touchCount) {}
    bool processTouches(const HitType*, PxU32) override { return false; }
};

using PxRaycastCallback = PxHitCallback<PxRaycastHit>;
using PxOverlapCallback = PxHitCallback<PxOverlapHit>;
using PxRaycastBuffer = PxHitBuffer<PxRaycastHit>;
using PxOverlapBuffer = PxHitBuffer<PxOverlapHit>;
}  // namespace physx
