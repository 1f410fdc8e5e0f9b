/*
 * Hands out per-frame vertex and index chunks and turns what producers wrote into draw records.
 * GetChunk renews a stale handle, fills the chunk record and asks the implementation for memory;
 * ReleaseChunk cuts the counts to what was written and commits; DrawChunk reads that same record,
 * so it must come after the release. On devices without quads, quad indices sit in one array of
 * the object between GetChunk and ReleaseChunk, so one such chunk can be open at a time. Chunk IDs
 * come from two counters, one for main-thread objects and one for the device's thread.
 */
#include "Runtime/GraphicsDevice/DynamicVBO.h"

#include <atomic>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kTrianglesPrimitive = 0;
// Draw records for this many ranges are built on the stack.
constexpr int32_t kStackDrawRecords = 70;

std::atomic<uint32_t> gFrameNumber{0};
// Jobs may take main-thread handles at the same time, hence atomic.
std::atomic<int32_t> gMainThreadChunkCounter{0};
// Used only by the thread that owns the device.
int32_t gDeviceThreadChunkCounter = 0;
}  // namespace

// The constructing thread decides for good which counter and stamp this object's handles use.
DynamicVBO::DynamicVBO() : m_QuadIndices(kMemTempAlloc), m_OffMainThread(!CurrentThreadIsMainThread()) {}

void DynamicVBO::BeginMainThreadFrame()
{
    gMainThreadChunkCounter.store(0, std::memory_order_relaxed);
    gFrameNumber.fetch_add(1, std::memory_order_relaxed);
}

uint32_t DynamicVBO::GetFrameNumber()
{
    return gFrameNumber.load(std::memory_order_relaxed);
}

bool DynamicVBO::IsChunkHandleValid(const DynamicVBOChunkHandle& handle) const
{
    if (handle.chunkID == -1)
        return false;
    // Off the main thread handles carry no frame number, so there is nothing to compare and a
    // handle with an ID passes.
    if (m_OffMainThread)
        return true;
    // The stamp holds 31 bits, so the frame number is masked the same way before comparing: frame
    // 0x80000005 matches stamp 5. The mask keeps main-thread stamps non-negative, apart from the
    // negative off-thread mark.
    return handle.frameStamp < 0 || uint32_t(handle.frameStamp) == (GetFrameNumber() & 0x7FFFFFFFu);
}

DynamicVBOChunkHandle DynamicVBO::NewChunkHandle()
{
    DynamicVBOChunkHandle handle;
    if (m_OffMainThread)
    {
        handle.chunkID = gDeviceThreadChunkCounter++;
        handle.frameStamp = kOffMainThreadStamp;
    }
    else
    {
        handle.chunkID = gMainThreadChunkCounter.fetch_add(1, std::memory_order_relaxed);
        handle.frameStamp = int32_t(GetFrameNumber() & 0x7FFFFFFFu);
    }
    return handle;
}

void DynamicVBO::NewFrame(uint32_t frameIndex)
{
    (void)frameIndex;
    // IDs of device-thread objects start at 0 again from here; main-thread ones restart in
    // BeginMainThreadFrame.
    gDeviceThreadChunkCounter = 0;
}

bool DynamicVBO::EmulatesQuads()
{
    return !GetGraphicsCaps().hasNativeQuads;
}

bool DynamicVBO::GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                          DynamicVBOChunkHandle& handle)
{
    // A handle that is still valid keeps its chunk ID, and the record for that ID is filled
    // afresh.
    if (!IsChunkHandleValid(handle))
        handle = NewChunkHandle();
    handle.vertexData = nullptr;
    handle.indexData = nullptr;
    DynamicVBOChunkInfo* info = GetChunkInfo(handle, true);
    if (info == nullptr)
    {
        m_LastResult = false;
        return false;
    }
    *info = DynamicVBOChunkInfo();
    info->stride = stride;
    info->vertexCount = vertexCount;
    info->indexCount = indexCount;
    info->primitive = primitive;
    info->indexed = indexCount != 0;

    uint64_t indexBytes = uint64_t(indexCount) * sizeof(uint16_t);
    bool failed = false;
    if (primitive == kQuadPrimitive && EmulatesQuads())
    {
        // The producer writes quad indices here; they reach the device as triangles.
        m_QuadIndices.resize(indexCount);
        // A resize that came up short counts as a failure, since the producer would write past the
        // array.
        failed = m_QuadIndices.size() != indexCount;
        handle.indexData = indexCount != 0 ? m_QuadIndices.data() : nullptr;
        // With no bytes asked for here, AllocateIndices waits until ConvertQuads knows how many
        // triangle indices are needed.
        indexBytes = 0;
    }
    // Widened before multiplying, so a product above 32 bits reaches the check below instead of
    // wrapping.
    const uint64_t vertexBytes = uint64_t(stride) * vertexCount;
    // Chunk offsets and sizes are 32-bit; a larger request cannot be placed.
    if (vertexBytes > UINT32_MAX || indexBytes > UINT32_MAX)
        failed = true;
    if (!failed && vertexBytes != 0)
    {
        handle.vertexData = AllocateVertices(uint32_t(vertexBytes), handle);
        failed = handle.vertexData == nullptr;
    }
    if (!failed && indexBytes != 0)
    {
        handle.indexData = static_cast<uint16_t*>(AllocateIndices(uint32_t(indexBytes), handle));
        failed = handle.indexData == nullptr;
    }
    if (failed)
    {
        // The chunk is still closed, with zero counts, and the zeroed record makes a later
        // DrawChunk return early.
        CommitChunk(handle, 0, 0);
        handle.vertexData = nullptr;
        handle.indexData = nullptr;
        info->vertexCount = 0;
        info->indexCount = 0;
        m_QuadIndices.clear();
    }
    m_LastResult = !failed;
    return !failed;
}

void DynamicVBO::ConvertQuads(DynamicVBOChunkHandle& handle, DynamicVBOChunkInfo& info, uint32_t verticesWritten,
                              uint32_t& indicesWritten)
{
    // Leftover elements that do not fill a quad are dropped: 10 unindexed vertices give 2 quads
    // and 12 triangle indices.
    const uint32_t n = info.indexed ? indicesWritten : verticesWritten;
    const uint32_t quads = n / 4;
    uint32_t triangleIndices = 0;
    if (quads != 0)
    {
        // An indexed producer cannot have written more indices than it was given room for.
        const bool quadIndicesPresent = !info.indexed || n <= m_QuadIndices.size();
        uint16_t* out = quadIndicesPresent
                            ? static_cast<uint16_t*>(AllocateIndices(quads * 6 * uint32_t(sizeof(uint16_t)), handle))
                            : nullptr;
        if (out != nullptr)
        {
            for (uint32_t k = 0; k < quads; ++k)
            {
                uint16_t q[4];
                for (uint32_t c = 0; c < 4; ++c)
                    q[c] = info.indexed ? m_QuadIndices[4 * k + c] : uint16_t(4 * k + c);
                // The quad is split between its first and third corner: unindexed quad 1 has
                // corners 4, 5, 6, 7 and becomes 4, 5, 6 and 4, 6, 7.
                const uint16_t triangles[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
                std::memcpy(out + 6 * k, triangles, sizeof(triangles));
            }
            triangleIndices = quads * 6;
        }
        handle.indexData = out;
    }
    else
    {
        handle.indexData = nullptr;
    }
    // The chunk counts as indexed from now on even if the producer gave no indices. When no index
    // memory was had, the count stays 0 and DrawChunk skips the chunk.
    info.primitive = kTrianglesPrimitive;
    info.indexed = true;
    info.indexCount = triangleIndices;
    indicesWritten = triangleIndices;
}

void DynamicVBO::ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten)
{
    DynamicVBOChunkInfo* info = GetChunkInfo(handle, false);
    if (info == nullptr)
        return;
    // Never more than was asked for: the device reads only what the chunk holds.
    if (verticesWritten > info->vertexCount)
        verticesWritten = info->vertexCount;
    if (indicesWritten > info->indexCount)
        indicesWritten = info->indexCount;
    info->vertexCount = verticesWritten;
    info->indexCount = indicesWritten;
    if (info->primitive == kQuadPrimitive && EmulatesQuads())
    {
        // indicesWritten is passed by reference, so the commit below gets the triangle count, not
        // the quad count.
        ConvertQuads(handle, *info, verticesWritten, indicesWritten);
        m_QuadIndices = dynamic_array<uint16_t>(kMemTempAlloc);
    }
    CommitChunk(handle, verticesWritten, indicesWritten);
}

void DynamicVBO::DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                           uint32_t channelMask, VertexDeclaration* declaration, const DynamicVBODrawRange* ranges,
                           int32_t rangeCount)
{
    const DynamicVBOChunkInfo* info = GetChunkInfo(handle, false);
    if (info == nullptr || info->vertexCount == 0 || (info->indexed && info->indexCount == 0))
        return;
    DynamicVBODrawRange whole;
    if (ranges == nullptr || rangeCount <= 0)
    {
        whole = {info->stride, 0, info->vertexCount, 0, info->indexCount};
        ranges = &whole;
        rangeCount = 1;
    }
    DrawBuffersRange stackRecords[kStackDrawRecords];
    DrawBuffersRange* records = stackRecords;
    if (rangeCount > kStackDrawRecords)
    {
        records = static_cast<DrawBuffersRange*>(
            ORVEX_MALLOC(kMemTempAlloc, size_t(rangeCount) * sizeof(DrawBuffersRange)));
        if (records == nullptr)
            return;
    }
    for (int32_t i = 0; i < rangeCount; ++i)
    {
        const DynamicVBODrawRange& range = ranges[i];
        DrawBuffersRange& record = records[i];
        // The primitive comes from the record, so converted quads are drawn as triangles here.
        record = DrawBuffersRange{info->primitive, 0, 0, 0, 0, range.vertexCount, 0};
        if (info->indexed)
        {
            record.firstByte = range.indexOffset;
            record.indexCount = range.indexCount;
            record.baseVertex = int32_t(range.vertexOffset);
        }
        else
        {
            record.firstVertex = range.vertexOffset;
        }
    }
    // The strides of later ranges are not read, so the ranges of one call must share one.
    DrawChunkRanges(handle, bindings, channelMask, declaration, records, rangeCount, ranges[0].stride);
    if (records != stackRecords)
        ORVEX_FREE(kMemTempAlloc, records);
}
