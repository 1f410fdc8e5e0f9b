#pragma once

#include "Platform/PhysX/PxFiltering.h"

// Decides each shape pair of the main scene from the colliders' filter words: word0 layer and
// report request, words 1 and 3 the collider, word2 body kind, continuous mode and 0x10 while
// the body does not detect collisions. Pure bit arithmetic plus two lookups.
physx::PxFilterFlags PhysicsFilterShader(physx::PxFilterObjectAttributes attributes0, physx::PxFilterData filterData0,
                                         physx::PxFilterObjectAttributes attributes1, physx::PxFilterData filterData1,
                                         physx::PxPairFlags& pairFlags, const void* constantBlock,
                                         physx::PxU32 constantBlockSize);

// True when the colliders named by the two filter data ignore each other.
bool IsCollisionPairIgnored(const physx::PxFilterData& a, const physx::PxFilterData& b);

// The hit type of one wheel ray against one shape: 0 none, 2 block.
int VehicleRaycastPreFilter(const physx::PxFilterData& query, const physx::PxFilterData& shape);
