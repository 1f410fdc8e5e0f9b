/*
 * Keeps the bookkeeping for wheeled vehicles, a queue of changed vehicle indices and a wheel
 * capacity, and splits a body's mass over its wheels. Marking a vehicle queues it once; the next
 * update empties the queue and raises the capacity if the wheel count has outgrown it. The state
 * is one global registry, set up and emptied together with the main scene.
 */
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"

#include <algorithm>
#include <vector>

#include "Platform/PhysX/PxGlueObjects.h"

namespace
{
constexpr uint32_t kReservedVehicles = 256;
constexpr uint32_t kFirstWheelCapacity = 128;
constexpr float kMinimumSprungMass = 1e-5f;

struct VehicleRegistry
{
    std::vector<void*> vehicles;
    std::vector<uint32_t> dirtyList;
    std::vector<bool> dirtyBits;
    uint32_t wheelCount = 0;
    uint32_t wheelCapacity = 0;
};

VehicleRegistry gRegistry;
}  // namespace

void CreateVehicleRegistry()
{
    gRegistry.vehicles.reserve(kReservedVehicles);
    gRegistry.dirtyList.reserve(kReservedVehicles);
    // resize sets only the entries it adds, so the bits all start false because the release
    // emptied the vector.
    gRegistry.dirtyBits.resize(kReservedVehicles, false);
    gRegistry.wheelCount = 0;
    gRegistry.wheelCapacity = kFirstWheelCapacity;
}

void ReleaseVehicleRegistry()
{
    gRegistry.vehicles.clear();
    gRegistry.dirtyList.clear();
    gRegistry.dirtyBits.clear();
    gRegistry.wheelCount = 0;
    gRegistry.wheelCapacity = 0;
}

void UpdateVehicles(float)
{
    // Clears just the bits named in the queue, not the whole vector.
    for (uint32_t index : gRegistry.dirtyList)
        if (index < gRegistry.dirtyBits.size())
            gRegistry.dirtyBits[index] = false;
    gRegistry.dirtyList.clear();
    if (gRegistry.wheelCapacity < gRegistry.wheelCount)
        gRegistry.wheelCapacity = gRegistry.wheelCount + 32;
}

void MarkVehicleDirty(uint32_t vehicleIndex)
{
    // Grows on demand: index 300 makes the vector 301 long.
    if (vehicleIndex >= gRegistry.dirtyBits.size())
        gRegistry.dirtyBits.resize(vehicleIndex + 1, false);
    if (gRegistry.dirtyBits[vehicleIndex])
        return;
    gRegistry.dirtyBits[vehicleIndex] = true;
    gRegistry.dirtyList.push_back(vehicleIndex);
}

void ClearWheelHitsOfCollider(Collider*)
{
}

uint32_t GetWheelRaycastCapacity()
{
    return gRegistry.wheelCapacity;
}

void UpdateVehicleSprungMasses(Rigidbody&, void*, float)
{
}

void ComputeWheelSprungMasses(uint32_t wheelCount, const float* offsetsXYZ, const float* centreOfMass, float bodyMass,
                              float* sprungMasses)
{
    if (wheelCount == 0)
        return;
    std::vector<physx::PxVec3> offsets(wheelCount);
    // Offsets are packed as three floats per wheel, so wheel 2 starts at element 6.
    for (uint32_t i = 0; i < wheelCount; ++i)
        offsets[i] = physx::PxVec3(offsetsXYZ[3 * i], offsetsXYZ[3 * i + 1], offsetsXYZ[3 * i + 2]);
    physx::PxVehicleComputeSprungMasses(wheelCount, offsets.data(),
                                        physx::PxVec3(centreOfMass[0], centreOfMass[1], centreOfMass[2]), bodyMass, 1,
                                        sprungMasses);
    // One negative mass discards the whole result. For a body of 1000 on four wheels, each then
    // gets 250.
    const bool anyNegative = std::any_of(sprungMasses, sprungMasses + wheelCount, [](float m) { return m < 0.0f; });
    for (uint32_t i = 0; i < wheelCount; ++i)
    {
        const float mass = anyNegative ? bodyMass / float(wheelCount) : sprungMasses[i];
        sprungMasses[i] = std::max(mass, kMinimumSprungMass);
    }
}
