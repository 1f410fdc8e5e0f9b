#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"

class GfxBuffer;
class GfxDevice;

// The chunk records of one kind of handle. Entries never move once made, so a job may fill its
// entry while another job's handle makes the table grow; growth itself is under a lock.
class DynamicVBOChunkInfoTable
{
public:
    static constexpr uint32_t kSegmentEntries = 64;
    static constexpr uint32_t kMaxSegments = 1024;

    DynamicVBOChunkInfoTable();
    ~DynamicVBOChunkInfoTable();
    DynamicVBOChunkInfoTable(const DynamicVBOChunkInfoTable&) = delete;
    DynamicVBOChunkInfoTable& operator=(const DynamicVBOChunkInfoTable&) = delete;

    // Null for a negative ID, an ID past the table without `create`, or past the table's limit.
    DynamicVBOChunkInfo* Get(int32_t chunkID, bool create);
    // Every entry back to new; the table is empty again.
    void Clear();
    uint32_t GetCount() const { return m_Count.load(std::memory_order_acquire); }

private:
    std::atomic<DynamicVBOChunkInfo*> m_Segments[kMaxSegments];
    std::atomic<uint32_t> m_Count{0};
    Mutex m_GrowLock;
};

// Per-frame geometry in pools of real device buffers reused frame after frame.
//
// Mode 1: every chunk takes the next buffer of the pool, whose storage is made exactly the
// chunk's size. Mode 2: chunks are packed one after another into large buffers (at least the
// minimum sizes, grown to powers of two), a chunk that would reach the end of a buffer going to
// the next one. NewFrame rewinds both pools. Buffer lists and offsets are used from one thread at
// a time (the device's); chunk records may be made from several jobs at once.
class GenericDynamicVBO final : public DynamicVBO
{
public:
    GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBytes, uint32_t minimumIndexBytes);
    ~GenericDynamicVBO() override;

    void NewFrame(uint32_t frameIndex) override;
    DynamicVBOChunkInfo* GetChunkInfo(const DynamicVBOChunkHandle& handle, bool create) override;

    int32_t GetBufferMode() const { return m_BufferMode; }
    size_t GetVertexBufferCount() const { return m_Vertices.buffers.size(); }
    size_t GetIndexBufferCount() const { return m_Indices.buffers.size(); }
    GfxBuffer* GetVertexBuffer(size_t index) const { return m_Vertices.buffers[index]; }
    GfxBuffer* GetIndexBuffer(size_t index) const { return m_Indices.buffers[index]; }

protected:
    void* AllocateVertices(uint32_t bytes, DynamicVBOChunkHandle& handle) override;
    void* AllocateIndices(uint32_t bytes, DynamicVBOChunkHandle& handle) override;
    void DrawChunkRanges(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                         uint32_t channelMask, VertexDeclaration* declaration, DrawBuffersRange* records, int32_t count,
                         uint32_t stride) override;
    void CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertices, uint32_t indices) override;

private:
    struct BufferPool
    {
        explicit BufferPool(bool index, uint32_t minimum);
        bool isIndex;
        dynamic_array<GfxBuffer*> buffers;
        int64_t current = -1;
        uint32_t writeOffset = 0;
        uint32_t minimumSize;
    };

    void* Allocate(BufferPool& pool, uint32_t bytes, DynamicVBOChunkHandle& handle);
    // Gives the buffer storage of at least `size` bytes by the mode's rule.
    bool EnsureBufferSize(GfxBuffer& buffer, uint32_t size);
    DynamicVBOChunkInfoTable& TableOf(const DynamicVBOChunkHandle& handle);

    GfxDevice& m_Device;
    int32_t m_BufferMode;
    BufferPool m_Vertices;
    BufferPool m_Indices;
    // Main-thread handles by the parity of their frame stamp, then the device thread's.
    DynamicVBOChunkInfoTable m_Tables[3];
};
