#pragma once

#include <cstdint>

class VertexDeclaration;
struct VertexInputBindings;

// What a producer holds for one chunk of per-frame geometry during a frame.
struct DynamicVBOChunkHandle
{
    void* vertexData = nullptr;
    uint16_t* indexData = nullptr;
    int32_t chunkID = -1;
    int32_t frameStamp = 0;
};

// One draw out of a chunk, in bytes and counts inside the chunk's data.
struct DynamicVBODrawRange
{
    uint32_t stride;
    uint32_t vertexOffset;
    uint32_t vertexCount;
    uint32_t indexOffset;
    uint32_t indexCount;
};

// Per-frame vertex and index memory: producers take a chunk, write into it, release it with
// the counts they actually wrote and draw it within the same frame.
class DynamicVBO
{
public:
    DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    virtual bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                          DynamicVBOChunkHandle& handle) = 0;
    virtual void ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) = 0;
    virtual void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                           uint32_t channelMask, VertexDeclaration* declaration, const DynamicVBODrawRange* ranges,
                           int32_t rangeCount) = 0;
    virtual void NewFrame(uint32_t frameIndex) { (void)frameIndex; }
};
