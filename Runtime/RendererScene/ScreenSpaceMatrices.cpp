/*
 * Builds orthographic projections for screen-space drawing, loads them into the device, and turns
 * float rectangles into integer viewports. Both loaders shift the projection by half a texel when
 * the graphics caps ask for it, and take the vertical direction from whether colour target 0 is
 * the back buffer. The full-screen loader sizes that shift from the device's current viewport, so
 * the viewport has to be set before the call.
 */
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"

#include <cmath>

#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
bool ActiveColorIsBackBuffer(GfxDevice& device)
{
    const RenderSurface* color = device.GetActiveRenderColorSurface(0);
    return color == nullptr || color->backBuffer;
}
}  // namespace

void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane, float farPlane)
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (GetGraphicsCaps().needsHalfTexelOffset && (flags & kFullScreenOrthoNoHalfTexelOffset) == 0)
    {
        const GfxRect viewport = device.GetViewport();
        // Half a pixel in 0..1 units: a viewport 200 wide gives 0.0025. A zero size gives no shift
        // instead of a division by zero.
        offsetX = viewport.width != 0 ? 0.5f / float(viewport.width) : 0.0f;
        const float e = viewport.height != 0 ? 0.5f / float(viewport.height) : 0.0f;
        offsetY = ActiveColorIsBackBuffer(device) ? -e : e;
    }
    Matrix4x4f projection;
    projection.SetOrtho(offsetX, offsetX + 1.0f, offsetY, offsetY + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
}

Matrix4x4f OrthoFromRect(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return matrix;
}

void ApplyHalfTexelOffset(bool flipMode, Matrix4x4f& matrix, bool drawingToBackBuffer)
{
    const bool halfTexel = GetGraphicsCaps().needsHalfTexelOffset;
    const float dx = halfTexel ? 0.5f : 0.0f;
    float dy = 0.0f;
    if (halfTexel)
    {
        if (flipMode)
            dy = drawingToBackBuffer ? 0.5f : -0.5f;
        else
            dy = drawingToBackBuffer ? -0.5f : 0.5f;
    }
    // Subtracting d times the scale from the translation equals moving the rectangle's edges by d
    // pixels. A rectangle 100 wide has scale 0.02, so half a texel is 0.01 in clip space.
    matrix.Get(0, 3) -= dx * matrix.Get(0, 0);
    matrix.Get(1, 3) -= dy * matrix.Get(1, 1);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flipMode)
{
    Matrix4x4f matrix = OrthoFromRect(rect);
    ApplyHalfTexelOffset(flipMode, matrix, ActiveColorIsBackBuffer(device));
    device.SetProjectionMatrix(matrix);
    if (setIdentityView)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
}

GfxRect RoundRectfToRectInt(const Rectf& rect)
{
    GfxRect result;
    result.x = int32_t(std::floor(rect.x + 0.5f));
    result.y = int32_t(std::floor(rect.y + 0.5f));
    result.width = int32_t(std::floor(rect.x + rect.width + 0.5f)) - result.x;
    result.height = int32_t(std::floor(rect.y + rect.height + 0.5f)) - result.y;
    return result;
}

void SetViewportFromRect(GfxDevice& device, const Rectf& rect)
{
    device.SetViewport(RoundRectfToRectInt(rect));
}
