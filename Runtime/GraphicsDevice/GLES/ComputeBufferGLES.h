#pragma once

#include <cstdint>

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

// How a compute program's value uniform is set: type 0 float, 1 int, other unsigned int.
struct ComputeUniformGLES
{
    int32_t type = 0;
    int32_t location = -1;
    int32_t arraySize = 1;
    int32_t rows = 1;
    int32_t columns = 1;
};

// A linked compute program; callers keep a pointer to it.
struct ComputeProgramGLES
{
    uint32_t program = 0;
};
