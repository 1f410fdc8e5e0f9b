/*
 * Turns render state descriptions into device objects and sends GL only what differs from the
 * state already in force. Creation goes through the stateObjects store in m_State. The setters
 * first swap or derive the object, for dummy surfaces, global depth bias or a forced cull mode,
 * and then compare it with the current one. That current object is the shared record of what GL
 * holds, so a GL call that changes these states elsewhere would make the comparisons wrong. The
 * last two methods derive variants without applying them.
 */
#include <cmath>

#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

const DeviceBlendState* GfxDeviceGLES::CreateBlendState(const BlendStateDescription& description)
{
    return m_State.stateObjects.CreateBlendState(description);
}

const DeviceDepthState* GfxDeviceGLES::CreateDepthState(const DepthStateDescription& description)
{
    return m_State.stateObjects.CreateDepthState(description);
}

const DeviceStencilState* GfxDeviceGLES::CreateStencilState(const StencilStateDescription& description)
{
    return m_State.stateObjects.CreateStencilState(description);
}

const DeviceRasterState* GfxDeviceGLES::CreateRasterState(const RasterStateDescription& description)
{
    return m_State.stateObjects.CreateRasterState(description);
}

// Picks the object to apply; null leaves the current state alone. With a dummy colour surface the
// blend settings are kept but colour writes are masked off.
void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state)
{
    const auto* object = static_cast<const DeviceBlendStateGLES*>(state);
    if (object == nullptr)
        return;
    if (IsActiveColorSurfaceDummy())
    {
        BlendStateDescription masked = object->description;
        masked.colorWriteMask = 0;
        object = m_State.stateObjects.CreateBlendState(masked);
    }
    else if (object->description.colorWriteMask == 0)
        object = m_State.blendWithoutColorWrites;
    ApplyBlendState(object);
}

void GfxDeviceGLES::ApplyBlendState(const DeviceBlendStateGLES* state)
{
    const DeviceBlendStateGLES* previous = m_State.blendState;
    if (state == previous)
        return;
    m_State.blendState = state;
    const uint8_t mask = state->description.colorWriteMask;
    // The mask holds red in bit 3, green in bit 2, blue in bit 1 and alpha in bit 0. A mask of 14
    // is 1110 in binary, so colour is written and alpha is not.
    if (previous == nullptr || mask != previous->description.colorWriteMask)
        m_Api.glColorMask((mask >> 3) & 1, (mask >> 2) & 1, (mask >> 1) & 1, mask & 1);

    // A missing previous state counts as off, so that nothing below reads through null. Factors
    // and equations are not sent while blending is off, which is why wasOff forces both to be sent
    // again.
    const bool wasOff = previous == nullptr || previous->IsBlendingOff();
    if (state->IsBlendingOff())
    {
        // The first state disables blending explicitly, because GL's own setting is not yet known
        // from an earlier object.
        if (!wasOff || previous == nullptr)
            m_Api.Disable(kGLCapBlend);
    }
    else
    {
        const bool factorsDiffer = wasOff || state->sourceFactor != previous->sourceFactor ||
                                   state->destinationFactor != previous->destinationFactor ||
                                   state->sourceAlphaFactor != previous->sourceAlphaFactor ||
                                   state->destinationAlphaFactor != previous->destinationAlphaFactor;
        if (wasOff)
            m_Api.Enable(kGLCapBlend);
        if (factorsDiffer)
            m_Api.glBlendFuncSeparate(state->sourceFactor, state->destinationFactor, state->sourceAlphaFactor,
                                      state->destinationAlphaFactor);
        const bool equationsDiffer = wasOff || state->colorEquation != previous->colorEquation ||
                                     state->alphaEquation != previous->alphaEquation;
        const GraphicsCaps& caps = m_Api.Caps();
        const bool advanced = (state->operationClass & DeviceBlendStateGLES::kAdvanced) != 0;
        const bool minMax = (state->operationClass & DeviceBlendStateGLES::kMinMax) != 0;
        if (equationsDiffer && !(minMax && !caps.hasBlendMinMax))
        {
            // Advanced equations are accepted only by the single-argument call, not by the
            // separate one. An equation the device lacks is not sent, so GL keeps the one it had.
            if (advanced && caps.hasBlendAdvanced)
                m_Api.glBlendEquation(state->colorEquation);
            else if (!advanced)
                m_Api.glBlendEquationSeparate(state->colorEquation, state->alphaEquation);
        }
    }
    if (state->description.alphaToMask != 0)
        m_Api.Enable(kGLCapSampleAlphaToCoverage);
    else
        m_Api.Disable(kGLCapSampleAlphaToCoverage);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    const auto* object = static_cast<const DeviceDepthStateGLES*>(state);
    // The swap comes before the null test, so a dummy depth surface gets its state even when the
    // caller passes null.
    if (IsActiveDepthSurfaceDummy())
        object = m_State.depthWithoutDepthBuffer;
    const DeviceDepthStateGLES* previous = m_State.depthState;
    if (object == nullptr || object == previous)
        return;
    m_State.depthState = object;
    const int8_t compare = object->description.compareFunction;
    if (previous == nullptr || compare != previous->description.compareFunction)
    {
        // Compare function 0 turns the depth test off, and GL then writes no depth either,
        // whatever the mask says. Going from 0 to another function needs both the enable and the
        // function; between two others the function is enough.
        if (compare == 0)
            m_Api.Disable(kGLCapDepthTest);
        else
        {
            if (previous == nullptr || previous->description.compareFunction == 0)
                m_Api.Enable(kGLCapDepthTest);
            m_Api.glDepthFunc(object->compareFunction);
        }
    }
    if (previous == nullptr || object->description.write != previous->description.write)
        m_Api.glDepthMask(object->description.write != 0 ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    const auto* object = static_cast<const DeviceStencilStateObjectGLES*>(state);
    if (object == nullptr)
        return;
    // GL sets the reference value together with the stencil function, so the same object with a
    // new reference, say 1 and then 2, still has to be sent.
    if (object == m_State.stencilState && static_cast<uint32_t>(stencilRef) == m_State.stencilReference)
        return;
    m_State.stencilState = object;
    m_State.stencilReference = static_cast<uint32_t>(stencilRef);
    m_Api.SetStencilState(&object->gl, stencilRef);
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    const auto* object = static_cast<const DeviceRasterStateGLES*>(state);
    // Null means the current state is run through the overrides again. With no current state
    // either, nothing is applied.
    if (object == nullptr)
        object = m_State.rasterState;
    if (object == nullptr)
        return;
    if (m_GlobalDepthBias != 0.0f || m_GlobalSlopeDepthBias != 0.0f)
    {
        RasterStateDescription biased = object->description;
        // The depth bias is an integer, so the sum loses its fraction: 1 plus a global 0.5 is
        // stored as 1. The slope bias is a float and keeps its fraction.
        biased.depthBias = static_cast<int32_t>(static_cast<float>(biased.depthBias) + m_GlobalDepthBias);
        biased.slopeDepthBias += m_GlobalSlopeDepthBias;
        object = m_State.stateObjects.CreateRasterState(biased);
    }
    // A value of -1 means no cull mode is forced. The override works on the object from the step
    // above, so a global bias survives it.
    if (m_ForcedCullMode != -1)
    {
        RasterStateDescription forced = object->description;
        forced.cullMode = m_ForcedCullMode;
        object = m_State.stateObjects.CreateRasterState(forced);
    }
    ApplyRasterState(object);
}

void GfxDeviceGLES::ApplyRasterState(const DeviceRasterStateGLES* state)
{
    const DeviceRasterStateGLES* previous = m_State.rasterState;
    if (state == previous)
        return;
    m_State.rasterState = state;
    const RasterStateDescription& now = state->description;
    if (previous == nullptr || now.cullMode != previous->description.cullMode)
        m_Api.SetCullMode(now.cullMode);
    // Biases are compared as floats because that is the form GL receives. 16777216 and 16777217
    // become the same float, so nothing is sent between them.
    if (previous == nullptr || now.slopeDepthBias != previous->description.slopeDepthBias ||
        static_cast<float>(now.depthBias) != static_cast<float>(previous->description.depthBias))
    {
        m_Api.glPolygonOffset(now.slopeDepthBias, static_cast<float>(now.depthBias));
        // Either bias alone is enough to need the offset, so it is switched off only when both are
        // zero.
        if (now.slopeDepthBias != 0.0f || now.depthBias != 0)
            m_Api.Enable(kGLCapPolygonOffsetFill);
        else
            m_Api.Disable(kGLCapPolygonOffsetFill);
    }
}

void GfxDeviceGLES::SetForcedCullMode(int32_t cullMode)
{
    if (cullMode == m_ForcedCullMode)
        return;
    // Stored before the call because SetRasterState reads the member. If no raster state is set
    // yet, the mode takes effect with the next one.
    m_ForcedCullMode = cullMode;
    SetRasterState(m_State.rasterState);
}

void GfxDeviceGLES::SetInvertCulling(bool invert)
{
    if (invert == m_InvertCulling)
        return;
    m_InvertCulling = invert;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetMirroredWorld(bool mirrored)
{
    if (mirrored == m_State.mirroredWorld)
        return;
    m_State.mirroredWorld = mirrored;
    ApplyFrontFace();
}

bool GfxDeviceGLES::GetSRGBWrite()
{
    // A request for sRGB writes counts only where the device supports them and lets them be
    // switched; otherwise the answer is false.
    return m_Api.Caps().hasSRGBReadWrite && m_Api.Caps().gles.hasFramebufferSRGBControl && m_State.sRGBWriteRequested;
}

// Returns the state with depth writes on or off and changes nothing in GL. Null stands for the
// current state, and the result is null if there is none.
const DeviceDepthStateGLES* GfxDeviceGLES::DepthStateWithWrite(const DeviceDepthStateGLES* state, bool write)
{
    if (state == nullptr)
        state = m_State.depthState;
    // The stored write value is reduced to a bool first, so a state that already matches comes
    // back as it is, without a new object.
    if (state == nullptr || (state->description.write != 0) == write)
        return state;
    DepthStateDescription description = state->description;
    description.write = write ? 1 : 0;
    return m_State.stateObjects.CreateDepthState(description);
}

// Works like DepthStateWithWrite for the stencil write mask. Asking for 0x0F on a state with 0xFF
// gives an object that differs in the mask alone, and the caller still has to set it.
const DeviceStencilStateObjectGLES* GfxDeviceGLES::StencilStateWithWriteMask(const DeviceStencilStateObjectGLES* state,
                                                                            uint8_t writeMask)
{
    if (state == nullptr)
        state = m_State.stencilState;
    if (state == nullptr || state->description.writeMask == writeMask)
        return state;
    StencilStateDescription description = state->description;
    description.writeMask = writeMask;
    return m_State.stateObjects.CreateStencilState(description);
}
