/*
 * Hands out vertex and index memory for dynamic chunks from two pools of device buffers, and draws
 * the chunks from there. A chunk's path is Allocate, which picks a buffer and begins a write, then
 * CommitChunk, which fixes its byte offsets and ends the write, then DrawChunkRanges, which turns
 * chunk-relative positions into buffer positions. The three steps share the chunk's record, found
 * by handle in one of three tables. NewFrame rewinds the pools and clears the tables due for
 * reuse, while the buffers themselves are kept.
 */
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"

#include <algorithm>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DefaultVertexStreams.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"

namespace
{
constexpr int32_t kDeviceThreadTable = 2;
constexpr int32_t kDynamicHint = 1;

uint32_t RoundUpToMultiple(uint32_t value, uint32_t multiple)
{
    if (multiple == 0)
        return value;
    // The sum is done in 64 bits and capped, so a huge offset stays huge and fails the later size
    // test instead of wrapping to a small offset over earlier data.
    const uint64_t rounded = (uint64_t(value) + multiple - 1) / multiple * multiple;
    return rounded > UINT32_MAX ? UINT32_MAX : uint32_t(rounded);
}

// The next power of two not below `size`; sizes past the largest 32-bit power stay as asked.
uint32_t NextPowerOfTwo(uint32_t size)
{
    if (size > 0x80000000u)
        return size;
    uint32_t power = 1;
    while (power < size)
        power <<= 1;
    return power;
}
}  // namespace

DynamicVBOChunkInfoTable::DynamicVBOChunkInfoTable()
{
    for (std::atomic<DynamicVBOChunkInfo*>& segment : m_Segments)
        segment.store(nullptr, std::memory_order_relaxed);
    // Room for a typical frame from the start, so the common case never takes the lock.
    Get(0, true);
    // Get(0, true) raised the count to 1. Setting it back leaves the table empty but keeps the
    // first segment allocated.
    m_Count.store(0, std::memory_order_release);
}

DynamicVBOChunkInfoTable::~DynamicVBOChunkInfoTable()
{
    for (std::atomic<DynamicVBOChunkInfo*>& segment : m_Segments)
    {
        DynamicVBOChunkInfo* entries = segment.load(std::memory_order_relaxed);
        if (entries != nullptr)
            ORVEX_FREE(kMemRenderer, entries);
    }
}

// An ID splits into a segment and an entry within it: ID 130 is entry 2 of segment 2. Growing adds
// segments and never copies old ones, which is why returned pointers stay valid until the table is
// destroyed. IDs from 65536 up (64 * 1024) are refused.
DynamicVBOChunkInfo* DynamicVBOChunkInfoTable::Get(int32_t chunkID, bool create)
{
    if (chunkID < 0)
        return nullptr;
    const uint32_t id = uint32_t(chunkID);
    const uint32_t segmentIndex = id / kSegmentEntries;
    if (segmentIndex >= kMaxSegments)
        return nullptr;
    if (!create && id >= GetCount())
        return nullptr;
    DynamicVBOChunkInfo* segment = m_Segments[segmentIndex].load(std::memory_order_acquire);
    if (segment == nullptr)
    {
        // An ID below the count can still lack a segment: if only ID 200 was created, the count is
        // 201 but ID 70 has no storage.
        if (!create)
            return nullptr;
        Mutex::AutoLock lock(m_GrowLock);
        // Another thread may have made the segment while this one waited for the lock, so it is
        // looked up again before allocating.
        segment = m_Segments[segmentIndex].load(std::memory_order_acquire);
        if (segment == nullptr)
        {
            void* memory = ORVEX_MALLOC(kMemRenderer, kSegmentEntries * sizeof(DynamicVBOChunkInfo));
            if (memory == nullptr)
                return nullptr;
            segment = static_cast<DynamicVBOChunkInfo*>(memory);
            for (uint32_t i = 0; i < kSegmentEntries; ++i)
                new (segment + i) DynamicVBOChunkInfo();
            // Published only after its entries are constructed; the release store pairs with the
            // acquire loads, so a reader that sees the pointer also sees initialised entries.
            m_Segments[segmentIndex].store(segment, std::memory_order_release);
        }
    }
    if (create)
    {
        uint32_t count = m_Count.load(std::memory_order_relaxed);
        // The count only moves up here. A failed exchange reloads `count`, and the loop stops once
        // another thread has raised it past `id`: creating ID 5 after ID 9 leaves it at 10.
        while (count <= id && !m_Count.compare_exchange_weak(count, id + 1, std::memory_order_acq_rel))
        {
        }
    }
    return segment + id % kSegmentEntries;
}

// Entries are reset before the count drops, and segments are kept for the next use. No job may
// still be filling a record of this table, as its contents would be overwritten.
void DynamicVBOChunkInfoTable::Clear()
{
    const uint32_t count = GetCount();
    for (uint32_t id = 0; id < count; ++id)
    {
        DynamicVBOChunkInfo* segment = m_Segments[id / kSegmentEntries].load(std::memory_order_acquire);
        if (segment != nullptr)
            segment[id % kSegmentEntries] = DynamicVBOChunkInfo();
    }
    m_Count.store(0, std::memory_order_release);
}

GenericDynamicVBO::BufferPool::BufferPool(bool index, uint32_t minimum)
    : isIndex(index), buffers(kMemGfxDevice), minimumSize(minimum)
{
    buffers.reserve(8);
}

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int32_t bufferMode, uint32_t minimumVertexBytes,
                                     uint32_t minimumIndexBytes)
    : m_Device(device),
      m_BufferMode(bufferMode),
      m_Vertices(false, minimumVertexBytes),
      m_Indices(true, minimumIndexBytes)
{
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    for (BufferPool* pool : {&m_Vertices, &m_Indices})
    {
        for (GfxBuffer* buffer : pool->buffers)
            m_Device.DeleteBuffer(buffer);
        pool->buffers.clear();
    }
}

DynamicVBOChunkInfoTable& GenericDynamicVBO::TableOf(const DynamicVBOChunkHandle& handle)
{
    // A negative frame stamp marks a device-thread handle; the others alternate between two tables
    // by the stamp's lowest bit.
    if (handle.frameStamp < 0)
        return m_Tables[kDeviceThreadTable];
    return m_Tables[handle.frameStamp & 1];
}

DynamicVBOChunkInfo* GenericDynamicVBO::GetChunkInfo(const DynamicVBOChunkHandle& handle, bool create)
{
    return TableOf(handle).Get(handle.chunkID, create);
}

void GenericDynamicVBO::NewFrame(uint32_t frameIndex)
{
    DynamicVBO::NewFrame(frameIndex);
    // Only the table of the new frame's parity is cleared, so main-thread records of the frame
    // before remain readable for one more frame.
    m_Tables[frameIndex & 1].Clear();
    m_Tables[kDeviceThreadTable].Clear();
    for (BufferPool* pool : {&m_Vertices, &m_Indices})
    {
        // -1 means the pool has never supplied a buffer, so there is none to rewind to.
        if (pool->current != -1)
            pool->current = 0;
        pool->writeOffset = 0;
    }
}

bool GenericDynamicVBO::EnsureBufferSize(GfxBuffer& buffer, uint32_t size)
{
    // Modes 1 and 4 resize the storage whenever the size differs, even to shrink it. The other
    // modes only grow it, to a power of two: a request for 70000 bytes gives 131072.
    if (m_BufferMode == 1 || m_BufferMode == 4)
    {
        if (buffer.GetSize() != size)
            m_Device.UpdateBuffer(&buffer, m_BufferMode, kDynamicHint, size, nullptr, 0);
    }
    else if (buffer.GetSize() < size)
    {
        m_Device.UpdateBuffer(&buffer, m_BufferMode, kDynamicHint, NextPowerOfTwo(size), nullptr, 0);
    }
    // The size is read back from the buffer, so an update that did not provide the storage is
    // reported as failure.
    return buffer.GetSize() >= size;
}

void* GenericDynamicVBO::Allocate(BufferPool& pool, uint32_t bytes, DynamicVBOChunkHandle& handle)
{
    DynamicVBOChunkInfo* info = GetChunkInfo(handle, true);
    if (info == nullptr)
        return nullptr;
    int64_t index = pool.current + 1;
    uint32_t offset = 0;
    if (m_BufferMode == 2 && pool.current != -1)
    {
        // Draws count whole vertices from the start of the buffer, so a packed chunk must begin on
        // a multiple of its stride: with 100 bytes written and a stride of 24 it starts at 120.
        // The stride comes from the chunk's record and must be there before this call.
        offset = RoundUpToMultiple(pool.writeOffset, info->stride);
        // 16-bit indices must start on an even byte whatever the vertex stride is.
        if (pool.isIndex)
            offset = RoundUpToMultiple(offset, sizeof(uint16_t));
        index = pool.current;
        // A chunk that stays here is smaller than the buffer, which already has the minimum size,
        // so EnsureBufferSize below does not replace storage that holds earlier chunks.
        if (uint64_t(offset) + bytes >= pool.buffers[size_t(pool.current)]->GetSize())
        {
            index = pool.current + 1;
            offset = 0;
        }
    }
    if (size_t(index) >= pool.buffers.size())
    {
        GfxBuffer* created = pool.isIndex ? static_cast<GfxBuffer*>(m_Device.CreateIndexBuffer())
                                          : static_cast<GfxBuffer*>(m_Device.CreateVertexBuffer());
        if (created == nullptr)
            return nullptr;
        pool.buffers.push_back(created);
        // If the list could not grow, nothing would own the new buffer, so it is deleted at once.
        if (size_t(index) >= pool.buffers.size())
        {
            m_Device.DeleteBuffer(created);
            return nullptr;
        }
    }
    GfxBuffer& buffer = *pool.buffers[size_t(index)];
    if (!EnsureBufferSize(buffer, std::max(bytes, pool.minimumSize)))
        return nullptr;
    // The pool moves on only once the buffer has its storage; a failure above leaves the position
    // unchanged.
    pool.current = index;
    pool.writeOffset = offset;
    if (pool.isIndex)
        info->indexBuffer = &buffer;
    else
        info->vertexBuffer = &buffer;
    return m_Device.BeginBufferWrite(&buffer, offset, bytes);
}

void* GenericDynamicVBO::AllocateVertices(uint32_t bytes, DynamicVBOChunkHandle& handle)
{
    return Allocate(m_Vertices, bytes, handle);
}

void* GenericDynamicVBO::AllocateIndices(uint32_t bytes, DynamicVBOChunkHandle& handle)
{
    return Allocate(m_Indices, bytes, handle);
}

// Offsets are recorded before the pools advance, and the pools advance by what was used, not by
// what was requested. In mode 2 a chunk must therefore be committed before the next one is
// allocated, or both would start at the same place.
void GenericDynamicVBO::CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertices, uint32_t indices)
{
    DynamicVBOChunkInfo* info = GetChunkInfo(handle, false);
    if (info == nullptr)
        return;
    const uint32_t vertexBytes = info->stride * vertices;
    const uint32_t indexBytes = indices * uint32_t(sizeof(uint16_t));
    info->vertexByteOffset = m_Vertices.writeOffset;
    m_Vertices.writeOffset += vertexBytes;
    info->indexByteOffset = m_Indices.writeOffset;
    m_Indices.writeOffset += indexBytes;
    if (info->vertexBuffer != nullptr)
        m_Device.EndBufferWrite(info->vertexBuffer, vertexBytes);
    if (info->indexBuffer != nullptr)
        m_Device.EndBufferWrite(info->indexBuffer, indexBytes);
}

void GenericDynamicVBO::DrawChunkRanges(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                                        uint32_t channelMask, VertexDeclaration* declaration,
                                        DrawBuffersRange* records, int32_t count, uint32_t stride)
{
    const DynamicVBOChunkInfo* info = GetChunkInfo(handle, false);
    if (info == nullptr || info->vertexBuffer == nullptr || stride == 0 || count <= 0)
        return;
    uint32_t largestVertex = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        // The records are changed in place, so the same array must not be passed in twice.
        DrawBuffersRange& record = records[i];
        // Vertex positions arrive as bytes inside the chunk; the device counts whole vertices
        // from the start of the buffer.
        if (info->indexed)
        {
            record.firstByte += info->indexByteOffset;
            // The division rounds up to a whole vertex: stride 32, chunk offset 96 and base 64
            // give (31 + 96 + 64) / 32 = 5.
            record.baseVertex =
                int32_t((uint64_t(stride) - 1 + info->vertexByteOffset + uint32_t(record.baseVertex)) / stride);
        }
        else
        {
            record.firstVertex = uint32_t((uint64_t(stride) - 1 + info->vertexByteOffset + record.firstVertex) / stride);
        }
        const uint64_t end = uint64_t(uint32_t(record.baseVertex)) + record.firstVertex + record.vertexCount;
        largestVertex = std::max(largestVertex, end > UINT32_MAX ? UINT32_MAX : uint32_t(end));
    }
    VertexStreamSource streams[kMaxVertexStreams];
    // The stream starts at byte 0 because the chunk's offset is already part of the vertex numbers
    // above.
    streams[0] = VertexStreamSource{static_cast<VertexBuffer*>(info->vertexBuffer), stride, 0};
    int32_t streamCount = 1;
    AddDefaultVertexStreams(m_Device, streams, streamCount, kMaxVertexStreams, largestVertex, bindings.usedChannels,
                            channelMask);
    IndexBuffer* indexBuffer = info->indexed ? static_cast<IndexBuffer*>(info->indexBuffer) : nullptr;
    m_Device.DrawBuffers(indexBuffer, streams, streamCount, records, count, declaration, bindings);
}
