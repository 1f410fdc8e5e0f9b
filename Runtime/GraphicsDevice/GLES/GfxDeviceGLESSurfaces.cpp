// GL storage of render surfaces: a texture when the surface has a texture ID, otherwise a
// renderbuffer (with a separate stencil renderbuffer where depth and stencil cannot share one).
#include "Runtime/CoreServices/Modules/IVRModule.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr uint32_t kFlagMipMaps = 0x2;
constexpr uint32_t kFlagSRGB = 0x4;
constexpr uint32_t kFlagDepthCompare = 0x8;
constexpr uint32_t kFlagExternalTexture = 0x400;
// A row of the texture format table, used for the separate stencil renderbuffer.
constexpr int32_t kRowStencil8 = 31;
// Passed to SetTextureSamplerState for settings that should stay as they are.
constexpr int32_t kUntouched = -1;
}  // namespace

bool GfxDeviceGLES::CreateColorSurfacePlatform(RenderSurface* surface, int32_t colorFormat)
{
    // The format indexes a table, so it is checked against the table's count before the lookup.
    if (surface == nullptr || colorFormat < 0 || colorFormat >= TextureFormatTableGLES::kRenderTextureFormatCount)
        return false;
    const int32_t row = m_Api.Tables().textureFormats.RowForRenderTextureFormat(colorFormat, (surface->flags & kFlagSRGB) != 0);
    if (row <= 0)
        return false;
    CreateColorSurfaceStorage(*AsGLES(surface), row);
    // True means the format was accepted. A dummy surface also gets here, although no storage is
    // made for it.
    return true;
}

bool GfxDeviceGLES::CreateDepthSurfacePlatform(RenderSurface* surface, int32_t depthFormat)
{
    // Formats 1 and 2 are accepted; 0, which asks for no depth, is refused like a null surface.
    if (surface == nullptr || depthFormat <= 0 || depthFormat > 2)
        return false;
    CreateDepthSurfaceStorage(*AsGLES(surface), m_Api.Tables().textureFormats.RowForDepthFormat(depthFormat));
    return true;
}

// Serves depth surfaces too, through CreateDepthSurfaceStorage. The row and sample count are
// stored first because CreateSurfaceStorage reads them from the surface.
void GfxDeviceGLES::CreateColorSurfaceStorage(RenderSurfaceGLES& surface, int32_t row)
{
    surface.formatRow = row;
    // A request for 8 samples on a device that allows 4 becomes 4. A reported maximum of 0 counts
    // as 1.
    surface.samples = std::min(surface.samples, std::max(m_Api.Caps().gles.maxAASamples, 1));
    // The record has to exist before storage is made, because CreateSurfaceStorage falls back to a
    // renderbuffer when it finds no texture.
    EnsureSurfaceTextureRecord(surface);
    if (!surface.IsDummy())
        CreateSurfaceStorage(surface);
}

// Depth textures made for shadow maps are sampled with a depth comparison.
void GfxDeviceGLES::CreateDepthSurfaceStorage(RenderSurfaceGLES& surface, int32_t row)
{
    CreateColorSurfaceStorage(surface, row);
    const TextureRecordGLES* record = FindTextureRecordGLES(surface.textureID);
    // Surfaces kept in a renderbuffer have no texture to sample, so there is no comparison to set
    // up.
    if (record == nullptr || record->texture == 0 || (surface.flags & kFlagDepthCompare) == 0)
        return;
    if (surface.samples >= 2 && !m_Api.Caps().gles.hasMultisampleTextures)
        return;
    // glTexParameteri changes the texture bound to the active unit, and this call sees to both.
    BindTextureToUnit(record->texture, static_cast<int32_t>(record->targetIndex), 0,
                      TextureCodeGLES::kNoBuiltinSampler);
    const GLenum target = m_Api.Tables().TextureTarget(static_cast<int32_t>(record->targetIndex));
    m_Api.glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A sample passes when the reference is at most the stored depth: against a stored 0.5, a
    // reference of 0.4 gives 1 and 0.6 gives 0.
    m_Api.glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void GfxDeviceGLES::EnsureSurfaceTextureRecord(RenderSurfaceGLES& surface)
{
    // A surface that already has a renderbuffer keeps it and gets no texture beside it.
    if (surface.textureID == 0 || surface.renderbuffer != 0)
        return;
    TextureRecordGLES* record = FindOrCreateTextureRecordGLES(surface.textureID);
    if (record != nullptr && record->texture == 0)
    {
        record->texture = m_Api.GenTexture();
        // The target is written only together with a new texture; a texture already on record
        // keeps the target it was registered with.
        record->targetIndex = static_cast<uint32_t>(surface.dimension);
    }
}

// The texture record decides the kind of storage: a GL texture on record is given its levels, and
// otherwise renderbuffers are made. The surface's format row and sample count must be final by
// now.
void GfxDeviceGLES::CreateSurfaceStorage(RenderSurfaceGLES& surface)
{
    const GraphicsCaps& caps = m_Api.Caps();
    const TextureRecordGLES* record = FindTextureRecordGLES(surface.textureID);
    if (record == nullptr || record->texture == 0)
    {
        // A renderbuffer that is already there, such as one handed to CreateRenderSurfaceForShell,
        // is kept.
        if (surface.renderbuffer == 0)
            surface.renderbuffer = m_Api.CreateRenderbuffer(surface.samples, surface.formatRow, surface.width, surface.height);
        const bool depthStencil = m_Api.Tables().textureFormats[surface.formatRow].IsDepthStencil();
        // The second renderbuffer is needed only if the format holds both depth and stencil, the
        // device renders to stencil, and the two cannot be packed together.
        if (surface.stencilRenderbuffer == 0 && caps.hasRenderTargetStencil && !caps.gles.hasPackedDepthStencil &&
            depthStencil)
            surface.stencilRenderbuffer = m_Api.CreateRenderbuffer(surface.samples, kRowStencil8, surface.width, surface.height);
        return;
    }
    // The record's target is used rather than the surface's dimension, as a texture can be bound
    // only to the target it was first bound to.
    const int32_t dimension = static_cast<int32_t>(record->targetIndex);
    BindTextureToUnit(record->texture, dimension, 0, TextureCodeGLES::kNoBuiltinSampler);
    IVRModule* external = (surface.flags & kFlagExternalTexture) != 0 ? GetVRModuleInterface() : nullptr;
    // The VR module may supply the storage itself. Without a module, or if it declines, the
    // texture gets ordinary storage below.
    const bool taken = external != nullptr &&
                       external->TakeExternalTexture(surface.textureID, record->texture, surface.width, surface.height);
    if (!taken)
    {
        // A depth of 0 counts as one layer.
        const int32_t depth = std::max(surface.depth, 1);
        const int32_t mipCount =
            (surface.flags & kFlagMipMaps) != 0 ? CalculateMipLevelCountGLES(surface.width, surface.height, depth) : 1;
        m_Api.AllocateTextureStorage(record->texture, dimension, surface.formatRow, mipCount, surface.width,
                                     surface.height, depth);
    }
    if (dimension == TextureCodeGLES::kDimension2D)
        m_Api.SetTextureSamplerState(dimension, TextureCodeGLES::kFilterBilinear, TextureCodeGLES::kWrapClamp, 0,
                                     false, kUntouched, kUntouched, 0.0f);
}

// The surface's framebuffers go in every context, and its texture with it.
void GfxDeviceGLES::DestroyRenderSurfacePlatform(RenderSurface* surface)
{
    if (surface == nullptr)
        return;
    // The mip map queue holds plain pointers that RegenerateQueuedMipMaps follows, so the surface
    // leaves the queue before it is destroyed.
    ForgetMipMapSurface(AsGLES(surface));
    Framebuffers().DestroyRenderSurface(AsGLES(surface), m_Contexts);
}

void GfxDeviceGLES::DiscardContents(RenderSurface*& surface)
{
    if (surface != nullptr)
        Framebuffers().DiscardContents(AsGLES(surface));
}

RenderSurfaceGLES* GfxDeviceGLES::CreateRenderSurfaceForShell(RenderSurfaceGLES* existing, bool color, int32_t dimension,
                                                              int32_t textureID, uint32_t renderbuffer,
                                                              int32_t renderTextureFormat, uint32_t flags,
                                                              const ShellSurfaceDescriptionGLES& description)
{
    // An existing surface is reused in place and keeps its address, but its old contents are
    // overwritten below without releasing GL objects it named.
    RenderSurfaceGLES* surface = existing != nullptr ? existing : AsGLES(AllocRenderSurface(color));
    if (surface == nullptr)
        return nullptr;
    *surface = MakeEmptyRenderSurfaceGLES(color);
    surface->width = description.width;
    surface->height = description.height;
    surface->backBuffer = description.backBuffer;
    // Such a surface carries just its size and back buffer mark. The other flags passed in are
    // dropped and the remaining fields keep their empty values.
    if ((flags & RenderSurface::kFlagNoStorage) != 0)
    {
        surface->flags = RenderSurface::kFlagNoStorage;
        return surface;
    }
    surface->textureID = textureID;
    surface->flags = flags;
    surface->dimension = dimension;
    surface->depth = description.depth;
    surface->samples = std::min(description.samples, std::max(m_Api.Caps().gles.maxAASamples, 1));
    surface->renderbuffer = renderbuffer;
    const bool knownFormat = renderTextureFormat >= 0 && renderTextureFormat < TextureFormatTableGLES::kRenderTextureFormatCount;
    // An unknown format, or one whose lookup gives a negative row, ends up as row 0.
    surface->formatRow = knownFormat ? std::max(m_Api.Tables().textureFormats.RowForRenderTextureFormat(renderTextureFormat, false), 0) : 0;
    // This may create a texture name for the ID, but no storage is allocated here.
    EnsureSurfaceTextureRecord(*surface);
    return surface;
}

RenderSurfaceGLES* GfxDeviceGLES::CreateExternalSurface(bool color, const ShellSurfaceDescriptionGLES& description)
{
    // With kFlagNoStorage the callee returns before it reads the zero IDs and format, so they are
    // mere placeholders.
    return CreateRenderSurfaceForShell(nullptr, color, TextureCodeGLES::kDimension2D, 0, 0, 0,
                                       RenderSurface::kFlagNoStorage, description);
}

int32_t GfxDeviceGLES::RegisterShellTexture(RenderSurfaceGLES* surface, GLuint texture)
{
    // The surface's own ID is preferred, and a new one is made only for a real texture. The
    // surface is not updated, so the caller has to keep the returned ID.
    int32_t textureID = surface != nullptr ? surface->textureID : 0;
    if (textureID == 0 && texture != 0)
        textureID = CreateTextureID();
    if (textureID == 0)
        return 0;
    TextureRecordGLES* record = FindOrCreateTextureRecordGLES(textureID);
    // Texture 0 with an existing ID empties the record while the ID stays valid.
    if (record != nullptr)
        record->texture = texture;
    return textureID;
}
