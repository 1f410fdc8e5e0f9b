#pragma once

#include <cstdint>
#include <string_view>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"

class ProceduralTexture;
struct SubstanceHandle;

// A material whose textures the procedural-material kit generates from a package
// (SubstanceArchive). It owns its processing block, which the processing queue copies into its
// requests, links and computes on its worker, and writes back through ApplyProcessedData.
//
// No factory is registered for class 185: a material comes from Produce (tests, the data
// builder) or Clone (renderer instancing); its stored layout is read through the transfer
// routines. Live materials are listed here, since the class registry does not know the class.
// Main thread only.
class ProceduralMaterial : public Material
{
    ORVEX_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185)
public:
    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override {}

    // Allocate, construct, new instance ID, reset, AfterLoad(mode).
    static ProceduralMaterial* Produce(int mode, MemoryLabel label);
    // A renderer's own copy; it shares the texture references until its first rebuild.
    // Raises InvalidOperationException for a frozen material.
    ProceduralMaterial* Clone();
    // Raises InvalidOperationException naming `operation` when the material is frozen.
    void CheckNotFrozen(const char* operation) const;
    // The frozen message, or empty when not frozen; engine paths log it instead of raising.
    std::string FrozenMessage(const char* operation) const;

    void UpdateSubstanceData();
    void ResolveAlphaSources();
    void RebuildTextures();
    void CloneTexturesAndQueue();
    void ReleaseLinkedData();
    // Every live material reloads its outputs (the texture reloads hand over their flags).
    static void ReloadAll(bool release, bool upload);
    SubstanceHandle* GetSubstanceHandle() const;
    void ApplyProcessedData(const ProceduralMaterialData& processed);

    // Inputs.
    void SetInputValue(SubstanceInput& input, const float value[4], int32_t textureID);
    void SetInputByName(std::string_view name, const float value[4]);
    void UpdateAnimation(float time);

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }
    uint32_t GetFlags() const { return m_Data.m_Flags; }
    bool IsBroken() const { return m_Data.IsBroken(); }
    bool IsReadable() const { return m_Data.HasFlag(kProceduralReadable); }
    int32_t GetLoadingBehavior() const { return m_Data.m_LoadingBehavior; }
    SubstanceVector<PPtr<ProceduralTexture>>& GetTextures() { return m_Textures; }
    const SubstanceVector<PPtr<ProceduralTexture>>& GetTextures() const { return m_Textures; }
    PPtr<SubstanceArchive>& GetSubstancePackage() { return m_SubstancePackage; }
    int32_t GetRequestCount() const { return m_RequestCount; }
    void IncrementRequestCount() { ++m_RequestCount; }
    void DecrementRequestCount() { --m_RequestCount; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    bool GetGenerateMipmaps() const { return m_GenerateMipmaps; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t rate) { m_AnimationUpdateRate = rate; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }

private:
    void MarkAllInputsDirty();
    // Through the queue when there is one.
    void QueueThis(bool release);

    int32_t m_RequestCount = 0;
    PPtr<SubstanceArchive> m_SubstancePackage;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    SubstanceVector<PPtr<ProceduralTexture>> m_Textures;
    ProceduralMaterialData m_Data;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
};
