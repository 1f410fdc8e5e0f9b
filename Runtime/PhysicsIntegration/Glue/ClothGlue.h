#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Component;
class Mesh;
namespace physx
{
class PxCloth;
class PxClothFabric;
}  // namespace physx

// The settings of a cloth, corrected into their ranges (with an error) when set, and applied
// to its kit cloth when it has one.
struct ClothSettings
{
    float bendingStiffness = 0.0f;
    float stretchingStiffness = 1.0f;
    bool useTethers = true;
    bool useGravity = true;
    float damping = 0.0f;
    Vector3f linearInertiaScale = Vector3f(1.0f, 1.0f, 1.0f);
    float friction = 0.5f;
    float collisionMassScale = 0.0f;
    bool sweptContacts = false;
    bool useVirtualParticles = true;
    uint32_t solverFrequency = 120;
    float sleepThreshold = 0.1f;
};

// One cloth's glue to the kit. No cloth component is registered in this build; a component
// holds one of these and reaches its skinned renderer's mesh through the lookup seam.
class ClothGlue
{
public:
    // The mesh of the owner's skinned renderer: false without a renderer, true with a null
    // mesh when the renderer has none. No skinned renderer exists in this build, so the lookup
    // starts null and every cloth reports the missing renderer.
    using SkinnedMeshLookup = bool (*)(Component& owner, Mesh*& mesh);
    static void SetSkinnedMeshLookup(SkinnedMeshLookup lookup);

    ~ClothGlue();
    // Builds the kit cloth; false (with the message) when it cannot.
    bool Create(Component& owner);
    void Cleanup();

    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetFriction(float value);
    void SetCollisionMassScale(float value);
    void SetSolverFrequency(uint32_t value);
    void SetSleepThreshold(float value);
    const ClothSettings& GetSettings() const { return m_Settings; }
    // Per vertex: the maximum distance (0 fixes the particle) and the collision-sphere distance.
    std::vector<float> maxDistances;
    physx::PxCloth* GetKitCloth() const { return m_Cloth; }

private:
    void ApplySettings();

    ClothSettings m_Settings;
    physx::PxCloth* m_Cloth = nullptr;
    physx::PxClothFabric* m_Fabric = nullptr;
};
