#pragma once

#include <cstdint>

#include "Platform/PhysX/PxFiltering.h"

class Collider;

// Words 1 and 3 of a shape's filter data hold the two halves of its collider's address.
inline Collider* ColliderFromFilterData(const physx::PxFilterData& data)
{
    const uint64_t address = uint64_t(data.word1) | (uint64_t(data.word3) << 32);
    return reinterpret_cast<Collider*>(static_cast<uintptr_t>(address));
}

inline physx::PxFilterData ColliderFilterData(uint32_t word0, const Collider* collider, uint32_t word2)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(collider);
    return physx::PxFilterData(word0, uint32_t(address), word2, uint32_t(address >> 32));
}
