// Binding render targets, the bound render texture, resolves, discards and grabs.
#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/DeviceDrawing.h"
#include "Runtime/TexturesImages/PixelAccess.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"
#include "Runtime/TexturesImages/RenderTextureSurfaces.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Pending load action of a surface whose old contents are not needed.
constexpr uint8_t kLoadActionDontCare = 2;
// Setup flags as the device reads them.
constexpr uint32_t kSetupDontRestoreColor = 0x1;
constexpr uint32_t kSetupDontRestoreDepth = 0x2;
constexpr uint32_t kSetupFlag2 = 0x8;

// Nearest whole-pixel edges of a rectangle.
GfxRect RoundToPixels(const Rectf& rect)
{
    // The edges are rounded, not the size, so rectangles that share an edge meet without a gap or
    // overlap. With x 10.4 and width 20.4 the edges become 10 and 31, giving width 21, where
    // rounding the width alone would give 20.
    const int32_t left = int32_t(std::lround(rect.x));
    const int32_t bottom = int32_t(std::lround(rect.y));
    const int32_t right = int32_t(std::lround(rect.x + rect.width));
    const int32_t top = int32_t(std::lround(rect.y + rect.height));
    return GfxRect{left, bottom, right - left, top - bottom};
}

// Picks the viewport for the back buffer: the current camera's screen rectangle while that camera
// is active, otherwise the whole screen. A missing isCameraActive hook counts as active; with no
// screen manager the result is a default rectangle.
GfxRect BackBufferViewport()
{
    const RenderTextureCameraHooks& hooks = GetRenderTextureCameraHooks();
    if (hooks.getCurrentCamera != nullptr && hooks.getScreenViewportRect != nullptr)
    {
        Camera* camera = hooks.getCurrentCamera();
        if (camera != nullptr && (hooks.isCameraActive == nullptr || hooks.isCameraActive(camera)))
            return RoundToPixels(hooks.getScreenViewportRect(camera));
    }
    const ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return GfxRect{};
    return RoundToPixels(Rectf(0.0f, 0.0f, float(screen->GetWidth()), float(screen->GetHeight())));
}

bool Contains(RenderSurface* const* surfaces, int32_t count, const RenderSurface* surface)
{
    return std::find(surfaces, surfaces + count, surface) != surfaces + count;
}
}  // namespace

bool RenderTexture::SetActive(RenderTexture* texture, int32_t mipLevel, int32_t cubeFace, uint32_t flags)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return false;
    // Surfaces are made lazily, so they must exist before they are read below. If creation fails
    // the texture is dropped and the back buffer is bound instead, so a true result does not prove
    // that the texture became the target.
    if (texture != nullptr && GetGraphicsCaps().hasRenderToTexture)
    {
        texture->Create();
        if (!texture->IsCreated())
            texture = nullptr;
    }
    RenderSurface* color = device->GetBackBufferColorSurface();
    RenderSurface* depth = device->GetBackBufferDepthSurface();
    int32_t mip = 0;
    if (texture != nullptr)
    {
        color = texture->m_ColorSurface;
        depth = texture->m_DepthSurface;
        // A texture without mipmaps has only level 0, whatever level the caller asked for.
        mip = texture->HasMipMap() ? mipLevel : 0;
    }
    return SetRenderTargets(1, &color, depth, &texture, mip, cubeFace, flags);
}

bool RenderTexture::SetRenderTargets(int32_t count, RenderSurface* const* colorSurfaces, RenderSurface* depthSurface,
                                     RenderTexture* const* textures, int32_t mipLevel, int32_t cubeFace,
                                     uint32_t flags)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    RenderSurface* colors[RenderTargetSetup::kMaxColorSurfaces] = {};
    // At least one colour slot is kept even for a count of 0, and the upper bound protects the
    // fixed-size array.
    count = std::clamp(count, 1, int32_t(RenderTargetSetup::kMaxColorSurfaces));
    RenderSurface* depth = depthSurface;
    // Without render-to-texture support the caller's surfaces are ignored: the colour slot stays
    // null and the null replacement below turns both targets into the back buffer.
    if (!caps.hasRenderToTexture)
    {
        count = 1;
        depth = nullptr;
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            colors[i] = colorSurfaces != nullptr ? colorSurfaces[i] : nullptr;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        if (colors[i] == nullptr)
            colors[i] = device->GetBackBufferColorSurface();
    }
    if (depth == nullptr)
        depth = device->GetBackBufferDepthSurface();

    // A volume cannot be a target; the previous targets stay bound.
    if (textures != nullptr && caps.hasRenderToTexture)
    {
        // This test runs before any load action, resolve or bind, so a refusal leaves the surfaces
        // and the device as they were.
        for (int32_t i = 0; i < count; ++i)
        {
            RenderTexture* texture = textures[i];
            if (texture != nullptr && texture->GetDimension() == kDimension3D)
            {
                PostLogEntryOnce("3D RenderTexture cannot be set as active render target", kLogModeError,
                                 texture->GetInstanceID());
                return false;
            }
        }
    }

    // The load action is stored on the surface itself, so it has to be set before the bind further
    // down.
    for (int32_t i = 0; i < count; ++i)
    {
        if ((flags & kFlagDontRestoreColor) != 0 && colors[i] != nullptr)
            colors[i]->loadAction = kLoadActionDontCare;
    }
    if ((flags & kFlagDontRestoreDepth) != 0 && depth != nullptr)
        depth->loadAction = kLoadActionDontCare;

    // The first colour surface alone decides the mip level, the viewport and the projection flip.
    // The back buffer stays at level 0; other surfaces have the requested level clamped to their
    // own mip chain.
    RenderSurface* first = colors[0];
    int32_t mip = 0;
    if (first != nullptr && !first->backBuffer)
        mip = std::clamp(mipLevel, 0, std::max(CalculateMipMapCount(first->width, first->height, 1) - 1, 0));
    // The force bit has the same value on both sides and passes straight through, while the others
    // are renumbered for the device. Flags 0x1C, for example, become 0x10 | 0x1 | 0x2 = 0x13. The
    // keep-viewport bit is handled here and not passed on.
    uint32_t setupFlags = flags & kFlagForceSet;
    if ((flags & kFlagDontRestoreColor) != 0)
        setupFlags |= kSetupDontRestoreColor;
    if ((flags & kFlagDontRestoreDepth) != 0)
        setupFlags |= kSetupDontRestoreDepth;
    if ((flags & 0x2) != 0)
        setupFlags |= kSetupFlag2;

    // Leaving a multisampled texture (or being told its depth is done with) is when its samples
    // must reach the texture.
    const int32_t activeCount = std::min(device->GetActiveRenderTargetCount(), int32_t(RenderTargetSetup::kMaxColorSurfaces));
    // This loop asks the device what is bound now, so it must run before the new targets are set;
    // afterwards the outgoing surfaces could no longer be found this way.
    for (int32_t i = 0; i < activeCount; ++i)
    {
        RenderSurface* bound = device->GetActiveRenderColorSurface(i);
        // A surface that stays bound is still being drawn into and is skipped, unless the caller
        // has declared the depth contents finished.
        if (bound == nullptr || (Contains(colors, count, bound) && (flags & kFlagDontRestoreDepth) == 0))
            continue;
        // Surfaces without a registered owner, such as the back buffer's, give null here and need
        // no resolve.
        RenderTexture* owner = FindRenderTextureForSurface(bound);
        if (owner != nullptr && owner->m_ColorSurface != nullptr && owner->m_ColorSurface->samples > 1)
            owner->ResolveAntiAliasing();
    }

    SetRenderTargetsFromSurfaces(*device, count, colors, depth, mip, cubeFace, setupFlags);

    if ((flags & kFlagKeepViewport) == 0)
    {
        // The viewport shrinks with the mip level: a 256 by 64 surface bound at level 2 gets 64 by
        // 16.
        if (first == nullptr || first->backBuffer)
            device->SetViewport(BackBufferViewport());
        else
            device->SetViewport(GfxRect{0, 0, first->width >> mip, first->height >> mip});
    }
    // Back-buffer surfaces here carry no flip of their own.
    device->SetInvertProjectionMatrix(!caps.usesOpenGLConventions && first != nullptr && !first->backBuffer);
    return true;
}

RenderTexture* RenderTexture::GetActive(int32_t index)
{
    const GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    // Colour is tried first. The depth fallback ignores the index and serves targets whose colour
    // surface has no registered owner, such as a texture with only a depth surface.
    if (RenderTexture* texture = FindRenderTextureForSurface(device->GetActiveRenderColorSurface(index)))
        return texture;
    return FindRenderTextureForSurface(device->GetActiveRenderDepthSurface());
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        DiscardContents(this, true, true);
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    // A null texture selects the back buffer's surfaces, which have no resolve surface.
    RenderSurface* colorSurface = texture != nullptr ? texture->m_ColorSurface : device->GetBackBufferColorSurface();
    RenderSurface* resolveSurface = texture != nullptr ? texture->m_ResolveSurface : nullptr;
    RenderSurface* depthSurface = texture != nullptr ? texture->m_DepthSurface : device->GetBackBufferDepthSurface();
    if (color)
    {
        if (colorSurface != nullptr)
            device->DiscardContents(colorSurface);
        // Discarding colour covers both the multisampled surface and the one it resolves into, so
        // neither keeps contents that callers may rely on.
        if (resolveSurface != nullptr)
            device->DiscardContents(resolveSurface);
    }
    if (depth && depthSurface != nullptr)
        device->DiscardContents(depthSurface);
}

void RenderTexture::ResolveAntiAliasing()
{
    GfxDevice* device = PeekGfxDevice();
    // Without a resolve surface there is nothing to copy into, so the call does nothing and
    // callers need not check first.
    if (device != nullptr && m_ResolveSurface != nullptr)
        device->ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

void RenderTexture::GrabPixels(int32_t x, int32_t y, int32_t width, int32_t height)
{
    GfxDevice* device = PeekGfxDevice();
    // Create comes first because the target surface is chosen from members that stay null until
    // then.
    if (device == nullptr || !Create())
        return;
    // The texture lives in the resolve surface when there is one; devices that render
    // multisampled straight into a texture have none.
    RenderSurface* target = m_ResolveSurface != nullptr ? m_ResolveSurface : m_ColorSurface;
    if (target == nullptr)
        return;
    // When clipping leaves nothing to copy, neither the grab nor its count takes place.
    if (!ClipGrabRectangle(x, y, width, height, m_Width, m_Height))
        return;
    device->GrabIntoRenderTexture(target, m_DepthSurface, x, y, width, height);
    device->CountRenderTextureGrab();
}

void RenderTexture::SetTextureOnMaterial(Texture* texture, const FastPropertyName& name, Material& material)
{
    material.SetTexture(name, texture);
    // This replaces any scale and offset the material already held for the property.
    material.SetTextureScaleAndOffset(name, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}
