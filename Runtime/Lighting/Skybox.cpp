/*
 * Stores a sky material on a game object and finds it again for drawing. The material is a
 * serialized reference that GetMaterial resolves when called, so a null result can come from an
 * empty reference as well as from a missing or disabled component. The component draws nothing
 * itself; its tie to the drawing code is the release of the shared sky buffers in CleanupClass.
 */
#include "Runtime/Lighting/Skybox.h"

#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
// The reference is edited through its own inspector field only.
constexpr uint32_t kSkyboxMaterialMetaFlags = 0x800u;
}  // namespace

Skybox::Skybox(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

template <class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", kSkyboxMaterialMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Skybox)

Material* Skybox::GetMaterial() const
{
    return m_CustomSkybox.Dereference();
}

void Skybox::SetMaterial(Material* material)
{
    m_CustomSkybox = PPtr<Material>(material);
}

void Skybox::CleanupClass()
{
    ReleaseSkyboxBuffers();
}

// Only the component the lookup returns is examined, and being disabled counts the same as being
// absent.
Material* FindEnabledSkyboxMaterial(const GameObject* gameObject)
{
    if (gameObject == nullptr)
        return nullptr;
    const auto* skybox = static_cast<const Skybox*>(gameObject->FindComponentDerivedFrom(Skybox::kClassID));
    if (skybox == nullptr || !skybox->GetEnabled())
        return nullptr;
    return skybox->GetMaterial();
}
