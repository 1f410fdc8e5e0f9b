#pragma once

#include <cstdint>

// What kind of device renders, as the device reports it.
enum GfxDeviceRenderer : int32_t
{
    kGfxRendererNone = 0,             // no device exists
    kGfxRendererNull = 4,             // no real device: every program type counts as supported
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererNoParameters = 15,    // its sub-programs get no parameters
    kGfxRendererMetal = 16,
    kGfxRendererOpenGLCore = 17,
};

// The OpenGL ES and desktop GL renderers, served by one back end.
inline bool IsGLRendererFamily(int32_t renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x ||
           renderer == kGfxRendererOpenGLCore;
}
