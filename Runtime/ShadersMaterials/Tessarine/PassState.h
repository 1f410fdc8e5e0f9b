#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/ShaderKeywordMask.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"

class Shader;
class ShaderPropertySheet;
struct GraphicsCaps;
struct PassGlobals;
struct VertexInputBindings;

namespace Tessarine
{
class Program;
class SubProgram;

// The fixed-function render state of a pass and its stage programs. Every state value is a
// literal or a float property, so one pass draws with different states for different
// materials or global values; each combination of values is turned into device state objects
// once and cached under a 32-bit state key.
class PassState
{
public:
    // The render-state slots, in the order of their values at construction.
    enum StateSlot : int
    {
        kSrcBlend,
        kDstBlend,
        kSrcBlendAlpha,
        kDstBlendAlpha,
        kBlendOp,
        kBlendOpAlpha,
        kColorMask,
        kAlphaToMask,
        kZWrite,
        kZTest,
        kCull,
        kOffsetUnits,
        kOffsetFactor,
        kStencilReadMask,
        kStencilWriteMask,
        kStencilComp,
        kStencilPass,
        kStencilFail,
        kStencilZFail,
        kStencilCompFront,
        kStencilPassFront,
        kStencilFailFront,
        kStencilZFailFront,
        kStencilCompBack,
        kStencilPassBack,
        kStencilFailBack,
        kStencilZFailBack,
        kStateSlotCount,
    };
    // Stage slots: 1 vertex, 2 fragment, 3 geometry, 4 hull, 5 domain; 0 stays empty.
    static constexpr int kStageCount = kGpuProgramStageCount;

    struct DeviceStates
    {
        int32_t key;
        const DeviceBlendState* blend;
        const DeviceDepthState* depth;
        const DeviceRasterState* raster;
        const DeviceStencilState* stencil;
    };

    PassState();
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Takes a reference on a program that has variants; a program without any makes the pass
    // unsupported and leaves the slot empty. Null is ignored.
    void SetStageProgram(int stage, Program* program);
    // Drops the variants of every stage program whose keyword sets proved unusable.
    void RemoveUnsupportedVariants();
    bool UsesShadowKeywords() const;
    // Lists the plain properties the state slots name and adds them to `shaderProperties`;
    // a name the shader's own sheet does not hold as a float makes the state depend on globals.
    void CollectStateProperties(const ShaderPropertySheet& shaderSheet, dynamic_array<int32_t>& shaderProperties);
    // Makes sure device state objects exist for the values under `key`.
    void PrepareDeviceStates(int32_t key, const ShaderPropertySheet* first, const ShaderPropertySheet* second);
    bool IsSupported(const GraphicsCaps& caps) const;
    // The entry of a key, or null.
    const DeviceStates* FindDeviceStates(int32_t key) const;
    const dynamic_array<DeviceStates>& GetDeviceStateCache() const { return m_DeviceStates; }

    FloatVal& Slot(StateSlot slot) { return m_Slots[slot]; }
    const FloatVal& Slot(StateSlot slot) const { return m_Slots[slot]; }
    FloatVal& StencilRef() { return m_StencilRef; }
    const FloatVal& StencilRef() const { return m_StencilRef; }
    Program* GetStageProgram(int stage) const { return m_Programs[stage]; }
    dynamic_array<ShaderKeywordMask>& GetUnsupportedKeywordSets() { return m_UnsupportedKeywordSets; }
    bool IsMarkedUnsupported() const { return m_Unsupported; }
    void MarkUnsupported() { m_Unsupported = true; }
    const dynamic_array<int32_t>& GetStateProperties() const { return m_StateProperties; }
    bool DependsOnGlobals() const { return m_DependsOnGlobals; }
    int32_t GetLightMode() const { return m_LightMode; }
    void SetLightMode(int32_t lightMode) { m_LightMode = lightMode; }
    int32_t GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int32_t id) { m_GpuProgramID = id; }

    // The variant of every stage for the globally enabled keywords. When no usable combination
    // exists the error shader's programs stand in and the shader is queued for repair; false
    // when not even those exist, and nothing must be applied.
    bool SelectSubPrograms(Shader* shader, const PassGlobals& globals, SubProgram* subPrograms[kStageCount]);
    // Programs, parameter values and render state for the next draw; the vertex inputs of the
    // vertex program, or null.
    const VertexInputBindings* Apply(int32_t stateKey, const ShaderPropertySheet* first, const PassGlobals& globals,
                                     Shader* shader);
    int32_t ResolveStencilReference(const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;

    // The state descriptions a key's values give, before the device makes objects of them.
    void BuildDescriptions(const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                           BlendStateDescription& blend, DepthStateDescription& depth,
                           RasterStateDescription& raster, StencilStateDescription& stencil) const;

private:
    // One pass over the stages; false when a variant proved unsupported.
    bool SelectStages(const ShaderKeywordMask& requested, SubProgram* subPrograms[kStageCount]);
    int32_t ResolveInt(StateSlot slot, const ShaderPropertySheet* first, const ShaderPropertySheet* second) const;
    uint8_t ResolveClamped(StateSlot slot, int32_t maximum, const ShaderPropertySheet* first,
                           const ShaderPropertySheet* second) const;
    bool IsStencilGroupAtDefaults(StateSlot comparison) const;
    // Writes a face of the description from a group of four slots (comparison first).
    void WriteStencilFace(StateSlot group, bool front, const ShaderPropertySheet* first,
                          const ShaderPropertySheet* second, StencilStateDescription& stencil) const;

    dynamic_array<DeviceStates> m_DeviceStates{kMemDynamicArray};
    FloatVal m_StencilRef;
    Program* m_Programs[kStageCount] = {};
    dynamic_array<ShaderKeywordMask> m_UnsupportedKeywordSets{kMemDynamicArray};
    bool m_Unsupported = false;
    dynamic_array<int32_t> m_StateProperties{kMemDynamicArray};
    bool m_DependsOnGlobals = false;
    FloatVal m_Slots[kStateSlotCount];
    int32_t m_LightMode = 0;
    int32_t m_GpuProgramID = -1;
};

// The state key of the properties' current values: 0 for an empty list.
int32_t ComputeStateKey(const dynamic_array<int32_t>& properties, const ShaderPropertySheet* first,
                        const ShaderPropertySheet* second);
}  // namespace Tessarine
