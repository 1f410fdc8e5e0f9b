/*
 * Feeds the device with what a blit or draw needs: a quad in immediate mode, a render target setup
 * built from surfaces, and the parameter values of a pass's stage programs. The routines keep no
 * state of their own, but two of them change what they are given: binding surfaces resets their
 * pending actions, and staging parameters grows the caller's buffer and may build a program's
 * property index.
 */
#include "Runtime/TexturesImages/DeviceDrawing.h"

#include <algorithm>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"

void DrawBlitQuad(GfxDevice& device, const VertexInputBindings* channels, bool flipV, float uMax, float vMax)
{
    // Flipping swaps the two v values and leaves the corners alone: with vMax 0.5 the lower
    // corners get v 0.5 and the upper ones 0.
    const float vBottom = flipV ? vMax : 0.0f;
    const float vTop = flipV ? 0.0f : vMax;
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Texture coordinates go in before the vertex they belong to, while the colour set once above
    // serves all four. The corners run around the edge, as a quad needs.
    device.ImmediateTexCoordAll(0.0f, vBottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, vTop, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, vTop, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(uMax, vBottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

void SetRenderTargetsFromSurfaces(GfxDevice& device, int32_t colorCount, RenderSurface* const* colorSurfaces,
                                  RenderSurface* depthSurface, int32_t mipLevel, int32_t face, uint32_t flags)
{
    RenderTargetSetup setup;
    // Bounds the loop by the size of the setup's arrays; a negative count binds no colour surface.
    setup.colorCount = std::clamp(colorCount, 0, int32_t(RenderTargetSetup::kMaxColorSurfaces));
    for (int32_t i = 0; i < setup.colorCount; ++i)
    {
        RenderSurface* surface = colorSurfaces[i];
        setup.color[i] = surface;
        // A null surface keeps its slot, so later surfaces stay at their index.
        if (surface == nullptr)
            continue;
        setup.colorLoadAction[i] = surface->loadAction;
        setup.colorStoreAction[i] = surface->storeAction;
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    setup.depth = depthSurface;
    if (depthSurface != nullptr)
    {
        setup.depthLoadAction = depthSurface->loadAction;
        setup.depthStoreAction = depthSurface->storeAction;
        depthSurface->loadAction = 0;
        depthSurface->storeAction = 0;
    }
    setup.mipLevel = mipLevel;
    setup.cubeFace = face;
    setup.flags = flags;
    device.SetRenderTargets(setup);
}

void PrepareGpuProgramParameters(dynamic_array<uint8_t>& valueBuffer, GpuProgram* outPrograms[6],
                                 GpuProgramParameterSet* outParameterSets[6], const uint8_t* outValuePointers[6],
                                 Tessarine::SubProgram* const passPrograms[6], const ShaderPropertySheet* properties,
                                 const ShaderPropertySheet* extraData)
{
    static_assert(kGpuProgramStageCount == 6, "one entry per program stage");
    GfxDevice* device = PeekGfxDevice();
    size_t offsets[kGpuProgramStageCount] = {};
    for (int stage = 0; stage < kGpuProgramStageCount; ++stage)
    {
        // Cleared for each stage up front, so a skipped stage, or a missing device, leaves nulls
        // and no stale pointers.
        outPrograms[stage] = nullptr;
        outParameterSets[stage] = nullptr;
        outValuePointers[stage] = nullptr;
        Tessarine::SubProgram* program = passPrograms[stage];
        if (program == nullptr || device == nullptr)
            continue;
        GpuProgramParameterSet& parameters = program->GetParameters();
        // The index must exist before WriteParameterValues reads the set.
        if (parameters.GetState() != GpuProgramParameterSet::kStateIndexed)
            parameters.BuildPropertyIndex();
        // An offset survives a move of the buffer, unlike a pointer. If the buffer holds 16 bytes
        // and stage 0 appends 48, stage 0 starts at 16 and the next program at 64.
        offsets[stage] = valueBuffer.size();
        WriteParameterValues(parameters, properties, extraData, device->GetBuiltinParamValues(), valueBuffer, 0,
                             nullptr, nullptr);
        outPrograms[stage] = program->GetGpuProgram();
        outParameterSets[stage] = &parameters;
    }
    for (int stage = 0; stage < kGpuProgramStageCount; ++stage)
    {
        if (outParameterSets[stage] != nullptr)
            outValuePointers[stage] = valueBuffer.data() + offsets[stage];
    }
}
