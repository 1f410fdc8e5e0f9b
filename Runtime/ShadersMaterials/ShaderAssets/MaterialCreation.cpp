/*
 * Creates materials at run time, copies them, gives renderers their own instances and keeps two
 * shared materials for the process. Each path starts from a freshly produced object, normally
 * through NewRuntimeMaterial, and then fills in shader, saved values and settings. The shared
 * materials are remembered by instance ID and looked up on each request. An instance records its
 * renderer's ID, so asking again with that instance returns it unchanged.
 */
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

// Run-time materials, copies, the per-renderer instance and the two process-wide materials.
namespace
{
constexpr uint32_t kHideAndDontSave = 61;
constexpr int32_t kInstantiateWithoutWarning = 1;

// By instance ID, so that a cached material someone destroyed is made again, not used.
int32_t gEmptyMaterialID = 0;
int32_t gDefaultMaterialID = 0;

// The subclass that makes its own renderer copies, and its maker.
int32_t gInstanceMakerClassID = -1;
Material::InstanceMaker gInstanceMaker = nullptr;

// Gives null for an ID of 0, for an object that no longer exists and for an ID that resolves to
// something other than a Material, so the callers then make a new one.
Material* CachedMaterial(int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<Material*>(Object::IDToPointer(instanceID)) : nullptr;
}
}  // namespace

// Runs the same Reset and AfterLoad hooks as other objects, in that order, so the result has
// shared data and a parsed keyword mask before a caller touches it.
Material* Material::NewRuntimeMaterial()
{
    auto* material = static_cast<Material*>(Object::Produce(kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    material->Reset();
    material->AfterLoad(kAfterLoadCreatedOrCloned);
    return material;
}

Material* Material::CreateMaterial(Shader* shader, uint32_t hideFlags)
{
    Material* material = NewRuntimeMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader != nullptr ? shader->GetName() : "");
    // The field is written directly instead of through SetShader, which would copy the shader's
    // queue into the custom queue. Left at -1, the material keeps following its shader's queue.
    material->m_Shader = shader != nullptr ? shader->GetInstanceID() : 0;
    material->GetSharedMaterialData();
    material->UnshareMaterialData();
    material->GetSharedMaterialData().shader = shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(Material& source, uint32_t hideFlags)
{
    Material* material = NewRuntimeMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->GetSharedMaterialData();
    material->UnshareMaterialData();
    material->GetSharedMaterialData().shader = source.ResolveShader();
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    material->CopySettingsFrom(source);
    return material;
}

void Material::CopySettingsFrom(Material& source)
{
    if (&source != this)
    {
        m_ShaderKeywords = source.m_ShaderKeywords;
        m_TagMap = source.m_TagMap;
    }
    m_CustomRenderQueue = source.m_CustomRenderQueue;
    m_LightmapFlags = source.m_LightmapFlags;
    // Copied by value, because unsharing below may release the object the mask came from.
    const ShaderKeywordMask keywords = source.GetSharedMaterialData().keywords;
    GetSharedMaterialData();
    UnshareMaterialData();
    GetSharedMaterialData().keywords = keywords;
}

// There is one slot, so a second registration replaces the first.
void Material::SetInstanceMaker(int32_t classID, InstanceMaker maker)
{
    gInstanceMakerClassID = classID;
    gInstanceMaker = maker;
}

Material* Material::GetInstantiatedMaterial(Material* material, const Object& renderer, int32_t flags)
{
    if (material == nullptr)
        material = GetDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    // For renderer 40, the first call makes a copy owned by 40, and passing that copy back returns
    // it. Renderer 41 passing the same copy gets another one.
    if (material->m_OwnerRendererID == renderer.GetInstanceID())
        return material;
    // The message does not stop the copy from being made. The lowest flag bit suppresses it.
    if ((flags & kInstantiateWithoutWarning) == 0 && !IsGamePlaying())
        PostLogEntry("Instantiating material due to calling renderer.material during edit mode. This will leak "
                     "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                     0, "", 0, kLogModeError, renderer.GetInstanceID());
    // The live sheet is copied below, so it is brought up to date first.
    material->BuildIfNeeded();

    const bool ownMaker = gInstanceMaker != nullptr && material->GetClassID() == gInstanceMakerClassID;
    Material* copy = ownMaker ? gInstanceMaker(*material) : NewRuntimeMaterial();
    if (copy == nullptr)
        return nullptr;
    // The suffix is added each time: an instance of "Rock (Instance)" becomes "Rock (Instance)
    // (Instance)".
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRendererID = renderer.GetInstanceID();
    // The data made during creation is dropped in favour of a copy of the source's. This carries
    // over live values that have no saved entry, which a rebuild from saved properties would lose.
    copy->ReleaseSharedData();
    copy->m_SharedData = SharedMaterialData::CreateCopy(material->GetSharedMaterialData());
    copy->CopySettingsFrom(*material);
    // Assigned whole, not merged, so entries the new object gained during its creation do not
    // remain.
    copy->m_SavedProperties = material->m_SavedProperties;
    return copy;
}

Material* Material::GetEmptyMaterial()
{
    // The ID is resolved on each call, so a destroyed material is replaced.
    if (Material* cached = CachedMaterial(gEmptyMaterialID))
        return cached;
    Material* material = NewRuntimeMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(kHideAndDontSave);
    gEmptyMaterialID = material->GetInstanceID();
    return material;
}

Material* Material::GetDefaultMaterial()
{
    if (Material* cached = CachedMaterial(gDefaultMaterialID))
        return cached;
    // Prefers the mapped "Standard" shader and falls back to the default one. If neither exists
    // nothing is cached, and a later call tries again.
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Standard") : nullptr;
    if (shader == nullptr)
        shader = Shader::GetDefault();
    // With neither shader there is nothing a default material could draw with.
    if (shader == nullptr)
        return nullptr;
    Material* material = CreateMaterial(shader, kHideAndDontSave);
    // A failed creation stores 0, which CachedMaterial treats as nothing cached.
    gDefaultMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

// After this the next request for either material creates a new one.
void Material::ForgetCachedMaterials()
{
    gEmptyMaterialID = 0;
    gDefaultMaterialID = 0;
}
