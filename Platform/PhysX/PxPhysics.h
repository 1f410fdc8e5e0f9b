#pragma once

#include <vector>

#include "Platform/PhysX/PxScene.h"

namespace physx
{
class PxFoundation;
class PxMaterial;
class PxRigidStatic;
class PxRigidDynamic;
class PxTriangleMesh;
class PxConvexMesh;
class PxHeightField;
class PxInputStream;
struct PxHeightFieldDesc;

class PxPhysics
{
public:
    PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale);
    ~PxPhysics();
    void release();

    const PxTolerancesScale& getTolerancesScale() const { return m_Scale; }
    PxFoundation& getFoundation() const { return m_Foundation; }

    PxScene* createScene(const PxSceneDesc& desc);
    PxRigidStatic* createRigidStatic(const PxTransform& pose);
    PxRigidDynamic* createRigidDynamic(const PxTransform& pose);
    PxMaterial* createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution);
    PxU32 getNbMaterials() const { return PxU32(m_Materials.size()); }
    PxU32 getMaterials(PxMaterial** buffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    // Meshes read back from cooked bytes; null for bytes of any other form.
    PxTriangleMesh* createTriangleMesh(PxInputStream& stream);
    PxConvexMesh* createConvexMesh(PxInputStream& stream);
    PxHeightField* createHeightField(const PxHeightFieldDesc& desc);

    // Stand-in internals.
    void materialReleased(PxMaterial& material);

private:
    PxFoundation& m_Foundation;
    PxTolerancesScale m_Scale;
    std::vector<PxMaterial*> m_Materials;
};

// Null without a foundation, for another version, or while a physics object exists. The
// first material it makes is the default material (friction 0.5, restitution 0).
PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale,
                           bool trackOutstandingAllocations = false, void* profileZoneManager = nullptr);
PxPhysics* PxGetPhysics();

// The kit's optional modules: nothing to register in the stand-in.
inline void PxRegisterArticulations(PxPhysics&) {}
inline void PxRegisterHeightFields(PxPhysics&) {}
inline void PxRegisterCloth(PxPhysics&) {}
inline void PxRegisterParticles(PxPhysics&) {}
}  // namespace physx
