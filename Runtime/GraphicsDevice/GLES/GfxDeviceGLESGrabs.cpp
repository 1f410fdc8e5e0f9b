// Moving pixels out of the current target: multisample resolves, grabs into render textures
// (a copy, a framebuffer blit, a shader blit or a read-and-upload, whichever the formats allow)
// and read-back into images.
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Fallback row of the format table for a surface that has no format row of its own. It is also the
// one destination row that the last route in CopyIntoTexture, read and upload, can fill.
constexpr int32_t kRowRGBA8 = 3;
constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatRGBAFloat = 20;
// Blits that go through ResolveInto number colour attachments from 3, so the colour target at
// index 2 is read as 3 + 2 = 5.
constexpr int kReadIndexColor0 = 3;
constexpr int kBlitColor = 0;
constexpr int kBlitDepth = 1;
// The ES 2 extension token for half floats has a different value from GL_HALF_FLOAT, so a test on
// a pixel type has to accept both.
constexpr GLenum kGLHalfFloatOES = 0x8D61;

// Colour channels and alpha of a GL format; false for a format without a description.
bool FormatChannels(GLenum format, int& colors, int& alpha)
{
    // The outputs stay untouched in the default case, so they mean something only after a true
    // result. Depth formats do return true, with 0 colours and 0 alpha, which is why
    // CanCopyBetween tests for that pair itself.
    switch (format)
    {
    case GL_DEPTH_COMPONENT: case GL_DEPTH_STENCIL: colors = 0; alpha = 0; return true;
    case GL_RGB: case GL_RGB_INTEGER: colors = 3; alpha = 0; return true;
    case GL_RGBA: case GL_RGBA_INTEGER: colors = 3; alpha = 1; return true;
    case GL_RG: case GL_RG_INTEGER: colors = 2; alpha = 0; return true;
    case GL_RED: case GL_RED_INTEGER: colors = 1; alpha = 0; return true;
    case GL_ALPHA: colors = 0; alpha = 1; return true;
    default: return false;
    }
}

bool IsHalfOrFloatType(GLenum type)
{
    return type == GL_FLOAT || type == GL_HALF_FLOAT || type == kGLHalfFloatOES;
}

// Bytes per pixel of the image formats read-back writes; 0 for the others.
int32_t ReadbackPixelBytes(int32_t format)
{
    // The size doubles as the support test, because ReadbackImage refuses a format that yields 0.
    // It also sets the smallest row accepted: an image of format 3 that is 10 pixels wide needs
    // rows of at least 30 bytes.
    switch (format)
    {
    case 1: return 1;
    case 3: return 3;
    case 4: case 5: return 4;
    case 7: return 2;
    case 17: return 8;
    case 6: case 20: return 16;
    default: return 0;
    }
}
}  // namespace

// Gives the format table row used for every format comparison here. The back buffer has no row
// stored on its surface, so its row is looked up from the default render texture format. Both
// paths turn a row of 0 or less into kRowRGBA8, so the result is always above 0.
int32_t GfxDeviceGLES::GetSurfaceFormat(const RenderSurfaceGLES& surface) const
{
    if (surface.backBuffer)
    {
        const int32_t row = m_Api.Tables().textureFormats.RowForRenderTextureFormat(
            m_Api.Caps().gles.defaultRenderTextureFormat, (surface.flags & 0x4) != 0);
        return row > 0 ? row : kRowRGBA8;
    }
    return surface.formatRow > 0 ? surface.formatRow : kRowRGBA8;
}

// Tells whether pixels must pass through a blit before they can be read or copied. Without
// multisampling, or where the driver resolves by itself, the answer is false before anything else
// is looked at.
bool GfxDeviceGLES::NeedsResolve(const RenderSurfaceGLES& current, const RenderSurfaceGLES* destination)
{
    const GraphicsCaps& caps = m_Api.Caps();
    if (!caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
        return false;
    const TextureFormatTableGLES& table = m_Api.Tables().textureFormats;
    // A float and a non-float format also count as needing a resolve, even at one sample, because
    // the blit then does the conversion. A single-sampled float target grabbed into an RGBA8
    // texture therefore returns true here.
    if (destination != nullptr && caps.gles.hasBlitFramebuffer &&
        table[GetSurfaceFormat(current)].IsFloat() != table[GetSurfaceFormat(*destination)].IsFloat())
        return true;
    // For the back buffer the sample count is asked from GL, which answers for the framebuffer
    // bound at that moment, so the back buffer has to be the bound target when this runs.
    if (current.backBuffer)
        return m_Api.GetInteger(GL_SAMPLES) > 0;
    return current.samples > 1;
}

// Resolves one colour surface into another and then makes the framebuffer manager bind the current
// target again. It returns without copying when the caps rule resolves out, so callers can't take
// a return as proof of a copy.
void GfxDeviceGLES::ResolveInto(RenderSurfaceGLES& destination, RenderSurfaceGLES& source)
{
    const GraphicsCaps& caps = m_Api.Caps();
    if (!caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
        return;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    const RenderTargetSetup& current = framebuffers.CurrentSetup();
    int index = 0;
    // Finds which colour attachment of the bound target the source is. If it is none of them,
    // index ends equal to colorCount, which is no valid attachment, and the blit below uses 0 in
    // its place.
    while (index < current.colorCount && current.color[index] != &source)
        ++index;
    // A source that is not part of the bound target is read through its own framebuffer.
    const bool bound = index < current.colorCount;
    const GLuint sourceFramebuffer = bound ? framebuffers.CurrentFramebuffer() : framebuffers.GetFramebufferForColor(&source);
    const GLuint destinationFramebuffer = framebuffers.GetFramebufferForColor(&destination);
    if (m_Level == kGLESLevelES2 && source.samples > 1 && m_Api.glResolveMultisampleFramebufferAPPLE != nullptr)
    {
        // The Apple resolve call takes no arguments: it reads from the read framebuffer and writes
        // to the draw framebuffer. Both bindings are therefore saved, pointed at source and
        // destination, and put back afterwards. Slot 0 is the draw binding and slot 1 the read
        // binding.
        const GLuint draw = m_Api.GetFramebufferBinding(0);
        const GLuint read = m_Api.GetFramebufferBinding(1);
        m_Api.BindFramebuffer(1, sourceFramebuffer);
        m_Api.BindFramebuffer(0, destinationFramebuffer);
        m_Api.glResolveMultisampleFramebufferAPPLE();
        m_Api.BindFramebuffer(1, read);
        m_Api.BindFramebuffer(0, draw);
    }
    else
        m_Api.BlitSameSize(sourceFramebuffer, kReadIndexColor0 + (bound ? index : 0), destinationFramebuffer,
                           destination.width, destination.height, kBlitColor);
    // The blit and the framebuffer lookups may leave other framebuffers bound, so the target is
    // marked stale before EnsureBound. Later draws then land in the current target again.
    framebuffers.MarkNeedsRebind();
    framebuffers.EnsureBound();
}

// Checked entry point to ResolveInto. The source must own a renderbuffer and the destination a
// texture; otherwise a warning is logged and nothing is resolved.
void GfxDeviceGLES::ResolveColorSurface(RenderSurface* source, RenderSurface* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    const TextureRecordGLES* record = FindTextureRecordGLES(destination->textureID);
    if (record == nullptr || AsGLES(source)->renderbuffer == 0 || record->texture == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    // Shader writes to the destination texture have to be finished before it is used as a
    // framebuffer attachment, so the barrier comes before the resolve.
    m_Barriers.IssueNow(m_Api, record->shaderWriteStamp, MemoryBarriersGLES::kFramebuffer);
    Framebuffers().Prepare();
    ResolveInto(*AsGLES(destination), *AsGLES(source));
}

// Copies the depth of the current target into the given surface. The source is whatever target is
// bound, not the color argument, and the blit covers the width and height of the destination.
void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurface* color, RenderSurface* depth)
{
    (void)color;
    if (depth == nullptr)
        return;
    if (const TextureRecordGLES* record = FindTextureRecordGLES(depth->textureID))
        m_Barriers.IssueNow(m_Api, record->shaderWriteStamp, MemoryBarriersGLES::kFramebuffer);
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    // Depth has no other route here, so without framebuffer blits the destination keeps its old
    // contents.
    if (!m_Api.Caps().gles.hasBlitFramebuffer)
        return;
    m_Api.BlitSameSize(framebuffers.CurrentFramebuffer(), 1, framebuffers.GetFramebufferForDepth(AsGLES(depth)),
                       depth->width, depth->height, kBlitDepth);
    framebuffers.MarkNeedsRebind();
    framebuffers.EnsureBound();
}

// A temporary single-sampled copy of a multisampled source, bound for reading; null when the
// source needs no resolve.
RenderSurfaceGLES* GfxDeviceGLES::CreateResolveSurface(RenderSurfaceGLES& source, const RenderSurfaceGLES* destination)
{
    if (!NeedsResolve(source, destination))
        return nullptr;
    // The copy takes the destination's format when there is one, so the resolve converts as well.
    // With a float source and an RGBA8 destination the temporary is RGBA8, and the copy that
    // follows is between equal rows.
    const int32_t row = GetSurfaceFormat(destination != nullptr ? *destination : source);
    RenderSurfaceGLES* surface = AsGLES(AllocRenderSurface(true));
    if (surface == nullptr)
        return nullptr;
    surface->textureID = CreateTextureID();
    surface->width = source.width;
    surface->height = source.height;
    surface->depth = 1;
    surface->flags = 0;
    surface->dimension = 2;
    surface->samples = 1;
    surface->backBuffer = false;
    surface->colorSurface = true;
    CreateColorSurfaceStorage(*surface, row);
    // Storage has to exist before the resolve, because ResolveInto asks for a framebuffer built
    // around this surface.
    ResolveInto(*surface, source);
    // ResolveInto ends by binding the current target again, so the temporary is bound for reading
    // only after it. The caller owns the surface and hands it to FinishGrab.
    m_Api.BindFramebuffer(1, Framebuffers().GetFramebufferForColor(surface));
    return surface;
}

// Ends the life of a surface from CreateResolveSurface. With null it does nothing at all, not even
// restoring the draw binding.
void GfxDeviceGLES::FinishGrab(GLuint savedDraw, RenderSurfaceGLES* temporary)
{
    if (temporary == nullptr)
        return;
    // The saved draw framebuffer is bound before the temporary goes, because deleting a bound
    // framebuffer makes GL fall back to framebuffer 0.
    m_Api.BindFramebuffer(0, savedDraw);
    Framebuffers().DestroyRenderSurface(temporary, m_Contexts);
    FreeRenderSurface(temporary);
}

// Decides whether glCopyTexSubImage2D may go from one format row to the other. Equal rows pass at
// once, integer and non-integer formats don't mix, and desktop GL accepts the remaining pairs. ES
// goes on to the channel test below.
bool GfxDeviceGLES::CanCopyBetween(int32_t sourceRow, int32_t destinationRow) const
{
    const TextureFormatTableGLES& table = m_Api.Tables().textureFormats;
    const TextureFormatGLES& source = table[sourceRow];
    const TextureFormatGLES& destination = table[destinationRow];
    if (sourceRow == destinationRow)
        return true;
    if (source.IsInteger() != destination.IsInteger())
        return false;
    if (m_Api.Caps().gles.isDesktopGL)
        return true;
    int sourceColors = 0, sourceAlpha = 0, destinationColors = 0, destinationAlpha = 0;
    if (source.IsFloat() || destination.IsFloat() ||
        !FormatChannels(source.externalFormat, sourceColors, sourceAlpha) ||
        !FormatChannels(destination.externalFormat, destinationColors, destinationAlpha))
        return false;
    // An ES copy may drop channels but not invent them. RGBA to RGB passes, with 3 >= 3 colours
    // and 1 >= 0 alpha; RG to RGBA fails, with 2 < 3. The first two tests turn away depth formats,
    // which have no channels.
    return (sourceColors | sourceAlpha) != 0 && (destinationColors | destinationAlpha) != 0 &&
           sourceColors >= destinationColors && sourceAlpha >= destinationAlpha;
}

// Copies a rectangle of the current colour target to the origin of a render texture. It resolves
// first if needed, leaves the choice of copy route to CopyIntoTexture, and restores both
// framebuffer bindings before it returns.
void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                          int32_t width, int32_t height)
{
    (void)depth;
    if (color == nullptr || color->backBuffer || width <= 0 || height <= 0)
        return;
    RenderSurfaceGLES& destination = *AsGLES(color);
    const TextureRecordGLES* record = FindTextureRecordGLES(destination.textureID);
    if (record == nullptr || record->texture == 0)
        return;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    m_Barriers.IssueNow(m_Api, record->shaderWriteStamp, MemoryBarriersGLES::kFramebuffer);
    RenderSurfaceGLES* current = AsGLES(framebuffers.CurrentSetup().color[0]);
    if (current == nullptr)
        current = &framebuffers.BackBufferColor();
    const GLuint savedDraw = m_Api.GetFramebufferBinding(0);
    const GLuint savedRead = m_Api.GetFramebufferBinding(1);
    // GL copies and reads take their pixels from the read framebuffer, which may differ from the
    // draw framebuffer, so the current target is attached there too.
    m_Api.BindFramebuffer(1, savedDraw);

    RenderSurfaceGLES* source = current;
    RenderSurfaceGLES* temporary = nullptr;
    if (NeedsResolve(*current, &destination))
    {
        // A resolve straight into the destination skips the temporary, but ResolveInto takes no
        // rectangle. It is therefore kept for grabs of the full source: on a 1920 by 1080 target a
        // grab of 1920 by 1000 goes through the temporary.
        const bool whole = x == 0 && y == 0 && width == current->width && height == current->height;
        if (whole && CanResolveStraightInto(*current, destination))
        {
            ResolveInto(destination, *current);
            m_Api.BindFramebuffer(0, savedDraw);
            m_Api.BindFramebuffer(1, savedRead);
            return;
        }
        temporary = CreateResolveSurface(*current, &destination);
        // If no temporary could be made, source stays the current target and the copy is tried
        // from there.
        if (temporary != nullptr)
            source = temporary;
    }
    // glCopyTexSubImage2D takes no texture name and writes to the bound texture, so the
    // destination must be bound before CopyIntoTexture reaches that call.
    BindTextureToUnit(record->texture, static_cast<int32_t>(record->targetIndex), 0,
                      TextureCodeGLES::kNoBuiltinSampler);
    m_Barriers.IssueNow(m_Api, record->shaderWriteStamp, MemoryBarriersGLES::kTextureUpdate);
    CopyIntoTexture(*source, temporary != nullptr ? Framebuffers().GetFramebufferForColor(temporary) : savedDraw,
                    destination, *record, x, y, width, height);
    m_Api.BindFramebuffer(0, savedDraw);
    m_Api.BindFramebuffer(1, savedRead);
    FinishGrab(savedDraw, temporary);
}

bool GfxDeviceGLES::CanResolveStraightInto(const RenderSurfaceGLES& source, const RenderSurfaceGLES& destination) const
{
    const int32_t sourceRow = GetSurfaceFormat(source);
    const int32_t destinationRow = GetSurfaceFormat(destination);
    if (sourceRow == destinationRow)
        return true;
    const TextureFormatTableGLES& table = m_Api.Tables().textureFormats;
    int sourceColors = 0, sourceAlpha = 0, destinationColors = 0, destinationAlpha = 0;
    // Follows the same channel rule as CanCopyBetween, but float and integer formats are not
    // turned away: an RGBA float source may resolve straight into RGBA8.
    return FormatChannels(table[sourceRow].externalFormat, sourceColors, sourceAlpha) &&
           FormatChannels(table[destinationRow].externalFormat, destinationColors, destinationAlpha) &&
           sourceColors >= destinationColors && sourceAlpha >= destinationAlpha;
}

// The source is read through `sourceFramebuffer`; the copy lands at 0, 0 of mip 0.
void GfxDeviceGLES::CopyIntoTexture(RenderSurfaceGLES& source, GLuint sourceFramebuffer, RenderSurfaceGLES& destination,
                                    const TextureRecordGLES& record, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const TextureFormatTableGLES& table = m_Api.Tables().textureFormats;
    const int32_t sourceRow = GetSurfaceFormat(source);
    const int32_t destinationRow = GetSurfaceFormat(destination);
    const TextureRecordGLES* sourceRecord = source.backBuffer ? nullptr : FindTextureRecordGLES(source.textureID);
    const bool sampleable = sourceRecord != nullptr && sourceRecord->texture != 0;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    // First choice is a shader draw, which needs a source that is a texture and not an integer
    // format. The back buffer has no texture record here, so it goes on to the routes below.
    if (sampleable && !table[sourceRow].IsInteger())
    {
        const GLuint target = framebuffers.GetFramebufferForColor(&destination);
        m_Api.BindFramebuffer(1, target);
        m_Api.BindFramebuffer(0, target);
        const int32_t whole[4] = {0, 0, width, height};
        framebuffers.GetBlitter().BlitRect(m_Api, source.width, source.height, source.textureID, x, y, width, height,
                                           whole);
        // The blitter draws with its own GL state, so the device's state is applied again and the
        // target is marked for rebinding before the next draw.
        ReapplyStateAfterBlit();
        framebuffers.MarkNeedsRebind();
        return;
    }
    m_Api.BindFramebuffer(1, sourceFramebuffer);
    if (CanCopyBetween(sourceRow, destinationRow))
    {
        m_Api.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    // Second fallback: a framebuffer blit converts between formats the copy refuses, such as RG to
    // RGBA, but GL forbids blits between integer and non-integer colour.
    if (m_Api.Caps().gles.hasBlitFramebuffer && table[sourceRow].IsInteger() == table[destinationRow].IsInteger())
    {
        m_Api.Blit(sourceFramebuffer, 1, framebuffers.GetFramebufferForColor(&destination), 0, x, y, width, height, 0, 0,
                   width, height, kBlitColor);
        return;
    }
    m_Barriers.IssueNow(m_Api, record.shaderWriteStamp, MemoryBarriersGLES::kPixelBuffer);
    // Last route: pixels are read as RGBA bytes, so only an RGBA8 destination can take them. Other
    // rows log an error and leave the texture as it was.
    if (destinationRow != kRowRGBA8)
    {
        PostLogEntry(FormatString("Unsupported render texture format :%d", destinationRow).c_str(), 0, "", __LINE__,
                     kLogModeError);
        return;
    }
    // The cast comes first so that the product is computed as size_t: 40000 by 30000 pixels need
    // 4,800,000,000 bytes, more than 32 bits hold.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    uint8_t* pixels = static_cast<uint8_t*>(AllocateLabeled(bytes, kMemTempAlloc, 16, "", __LINE__));
    if (pixels == nullptr)
        return;
    m_Api.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    m_Api.UploadTextureSubLevel(record.texture, 2, kRowRGBA8, 0, 0, 0, 0, width, height, 1, static_cast<GLsizei>(bytes),
                                pixels);
    FreeLabeled(pixels, kMemTempAlloc);
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                                  int32_t destinationX, int32_t destinationY)
{
    // The image is checked in full before any framebuffer binding is changed, so the false return
    // needs no clean-up.
    const int32_t format = image.format;
    const int32_t pixelBytes = ReadbackPixelBytes(format);
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    RenderSurfaceGLES* surface = AsGLES(framebuffers.CurrentSetup().color[0]);
    if (surface == nullptr)
        surface = &framebuffers.BackBufferColor();
    // A rectangle from a script must fit both the image at its destination and the surface.
    const bool fits = image.data != nullptr && width > 0 && height > 0 && destinationX >= 0 && destinationY >= 0 &&
                      left >= 0 && bottom >= 0 && width <= image.width - destinationX &&
                      height <= image.height - destinationY && image.rowBytes >= image.width * pixelBytes &&
                      (surface->width <= 0 || width <= surface->width - left) &&
                      (surface->height <= 0 || height <= surface->height - bottom);
    if (pixelBytes == 0 || !fits)
        return false;

    const GLuint savedDraw = m_Api.GetFramebufferBinding(0);
    const GLuint savedRead = m_Api.GetFramebufferBinding(1);
    m_Api.BindFramebuffer(1, savedDraw);
    // The surface is passed as its own destination, so the formats are equal and only the sample
    // count can ask for a resolve. With a null result the read binding set above stays in use.
    RenderSurfaceGLES* temporary = CreateResolveSurface(*surface, surface);
    ReadPixelsInto(image, left, bottom, width, height, destinationX, destinationY, pixelBytes);
    FinishGrab(savedDraw, temporary);
    m_Api.BindFramebuffer(1, savedRead);
    return true;
}

// Reads a rectangle into the image, either directly or through a temporary RGBA buffer that
// blitImage converts. It relies on ReadbackImage for the bounds checks and for binding the right
// read framebuffer.
void GfxDeviceGLES::ReadPixelsInto(ImageReference& image, int32_t left, int32_t bottom, int32_t width, int32_t height,
                                   int32_t destinationX, int32_t destinationY, int32_t pixelBytes)
{
    const int32_t format = image.format;
    const bool floatLike = format == 6 || format == 17 || format == 20;
    GLenum wanted = GL_UNSIGNED_BYTE;
    if (floatLike)
        wanted = m_Level == kGLESLevelES2 ? kGLHalfFloatOES : GL_HALF_FLOAT;
    GLenum readFormat = GL_RGBA;
    GLenum readType = wanted;
    // Where the driver names its preferred read format and type, that pair replaces the guess and
    // is used for the direct test below.
    if (m_Api.Caps().gles.hasImplementationReadFormat)
    {
        readFormat = static_cast<GLenum>(m_Api.GetInteger(GL_IMPLEMENTATION_COLOR_READ_FORMAT));
        readType = static_cast<GLenum>(m_Api.GetInteger(GL_IMPLEMENTATION_COLOR_READ_TYPE));
    }
    uint8_t* destination = image.data + static_cast<size_t>(image.rowBytes) * destinationY +
                           static_cast<size_t>(pixelBytes) * destinationX;
    // With GL's default alignment of 4, a row of 3 RGB pixels would take 12 bytes instead of 9 and
    // run past a tightly packed image. Alignment 1 removes the padding.
    m_Api.glPixelStorei(GL_PACK_ALIGNMENT, 1);

    // Straight into the image only where GL writes exactly the image's pixel layout, rows packed.
    bool direct = false;
    // Formats 5 and 6 can't become direct, here or in the two tests below, so they go through the
    // temporary buffer.
    if (format != 5 && format != 6)
    {
        const TextureFormatGLES& row = m_Api.Tables().textureFormats[m_Api.Tables().textureFormats.RowForTextureFormat(format, false)];
        direct = row.type == readType && row.externalFormat == readFormat;
    }
    if (format == 17 && (readType == GL_HALF_FLOAT || readType == kGLHalfFloatOES) && readFormat == GL_RGBA)
        direct = true;
    if (format == 20 && readType == GL_FLOAT && readFormat == GL_RGBA)
        direct = true;
    // GL writes packed rows of exactly the width read. An image 256 pixels wide that receives a
    // 128 pixel strip has to go through the buffer, or the second row would land in the middle of
    // the first.
    direct = direct && width == image.width && image.rowBytes == width * pixelBytes;
    if (direct)
    {
        m_Api.glReadPixels(left, bottom, width, height, readFormat, readType, destination);
        return;
    }

    // Floats are kept only if the image wants them and GL delivers them; otherwise the buffer
    // holds 4 bytes per pixel. A read of 100 by 50 takes 80000 bytes as floats and 20000 as bytes.
    const bool readFloats = floatLike && IsHalfOrFloatType(readType);
    const int32_t bufferFormat = readFloats ? kFormatRGBAFloat : kFormatRGBA32;
    const int32_t bufferPixelBytes = readFloats ? 16 : 4;
    const size_t bytes = static_cast<size_t>(width) * height * bufferPixelBytes;
    uint8_t* pixels = static_cast<uint8_t*>(AllocateLabeled(bytes, kMemTempAlloc, 16, "", __LINE__));
    if (pixels == nullptr)
        return;
    m_Api.glReadPixels(left, bottom, width, height, GL_RGBA, readFloats ? GL_FLOAT : GL_UNSIGNED_BYTE, pixels);
    const ImageReference source{bufferFormat, width, height, width * bufferPixelBytes, pixels};
    // The target is a window on the image: it starts at the destination pixel and has the size of
    // the rectangle, but keeps the full row stride so that each row lands below the last.
    ImageReference target{format, width, height, image.rowBytes, destination};
    GetTextureImageServices().blitImage(source, target);
    FreeLabeled(pixels, kMemTempAlloc);
}

// The current target's pixels as RGBA bytes, bottom row first.
bool GfxDeviceGLES::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba)
{
    if (rgba == nullptr || width <= 0 || height <= 0)
        return false;
    FramebufferManagerGLES& framebuffers = Framebuffers();
    framebuffers.Prepare();
    // Binding a target sets only the draw framebuffer where GL separates the two.
    m_Api.BindFramebuffer(1, framebuffers.CurrentFramebuffer());
    m_Api.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_Api.glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // glReadPixels returns no status, so the GL error flag is what tells the caller whether the
    // pixels were written.
    return m_Api.glGetError() == GL_NO_ERROR;
}
