#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShadersMaterials/GraphicsCaps.h"

namespace
{
constexpr int32_t kNoBuiltinSampler = 4;
constexpr int32_t kTarget2D = 2;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFilterBilinear = 1;
constexpr int32_t kWrapRepeat = 0;
constexpr int32_t kWrapClamp = 1;
}  // namespace

// Draw textures keep their own sampling: a built-in sampler left on the unit by an earlier
// binding is taken off.
void GfxDeviceGLES::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    (void)programType;
    for (int32_t i = 0; i < count; ++i)
    {
        const GfxTextureBinding& binding = textures[i];
        const GLuint texture = static_cast<GLuint>(FindNativeTexture(binding.textureID));
        BindTextureToUnit(texture, kTarget2D, binding.unit, kNoBuiltinSampler);
    }
}

void GfxDeviceGLES::BindTextureToUnit(uint32_t texture, int32_t targetIndex, int32_t unit, int32_t samplerSlot)
{
    if (unit < 0 || unit >= ApiLayerGLES::kMaxTextureUnits)
        return;
    if (m_State.activeUnit != unit)
    {
        m_Api.ActiveTexture(unit);
        m_State.activeUnit = unit;
    }
    TextureUnitStateGLES& entry = m_State.textureUnits[unit];
    if (entry.samplerSlot != samplerSlot && m_Api.Caps().hasComputeShaders)
    {
        m_Api.BindSampler(unit, BuiltinSampler(samplerSlot));
        entry.samplerSlot = samplerSlot;
    }
    if (static_cast<uint32_t>(unit) >= m_State.unitsInUse)
        m_State.unitsInUse = static_cast<uint32_t>(unit) + 1;
    else if (entry.texture == static_cast<int32_t>(texture))
        return;
    m_Api.BindTexture(texture, targetIndex);
    entry.texture = static_cast<int32_t>(texture);
    entry.targetIndex = targetIndex;
}

// Slots 0 and 2 filter by point, 1 and 3 bilinearly; 0 and 1 clamp, 2 and 3 repeat. Any other
// slot is no sampler object.
uint32_t GfxDeviceGLES::BuiltinSampler(int32_t slot)
{
    if (slot < 0 || slot >= DeviceStateGLES::kBuiltinSamplerCount)
        return 0;
    uint32_t& sampler = m_State.builtinSamplers[slot];
    if (sampler == 0)
    {
        const int32_t filter = (slot & 1) != 0 ? kFilterBilinear : kFilterPoint;
        const int32_t wrap = slot >= 2 ? kWrapRepeat : kWrapClamp;
        sampler = m_Api.CreateSampler(filter, wrap, 0);
    }
    return sampler;
}

void GfxDeviceGLES::DeleteBuiltinSamplers()
{
    if (!m_Api.Caps().gles.hasSamplerObjects)
        return;
    for (uint32_t& sampler : m_State.builtinSamplers)
    {
        if (sampler == 0)
            continue;
        GLuint name = sampler;
        m_Api.DeleteSampler(name);
        sampler = 0;
    }
}

// Units that held the texture are told they hold nothing, so a later texture given the same
// GL name is bound again.
void GfxDeviceGLES::DeleteTexture(int32_t textureID)
{
    GLuint texture = static_cast<GLuint>(FindNativeTexture(textureID));
    if (texture == 0)
        return;
    for (TextureUnitStateGLES& unit : m_State.textureUnits)
        if (unit.texture == static_cast<int32_t>(texture))
            unit = TextureUnitStateGLES();
    UnregisterTextureFromIDMap(textureID);
    m_Api.DeleteTexture(texture);
}

void GfxDeviceGLES::BlitTexture(int32_t textureID, const float uvOffsetAndScale[4])
{
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    framebuffers.GetBlitter().Blit(m_Api, textureID, uvOffsetAndScale);
    ReapplyStateAfterBlit();
}

// The blitter sets its program, unit 0, index buffer and fixed render states through the API
// layer behind the device's back; the device's record of them is brought back in line.
void GfxDeviceGLES::ReapplyStateAfterBlit()
{
    m_State.textureUnits[0] = TextureUnitStateGLES();
    m_State.activeUnit = -1;
    m_BoundIndexBuffer = 0;
    m_State.program = nullptr;
    m_State.parameters = nullptr;
    m_InstanceMatrixBindings[1] = m_EmptyInstanceMatrixBindings;
    m_State.matrixDirty = 7;

    const DeviceBlendStateGLES* blend = m_State.blendState;
    const DeviceDepthStateGLES* depth = m_State.depthState;
    const DeviceStencilStateObjectGLES* stencil = m_State.stencilState;
    const DeviceRasterStateGLES* raster = m_State.rasterState;
    m_State.blendState = nullptr;
    m_State.depthState = nullptr;
    m_State.stencilState = nullptr;
    m_State.rasterState = nullptr;
    if (blend != nullptr)
        ApplyBlendState(blend);
    SetDepthState(depth);
    SetStencilState(stencil, static_cast<int32_t>(m_State.stencilReference));
    if (raster != nullptr)
        ApplyRasterState(raster);
}
