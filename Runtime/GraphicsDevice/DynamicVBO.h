#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class GfxBuffer;
class VertexDeclaration;
struct DrawBuffersRange;
struct VertexInputBindings;

// What a producer holds for one chunk of per-frame geometry during a frame. A main-thread
// handle is stamped with the frame it was made in (low 31 bits of the frame number); a handle
// of a buffer that lives on the device's thread carries the stamp 0x80000000 instead.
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

// What an implementation knows of one chunk: counts are first the requested ones, then the
// written ones; the offsets are bytes into the buffers the chunk was placed in.
struct DynamicVBOChunkInfo
{
    bool indexed = false;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int32_t primitive = -1;
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t vertexByteOffset = 0;
    uint32_t indexByteOffset = 0;
};

// Per-frame vertex and index memory: producers take a chunk, write into it, release it with
// the counts they actually wrote and draw it within the same frame.
//
// The base owns what does not depend on where the memory comes from: chunk handles and their
// frame stamps, quads written by producers and turned into triangles on devices without quad
// primitives, and the draw records built from draw ranges. Implementations supply the memory
// (AllocateVertices, AllocateIndices, CommitChunk), the chunk records (GetChunkInfo) and the
// draw (DrawChunkRanges); a proxy that forwards elsewhere may override GetChunk, ReleaseChunk
// and DrawChunk instead.
class DynamicVBO
{
public:
    DynamicVBO();
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    // False (with null pointers) when the memory could not be had; producers then skip the
    // geometry.
    virtual bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                          DynamicVBOChunkHandle& handle);
    virtual void ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten);
    // Null or no ranges draw everything that was written.
    virtual void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                           uint32_t channelMask, VertexDeclaration* declaration, const DynamicVBODrawRange* ranges,
                           int32_t rangeCount);
    // The device's end of frame for dynamic geometry.
    virtual void NewFrame(uint32_t frameIndex);
    virtual DynamicVBOChunkInfo* GetChunkInfo(const DynamicVBOChunkHandle& handle, bool create)
    {
        (void)handle, (void)create;
        return nullptr;
    }

    // A handle may be drawn again (for another camera) while this holds.
    bool IsChunkHandleValid(const DynamicVBOChunkHandle& handle) const;
    // A new chunk ID for this frame; safe from several threads for main-thread objects.
    DynamicVBOChunkHandle NewChunkHandle();
    bool GetLastResult() const { return m_LastResult; }
    bool IsOffMainThread() const { return m_OffMainThread; }

    // The player loop's start of a frame: main-thread chunk IDs start again at 0 and the
    // frame number moves on, so handles of the previous frame stop being valid.
    static void BeginMainThreadFrame();
    static uint32_t GetFrameNumber();

    static constexpr int32_t kQuadPrimitive = 2;
    static constexpr int32_t kOffMainThreadStamp = int32_t(0x80000000u);

protected:
    // The memory of the handle's chunk; null when it cannot be had.
    virtual void* AllocateVertices(uint32_t bytes, DynamicVBOChunkHandle& handle)
    {
        (void)bytes, (void)handle;
        return nullptr;
    }
    virtual void* AllocateIndices(uint32_t bytes, DynamicVBOChunkHandle& handle)
    {
        (void)bytes, (void)handle;
        return nullptr;
    }
    // `records` are device draw records whose vertex positions are still bytes inside the
    // chunk; `stride` is the first range's.
    virtual void DrawChunkRanges(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                                 uint32_t channelMask, VertexDeclaration* declaration, DrawBuffersRange* records,
                                 int32_t count, uint32_t stride)
    {
        (void)handle, (void)bindings, (void)channelMask, (void)declaration, (void)records, (void)count, (void)stride;
    }
    // Ends the writes of the chunk with the counts that were written.
    virtual void CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertices, uint32_t indices)
    {
        (void)handle, (void)vertices, (void)indices;
    }

private:
    // Whether quads have to be turned into triangles on the running device.
    static bool EmulatesQuads();
    void ConvertQuads(DynamicVBOChunkHandle& handle, DynamicVBOChunkInfo& info, uint32_t verticesWritten,
                      uint32_t& indicesWritten);

    // Quad indices of an open quad chunk, before they become triangles at release.
    dynamic_array<uint16_t> m_QuadIndices;
    bool m_LastResult = false;
    bool m_OffMainThread = false;
};
