/*
 * Prepares the device for a draw with one pass: it picks a shader variant per stage for the
 * current keywords, sends the programs with their parameter values, then sets the blend, depth,
 * raster and stencil states. When a variant proves unsupported, its keyword sets are recorded on
 * the pass's programs and the choice is repeated. If that fails, the error shader's programs step
 * in and the shader is queued with the asset services. Property values come from two sheets, the
 * caller's and a second one, which is the global sheet when a pass is applied. The shadow-caster
 * hash reuses the variant matching and value writing.
 */
#include "Runtime/ShadersMaterials/Tessarine/PassApplication.h"

#include <cstring>

#include "Runtime/CoreServices/Utilities/MurmurHash.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPasses.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace Tessarine
{
namespace
{
constexpr int kMaxSelectionRetries = 10;
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;
constexpr int32_t kGLSLProgramKind = 6;
constexpr uint32_t kShadowCasterHashSeed = 0x9747B28Cu;

void AddUnsupportedSetOnce(dynamic_array<ShaderKeywordMask>& sets, const ShaderKeywordMask& set)
{
    for (const ShaderKeywordMask& existing : sets)
        if (existing == set)
            return;
    sets.push_back(set);
}

// The first variant of each stage of the error shader's first active pass; false when there
// is no error shader to draw with.
bool SelectErrorShaderPrograms(SubProgram* subPrograms[PassState::kStageCount])
{
    // The rejected selection may still be in the array, for example a GLSL fragment program
    // without its vertex stage, so it is cleared before any return.
    for (int stage = 0; stage < PassState::kStageCount; ++stage)
        subPrograms[stage] = nullptr;
    ShaderAssetServices* services = GetShaderAssetServices();
    Shader* errorShader = services != nullptr ? services->GetErrorShader() : nullptr;
    RuntimeShader* runtime = errorShader != nullptr ? services->GetRuntimeShader(errorShader) : nullptr;
    SubShader* subShader = runtime != nullptr ? runtime->GetActiveSubShader() : nullptr;
    if (subShader == nullptr || subShader->GetPassCount() == 0)
        return false;
    const PassState& state = subShader->GetPass(0)->GetState();
    for (int stage = 0; stage < PassState::kStageCount; ++stage)
    {
        Program* program = state.GetStageProgram(stage);
        if (program == nullptr || program->GetSubProgramCount() == 0)
            continue;
        // This variant is taken by position, without keyword matching, and its GPU program is
        // created here before SetShaders asks for it.
        SubProgram* first = program->GetSubProgram(0);
        first->CreateGpuProgram();
        subPrograms[stage] = first;
    }
    return true;
}

// Whether a selection without a vertex program can stand: only a GLSL fragment program needs
// one, since it carries both stages.
bool LacksRequiredVertexProgram(SubProgram* const subPrograms[PassState::kStageCount])
{
    // With no fragment program either, nothing is lacking, so an empty selection passes this test.
    if (subPrograms[kVertexStage] != nullptr || subPrograms[kFragmentStage] == nullptr)
        return false;
    GpuProgram* fragment = subPrograms[kFragmentStage]->GetGpuProgram();
    return fragment != nullptr && fragment->GetImplementationKind() == kGLSLProgramKind;
}

void AppendParameterValues(SubProgram& subProgram, const ShaderPropertySheet* first, const ShaderPropertySheet* second,
                           const BuiltinShaderParamValues& builtins, dynamic_array<uint8_t>& buffer)
{
    // Values are written from the current end of the buffer, so calls for successive stages lay
    // them one after another.
    GpuProgramParameterSet& parameters = subProgram.GetParameters().EnsurePropertyIndex();
    WriteParameterValues(parameters, first, second, builtins, buffer, static_cast<int64_t>(buffer.size()), nullptr,
                         nullptr);
}

void SetShaders(GfxDevice& device, SubProgram* const subPrograms[PassState::kStageCount],
                const ShaderPropertySheet* first, const ShaderPropertySheet* second)
{
    GpuProgram* programs[kGpuProgramStageCount] = {};
    GpuProgramParameterSet* parameters[kGpuProgramStageCount] = {};
    for (int stage = 0; stage < PassState::kStageCount; ++stage)
    {
        if (subPrograms[stage] == nullptr)
            continue;
        programs[stage] = subPrograms[stage]->GetGpuProgram();
        parameters[stage] = &subPrograms[stage]->GetParameters();
    }
    // A device that is not threadable takes the parameter sets themselves, so no value stream is
    // written for it.
    if (!device.IsThreadable())
    {
        device.SetShadersMainThread(programs, parameters, first);
        return;
    }
    // All stages' values go to one buffer; the pointers are taken once it stops growing.
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    size_t starts[kGpuProgramStageCount] = {};
    for (int stage = 0; stage < PassState::kStageCount; ++stage)
    {
        if (subPrograms[stage] == nullptr)
            continue;
        // If the first stage with a program writes 64 bytes, its start is 0 and the next one's is
        // 64.
        starts[stage] = buffer.size();
        AppendParameterValues(*subPrograms[stage], first, second, device.GetBuiltinParamValues(), buffer);
    }
    const GpuProgramParameterSet* constParameters[kGpuProgramStageCount] = {};
    const uint8_t* streams[kGpuProgramStageCount] = {};
    for (int stage = 0; stage < PassState::kStageCount; ++stage)
    {
        constParameters[stage] = parameters[stage];
        if (subPrograms[stage] != nullptr)
            streams[stage] = buffer.data() + starts[stage];
    }
    // The streams point into a buffer that is freed when this function returns, so the pointers
    // hold only for the duration of this call.
    static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(programs, constParameters, streams);
}
}  // namespace

// The selection is all or nothing: one unsupported stage empties the array and returns false,
// after blocking both the requested and the chosen set on every program of the pass, so that the
// next try can pick differently. A stage without a program stays null and does not make the
// selection fail.
bool PassState::SelectStages(const ShaderKeywordMask& requested, SubProgram* subPrograms[kStageCount])
{
    ShaderKeywordMask chosen;
    for (int stage = 0; stage < kStageCount; ++stage)
    {
        subPrograms[stage] = nullptr;
        if (m_Programs[stage] == nullptr)
            continue;
        Program::MatchStatus status = Program::kMatchUsable;
        SubProgram* subProgram = m_Programs[stage]->GetMatchingSubProgram(requested, chosen, status);
        if (status == Program::kMatchUnsupported)
        {
            // Neither set may be chosen again by any stage of this pass.
            for (Program* program : m_Programs)
            {
                if (program == nullptr)
                    continue;
                program->AddUnsupportedKeywordSet(requested);
                program->AddUnsupportedKeywordSet(chosen);
            }
            for (int cleared = 0; cleared < kStageCount; ++cleared)
                subPrograms[cleared] = nullptr;
            return false;
        }
        subPrograms[stage] = subProgram;
    }
    return true;
}

bool PassState::SelectSubPrograms(Shader* shader, const PassGlobals& globals, SubProgram* subPrograms[kStageCount])
{
    const ShaderKeywordMask& requested = globals.keywords;
    int retries = 0;
    bool failed = false;
    while (!SelectStages(requested, subPrograms))
    {
        // The tenth failed try gives up, so programs that keep offering unsupported variants
        // cannot hold the draw in this loop.
        if (++retries == kMaxSelectionRetries)
        {
            failed = true;
            break;
        }
    }
    if (retries > 0)
    {
        // SelectStages blocks the same sets on every program, so they are merged without
        // duplicates: three programs that each hold sets A and B add two entries to the pass, not
        // six.
        for (Program* program : m_Programs)
        {
            if (program == nullptr)
                continue;
            for (const ShaderKeywordMask& set : program->GetUnsupportedKeywordSets())
                AddUnsupportedSetOnce(m_UnsupportedKeywordSets, set);
        }
        RemoveUnsupportedVariants();
        // m_Unsupported is read after the removal, and a pass marked so skips the renewed choice
        // and goes straight to the error shader.
        failed = failed || m_Unsupported;
        // Removing variants may destroy ones chosen above (a cached choice is not checked
        // against the unsupported sets), so choose again from what is left.
        if (!failed && !SelectStages(requested, subPrograms))
            failed = true;
    }
    // The vertex test comes after the retries because it must judge the final choice, not one that
    // the removal has made stale.
    if (!failed && !LacksRequiredVertexProgram(subPrograms))
        return true;

    const bool usable = SelectErrorShaderPrograms(subPrograms);
    if (ShaderAssetServices* services = GetShaderAssetServices())
    {
        // Without a retry, the one way to get here is a GLSL fragment program that lacks its
        // vertex stage; after retries, the pass has had variants removed. The shader is queued in
        // both cases, even when the error shader offers nothing to draw with.
        if (retries > 0)
            services->QueueForSubShaderCheck(shader);
        else
            services->QueueForErrorShader(shader);
    }
    return usable;
}

const VertexInputBindings* PassState::Apply(int32_t stateKey, const ShaderPropertySheet* first,
                                            const PassGlobals& globals, Shader* shader)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    SubProgram* subPrograms[kStageCount] = {};
    // Nothing to draw with: the method returns before it has sent any shaders or states to the
    // device.
    if (!SelectSubPrograms(shader, globals, subPrograms))
        return nullptr;
    const ShaderPropertySheet* second = &globals.properties;
    SetShaders(*device, subPrograms, first, second);

    // When state values depend on global properties, the caller's key is replaced by one computed
    // from both sheets, and the states for it are prepared before the lookup.
    if (m_DependsOnGlobals)
    {
        stateKey = ComputeStateKey(m_StateProperties, first, second);
        PrepareDeviceStates(stateKey, first, second);
    }
    // An empty list is filled before the lookup, because a key that is not found falls back to
    // entry 0.
    if (m_DeviceStates.empty())
        PrepareDeviceStates(stateKey, first, second);
    const DeviceStates* states = FindDeviceStates(stateKey);
    if (states == nullptr)
        states = &m_DeviceStates[0];
    // These are this pass's own states even when the programs came from the error shader.
    device->SetBlendState(states->blend);
    device->SetDepthState(states->depth);
    device->SetRasterState(states->raster);
    const int32_t stencilReference = ResolveStencilReference(first, second);
    // The reference value is handed to the device with stencil off too, through a separate call.
    if (globals.stencilFlag)
        device->SetStencilState(states->stencil, stencilReference);
    else
        device->SetDisabledStencilRef(stencilReference);

    SubProgram* vertex = subPrograms[kVertexStage];
    // Null here does not mean failure: a selection with only a non-GLSL fragment program is set on
    // the device but has no vertex inputs to return.
    return vertex != nullptr ? &vertex->GetVertexInputBindings() : nullptr;
}

const VertexInputBindings* Pass::ApplyPass(int32_t stateKey, const ShaderPropertySheet* first, PassGlobals& globals,
                                           Shader* shader)
{
    // A grab returns null just as a failed selection does, so the result alone does not tell the
    // two apart.
    if (m_Type == kGrab)
    {
        ApplyGrabPass(m_GrabTextureName, globals);
        return nullptr;
    }
    return m_State.Apply(stateKey, first, globals, shader);
}

// Hashes the pass's address, the keyword words and then, stage by stage, the parameter values of
// the matching variants. The address ties the result to this process and this pass object, so it
// means nothing in another run. As with any 32-bit hash, different draws can share a value.
uint32_t ComputeShadowCasterHash(const Pass& pass, const ShaderKeywordMask& keywords, const ShaderPropertySheet* first,
                                 const ShaderPropertySheet* second)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    // The bytes of the pointer itself are hashed, not the pass behind it, so a change inside the
    // pass shows only if it alters the parameter values written below.
    const Pass* address = &pass;
    const uint8_t* addressBytes = reinterpret_cast<const uint8_t*>(&address);
    buffer.append(addressBytes, addressBytes + sizeof(address));
    const uint8_t* keywordBytes = reinterpret_cast<const uint8_t*>(keywords.words);
    buffer.append(keywordBytes, keywordBytes + sizeof(keywords.words));

    GfxDevice* device = PeekGfxDevice();
    // The built-in values come from the device; without one the hash covers only the pass and the
    // keywords.
    if (device != nullptr)
    {
        for (int stage = 0; stage < PassState::kStageCount; ++stage)
        {
            Program* program = pass.GetState().GetStageProgram(stage);
            if (program == nullptr)
                continue;
            ShaderKeywordMask chosen;
            Program::MatchStatus status = Program::kMatchUsable;
            // A stage with no matching variant adds no bytes.
            if (SubProgram* subProgram = program->GetMatchingSubProgram(keywords, chosen, status))
                AppendParameterValues(*subProgram, first, second, device->GetBuiltinParamValues(), buffer);
        }
    }
    return MurmurHash2A(buffer.data(), buffer.size(), kShadowCasterHashSeed);
}
}  // namespace Tessarine
