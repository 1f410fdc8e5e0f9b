#pragma once

#include "Platform/PhysX/PxFiltering.h"

namespace physx
{
class PxPhysics;
class PxRigidDynamic;

bool PxInitExtensions(PxPhysics& physics);
void PxCloseExtensions();
bool PxInitVehicleSDK(PxPhysics& physics, void* serializationRegistry = nullptr);
void PxCloseVehicleSDK();

class PxRigidBodyExt
{
public:
    // Mass spread over the body's shapes by volume; the centre of mass from the shapes unless
    // given. Shapes that are not simulation shapes count only when asked.
    static bool setMassAndUpdateInertia(PxRigidDynamic& body, PxReal mass, const PxVec3* massLocalPose = nullptr,
                                        bool includeNonSimShapes = false);
};
}  // namespace physx
