#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

class Material;
class Shader;

// The shader that implements one built-in render path step, and whether the step runs.
struct BuiltinShaderSettings
{
    PPtr<Shader> shader;
    int32_t mode = 1;  // 0 switches the step off where the render loop checks it

    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Variant collections are data of the shader warm-up; they are kept by reference only.
struct ShaderVariantCollectionReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<ShaderVariantCollection>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Built-in setting indices.
constexpr int kBuiltinShaderDeferredShading = 0;
constexpr int kBuiltinShaderDeferredReflections = 1;
constexpr int kBuiltinShaderLegacyDeferredLighting = 2;

// Which shaders the deferred paths use, which shaders and variant collections the build keeps,
// and whether directional shadows are collected in screen space. Its class hooks create and
// destroy the camera registry.
class GraphicsSettings : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)
public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;

    // 2 the light pre-pass, 1 deferred reflections, anything else deferred shading.
    const BuiltinShaderSettings& GetBuiltinShaderSettings(int index) const;
    BuiltinShaderSettings& GetBuiltinShaderSettings(int index);

    // Keeps `material` on the settings' shader: retargets a material of another shader, creates
    // one (hide flags 61) for an empty slot. A shader with fewer passes than asked is refused with
    // "This custom render path shader needs to have at least %i passes." and the slot kept.
    static void PrepareBuiltinShaderMaterial(const BuiltinShaderSettings& settings, Material*& material, int minimumPasses);

    void WarmUpPreloadedShaders();

    bool GetUseScreenSpaceShadows() const { return m_UseScreenSpaceShadows; }
    void SetUseScreenSpaceShadows(bool value) { m_UseScreenSpaceShadows = value; }
    std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }
    std::vector<ShaderVariantCollectionReference>& GetPreloadedShaders() { return m_PreloadedShaders; }

    static void InitializeClass();
    static void CleanupClass();

private:
    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_LegacyDeferred;
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
    std::vector<ShaderVariantCollectionReference> m_PreloadedShaders;
    bool m_UseScreenSpaceShadows = false;
};

GraphicsSettings& GetGraphicsSettings();
bool HasGraphicsSettings();

// The warm-up of one variant collection object; installed by the owner of that class.
using ShaderVariantCollectionWarmUp = void (*)(Object& collection);
void SetShaderVariantCollectionWarmUp(ShaderVariantCollectionWarmUp warmUp);

void RegisterGraphicsSettingsClass();
