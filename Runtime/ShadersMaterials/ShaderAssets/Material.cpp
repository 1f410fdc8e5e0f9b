/*
 * Keeps a material's live property sheet, keyword mask and state hashes in step with its shader
 * and saved values, and applies passes with them. Changes go through a copy-on-write step on the
 * reference-counted SharedMaterialData, then either rebuild the sheet or mark the hashes stale.
 * Drawing first builds and rehashes where needed, then hands the sheet and state hash to the pass.
 * Code that holds a SharedMaterialData reference must fetch it after the unshare step, since that
 * step can replace the object.
 */
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

#include <algorithm>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/PassApplication.h"
#include "Runtime/ShadersMaterials/Tessarine/PassState.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material() { ReleaseSharedData(); }

// Drops this material's one reference. Setting the pointer to null makes a second call harmless,
// as when the destructor runs after CleanupBeforeDestroy.
void Material::ReleaseSharedData()
{
    if (m_SharedData == nullptr)
        return;
    m_SharedData->Release();
    m_SharedData = nullptr;
}

// Creates the data on first use, so it does not return null. The reference may go stale at the
// next UnshareMaterialData.
SharedMaterialData& Material::GetSharedMaterialData()
{
    if (m_SharedData == nullptr)
        m_SharedData = SharedMaterialData::Create();
    return *m_SharedData;
}

void Material::UnshareMaterialData()
{
    // A render node holding the state keeps the values of the moment it acquired them.
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() == 1)
        return;
    // With a count of 2, the material moves to a fresh copy and the old object drops to 1, still
    // held by the other owner.
    SharedMaterialData* copy = SharedMaterialData::CreateCopy(*m_SharedData);
    m_SharedData->Release();
    m_SharedData = copy;
}

SharedMaterialData* Material::AcquireSharedMaterialData()
{
    BuildIfNeeded();
    if (GetSharedMaterialData().IsStateDirty())
        UpdateStateHashes();
    // Fetched again after the hash update, which may have swapped in a private copy.
    SharedMaterialData& data = GetSharedMaterialData();
    data.AddRef();
    return &data;
}

// Unsharing comes after the build so that the sheet handed out belongs to this material alone.
// Writing to it does not mark the state hashes stale.
ShaderPropertySheet& Material::GetWritableProperties()
{
    BuildIfNeeded();
    UnshareMaterialData();
    return GetSharedMaterialData().properties;
}

Shader* Material::ResolveShader() const { return PPtr<Shader>(m_Shader).Dereference(); }

// Still null when the reference does not resolve and there is no default shader, so callers check
// the result.
Shader* Material::GetShader() const
{
    Shader* shader = ResolveShader();
    return shader != nullptr ? shader : Shader::GetDefault();
}

void Material::SetShader(Shader* shader)
{
    // The ID has to be stored before the build, which finds its shader through this field.
    m_Shader = shader != nullptr ? shader->GetInstanceID() : 0;
    BuildProperties();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // Taken from the shader passed in, not from the default one. A null shader leaves -1, which
    // makes GetActualRenderQueue ask whichever shader stands in.
    m_CustomRenderQueue = runtime != nullptr ? runtime->GetQueue() : -1;
}

int32_t Material::GetPassCount()
{
    Shader* shader = GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // The count is checked first because an active subshader is dereferenced below without a null
    // test.
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    return runtime->GetActiveSubShader()->GetPassCount();
}

// Checks the subshader and pass indices, then leaves the work to SetPassWithShader. A missing
// runtime shader is logged once, while an index out of range returns null silently.
const VertexInputBindings* Material::SetPass(int32_t passIndex, PassGlobals& globals, int32_t subShaderIndex)
{
    Shader* shader = GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
    {
        PostLogEntryOnce("Material '" + std::string(GetName()) + "' has no shader to draw with; it draws nothing.",
                         kLogModeError, GetInstanceID());
        return nullptr;
    }
    if (subShaderIndex < 0 || subShaderIndex >= runtime->GetSubShaderCount())
        return nullptr;
    const Tessarine::SubShader& subShader = *runtime->GetSubShader(subShaderIndex);
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return nullptr;
    return SetPassWithShader(*subShader.GetPass(passIndex), globals, shader, passIndex);
}

const VertexInputBindings* Material::SetPassWithShader(Tessarine::Pass& pass, PassGlobals& globals, Shader* shader,
                                                       int32_t)
{
    // The material's keywords are merged into the globals just for this pass. If the globals
    // enable A and the material B, the pass sees both, and afterwards the globals hold A again.
    // Without the restore, B would leak into later draws.
    const ShaderKeywordMask savedKeywords = globals.keywords;
    BuildIfNeeded();
    if (GetSharedMaterialData().IsStateDirty())
        UpdateStateHashes();
    const SharedMaterialData& data = GetSharedMaterialData();
    globals.keywords |= data.keywords;
    if (GfxDevice* device = PeekGfxDevice())
        device->AddSetPassCall();
    const VertexInputBindings* inputs = pass.ApplyPass(data.stateHash, &data.properties, globals, shader);
    globals.keywords = savedKeywords;
    return inputs;
}

int32_t Material::GetActualRenderQueue() const
{
    // Zero and above is an explicit queue and wins over the shader. With -1 and a shader queue of
    // 3000 the result is 3000; with 2500 set here it is 2500.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // Without a shader to ask, the queue of ordinary opaque geometry.
    return runtime != nullptr ? runtime->GetQueue() : 2000;
}

int32_t Material::GetTag(int32_t tagNameID) const
{
    auto found = m_TagMap.find(tagNameID);
    return found != m_TagMap.end() ? found->second : -1;
}

// Without a runtime shader the build returns early and the flag stays unset, so the next call
// tries again.
void Material::BuildIfNeeded()
{
    if (m_SharedData == nullptr || !m_SharedData->IsBuilt())
        BuildProperties();
}

// Rebuilds the live sheet from shader defaults overlaid with saved values, then rehashes. Without
// a runtime shader it leaves the existing data untouched.
void Material::BuildProperties()
{
    Shader* shader = GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return;
    GetSharedMaterialData();
    UnshareMaterialData();
    SharedMaterialData& data = GetSharedMaterialData();
    if (const ShaderPropertySheet* defaults = runtime->GetProperties())
    {
        // Defaults go in first and saved values are applied over them below. A default of 0.5 with
        // a saved 0.8 ends as 0.8; in the reverse order the default would overwrite the saved
        // value.
        data.properties.Assign(*defaults);
        m_SavedProperties.CollectFromSheet(*defaults);
    }
    else
    {
        data.properties.Clear(true);
    }
    m_SavedProperties.ApplyToSheet(data.properties);
    data.shader = shader;
    // Must be set before the hash update, which leaves both hashes at 0 for an unbuilt sheet.
    data.SetFlag(SharedMaterialData::kIsBuilt, true);
    UpdateStateHashes();
}

// Empties the live sheet but keeps the saved values, so the next access can rebuild from them.
void Material::ClearProperties()
{
    GetSharedMaterialData();
    UnshareMaterialData();
    SharedMaterialData& data = GetSharedMaterialData();
    data.properties.Clear(false);
    data.SetFlag(SharedMaterialData::kIsBuilt, false);
}

// Discards saved values and the custom queue but keeps the keyword text, from which the mask is
// parsed again. The material's own shader reference is not changed here, and the final build
// resolves through it.
void Material::ResetToShader(Shader* shader)
{
    m_CustomRenderQueue = -1;
    ClearProperties();
    m_SavedProperties.m_TexEnvs.clear();
    m_SavedProperties.m_Floats.clear();
    m_SavedProperties.m_Colors.clear();
    UnshareMaterialData();
    GetSharedMaterialData().shader = shader;
    if (shader == nullptr && Shader::GetDefault() == nullptr)
        return;
    UnshareMaterialData();
    ParseShaderKeywordList(m_ShaderKeywords.c_str(), GetSharedMaterialData().keywords);
    BuildProperties();
}

void Material::FillSavedPropertiesFromShader()
{
    // A built sheet needs nothing more, because building already collected the shader's
    // properties.
    if (m_SharedData != nullptr && m_SharedData->IsBuilt())
        return;
    Shader* shader = ResolveShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime != nullptr && runtime->GetProperties() != nullptr)
        m_SavedProperties.CollectFromSheet(*runtime->GetProperties());
}

void Material::UpdateStateHashes()
{
    GetSharedMaterialData();
    UnshareMaterialData();
    SharedMaterialData& data = GetSharedMaterialData();
    // The flag and both hashes are reset before the early returns, so a material without a
    // resolvable shader ends with hashes of 0 and is not hashed again on each draw.
    data.SetFlag(SharedMaterialData::kStateDirty, false);
    data.shadowCasterHash = 0;
    data.stateHash = 0;
    Shader* shader = ResolveShader();
    if (shader == nullptr || !data.IsBuilt())
        return;
    PassGlobals* globals = GetPassGlobals();
    const ShaderPropertySheet* globalValues = globals != nullptr ? &globals->properties : nullptr;
    if (const Tessarine::Pass* caster = shader->GetFallbackShadowCasterPass())
        data.shadowCasterHash = static_cast<int32_t>(
            Tessarine::ComputeShadowCasterHash(*caster, data.keywords, &data.properties, globalValues));
    Tessarine::RuntimeShader* runtime = shader->GetRuntimeShader();
    if (runtime == nullptr)
        return;
    data.stateHash = Tessarine::ComputeStateKey(runtime->GetStateProperties(), &data.properties, globalValues);
    // Prepared under the same hash that SetPassWithShader later passes to ApplyPass.
    runtime->PreparePassStates(data.stateHash, &data.properties, globalValues);
}

void Material::MarkStateDirty()
{
    if (m_SharedData == nullptr)
        return;
    UnshareMaterialData();
    m_SharedData->SetFlag(SharedMaterialData::kStateDirty, true);
}

// Marks the hashes stale only if the changed property feeds one of them, which spares a rehash for
// other values. An unbuilt sheet is skipped because building it computes the hashes anyway.
void Material::MarkStateDirtyForProperty(FastPropertyName name)
{
    Shader* shader = ResolveShader();
    if (shader == nullptr || m_SharedData == nullptr || !m_SharedData->IsBuilt())
        return;
    UnshareMaterialData();
    m_SharedData->shader = shader;
    bool feedsState = false;
    if (Tessarine::Pass* caster = shader->GetFallbackShadowCasterPass())
    {
        const UsedPropertyList& used = caster->GetUsedProperties();
        // The binary search relies on the caster's list being sorted by property index. The state
        // property list below is searched linearly and needs no order.
        feedsState = std::binary_search(used.begin(), used.end(), name.index);
    }
    if (!feedsState && shader->GetRuntimeShader() != nullptr)
    {
        const dynamic_array<int32_t>& stateProperties = shader->GetRuntimeShader()->GetStateProperties();
        feedsState = std::find(stateProperties.begin(), stateProperties.end(), name.index) != stateProperties.end();
    }
    if (feedsState)
        m_SharedData->SetFlag(SharedMaterialData::kStateDirty, true);
}

void Material::EnableKeyword(const char* name) { SetKeyword(name, true); }

void Material::DisableKeyword(const char* name) { SetKeyword(name, false); }

void Material::SetKeyword(const char* name, bool enabled)
{
    // An empty name would put an empty entry into the space-separated keyword text.
    if (name == nullptr || name[0] == '\0')
        return;
    GetSharedMaterialData();
    UnshareMaterialData();
    ShaderKeywordMask& keywords = GetSharedMaterialData().keywords;
    // The name is registered if it is new, even when the call is to disable it.
    const int index = LookupOrAddShaderKeyword(name);
    if (keywords.IsEnabled(index) == enabled)
        return;
    if (enabled)
        keywords.Enable(index);
    else
        keywords.Disable(index);
    // The text is what a later load or reset parses, so it is rewritten whenever the mask changes.
    FormatShaderKeywordList(keywords, m_ShaderKeywords);
    MarkStateDirty();
}

void Material::Reset()
{
    NamedObject::Reset();
    ResetToShader(ResolveShader());
}

void Material::AfterLoad(int mode)
{
    NamedObject::AfterLoad(mode);
    GetSharedMaterialData();
    UnshareMaterialData();
    // Keywords are restored before the build because the shadow caster hash computed there
    // includes them.
    ParseShaderKeywordList(m_ShaderKeywords.c_str(), GetSharedMaterialData().keywords);
    ClearProperties();
    BuildProperties();
}

void Material::CleanupBeforeDestroy()
{
    if (m_SharedData != nullptr)
    {
        m_SharedData->SetFlag(SharedMaterialData::kIsBuilt, false);
        ReleaseSharedData();
    }
    NamedObject::CleanupBeforeDestroy();
}

int64_t Material::GetRuntimeMemorySize() const
{
    int64_t size = NamedObject::GetRuntimeMemorySize();
    if (m_SharedData != nullptr && m_SharedData->IsBuilt())
    {
        const ShaderPropertySheet& sheet = m_SharedData->properties;
        // Names and offsets are int32 each, flags one byte, per property slot.
        size += static_cast<int64_t>(sheet.GetValueCapacity() + sheet.GetPropertyCapacity() * 9);
    }
    return size;
}
