#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"
#include "Runtime/ShadersMaterials/Tessarine/TessarineRuntime.h"

class ShaderPropertySheet;
struct GraphicsCaps;

namespace Tessarine
{
class SubShader;

// A parsed shader: its sub-shaders (owned), its default property values, its fallback and
// dependency names, and what PostLoad chooses among the sub-shaders: the active one within the
// maximum LOD, the one serving each render path, the queue and the batching and projector
// flags.
class RuntimeShader
{
public:
    enum BatchingMode : int32_t
    {
        kBatchingAllowed = 0,
        kBatchingDisabled = 1,
        kBatchingDisabledForLODFading = 2,
    };

    // Under the "Shader" label.
    static RuntimeShader* Create();
    static void Destroy(RuntimeShader* shader);

    // Appends clones of the fallback shader's sub-shaders (its own fallbacks included);
    // missing fallbacks are only reported.
    void SetFallback(ShaderDependencyList& dependencies, bool baked);
    // Reports missing dependencies, drops what the device cannot draw and lists the properties
    // the passes' render states read.
    void FinishConstruction(ShaderDependencyList& dependencies, bool baked, const GraphicsCaps& caps);
    // Device states of every pass for a material's state key.
    void PreparePassStates(int32_t stateKey, const ShaderPropertySheet* first, const ShaderPropertySheet* second);
    void RemoveUnsupportedSubShaders(const GraphicsCaps& caps);
    void PostLoad();
    // The value ID of the tag in the active sub-shader, or, when not limited to it, in the first
    // sub-shader that has it; -1 when absent.
    int32_t GetTag(int32_t tagID, bool activeOnly) const;
    // The sub-shader's own queue, or the shader's when it has none.
    int32_t GetQueue(int32_t subShaderIndex) const;

    // Takes ownership; null is ignored.
    void AppendSubShader(SubShader* subShader);
    int32_t GetSubShaderCount() const { return static_cast<int32_t>(m_SubShaders.size()); }
    SubShader* GetSubShader(int32_t index) const { return m_SubShaders[static_cast<size_t>(index)]; }
    SubShader* GetActiveSubShader() const;
    int32_t GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    int32_t GetSubShaderForRenderPath(int32_t path) const { return m_PathSubShader[path]; }
    int32_t GetQueue() const { return m_Queue; }
    int32_t GetMaximumLOD() const { return m_MaximumLOD; }
    void SetMaximumLOD(int32_t lod) { m_MaximumLOD = lod; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    int32_t GetBatchingMode() const { return m_BatchingMode; }
    bool HasLitPass() const { return m_HasLitPass; }
    const dynamic_array<int32_t>& GetStateProperties() const { return m_StateProperties; }
    // Takes over the caller's reference; the previous sheet is released.
    void SetProperties(ShaderPropertySheet* properties);
    ShaderPropertySheet* GetProperties() const { return m_Properties; }
    const std::string& GetCustomEditorName() const { return m_CustomEditorName; }
    void SetCustomEditorName(const std::string& name) { m_CustomEditorName = name; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }

private:
    RuntimeShader() = default;
    ~RuntimeShader();
    void ChooseSubShaders();
    void ReadActiveSubShaderTags();

    std::vector<SubShader*> m_SubShaders;
    int32_t m_PathSubShader[kRenderPathCount] = {-1, -1, -1, -1, -1};
    int32_t m_ActiveSubShader = 0;
    int32_t m_Queue = 2000;
    int32_t m_MaximumLOD = -1;
    bool m_IgnoreProjector = false;
    int32_t m_BatchingMode = kBatchingAllowed;
    bool m_HasLitPass = false;
    dynamic_array<int32_t> m_StateProperties{kMemDynamicArray};
    ShaderPropertySheet* m_Properties = nullptr;
    std::string m_CustomEditorName;
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
};
}  // namespace Tessarine
