#pragma once

#include <cstdint>

// A stencil state object as the GLES device applies it: GL values, ready to pass on.
struct DeviceStencilStateGLES
{
    uint8_t enabled = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    uint32_t frontFunction = 0x0207;  // GL_ALWAYS
    uint32_t frontFail = 0x1E00;      // GL_KEEP
    uint32_t frontDepthFail = 0x1E00;
    uint32_t frontPass = 0x1E00;
    uint32_t backFunction = 0x0207;
    uint32_t backFail = 0x1E00;
    uint32_t backDepthFail = 0x1E00;
    uint32_t backPass = 0x1E00;
};
