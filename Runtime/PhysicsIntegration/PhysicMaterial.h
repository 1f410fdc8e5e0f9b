#pragma once

#include <vector>

#include "Runtime/ObjectModel/NamedObject.h"

namespace physx
{
class PxMaterial;
}

// A physics surface asset. The class is not registered in this build, so no such object is
// ever loaded and every collider uses the scene's default material; the type exists for the
// references that name it and for the manager's default material.
class PhysicMaterial : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134)
public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicMaterial() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // Creates the kit material when it has none.
    void AfterLoad(int mode) override;
    // Copies the values onto the target, or onto its own kit material without one.
    void ApplyToPxMaterial(physx::PxMaterial* target) const;
    physx::PxMaterial* GetPxMaterial() const { return m_Material; }
    void ReleasePxMaterial();

    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

private:
    physx::PxMaterial* m_Material = nullptr;
};

// Releases every PhysicMaterial's kit material; answers the materials.
std::vector<PhysicMaterial*> ReleasePhysicMaterials();
