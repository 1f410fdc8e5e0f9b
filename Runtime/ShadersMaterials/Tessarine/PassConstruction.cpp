/*
 * Turns a parsed pass into the runtime Pass that draws it. CreateRuntimePass creates the pass,
 * ConvertParserStateToPassState fills its state slots and prepares the first device states, and
 * CreateProgramForStage builds a program for each stage that has parsed records. The pass's
 * used-property list is handed through these steps, so it is cleared first and then grows.
 * Variants are pruned once all stages are in. Grab passes take a shorter path with a name, tags
 * and a texture name.
 */
#include <string>

#include "Runtime/GraphicsDevice/CreateSubProgram.h"
#include "Runtime/GraphicsDevice/SubProgramRecord.h"
#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserPass.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"

namespace
{
// Literals keep their value, property references read their property when resolved.
FloatVal RuntimeSlot(const FloatVal& parsed)
{
    // For a property reference the parsed number is dropped, so val is 0 and the name alone
    // decides what the slot gives.
    return parsed.name.IsValid() ? FloatVal{0.0f, parsed.name} : FloatVal::Literal(parsed.val);
}

// A property reference is never a literal one, even if the property is 1 at the moment.
bool IsLiteralOne(const FloatVal& value) { return !value.name.IsValid() && value.val == 1.0f; }

void CopyStencilGroup(const ParserStencilOp& group, Tessarine::PassState& state,
                      Tessarine::PassState::StateSlot comparison)
{
    using Slot = Tessarine::PassState::StateSlot;
    // The slots of a group are found by their distance from the comparison slot: pass +1, fail +2,
    // zFail +3. From kStencilCompFront this reaches kStencilZFailFront, so the order of the
    // StateSlot enum must not change within a group.
    state.Slot(comparison) = RuntimeSlot(group.comp);
    state.Slot(static_cast<Slot>(comparison + 1)) = RuntimeSlot(group.pass);
    state.Slot(static_cast<Slot>(comparison + 2)) = RuntimeSlot(group.fail);
    state.Slot(static_cast<Slot>(comparison + 3)) = RuntimeSlot(group.zFail);
}

bool FindsTag(const ShaderTagMap& tags, int32_t name, int32_t value)
{
    const auto found = tags.find(name);
    return found != tags.end() && found->second == value;
}

const ShaderSubProgramSource* SubProgramSourceOf(Shader* shader)
{
    ShaderAssetServices* services = GetShaderAssetServices();
    return shader != nullptr && services != nullptr ? services->GetSubProgramSource(shader) : nullptr;
}
}  // namespace

void ConvertParserStateToPassState(const ParserRenderState& renderState, const ShaderTagMap& tags,
                                   Tessarine::PassState& state, UsedPropertyList& usedProperties)
{
    using State = Tessarine::PassState;
    state.Slot(State::kCull) = RuntimeSlot(renderState.cull);
    state.Slot(State::kOffsetUnits) = RuntimeSlot(renderState.offsetUnits);
    state.Slot(State::kOffsetFactor) = RuntimeSlot(renderState.offsetFactor);
    // Shadow casters get their bias from the shadow settings; the common "Offset 1, 1" would
    // add to it twice.
    if (IsLiteralOne(renderState.offsetUnits) && IsLiteralOne(renderState.offsetFactor) &&
        FindsTag(tags, kShaderTagLightMode, GetShaderTagID("SHADOWCASTER")))
    {
        // Both offsets must be the literal 1 to get here: "Offset 1, 2", or a property in either
        // place, keeps the parsed values.
        state.Slot(State::kOffsetUnits) = FloatVal::Literal(0.0f);
        state.Slot(State::kOffsetFactor) = FloatVal::Literal(0.0f);
    }

    state.Slot(State::kSrcBlend) = RuntimeSlot(renderState.srcBlend);
    state.Slot(State::kDstBlend) = RuntimeSlot(renderState.dstBlend);
    state.Slot(State::kSrcBlendAlpha) = RuntimeSlot(renderState.srcBlendAlpha);
    state.Slot(State::kDstBlendAlpha) = RuntimeSlot(renderState.dstBlendAlpha);
    state.Slot(State::kBlendOp) = RuntimeSlot(renderState.blendOp);
    state.Slot(State::kBlendOpAlpha) = RuntimeSlot(renderState.blendOpAlpha);
    state.Slot(State::kColorMask) = RuntimeSlot(renderState.colorMask);
    state.Slot(State::kAlphaToMask) = RuntimeSlot(renderState.alphaToMask);
    state.Slot(State::kZWrite) = RuntimeSlot(renderState.zWrite);
    state.Slot(State::kZTest) = RuntimeSlot(renderState.zTest);

    state.StencilRef() = RuntimeSlot(renderState.stencilRef);
    // The stencil reference is not one of the StateSlot values, so
    // PassState::CollectStateProperties does not see it; its property is recorded here instead.
    if (renderState.stencilRef.name.IsPlain())
        InsertSortedUnique(usedProperties, renderState.stencilRef.name.index);
    state.Slot(State::kStencilReadMask) = RuntimeSlot(renderState.stencilReadMask);
    state.Slot(State::kStencilWriteMask) = RuntimeSlot(renderState.stencilWriteMask);
    CopyStencilGroup(renderState.stencilOp, state, State::kStencilComp);
    CopyStencilGroup(renderState.stencilOpFront, state, State::kStencilCompFront);
    CopyStencilGroup(renderState.stencilOpBack, state, State::kStencilCompBack);

    state.SetGpuProgramID(renderState.gpuProgramID);
    const PassGlobals* globals = GetPassGlobals();
    const ShaderPropertySheet* globalSheet = globals != nullptr ? &globals->properties : nullptr;
    // This must come after the slots are written, because it resolves them at once. Key 0 is also
    // what ComputeStateKey gives for an empty property list, so a pass with only literal states
    // finds its entry here. No material sheet is at hand yet, so property slots are resolved from
    // the global sheet, passed as both sources.
    state.PrepareDeviceStates(0, globalSheet, globalSheet);
}

Tessarine::Program* CreateProgramForStage(const ParserProgram& records, int32_t stage, int32_t gpuProgramID,
                                          UsedPropertyList& usedProperties, Shader* shader)
{
    // New sub-programs take the shader's name as their debug label from the device layer's copy.
    Tessarine::SetCurrentShaderName(::GetCurrentShaderName().c_str());
    auto* program = new Tessarine::Program(records.subPrograms.size(), stage);
    program->SetProgramID(gpuProgramID);
    // Without native shadow maps the variants that sample them cannot run (the null device
    // accepts everything).
    const bool skipNativeShadows = !GetGraphicsCaps().hasNativeShadowMap && GetCurrentRendererCode() != kGfxRendererNull;
    const ShaderSubProgramSource* source = SubProgramSourceOf(shader);
    for (size_t j = 0; j < records.subPrograms.size(); ++j)
    {
        const SubProgramRecord& record = *records.subPrograms[j];
        if (skipNativeShadows && record.keywords.IsEnabled(kKeywordShadowsNative))
            continue;
        Tessarine::SubProgram* subProgram = CreateSubProgram(record, &usedProperties, source);
        // Skipped and failed records add nothing, so the program can end up without variants;
        // SetStageProgram then marks the pass unsupported.
        if (subProgram == nullptr)
            continue;
        // The test is on the record index, not on the number of sub-programs added: if record 0
        // was skipped or failed, no later one has its GPU program created here.
        if (j == 0)
            subProgram->CreateGpuProgram();
        program->AddSubProgram(subProgram);
    }
    return program;
}

Tessarine::Pass* CreateRuntimePass(const Tessarine::ParserPass& parsed, Shader* shader)
{
    if (!GetGraphicsCaps().hasDeferredRenderLoop &&
        FindsTag(parsed.tags, kShaderTagLightMode, GetShaderTagID("Deferred")))
        return nullptr;
    Tessarine::Pass* pass = Tessarine::Pass::Create(Tessarine::Pass::kNormal);
    if (pass == nullptr)
        return nullptr;
    UsedPropertyList& usedProperties = pass->GetUsedProperties();
    usedProperties.clear();
    Tessarine::PassState& state = pass->GetState();
    ConvertParserStateToPassState(parsed.renderState, parsed.tags, state, usedProperties);

    ShaderTagMap& tags = pass->GetTags();
    tags.insert(parsed.tags.begin(), parsed.tags.end());
    // Fixed-function lighting without a light mode draws in the vertex-lit path.
    if (parsed.renderState.lighting && tags.find(kShaderTagLightMode) == tags.end())
        tags[kShaderTagLightMode] = kShaderTagVertex;
    pass->SetName(std::string(parsed.name.data(), parsed.name.size()));

    for (int32_t slot = 0; slot < kParserProgramSlotCount; ++slot)
    {
        if (parsed.programs[slot] == nullptr)
            continue;
        Tessarine::Program* program =
            CreateProgramForStage(*parsed.programs[slot], slot, parsed.renderState.gpuProgramID, usedProperties, shader);
        state.SetStageProgram(slot, program);
        // Drops the reference held since creation. SetStageProgram took its own if it kept the
        // program, so the pass is now the owner; a rejected program is let go here.
        program->Release();
    }
    // Must wait until the loop is done: a keyword set reported by a later stage also has to be
    // removed from the programs of earlier stages.
    state.RemoveUnsupportedVariants();
    return pass;
}

Tessarine::Pass* CreateRuntimeGrabPass(const Tessarine::ParserGrabPass& parsed)
{
    Tessarine::Pass* pass = Tessarine::Pass::Create(Tessarine::Pass::kGrab);
    if (pass == nullptr)
        return nullptr;
    pass->SetName(std::string(parsed.name.data(), parsed.name.size()));
    pass->GetTags().insert(parsed.tags.begin(), parsed.tags.end());
    if (!parsed.textureName.empty())
        pass->SetGrabTextureName(FastPropertyName(parsed.textureName.c_str()));
    return pass;
}
