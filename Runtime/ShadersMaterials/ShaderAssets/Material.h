#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

class Shader;
struct PassGlobals;
struct VertexInputBindings;
namespace Tessarine
{
class Pass;
}

// A shader paired with values for its properties, keywords, a render queue and tags.
//
// The values live twice: the saved properties (what the user gave, what is serialized) and the
// live sheet in SharedMaterialData that passes read, built from the shader's defaults plus the
// saved values. Building happens lazily: every getter, setter and SetPass builds first when the
// live sheet is stale. Render nodes may hold the SharedMaterialData; every change first makes
// the material's own copy when anyone else holds it (UnshareMaterialData).
//
// Setters update a saved entry only when it exists, and always the live sheet, so a value of a
// property the shader does not declare lasts until the next rebuild. Main thread only.
class Material : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Material, NamedObject, 21)
public:
    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Shared state -------------------------------------------------------------------------
    SharedMaterialData& GetSharedMaterialData();
    void UnshareMaterialData();
    // Built and hashed, with one more reference for the caller, who releases it.
    SharedMaterialData* AcquireSharedMaterialData();
    ShaderPropertySheet& GetWritableProperties();

    // Shader and passes --------------------------------------------------------------------
    // The shader, or the default shader when the reference resolves to nothing.
    Shader* GetShader() const;
    void SetShader(Shader* shader);
    int32_t GetPassCount();
    // Null when the shader has no such pass, or nothing was applied.
    const VertexInputBindings* SetPass(int32_t passIndex, PassGlobals& globals, int32_t subShaderIndex = 0);
    const VertexInputBindings* SetPassWithShader(Tessarine::Pass& pass, PassGlobals& globals, Shader* shader,
                                                 int32_t passIndex);
    int32_t GetActualRenderQueue() const;
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }
    int32_t GetTag(int32_t tagNameID) const;
    const ShaderTagMap& GetTagMap() const { return m_TagMap; }
    ShaderTagMap& GetTagMap() { return m_TagMap; }

    // Properties ---------------------------------------------------------------------------
    void SetFloat(FastPropertyName name, float value);
    void SetColor(FastPropertyName name, const ColorRGBA& color);
    // `texture` is any object of a texture class, or null.
    void SetTexture(FastPropertyName name, Object* texture);
    void SetTextureScaleAndOffset(FastPropertyName name, const Vector2f& scale, const Vector2f& offset);
    float GetFloat(FastPropertyName name);
    ColorRGBA GetColor(FastPropertyName name);
    bool HasProperty(FastPropertyName name);
    Object* GetTexture(FastPropertyName name);
    // Scale in x, y and offset in z, w; (1, 1, 0, 0) when there is nothing of that name.
    Vector4f GetTextureScaleAndOffset(FastPropertyName name);

    // Keywords -----------------------------------------------------------------------------
    void EnableKeyword(const char* name);
    void DisableKeyword(const char* name);
    const std::string& GetShaderKeywords() const { return m_ShaderKeywords; }
    void MarkStateDirty();

    // Creation and copies ------------------------------------------------------------------
    static Material* NewRuntimeMaterial();
    static Material* CreateMaterial(Shader* shader, uint32_t hideFlags);
    static Material* CreateMaterialCopy(Material& source, uint32_t hideFlags);
    void CopySettingsFrom(Material& source);
    // The renderer's own copy of `material` (null for the default material), named
    // "<name> (Instance)"; a material that already belongs to the renderer is returned as is.
    static Material* GetInstantiatedMaterial(Material* material, const Object& renderer, int32_t flags);
    // Materials of one subclass (procedural materials) make their renderers' copies themselves;
    // the copy then takes the name, shader, settings and saved properties as a plain copy does.
    using InstanceMaker = Material* (*)(Material& source);
    static void SetInstanceMaker(int32_t classID, InstanceMaker maker);
    static Material* GetEmptyMaterial();
    static Material* GetDefaultMaterial();
    // Forgets the two cached materials without destroying them.
    static void ForgetCachedMaterials();

    void BuildProperties();
    void ClearProperties();
    void ResetToShader(Shader* shader);
    // Gives the saved maps an entry for every property of the shader they lack (before writing).
    void FillSavedPropertiesFromShader();

    // Object hooks -------------------------------------------------------------------------
    void Reset() override;
    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;
    int64_t GetRuntimeMemorySize() const override;
    // Instance IDs of the shader and the saved textures, for the unused-asset scan.
    template <class Collect>
    void CollectReferencedAssets(Collect&& collect) const
    {
        collect(m_Shader);
        for (const auto& entry : m_SavedProperties.m_TexEnvs)
            collect(entry.second.m_Texture);
    }

    int32_t GetShaderInstanceID() const { return m_Shader; }
    int32_t GetOwnerRendererID() const { return m_OwnerRendererID; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }
    OrvexPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const OrvexPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    // The held shared state, or null before first use.
    const SharedMaterialData* PeekSharedMaterialData() const { return m_SharedData; }

private:
    // The shader the reference resolves to, without the default standing in.
    Shader* ResolveShader() const;
    void BuildIfNeeded();
    void UpdateStateHashes();
    void MarkStateDirtyForProperty(FastPropertyName name);
    void SetKeyword(const char* name, bool enabled);
    void ReleaseSharedData();
    template <class TransferFunction>
    void TransferTagMap(TransferFunction& transfer);

    int32_t m_Shader = 0;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRendererID = 0;
    OrvexPropertySheet m_SavedProperties;
    std::string m_ShaderKeywords;
    uint32_t m_LightmapFlags = 5;
    SharedMaterialData* m_SharedData = nullptr;
    ShaderTagMap m_TagMap;
};
