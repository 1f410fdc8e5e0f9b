#pragma once

#include <cstdint>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class Object;

// Objects loaded or created together get neighbouring instance IDs (steps of 2), and are then
// looked up in that order. Runs of 16 such IDs share neighbouring buckets, so walking a load
// touches one scattered place per run instead of one per object; the runs themselves are
// scattered by Robert Jenkins' 32-bit integer mix, which keeps probe chains short.
struct InstanceIDHash
{
    static constexpr uint32_t kRunBits = 4;

    static uint32_t Mix(uint32_t a)
    {
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }

    size_t operator()(int32_t instanceID) const
    {
        const uint32_t halved = uint32_t(instanceID) >> 1;
        const uint32_t run = halved >> kRunBits;
        const uint32_t inRun = halved & ((1u << kRunBits) - 1);
        return (size_t(Mix(run)) << kRunBits) | inRun;
    }
};

// The object registry: instance ID to live object.
using InstanceIDMap =
    google::dense_hash_map<int32_t, Object*, InstanceIDHash, std::equal_to<int32_t>,
                           FixedLabelStlAllocator<std::pair<const int32_t, Object*>, kMemSTL>>;

constexpr int32_t kInstanceIDMapEmptyKey = -1;
constexpr int32_t kInstanceIDMapDeletedKey = -2;
constexpr size_t kInstanceIDMapInitialBuckets = 131072;

// The process-wide registry; null before the start-up initialisers ran and after clean-up.
InstanceIDMap* GetInstanceIDMap();
// Takes the registry lock (LockObjectRegistry) only when no other thread holds it: for work on the
// table that can as well wait for a later frame.
bool TryLockObjectRegistry();
