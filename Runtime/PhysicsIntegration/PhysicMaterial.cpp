/*
 * Mirrors a surface asset's friction and bounce values in a PhysX material. AfterLoad creates that
 * material if needed and then pushes the values. Releasing it clears the pointer, so a later
 * AfterLoad creates a fresh one.
 */
#include "Runtime/PhysicsIntegration/PhysicMaterial.h"

#include <algorithm>

#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(PhysicMaterial)

PhysicMaterial::~PhysicMaterial()
{
    ReleasePxMaterial();
}

void PhysicMaterial::AfterLoad(int)
{
    if (m_Material == nullptr && GetPxPhysics() != nullptr)
        m_Material = GetPxPhysics()->createMaterial(staticFriction, dynamicFriction, bounciness);
    // Also runs when the material already existed, which refreshes its values, and it sets the
    // combine modes that creation does not take.
    ApplyToPxMaterial(nullptr);
}

void PhysicMaterial::ApplyToPxMaterial(physx::PxMaterial* target) const
{
    physx::PxMaterial* material = target != nullptr ? target : m_Material;
    if (material == nullptr)
        return;
    material->setDynamicFriction(dynamicFriction);
    material->setStaticFriction(staticFriction);
    // Creation received the raw bounciness, so this clamp is what brings 1.5 down to 1.
    material->setRestitution(std::clamp(bounciness, 0.0f, 1.0f));
    // The stored integers are cast unchecked, so they must be valid PhysX combine modes.
    material->setFrictionCombineMode(physx::PxCombineMode::Enum(frictionCombine));
    material->setRestitutionCombineMode(physx::PxCombineMode::Enum(bounceCombine));
}

void PhysicMaterial::ReleasePxMaterial()
{
    if (m_Material != nullptr)
        m_Material->release();
    m_Material = nullptr;
}

std::vector<PhysicMaterial*> ReleasePhysicMaterials()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(PhysicMaterial::kClassID, objects, false);
    std::vector<PhysicMaterial*> materials;
    for (Object* object : objects)
        if (auto* material = dynamic_cast<PhysicMaterial*>(object))
        {
            // Only the kit material goes; the returned objects live on with a null one.
            material->ReleasePxMaterial();
            materials.push_back(material);
        }
    return materials;
}
