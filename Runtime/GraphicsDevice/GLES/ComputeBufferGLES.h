#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/ComputeProgramTypes.h"

class DataBufferGLES;

// A compute buffer: a shader-storage data buffer and, for buffers with a hidden counter, the
// counter's own 4-byte buffer. While the counter is bound it lives in a slot of the device's
// shared atomic-counter buffer instead, and moves back when another buffer takes the slot.
struct ComputeBufferGLES
{
    static constexpr uint32_t kFlagsWithCounter = 0x2 | 0x4;
    static constexpr uint32_t kFlagIndirectArguments = 0x100;

    DataBufferGLES* data = nullptr;
    uint32_t flags = 0;
    int64_t shaderWriteStamp = 0;
    DataBufferGLES* counter = nullptr;
    int32_t counterBinding = -1;
    uint32_t counterOffset = 0;
    int32_t counterSlot = -1;
    int64_t counterStamp = 0;
};

// A linked compute program; callers keep a pointer to it.
struct ComputeProgramGLES : ComputeProgram
{
    uint32_t program = 0;
};
