#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

class GfxDevice;

// Screen-space projections and the rounding every float rectangle goes through before it
// becomes a device viewport or scissor rectangle.

// Flags bit 0: skip the half-texel offset even where the device needs one.
constexpr int kFullScreenOrthoNoHalfTexelOffset = 1;

// The 0..1 screen-space projection between the given planes, and an identity view.
void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane = -1.0f, float farPlane = 100.0f);
// An orthographic projection covering `rect` in pixels; with setIdentityView also an identity view.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flipMode);
// left x, right x + width, bottom y, top y + height, near -1, far 100.
Matrix4x4f OrthoFromRect(const Rectf& rect);
// Moves the projection by half a texel where the device samples texel corners.
void ApplyHalfTexelOffset(bool flipMode, Matrix4x4f& matrix, bool drawingToBackBuffer);

// x' = floor(x + 0.5), width' = floor(x + width + 0.5) - x', and the same for y: edges are
// rounded, not sizes, so adjacent rectangles never leave a gap.
GfxRect RoundRectfToRectInt(const Rectf& rect);
void SetViewportFromRect(GfxDevice& device, const Rectf& rect);
