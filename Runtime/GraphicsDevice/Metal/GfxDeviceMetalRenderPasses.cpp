/*
 * Opens and closes Metal render passes on the active targets, and carries clears, viewport,
 * scissor and pixel readback through them. m_PassState drives it: 0 means no pass has begun, 1
 * that one is open, 2 that one has ended. In state 0 a clear becomes the load actions of a new
 * pass; otherwise it goes through the installed clear function. Viewport and scissor are stored
 * both as given and in display form, and are sent again when a pass opens. Readback ends the
 * encoder, waits for the GPU and returns to state 0.
 */
#include <algorithm>
#include <cstring>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"

namespace
{
constexpr uint32_t kClearColor = 1, kClearDepth = 2, kClearStencil = 4;
constexpr uint8_t kLoadHintDontCare = 2;
constexpr uint8_t kStoreHintDontCare = 1;
// Has mip maps (0x02) and they are generated after rendering (0x80).
constexpr uint32_t kMipsGeneratedAfterRendering = 0x02 | 0x80;

bool SameTargets(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    return std::equal(a.color, a.color + RenderTargetSetup::kMaxColorSurfaces, b.color) && a.depth == b.depth &&
           a.colorCount == b.colorCount && a.mipLevel == b.mipLevel && a.cubeFace == b.cubeFace;
}

// A requested clear wins over the surface's hint; without one, hint 2 gives up the old contents
// and other values load them.
uint32_t LoadAction(bool clear, uint8_t loadHint)
{
    return clear ? MTLLoadActionClear : loadHint == kLoadHintDontCare ? MTLLoadActionDontCare : MTLLoadActionLoad;
}

MTLViewport ToViewport(const GfxRect& rect)
{
    return {static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.width),
            static_cast<double>(rect.height), 0.0, 1.0};
}

// Negative values become 0 because the fields are unsigned: an x of -5 would otherwise turn into
// 4294967291.
MTLScissorRect ToScissor(const GfxRect& rect)
{
    return {static_cast<uint32_t>(std::max(0, rect.x)), static_cast<uint32_t>(std::max(0, rect.y)),
            static_cast<uint32_t>(std::max(0, rect.width)), static_cast<uint32_t>(std::max(0, rect.height))};
}

// The results are the numbers BytesPerPixelOfReadFormat sizes: 17 takes 8 bytes, 20 takes 16, the
// rest 4. Pixel formats not listed are treated as 14.
int32_t TextureFormatOfPixels(uint32_t pixelFormat)
{
    switch (pixelFormat)
    {
        case 70: case 71: return 4;
        case 115: return 17;
        case 125: return 20;
        default: return 14;
    }
}

int32_t BytesPerPixelOfReadFormat(int32_t format) { return format == 17 ? 8 : format == 20 ? 16 : 4; }

// The clear shader draws clears inside an open pass; installed by the material layer.
ClearWithShaderFunction gClearWithShader = nullptr;
}  // namespace

void SetMetalClearWithShader(ClearWithShaderFunction function) { gClearWithShader = function; }

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    if (SameTargets(setup, m_ActiveTargets))
        return;
    m_Stats.AddRenderTargetChange();
    InvalidateState();
    // The old pass must end before the new targets are stored: EndRenderPass reads the old colour
    // target for its mipmaps, then overwrites the first colour, the depth and the mip level with
    // the back buffer's values.
    EndRenderPass();
    m_ActiveTargets = setup;
    m_PassState = 0;
    const RenderSurface* color = m_ActiveTargets.color[0];
    // The clamp keeps the shift count valid. A 256 by 128 target at mip 3 gives a 32 by 16
    // rectangle.
    const int32_t mip = std::clamp(m_ActiveTargets.mipLevel, 0, 30);
    GfxRect whole;
    if (color != nullptr)
        whole = {0, 0, color->width >> mip, color->height >> mip};
    m_Viewport = m_Scissor = m_ActiveViewport = m_ActiveScissor = whole;
}

RenderSurface* GfxDeviceMetal::GetActiveRenderColorSurface(int32_t index) const
{
    return index >= 0 && index < m_ActiveTargets.colorCount ? m_ActiveTargets.color[index] : nullptr;
}

// Without a command buffer the method returns before touching m_PassState, so a later
// EnsureRenderPass tries again.
void GfxDeviceMetal::BeginRenderPass(uint32_t clearFlags, const ColorRGBAf& color, int32_t stencil, float depth)
{
    if (m_CommandBuffer == nullptr)
        EnsureCommandBuffer();
    if (m_CommandBuffer == nullptr)
        return;
    const uint32_t slice = static_cast<uint32_t>(std::clamp(m_ActiveTargets.cubeFace, 0, 5));
    const uint32_t level = static_cast<uint32_t>(std::max(0, m_ActiveTargets.mipLevel));
    MTLRenderPassDescriptor pass;
    const int32_t colorCount = std::clamp(m_ActiveTargets.colorCount, 0, RenderTargetSetup::kMaxColorSurfaces);
    for (int32_t i = 0; i < colorCount; ++i)
    {
        auto* surface = static_cast<RenderSurfaceMetal*>(m_ActiveTargets.color[i]);
        // An empty slot leaves a gap: the next surface keeps its own index rather than moving
        // down.
        if (surface == nullptr || surface->texture == nullptr)
            continue;
        MTLRenderPassAttachmentDescriptor& attachment = pass.colorAttachments[i];
        attachment.texture = surface->texture;
        attachment.slice = slice;
        attachment.level = level;
        attachment.clearColor[0] = color.r, attachment.clearColor[1] = color.g;
        attachment.clearColor[2] = color.b, attachment.clearColor[3] = color.a;
        attachment.loadAction = LoadAction((clearFlags & kClearColor) != 0, surface->loadAction);
        // For a multisampled colour surface secondTexture receives the resolved image and the
        // samples themselves are not kept. The store hint counts only for single-sampled surfaces.
        if (surface->samples > 1)
        {
            attachment.storeAction = MTLStoreActionMultisampleResolve;
            attachment.resolveTexture = surface->secondTexture;
        }
        else
            attachment.storeAction = surface->storeHint == kStoreHintDontCare ? MTLStoreActionDontCare
                                                                                : MTLStoreActionStore;
    }
    if (auto* depthSurface = static_cast<RenderSurfaceMetal*>(m_ActiveTargets.depth))
    {
        // Depth and stencil share one surface, with the stencil in secondTexture. Multisampled
        // contents are dropped when the pass ends, as nothing resolves them here.
        const uint32_t store = depthSurface->storeHint == kStoreHintDontCare || depthSurface->samples > 1
                                   ? MTLStoreActionDontCare
                                   : MTLStoreActionStore;
        if (depthSurface->texture != nullptr)
        {
            pass.depthAttachment.texture = depthSurface->texture;
            pass.depthAttachment.slice = slice;
            pass.depthAttachment.clearDepth = depth;
            pass.depthAttachment.loadAction = LoadAction((clearFlags & kClearDepth) != 0, depthSurface->loadAction);
            pass.depthAttachment.storeAction = store;
        }
        if (depthSurface->secondTexture != nullptr)
        {
            pass.stencilAttachment.texture = depthSurface->secondTexture;
            pass.stencilAttachment.slice = slice;
            pass.stencilAttachment.clearStencil = static_cast<uint32_t>(stencil);
            pass.stencilAttachment.loadAction =
                LoadAction((clearFlags & kClearStencil) != 0, depthSurface->loadAction);
            pass.stencilAttachment.storeAction = store;
        }
    }
    m_Encoder = m_CommandBuffer->RenderCommandEncoderWithDescriptor(pass);
    // The state is set before SendViewportAndScissor, which does nothing unless a pass is open.
    // ForgetEncoderState is needed because a new encoder carries none of the previous one's
    // settings.
    m_PassState = 1;
    ForgetEncoderState();
    SendViewportAndScissor();
}

void GfxDeviceMetal::EnsureRenderPass()
{
    if (m_PassState != 1)
        BeginRenderPass(0, ColorRGBAf{0, 0, 0, 0}, 0, 1.0f);
}

void GfxDeviceMetal::EndRenderPass()
{
    if (m_PassState != 1)
        return;
    if (m_Encoder != nullptr)
        m_Encoder->EndEncoding();
    m_Encoder.reset();
    auto* color = static_cast<RenderSurfaceMetal*>(m_ActiveTargets.color[0]);
    if (color != nullptr && color->texture != nullptr && (color->flags & kMipsGeneratedAfterRendering) ==
                                                             kMipsGeneratedAfterRendering && m_CommandBuffer != nullptr)
    {
        // Metal allows one open encoder per command buffer, so the blit encoder is created only
        // after the render encoder has ended.
        std::shared_ptr<MTLBlitCommandEncoder> blit = m_CommandBuffer->BlitCommandEncoder();
        blit->GenerateMipmapsForTexture(color->texture);
        blit->EndEncoding();
    }
    m_ActiveTargets.color[0] = m_BackBufferColor;
    m_ActiveTargets.depth = m_BackBufferDepth;
    m_ActiveTargets.mipLevel = 0;
    m_PassState = 2;
    GfxRect whole;
    if (m_BackBufferColor != nullptr)
        whole = {0, 0, m_BackBufferColor->width, m_BackBufferColor->height};
    m_Viewport = m_Scissor = m_ActiveViewport = m_ActiveScissor = whole;
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil)
{
    // Before the first draw a clear is only the pass's load actions.
    if (m_PassState == 0)
    {
        BeginRenderPass(clearFlags, color, stencil, depth);
        return;
    }
    // Once a pass has begun or ended, load actions can no longer serve, so the clear is drawn, in
    // a new pass if state 2 left none open.
    if (gClearWithShader != nullptr)
    {
        EnsureRenderPass();
        gClearWithShader(clearFlags, color, depth, stencil);
    }
}

// Only back buffer rectangles are flipped, between bottom-up and top-down rows. With a height of
// 600, a rectangle at y 100 and 200 high moves to 600 - (100 + 200) = 300.
GfxRect GfxDeviceMetal::FlipForDisplay(const GfxRect& rect) const
{
    const RenderSurface* color = m_ActiveTargets.color[0];
    if (color == nullptr || !color->backBuffer)
        return rect;
    GfxRect flipped = rect;
    flipped.y = color->height - (rect.y + rect.height);
    return flipped;
}

void GfxDeviceMetal::SendViewportAndScissor()
{
    if (m_PassState != 1 || m_Encoder == nullptr)
        return;
    m_Encoder->SetViewport(ToViewport(m_ActiveViewport));
    m_Encoder->SetScissorRect(ToScissor(m_ActiveScissor));
}

void GfxDeviceMetal::SetViewport(const GfxRect& rect)
{
    m_Viewport = rect;
    m_ActiveViewport = FlipForDisplay(rect);
    if (m_PassState == 1 && m_Encoder != nullptr)
        m_Encoder->SetViewport(ToViewport(m_ActiveViewport));
}

void GfxDeviceMetal::SetScissorRect(const GfxRect& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
    m_ActiveScissor = FlipForDisplay(rect);
    if (m_PassState == 1 && m_Encoder != nullptr)
        m_Encoder->SetScissorRect(ToScissor(m_ActiveScissor));
}

void GfxDeviceMetal::DisableScissor()
{
    m_ScissorEnabled = false;
    const RenderSurface* color = m_ActiveTargets.color[0];
    // A full-size rectangle is its own mirror image, so no flip is needed.
    m_ActiveScissor = color != nullptr ? GfxRect{0, 0, color->width, color->height} : GfxRect{};
    if (m_PassState == 1 && m_Encoder != nullptr)
        m_Encoder->SetScissorRect(ToScissor(m_ActiveScissor));
}

bool GfxDeviceMetal::ReadSurfaceRegion(RenderSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                                       dynamic_array<uint8_t>& pixels, int32_t& format)
{
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    // Rejects rectangles that are empty or reach past the surface. The sums use 64 bits, as x +
    // width could overflow 32.
    if (metal == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        static_cast<int64_t>(x) + width > surface->width || static_cast<int64_t>(y) + height > surface->height)
        return false;
    MTLTexture* source = metal->secondTexture != nullptr ? metal->secondTexture : metal->texture;
    if (source == nullptr)
        return false;
    // The pass is about to be cut in two. Hint 0 makes the next one load what was drawn, where a
    // don't-care hint would lose it.
    for (RenderSurface* loaded : {m_ActiveTargets.color[0], m_ActiveTargets.depth, surface})
        if (loaded != nullptr)
            loaded->loadAction = 0;
    if (m_Encoder != nullptr)
        m_Encoder->EndEncoding();
    m_Encoder.reset();
    if (m_CommandBuffer != nullptr)
    {
        // GetBytes copies on the CPU, so the GPU must have finished the recorded work first.
        m_CommandBuffer->Commit();
        m_CommandBuffer->WaitUntilCompleted();
        m_CommandBuffer.reset();
    }
    format = TextureFormatOfPixels(source->descriptor.pixelFormat);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixelOfReadFormat(format));
    pixels.resize(rowBytes * static_cast<size_t>(height));
    // Texture rows count from the top while y counts from the bottom: with height 100, y 10 and 20
    // rows, the copy starts at texture row 70.
    const bool read = source->GetBytes(pixels.data(), static_cast<uint32_t>(rowBytes), static_cast<uint32_t>(x),
                                       static_cast<uint32_t>(surface->height - (y + height)),
                                       static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    // Done whether or not the read worked, because the old encoder and command buffer are gone in
    // both cases.
    EnsureCommandBuffer();
    m_PassState = 0;
    InvalidateState();
    return read;
}

// The back buffer's pixels as RGBA bytes, bottom row first.
bool GfxDeviceMetal::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba)
{
    if (rgba == nullptr)
        return false;
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    int32_t format = 0;
    // Formats 17 and 20 are refused, since the loop below assumes 4 bytes per pixel.
    if (!ReadSurfaceRegion(m_BackBufferColor, x, y, width, height, pixels, format) || (format != 14 && format != 4))
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t row = 0; row < height; ++row)
    {
        // Rows arrive top first and are taken in reverse: of 3 rows, output row 0 comes from input
        // row 2.
        const uint8_t* in = pixels.data() + static_cast<size_t>(height - 1 - row) * rowBytes;
        uint8_t* out = rgba + static_cast<size_t>(row) * rowBytes;
        for (size_t i = 0; i < rowBytes; i += 4)
        {
            // Format 14 has bytes 0 and 2 the other way round from RGBA, so they are swapped;
            // format 4 is copied straight.
            out[i] = in[i + (format == 14 ? 2 : 0)];
            out[i + 1] = in[i + 1];
            out[i + 2] = in[i + (format == 14 ? 0 : 2)];
            out[i + 3] = in[i + 3];
        }
    }
    return true;
}

bool GfxDeviceMetal::PrepareFinalBlit(RenderSurface* target) { return m_FinalBlit.Prepare(m_Device, target); }

void GfxDeviceMetal::DrawFinalBlit(int32_t sourceTextureID)
{
    // The encoder is ended directly, not through EndRenderPass, so no mipmaps are generated and
    // the active targets stay as they are.
    if (m_Encoder != nullptr)
        m_Encoder->EndEncoding();
    m_Encoder.reset();
    // A later draw must open a pass of its own rather than find no encoder.
    if (m_PassState == 1)
        m_PassState = 0;
    TextureRecordMetal* source = FindTextureRecord(sourceTextureID);
    m_FinalBlit.Draw(m_CommandBuffer.get(), source != nullptr ? source->texture.get() : nullptr);
}
