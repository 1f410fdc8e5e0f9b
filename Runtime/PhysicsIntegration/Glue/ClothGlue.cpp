/*
 * Builds a PhysX cloth from a skinned mesh and keeps its settings. Setters correct their value,
 * store it and call ApplySettings, which does nothing until a cloth exists, so they may be called
 * before or after Create. Create drops any earlier cloth, extracts the welded mesh, turns
 * positions into particles, and then makes the fabric, the cloth on top of it and its place in the
 * scene. Cleanup undoes this and also runs on destruction.
 */
#include "Runtime/PhysicsIntegration/Glue/ClothGlue.h"

#include <cfloat>

#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxGlueObjects.h"
#include "Platform/PhysX/PxScene.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/PhysicsIntegration/CollisionMeshData.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"

using namespace physx;

namespace
{
// Shared by every cloth; it has to be set before Create can succeed.
ClothGlue::SkinnedMeshLookup gSkinnedMeshLookup = nullptr;
// The correction of a stretching stiffness that is not above 0: the smallest usable stiffness.
constexpr float kSmallestStretchingStiffness = 1e-5f;

// Unit interval settings: below 0 becomes 0 and above 1 becomes 1, each with its message.
float UnitInterval(float value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(value >= 0.0f))
    {
        ErrorString("value must be greater than or equal to 0");
        return 0.0f;
    }
    if (value > 1.0f)
    {
        ErrorString("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

float NotNegative(float value)
{
    // NaN becomes 0 here as well; there is no upper bound, so any large value passes.
    if (!(value >= 0.0f))
    {
        ErrorString("value must be greater than or equal to 0");
        return 0.0f;
    }
    return value;
}
}  // namespace

void ClothGlue::SetSkinnedMeshLookup(SkinnedMeshLookup lookup)
{
    gSkinnedMeshLookup = lookup;
}

ClothGlue::~ClothGlue()
{
    Cleanup();
}

void ClothGlue::SetBendingStiffness(float value)
{
    m_Settings.bendingStiffness = UnitInterval(value);
    ApplySettings();
}

void ClothGlue::SetStretchingStiffness(float value)
{
    // Zero is outside the range here, unlike in the other setters. 0, -2 and NaN all become 1e-5,
    // and 3 becomes 1.
    if (!(value > 0.0f))
    {
        ErrorString("value must be greater than 0");
        value = kSmallestStretchingStiffness;
    }
    else if (value > 1.0f)
    {
        ErrorString("value must be smaller than or equal to 1");
        value = 1.0f;
    }
    m_Settings.stretchingStiffness = value;
    ApplySettings();
}

void ClothGlue::SetDamping(float value)
{
    m_Settings.damping = UnitInterval(value);
    ApplySettings();
}

void ClothGlue::SetFriction(float value)
{
    m_Settings.friction = UnitInterval(value);
    ApplySettings();
}

void ClothGlue::SetCollisionMassScale(float value)
{
    m_Settings.collisionMassScale = NotNegative(value);
    ApplySettings();
}

void ClothGlue::SetSolverFrequency(uint32_t value)
{
    // The value is unsigned, so 0 is the only one that needs correcting.
    if (value == 0)
    {
        ErrorString("value must be greater than or equal to 1");
        value = 1;
    }
    m_Settings.solverFrequency = value;
    ApplySettings();
}

void ClothGlue::SetSleepThreshold(float value)
{
    m_Settings.sleepThreshold = NotNegative(value);
    ApplySettings();
}

void ClothGlue::ApplySettings()
{
    // Create calls this once the cloth exists, so damping, friction, solver frequency and sleep
    // threshold set earlier reach it then.
    if (m_Cloth == nullptr)
        return;
    m_Cloth->setDampingCoefficient(PxVec3(m_Settings.damping));
    m_Cloth->setFrictionCoefficient(m_Settings.friction);
    m_Cloth->setSolverFrequency(float(m_Settings.solverFrequency));
    m_Cloth->setSleepLinearVelocity(m_Settings.sleepThreshold);
}

bool ClothGlue::Create(Component& owner)
{
    // Comes first, so a Create that fails leaves no cloth behind, not even the previous one.
    Cleanup();
    Mesh* mesh = nullptr;
    // A missing renderer is an error, while a renderer without a mesh fails silently just below.
    if (gSkinnedMeshLookup == nullptr || !gSkinnedMeshLookup(owner, mesh))
    {
        ErrorStringObject("Cannot initialize Cloth: Missing SkinnedMeshRenderer component", owner.GetInstanceID());
        return false;
    }
    if (mesh == nullptr)
        return false;
    dynamic_array<Vector3f> positions(kMemTempAlloc);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    dynamic_array<uint16_t> remap(kMemTempAlloc);
    if (!ExtractCollisionMeshData(*mesh, positions, indices, remap))
    {
        ErrorString("Cannot initialize Cloth: Unable to extract collision mesh");
        return false;
    }
    // The distances are matched to the extracted positions by index. A list of any other length is
    // replaced as a whole with FLT_MAX, which makes every particle movable.
    if (maxDistances.size() != positions.size())
        maxDistances.assign(positions.size(), FLT_MAX);
    std::vector<PxClothParticle> particles(positions.size());
    bool anyMovable = false;
    for (size_t i = 0; i < positions.size(); ++i)
    {
        particles[i].pos = PxVec3(positions[i].x, positions[i].y, positions[i].z);
        // An inverse weight of 0 pins the particle. Distances of 0, 0.5 and 2 give weights of 0, 1
        // and 1, so the size of a positive distance does not matter here.
        particles[i].invWeight = maxDistances[i] > 0.0f ? 1.0f : 0.0f;
        anyMovable = anyMovable || particles[i].invWeight > 0.0f;
    }
    // Checked before a scene or fabric is requested, so a fully pinned cloth costs no PhysX
    // objects. This is logged as information, not as an error.
    if (!anyMovable)
    {
        LogStringObject("All cloth particles are fixed so the Cloth component is not initialized", owner.GetInstanceID());
        return false;
    }
    PhysicsManager* manager = GetPhysicsManagerPtr();
    PxScene* scene = manager != nullptr ? CreateClothScene(*manager) : nullptr;
    if (scene == nullptr)
        return false;
    // The fabric takes the particle count, so it must be made before the particles are moved into
    // the cloth. The 16-bit indices are widened to 32 bits on the way.
    m_Fabric = PxNew<PxClothFabric>(PxU32(particles.size()), std::vector<PxU32>(indices.begin(), indices.end()));
    if (m_Fabric == nullptr)
    {
        ErrorString("Cannot initialize Cloth: Could not create PhysX PxClothFabric");
        return false;
    }
    m_Cloth = PxNew<PxCloth>(*m_Fabric, std::move(particles));
    // The cloth keeps a plain pointer to the owner, which does not keep the owner alive.
    m_Cloth->userData = &owner;
    scene->addActor(*m_Cloth);
    ApplySettings();
    return true;
}

void ClothGlue::Cleanup()
{
    // The cloth was built on the fabric, so it is released first. Clearing both pointers
    // afterwards makes a second call harmless.
    if (m_Cloth != nullptr)
        m_Cloth->release();
    if (m_Fabric != nullptr)
        m_Fabric->release();
    m_Cloth = nullptr;
    m_Fabric = nullptr;
}
