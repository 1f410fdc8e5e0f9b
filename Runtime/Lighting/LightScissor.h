#pragma once

#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"

class GfxDevice;

// A light's screen rectangle (fractions of the viewport) as the device scissor rectangle inside
// the camera's pixel rectangle; with noOffset the rectangle starts at the target's origin.
void SetLightScissorRect(const Rectf& screenRect, const Rectf& pixelRect, bool noOffset, GfxDevice& device);
// Restores a remembered scissor state.
void SetScissorEnabled(bool enabled, const GfxRect& rect, GfxDevice& device);
