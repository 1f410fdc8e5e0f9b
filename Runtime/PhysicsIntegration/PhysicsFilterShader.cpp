/*
 * Filters collision pairs for the simulation and wheel rays for vehicles. Both paths read the same
 * filter words and share the layer and ignore lookups, but the shader sets PhysX pair flags while
 * the ray filter returns a hit type.
 */
#include "Runtime/PhysicsIntegration/PhysicsFilterShader.h"

#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/ColliderFilterData.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"

using namespace physx;

namespace
{
constexpr PxU32 kSuppressedBit = 0x10;
constexpr PxU16 kTriggerPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
constexpr PxU16 kSolidPairFlags = PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_DISCRETE_CONTACT;
constexpr PxU16 kContinuousPairFlags = PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_CCD_CONTACT;

bool LayersIgnored(const PxFilterData& a, const PxFilterData& b)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager no layers are ignored.
    return manager != nullptr && manager->GetIgnoreCollision(int(a.word0 & 0xFF), int(b.word0 & 0xFF));
}
}  // namespace

PxFilterFlags PhysicsFilterShader(PxFilterObjectAttributes attributes0, PxFilterData filterData0,
                                  PxFilterObjectAttributes attributes1, PxFilterData filterData1, PxPairFlags& pairFlags,
                                  const void*, PxU32)
{
    if (filterData0.word2 & kSuppressedBit)
        return PxFilterFlag::eSUPPRESS;
    if (LayersIgnored(filterData0, filterData1) || IsCollisionPairIgnored(filterData0, filterData1))
        return PxFilterFlag::eSUPPRESS;
    if (filterData1.word2 & kSuppressedBit)
        return PxFilterFlag::eSUPPRESS;
    const bool trigger = ((attributes0 | attributes1) & PxFilterObjectFlag::eTRIGGER) != 0;
    // Shifting out the layer byte leaves the requested report flags: 0x0403 is layer 3 with flags
    // 0x4. A request from either side is enough.
    PxU32 flags = ((filterData0.word0 | filterData1.word0) >> 8) | (trigger ? kTriggerPairFlags : kSolidPairFlags);
    // Mode 4 sweeps against statics only, mode 12 against statics and dynamics, whichever side
    // is the swept one.
    const PxU32 word2a = filterData0.word2;
    const PxU32 word2b = filterData1.word2;
    // Shifting lines one side's mode up with the other's body kind: mode 4 becomes 1, which meets
    // kind 1 but not kind 2, while mode 12 becomes 3 and meets both. The mask drops result bits 2
    // and 3, and the bits from 14 up, where the shifted vehicle number lands.
    if (((word2a & (word2b >> 2)) | (word2b & (word2a >> 2))) & 0x3FF3)
        flags |= kContinuousPairFlags;
    pairFlags = PxPairFlags(flags);
    return PxFilterFlag::eDEFAULT;
}

bool IsCollisionPairIgnored(const PxFilterData& a, const PxFilterData& b)
{
    Collider* first = ColliderFromFilterData(a);
    Collider* second = ColliderFromFilterData(b);
    // Asks the first collider only, so an ignore must be known to both sides.
    return first != nullptr && second != nullptr && first->IsIgnoring(second);
}

int VehicleRaycastPreFilter(const PxFilterData& query, const PxFilterData& shape)
{
    // The upper half of word2 numbers the vehicle, so a wheel ray passes through its own vehicle's
    // shapes. 0 means no vehicle and matches nothing.
    const PxU32 vehicle = query.word2 >> 16;
    if (vehicle != 0 && (shape.word2 >> 16) == vehicle)
        return 0;
    if (query.word1 == 0 && query.word3 == 0)
        return 0;
    Collider* collider = ColliderFromFilterData(shape);
    if (collider != nullptr && collider->SupportsIsTrigger() && collider->GetIsTrigger())
        return 0;
    if (LayersIgnored(query, shape) || IsCollisionPairIgnored(query, shape))
        return 0;
    if ((query.word2 | shape.word2) & kSuppressedBit)
        return 0;
    return 2;
}
