#pragma once

// The wheel-vehicle registry of the main scene. No component of this build registers a
// vehicle, so the step finds nothing to do; the registry keeps the shape the wheel components
// will fill.

#include <cstdint>

class Collider;
class Rigidbody;

void CreateVehicleRegistry();
void ReleaseVehicleRegistry();
void UpdateVehicles(float dt);
// Queues a vehicle for re-stamping of its filter data, once.
void MarkVehicleDirty(uint32_t vehicleIndex);
void ClearWheelHitsOfCollider(Collider* collider);
uint32_t GetWheelRaycastCapacity();
// Each wheel's sprung mass from the lever rule over the wheel offsets; an even split (at least
// 1e-5 each) when the rule gives a negative mass.
void UpdateVehicleSprungMasses(Rigidbody& body, void* vehicle, float bodyMass);
void ComputeWheelSprungMasses(uint32_t wheelCount, const float* offsetsXYZ, const float* centreOfMass, float bodyMass,
                              float* sprungMasses);
