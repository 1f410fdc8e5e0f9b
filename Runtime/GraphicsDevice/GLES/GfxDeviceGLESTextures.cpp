/*
 * Maps texture IDs to GL textures and carries out binding, uploads, sampling parameters, naming
 * and blits on them. Uploads and parameter changes go through TextureRecordForWork, which finds or
 * makes the GL texture and binds it to a work unit. Bindings made here pass through
 * BindTextureToUnit, which skips GL calls by comparing with m_State.textureUnits. That cache must
 * match GL, so code that deletes textures or binds around it has to reset the entries concerned.
 */
#include <algorithm>
#include <cstring>

#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureUploadGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Uploads and parameter changes replace whatever unit 0 held. They bind through the cache, so a
// later draw binding notices the change.
constexpr int32_t kUnitForWork = 0;
}  // namespace

// Draw textures keep their own sampling: a built-in sampler left on the unit by an earlier
// binding is taken off. An ID without a record binds no texture, as 2D.
void GfxDeviceGLES::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    (void)programType;
    for (int32_t i = 0; i < count; ++i)
    {
        const GfxTextureBinding& binding = textures[i];
        if (const TextureRecordGLES* record = FindTextureRecordGLES(binding.textureID))
        {
            // GL does not order shader image writes before later fetches without a memory barrier,
            // so the record's write stamp is handed over before the texture is used.
            m_Barriers.Defer(record->shaderWriteStamp, MemoryBarriersGLES::kTextureFetch);
            BindTextureToUnit(record->texture, static_cast<int32_t>(record->targetIndex), binding.unit,
                              TextureCodeGLES::kNoBuiltinSampler);
        }
        else
            BindTextureToUnit(0, TextureCodeGLES::kDimension2D, binding.unit, TextureCodeGLES::kNoBuiltinSampler);
    }
}

// Brings one unit to the wanted texture and sampler with as few GL calls as the cache allows.
// Unit, sampler and texture are compared separately, and a unit out of range is ignored.
void GfxDeviceGLES::BindTextureToUnit(uint32_t texture, int32_t targetIndex, int32_t unit, int32_t samplerSlot)
{
    if (unit < 0 || unit >= ApiLayerGLES::kMaxTextureUnits)
        return;
    // The unit is selected even if its texture turns out to be bound already. Callers that go on
    // to change the bound texture, as CreateDepthSurfaceStorage does, rely on that.
    if (m_State.activeUnit != unit)
    {
        m_Api.ActiveTexture(unit);
        m_State.activeUnit = unit;
    }
    TextureUnitStateGLES& entry = m_State.textureUnits[unit];
    // The sampler comes before the texture comparison, since that one may return early and would
    // leave a changed sampler unbound.
    if (entry.samplerSlot != samplerSlot && m_Api.Caps().hasComputeShaders)
    {
        m_Api.BindSampler(unit, BuiltinSampler(samplerSlot));
        entry.samplerSlot = samplerSlot;
    }
    // A unit beyond those in use is bound whatever its entry says. With 2 units in use, binding
    // unit 5 raises the count to 6; units 2 to 4 then count as used too and go by their entries.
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
    // Returning 0 makes GL use the texture's own sampling parameters, which is how
    // kNoBuiltinSampler takes a sampler off a unit.
    if (slot < 0 || slot >= DeviceStateGLES::kBuiltinSamplerCount)
        return 0;
    uint32_t& sampler = m_State.builtinSamplers[slot];
    // Sampler objects are made on first use and kept, so a slot costs one creation until
    // DeleteBuiltinSamplers runs.
    if (sampler == 0)
    {
        const int32_t filter = (slot & 1) != 0 ? TextureCodeGLES::kFilterBilinear : TextureCodeGLES::kFilterPoint;
        const int32_t wrap = slot >= 2 ? TextureCodeGLES::kWrapRepeat : TextureCodeGLES::kWrapClamp;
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
        // Zero marks the slot as empty, so BuiltinSampler can make a new object later instead of
        // returning a deleted name.
        sampler = 0;
    }
}

// Units that held the texture are told they hold nothing, so a later texture given the same
// GL name is bound again.
void GfxDeviceGLES::DeleteTexture(int32_t textureID)
{
    TextureRecordGLES* record = FindTextureRecordGLES(textureID);
    if (record == nullptr)
        return;
    m_SparseTextures.erase(textureID);
    // The name is copied out because the record is gone by the time the GL texture is deleted.
    GLuint texture = record->texture;
    // The device may report more units than the cache has entries, so the smaller number bounds
    // the loop.
    const int32_t units = std::min(m_Api.Caps().maxTextureUnits, static_cast<int32_t>(ApiLayerGLES::kMaxTextureUnits));
    for (int32_t unit = 0; unit < units; ++unit)
        if (m_State.textureUnits[unit].texture == static_cast<int32_t>(texture))
            m_State.textureUnits[unit] = TextureUnitStateGLES();
    ForgetTextureRecordGLES(textureID);
    m_Api.DeleteTexture(texture);
}

// The record for an upload or parameter change, with a GL texture of the given dimension made
// on first use; null without a texture-ID map.
TextureRecordGLES* GfxDeviceGLES::TextureRecordForWork(int32_t textureID, int32_t dimension)
{
    // The dimension counts only when the GL texture is made here. A record that already holds a
    // cube map is bound as a cube map even if the caller passes 2D.
    TextureRecordGLES* record = FindOrCreateTextureRecordGLES(textureID);
    if (record == nullptr)
        return nullptr;
    if (record->texture == 0)
    {
        record->texture = m_Api.GenTexture();
        record->targetIndex = static_cast<uint32_t>(dimension);
    }
    BindTextureToUnit(record->texture, static_cast<int32_t>(record->targetIndex), kUnitForWork,
                      TextureCodeGLES::kNoBuiltinSampler);
    return record;
}

void GfxDeviceGLES::SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params)
{
    const TextureRecordGLES* record = TextureRecordForWork(textureID, dimension);
    if (record == nullptr)
        return;
    // Trilinear filtering blends between mip levels; with a single level there is nothing to
    // blend, so bilinear is used instead.
    const bool trilinearWithoutMips = params.filterMode == TextureCodeGLES::kFilterTrilinear && !params.hasMipMaps;
    const int32_t filter = trilinearWithoutMips ? TextureCodeGLES::kFilterBilinear : params.filterMode;
    constexpr int32_t kCompareUntouched = -1;
    constexpr int32_t kDecodeSRGB = 0;
    m_Api.SetTextureSamplerState(static_cast<int32_t>(record->targetIndex), filter, params.wrapMode, params.anisotropy,
                                 params.hasMipMaps, kCompareUntouched, kDecodeSRGB, params.mipBias);
}

namespace
{
// Collects the arguments the upload functions have in common. The GL texture is filled in later by
// UploadTextureData, and the pixel data must stay valid until that call returns.
TextureUploadGLES DescribeUpload(int32_t dimension, int32_t format, const uint8_t* data, size_t dataSize, int32_t width,
                                 int32_t height, int32_t depth, int32_t mipCount, bool sRGB)
{
    TextureUploadGLES upload;
    upload.dimension = dimension;
    upload.format = format;
    upload.data = data;
    upload.dataSize = dataSize;
    upload.width = width;
    upload.height = height;
    upload.depth = depth;
    upload.mipCount = mipCount;
    upload.sRGB = sRGB;
    return upload;
}
}  // namespace

void GfxDeviceGLES::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                    int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                    uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    (void)uploadFlags, (void)usageMode;
    TextureUploadGLES upload = DescribeUpload(dimension, format, data, dataSize, width, height, 1, mipCount, colorSpace != 0);
    UploadTextureData(textureID, upload);
}

// Faces are faceDataSize bytes apart.
void GfxDeviceGLES::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                                      int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                      int32_t colorSpace)
{
    (void)uploadFlags;
    // Cube faces are square, so the face width serves as both width and height.
    TextureUploadGLES upload =
        DescribeUpload(TextureCodeGLES::kDimensionCube, format, data, dataSize, faceWidth, faceWidth, 1, mipCount,
                       colorSpace != 0);
    // The faces sit in one block: with a stride of 4096 bytes, the third face starts at byte 8192.
    upload.faceStride = faceDataSize;
    UploadTextureData(textureID, upload);
}

void GfxDeviceGLES::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                    int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                    uint32_t uploadFlags)
{
    (void)uploadFlags;
    // Volume textures have no colour space parameter and are uploaded as linear data.
    TextureUploadGLES upload = DescribeUpload(TextureCodeGLES::kDimension3D, format, data, dataSize, width, height,
                                              depth, mipCount, false);
    UploadTextureData(textureID, upload);
}

// The common end of the 2D, cube and 3D uploads. It completes the description from the texture
// record and returns the result of UploadTexture, or 0 when there is no record to work on.
size_t GfxDeviceGLES::UploadTextureData(int32_t textureID, TextureUploadGLES& upload)
{
    TextureRecordGLES* record = TextureRecordForWork(textureID, upload.dimension);
    if (record == nullptr)
        return 0;
    m_Barriers.Defer(record->shaderWriteStamp, MemoryBarriersGLES::kTextureUpdate);
    upload.texture = record->texture;
    // The record's target replaces the caller's dimension, so the upload addresses the target the
    // texture is really bound to.
    upload.dimension = static_cast<int32_t>(record->targetIndex);
    return UploadTexture(m_Api, upload);
}

void GfxDeviceGLES::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                           int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                           int32_t colorSpace)
{
    // The 2D dimension matters only if the ID has no GL texture yet.
    TextureRecordGLES* record = TextureRecordForWork(textureID, TextureCodeGLES::kDimension2D);
    if (record == nullptr)
        return;
    m_Barriers.Defer(record->shaderWriteStamp, MemoryBarriersGLES::kTextureUpdate);
    UploadTextureSubImage(m_Api, record->texture, format, data, dataSize, mipLevel, x, y, width, height,
                          colorSpace != 0);
}

void GfxDeviceGLES::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    // The native handle is the GL texture name itself, carried in a pointer-sized integer.
    RegisterGLTextureGLES(textureID, static_cast<GLuint>(nativeTexture), static_cast<uint32_t>(dimension));
}

// The GL texture stays: whoever registered it owns it.
void GfxDeviceGLES::UnregisterNativeTexture(int32_t textureID) { ForgetTextureRecordGLES(textureID); }

void* GfxDeviceGLES::GetNativeTexturePointer(int32_t textureID)
{
    // The result is a GL name in pointer form, not an address: texture 7 comes back as the pointer
    // value 7 and must not be dereferenced.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(GLTextureOfID(textureID)));
}

void GfxDeviceGLES::SetTextureName(int32_t textureID, const char* name)
{
    const GLuint texture = GLTextureOfID(textureID);
    if (texture != 0 && name != nullptr)
        m_Api.ObjectLabel(kObjectLabelTexture, texture, static_cast<GLsizei>(std::strlen(name)), name);
}

void GfxDeviceGLES::SetRenderSurfaceName(RenderSurface* surface, const char* name)
{
    const RenderSurfaceGLES* gles = static_cast<const RenderSurfaceGLES*>(surface);
    // Dummy surfaces have no GL object to label, and without debug label support the name is
    // dropped.
    if (gles == nullptr || name == nullptr || !m_Api.Caps().gles.hasDebugLabel || gles->IsDummy())
        return;
    // A surface without a texture ID may live in a renderbuffer, which GL labels under a different
    // object type.
    if (gles->textureID == 0)
    {
        if (gles->renderbuffer != 0)
            m_Api.ObjectLabel(kObjectLabelRenderbuffer, gles->renderbuffer, static_cast<GLsizei>(std::strlen(name)), name);
        return;
    }
    SetTextureName(gles->textureID, name);
}

void GfxDeviceGLES::ReleaseBlitResources()
{
    Framebuffers().ReleaseBlitter();
}

uint32_t GfxDeviceGLES::GetBlitProgram()
{
    return Framebuffers().GetBlitProgram();
}

void GfxDeviceGLES::BlitTexture(int32_t textureID, const float uvOffsetAndScale[4])
{
    FramebufferManagerGLES& framebuffers = Framebuffers();
    // The order matters: the framebuffer is prepared before the blitter draws, and the device's
    // record is repaired once the blitter has finished changing GL state.
    framebuffers.Prepare();
    framebuffers.GetBlitter().Blit(m_Api, textureID, uvOffsetAndScale);
    ReapplyStateAfterBlit();
}

// The blitter sets its program, unit 0, index buffer and fixed render states through the API
// layer behind the device's back; the device's record of them is brought back in line.
void GfxDeviceGLES::ReapplyStateAfterBlit()
{
    // An empty entry no longer matches the texture the device had there, so the next binding to
    // unit 0 reaches GL.
    m_State.textureUnits[0] = TextureUnitStateGLES();
    m_State.activeUnit = -1;
    m_BoundIndexBuffer = 0;
    m_State.program = nullptr;
    m_State.parameters = nullptr;
    m_InstanceMatrixBindings[1] = m_EmptyInstanceMatrixBindings;
    m_State.matrixDirty = 7;

    // The pointers are saved before the record is cleared, and clearing it keeps the calls below
    // from looking like repeats of the current state.
    const DeviceBlendStateGLES* blend = m_State.blendState;
    const DeviceDepthStateGLES* depth = m_State.depthState;
    const DeviceStencilStateObjectGLES* stencil = m_State.stencilState;
    const DeviceRasterStateGLES* raster = m_State.rasterState;
    m_State.blendState = nullptr;
    m_State.depthState = nullptr;
    m_State.stencilState = nullptr;
    m_State.rasterState = nullptr;
    // Blend and raster objects are put back only if there were some, while the depth and stencil
    // setters are called even with null.
    if (blend != nullptr)
        ApplyBlendState(blend);
    SetDepthState(depth);
    // The stencil reference was not cleared above, so the old value goes back together with the
    // state object.
    SetStencilState(stencil, static_cast<int32_t>(m_State.stencilReference));
    if (raster != nullptr)
        ApplyRasterState(raster);
}
