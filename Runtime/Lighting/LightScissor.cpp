/*
 * Turns a light's fractional screen rectangle into device pixels, and puts a scissor state back as
 * it was.
 */
#include "Runtime/Lighting/LightScissor.h"

#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

void SetLightScissorRect(const Rectf& screenRect, const Rectf& pixelRect, bool noOffset, GfxDevice& device)
{
    const float width = pixelRect.width;
    const float height = pixelRect.height;
    // Fractions become pixels: x 0.25 and width 0.5 of an 800-pixel-wide viewport give 200 and
    // 400.
    Rectf rect(screenRect.x * width, screenRect.y * height, screenRect.width * width, screenRect.height * height);
    if (!noOffset)
    {
        rect.x += pixelRect.x;
        rect.y += pixelRect.y;
    }
    device.SetScissorRect(RoundRectfToRectInt(rect));
}

void SetScissorEnabled(bool enabled, const GfxRect& rect, GfxDevice& device)
{
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
