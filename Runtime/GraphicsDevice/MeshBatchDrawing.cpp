#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"

#include <cstring>

#include "Runtime/CoreServices/Math/TransformVertices.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/BatchVertexLayout.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawableMesh.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr uint32_t kMaxDynamicBatchMeshVertices = 300;
constexpr uint32_t kMaxDynamicBatchMeshAttributes = 900;
constexpr uint32_t kMaxDynamicBatchFirstIndices = 31999;
constexpr uint32_t kMaxDynamicBatchVertices = 65535;
constexpr uint32_t kMaxDynamicBatchIndices = 32000;
constexpr uint32_t kStripFirstExtraIndices = 1;
constexpr uint32_t kStripStitchIndices = 3;
constexpr size_t kStackRangeBytes = 1999;
constexpr uint32_t kMaxStackRanges = (kStackRangeBytes - 15) / sizeof(DrawBuffersRange);
constexpr uint32_t kColorAndTexCoordChannels = 0x7Cu;
constexpr uint32_t kTexCoordChannels = 0x78u;
constexpr uint32_t kNormalChannel = 1u << kVertexChannelNormal;

uint32_t CountBits(uint32_t value)
{
    return static_cast<uint32_t>(__builtin_popcount(value));
}

bool FitsDynamicBatch(bool hasVertexData, uint32_t channelCount, uint32_t vertexCount)
{
    return vertexCount <= kMaxDynamicBatchMeshVertices && hasVertexData &&
           vertexCount * channelCount <= kMaxDynamicBatchMeshAttributes;
}

// Compares two layouts on the channels of a mask: the descriptors of those channels are masked
// as whole 8-byte words, so a comparison is four word operations rather than a loop of channels.
class ChannelLayoutMatch
{
public:
    explicit ChannelLayoutMatch(uint32_t channelMask)
    {
        uint8_t bytes[sizeof(VertexChannelLayout)] = {};
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
        {
            if ((channelMask & (1u << channel)) != 0)
                std::memset(bytes + channel * sizeof(VertexChannelDescriptor), 0xFF, sizeof(VertexChannelDescriptor));
        }
        std::memcpy(m_Words, bytes, sizeof(m_Words));
    }

    bool Same(const VertexChannelLayout& a, const VertexChannelLayout& b) const
    {
        uint64_t wordsA[kWords];
        uint64_t wordsB[kWords];
        std::memcpy(wordsA, a.channels, sizeof(wordsA));
        std::memcpy(wordsB, b.channels, sizeof(wordsB));
        uint64_t difference = 0;
        for (int i = 0; i < kWords; ++i)
            difference |= (wordsA[i] ^ wordsB[i]) & m_Words[i];
        return difference == 0;
    }

private:
    static constexpr int kWords = sizeof(VertexChannelLayout) / sizeof(uint64_t);
    uint64_t m_Words[kWords];
};

// One entry's view for the walk: mesh, what the mesh gave the batch, sub-mesh and the counts the
// run limits use.
struct EntryView
{
    DrawableMesh* mesh = nullptr;
    const DrawableMesh* extraStreams = nullptr;
    int32_t key = 0;
    PreparedMeshBuffers buffers;
    MeshBatchData data;
    const SubMesh* subMesh = nullptr;
    int32_t subMeshIndex = 0;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
};

// The entry's mesh, its sub-mesh and its buffers prepared for the pass, with one call on the
// mesh (`view.buffers` is reused between calls: only the index buffer is reset, every other
// field is the mesh's to fill).
bool ViewEntry(const MeshBatchEntry& entry, uint32_t passMask, EntryView& view)
{
    if (entry.renderer == nullptr || entry.renderer->mesh == nullptr)
        return false;
    view.mesh = entry.renderer->mesh;
    view.extraStreams = entry.renderer->extraStreams;
    view.key = entry.renderer->staticBatchKey;
    view.buffers.indexBuffer = nullptr;
    if (!view.mesh->PrepareBatchDraw(view.buffers, passMask, view.data))
        return false;
    // A mesh without sub-meshes has nothing to draw.
    const int32_t subMeshCount = view.data.subMeshCount;
    if (subMeshCount <= 0 || view.data.subMeshes == nullptr || view.data.channels == nullptr)
        return false;
    // Past the end, or negative, is the last sub-mesh, as for a single draw: a negative index
    // must never reach the mesh's table.
    const uint32_t requested = static_cast<uint32_t>(entry.subMeshIndex);
    const uint32_t last = static_cast<uint32_t>(subMeshCount - 1);
    view.subMeshIndex = static_cast<int32_t>(requested < last ? requested : last);
    view.subMesh = &view.data.subMeshes[view.subMeshIndex];
    view.indexCount = view.subMesh->indexCount + (view.subMesh->topology == kPrimitiveTriangleStrip ? 1 : 0);
    view.vertexCount = view.subMesh->vertexCount;
    return true;
}

uint32_t StripExtra(int32_t topology, uint32_t extra)
{
    return topology == kPrimitiveTriangleStrip ? extra : 0;
}

// The channels the device feeds from fixed values when a mesh lacks them; a batch must write
// those itself, as its one stream replaces the mesh's streams and the device's defaults.
uint32_t DeviceSuppliedChannels()
{
    return GetGraphicsCaps().defaultStreamChannels | kTexCoordChannels;
}

// How a dynamic run's vertices are read and written, from its first mesh: the mesh's channels
// within the expanded mask (each batched mesh's interleaved stream must hold exactly these), the
// defaults filled in for the pass's channels the mesh lacks, and the batch layout.
struct DynamicRunLayout
{
    uint32_t meshChannels;
    uint32_t sourceStride;
    uint32_t defaultCode;
    VertexChannelLayout packed;
    uint32_t stride;
};

DynamicRunLayout MakeDynamicRunLayout(const VertexChannelLayout& meshLayout, uint32_t passMask, uint32_t expandedMask,
                                      uint32_t suppliedChannels)
{
    DynamicRunLayout run;
    run.meshChannels = VertexLayoutChannelMask(meshLayout) & expandedMask;
    run.sourceStride = PackBatchVertexLayout(meshLayout, run.meshChannels, 0, run.packed);
    run.defaultCode = DefaultChannelCode(passMask & ~run.meshChannels & suppliedChannels);
    run.stride = run.defaultCode == 0
                     ? run.sourceStride
                     : PackBatchVertexLayout(meshLayout, run.meshChannels, run.defaultCode, run.packed);
    return run;
}

// What the batch needs of one entry to write it, read once while the run is measured.
struct BatchedMesh
{
    const Matrix4x4f* matrix;
    DrawableMesh* mesh;
    const uint8_t* vertices;
    const uint16_t* indices;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t indexCount;
    bool transformNormals;
};

constexpr uint32_t kStackBatchedMeshes = static_cast<uint32_t>(kStackRangeBytes / sizeof(BatchedMesh));

// The sub-mesh's 16-bit indices, or null when the mesh has none or the sub-mesh's range reaches
// past them (the batch would otherwise copy bytes that are not the mesh's).
const uint16_t* SubMeshIndices(const MeshBatchData& data, const SubMesh& subMesh)
{
    const uint32_t firstIndex = subMesh.firstByte / sizeof(uint16_t);
    if (data.indices == nullptr || subMesh.firstByte % sizeof(uint16_t) != 0 || firstIndex > data.indexCount ||
        subMesh.indexCount > data.indexCount - firstIndex)
        return nullptr;
    return data.indices + firstIndex;
}

// Reads the entry's vertex source into `record`; false when the mesh's stream is not the batch
// layout.
bool RecordBatchedMesh(const MeshBatchEntry& entry, const EntryView& view, uint32_t stride, BatchedMesh& record)
{
    if (view.data.vertices == nullptr || view.data.vertexStride != stride)
        return false;
    record.matrix = &entry.worldMatrix;
    record.mesh = view.mesh;
    record.vertices = view.data.vertices;
    record.indices = SubMeshIndices(view.data, *view.subMesh);
    record.firstVertex = view.subMesh->firstVertex;
    record.vertexCount = view.subMesh->vertexCount;
    record.indexCount = view.subMesh->indexCount;
    record.transformNormals = (entry.flags & kBatchEntryTransformNormals) != 0;
    return true;
}

// Asks for bytes that are read shortly. Forced inline: the compiler counts a prefetch as no
// effect, so an out-of-line function of prefetches is judged to do nothing and its calls are
// dropped.
[[gnu::always_inline]] inline void PrefetchBytes(const void* data, size_t size)
{
    constexpr size_t kLine = 64;
    const char* bytes = static_cast<const char*>(data);
    for (size_t offset = 0; offset < size; offset += kLine)
        __builtin_prefetch(bytes + offset);
}

// Entries ahead of the one being measured whose mesh object is asked for: far enough for the
// load to arrive, near enough to stay cached.
constexpr uint32_t kMeshPrefetchDistance = 4;

// The start of the entry's mesh object, where its table pointer and first members lie.
[[gnu::always_inline]] inline void PrefetchEntryMesh(const MeshBatchEntry& entry)
{
    if (entry.renderer != nullptr && entry.renderer->mesh != nullptr)
        PrefetchBytes(entry.renderer->mesh, 2 * 64);
}

// What every entry of a dynamic run shares with its first entry.
struct DynamicRunShape
{
    int32_t topology;
    const VertexChannelLayout* layout;
    uint32_t sourceStride;
};

class BatchWalk
{
public:
    BatchWalk(const MeshBatchList& list, const VertexInputBindings& channels, const MeshBatchSingleDraw* single)
        : m_List(list), m_Single(single != nullptr && single->draw != nullptr ? single : nullptr),
          m_Channels(channels), m_PassMask(channels.usedChannels),
          m_ExpandedMask(ExpandBatchChannelMask(channels.usedChannels)),
          m_ExpandedChannelCount(CountBits(m_ExpandedMask)), m_PassLayout(m_PassMask), m_ExpandedLayout(m_ExpandedMask),
          m_SuppliedChannels(DeviceSuppliedChannels()), m_Device(*GetGfxDevice()),
          m_HoldMeshData(m_Device.DrawsOnAnotherThread())
    {
    }
    BatchWalk(const BatchWalk&) = delete;
    BatchWalk& operator=(const BatchWalk&) = delete;
    ~BatchWalk()
    {
        if (m_Records != m_StackRecords)
            ORVEX_FREE(kMemTempAlloc, m_Records);
    }

    void Run()
    {
        uint32_t index = 0;
        while (index < m_List.count)
        {
            EntryView first;
            if (!ViewEntry(m_List.entries[index], m_PassMask, first))
            {
                ++index;
                continue;
            }
            index = first.key != 0 ? StaticRun(index, first) : DynamicRun(index, first);
        }
    }

private:
    uint32_t StaticRun(uint32_t start, const EntryView& first)
    {
        const int32_t topology = first.subMesh->topology;
        uint32_t indexTotal = first.indexCount;
        uint32_t end = start + 1;
        EntryView& next = m_Scratch;
        for (; end < m_List.count; ++end)
        {
            const MeshBatchEntry& entry = m_List.entries[end];
            if (entry.renderer == nullptr || entry.renderer->staticBatchKey != first.key ||
                !ViewEntry(entry, m_PassMask, next) || next.subMesh->topology != topology ||
                next.buffers.indexBuffer != first.buffers.indexBuffer ||
                !m_PassLayout.Same(*next.data.channels, *first.data.channels))
                break;
            const uint32_t added = next.subMesh->indexCount + StripExtra(topology, kStripStitchIndices);
            if (indexTotal + added > static_cast<uint32_t>(GfxDevice::GetBatchIndexLimit()))
                break;
            indexTotal += added;
        }
        if (first.buffers.indexBuffer != nullptr)
            DrawStaticBatchRanges(*first.mesh, first.buffers, &m_List.entries[start], end - start, m_Channels);
        else
            DrawEach(start, end);
        return end;
    }

    bool CanStartDynamic(const MeshBatchEntry& entry, const EntryView& view, uint32_t stride)
    {
        return m_List.dynamicBatchingAllowed && view.buffers.indexBuffer != nullptr &&
               FitsDynamicBatch(view.data.hasVertexData, m_ExpandedChannelCount, view.vertexCount) &&
               view.extraStreams == nullptr && view.subMesh->topology != kPrimitiveLineStrip &&
               view.indexCount <= kMaxDynamicBatchFirstIndices && (entry.flags & kBatchEntryNoDynamicBatching) == 0 &&
               RecordBatchedMesh(entry, view, stride, m_Records[0]);
    }

    // Whether the entry may follow the run so far; on success its record is filled and the
    // totals grow.
    bool JoinDynamicRun(const MeshBatchEntry& entry, const DynamicRunShape& run, BatchedMesh& record,
                        uint32_t& vertexTotal, uint32_t& indexTotal)
    {
        EntryView& next = m_Scratch;
        if ((entry.flags & kBatchEntryNoDynamicBatching) != 0 || entry.renderer == nullptr ||
            entry.renderer->staticBatchKey != 0 || entry.renderer->extraStreams != nullptr ||
            !ViewEntry(entry, m_PassMask, next) || next.subMesh->topology != run.topology ||
            !FitsDynamicBatch(next.data.hasVertexData, m_ExpandedChannelCount, next.vertexCount))
            return false;
        const uint32_t addedIndices = next.subMesh->indexCount + StripExtra(run.topology, kStripStitchIndices);
        if (vertexTotal + next.vertexCount > kMaxDynamicBatchVertices ||
            indexTotal + addedIndices > kMaxDynamicBatchIndices || next.buffers.indexBuffer == nullptr ||
            !m_ExpandedLayout.Same(*next.data.channels, *run.layout) ||
            !RecordBatchedMesh(entry, next, run.sourceStride, record))
            return false;
        vertexTotal += next.vertexCount;
        indexTotal += addedIndices;
        return true;
    }

    uint32_t DynamicRun(uint32_t start, const EntryView& first)
    {
        const DynamicRunLayout layout =
            MakeDynamicRunLayout(*first.data.channels, m_PassMask, m_ExpandedMask, m_SuppliedChannels);
        if (!CanStartDynamic(m_List.entries[start], first, layout.sourceStride))
        {
            DrawEach(start, start + 1);
            return start + 1;
        }
        const DynamicRunShape run = {first.subMesh->topology, first.data.channels, layout.sourceStride};
        uint32_t vertexTotal = first.vertexCount;
        uint32_t indexTotal = first.indexCount;
        uint32_t end = start + 1;
        for (; end < m_List.count; ++end)
        {
            if (end + kMeshPrefetchDistance < m_List.count)
                PrefetchEntryMesh(m_List.entries[end + kMeshPrefetchDistance]);
            BatchedMesh* record = RecordAt(end - start);
            if (record == nullptr || !JoinDynamicRun(m_List.entries[end], run, *record, vertexTotal, indexTotal))
                break;
        }
        if (end - start == 1)
            DrawEach(start, end);
        else if (indexTotal != 0 && vertexTotal != 0)
            DrawDynamicBatch(end - start, first.subMesh->topology, layout, vertexTotal, indexTotal);
        return end;
    }

    // Room for the record at `position` of a run; a run longer than the stack space moves to
    // one block that holds any run of this list.
    BatchedMesh* RecordAt(uint32_t position)
    {
        if (position < m_RecordCapacity)
            return &m_Records[position];
        auto* grown = static_cast<BatchedMesh*>(
            ORVEX_MALLOC_ALIGNED(kMemTempAlloc, sizeof(BatchedMesh) * m_List.count, alignof(BatchedMesh)));
        if (grown == nullptr)
            return nullptr;
        std::memcpy(grown, m_Records, sizeof(BatchedMesh) * m_RecordCapacity);
        if (m_Records != m_StackRecords)
            ORVEX_FREE(kMemTempAlloc, m_Records);
        m_Records = grown;
        m_RecordCapacity = m_List.count;
        return &m_Records[position];
    }

    void DrawDynamicBatch(uint32_t count, int32_t topology, const DynamicRunLayout& layout, uint32_t vertexTotal,
                          uint32_t indexTotal)
    {
        // Normals go through the inverse transpose for entries that ask for it, when the pass
        // reads normals at all.
        const uint32_t normalsFlag = (m_PassMask & kNormalChannel) != 0 ? uint32_t{kVertexNormalsInverseTranspose} : 0u;
        bool begun = false;
        for (uint32_t index = 0; index < count; ++index)
        {
            // No prefetch of the meshes' vertices and indices: they are read in order, block after
            // block, which the processor's own prefetcher already follows.
            const BatchedMesh& mesh = m_Records[index];
            if (mesh.indices == nullptr || mesh.vertexCount == 0 || mesh.indexCount == 0)
                continue;
            if (!begun)
            {
                VertexDeclaration* declaration = m_Device.GetVertexDeclaration(layout.packed);
                m_Device.BeginDynamicBatching(m_Channels, layout.meshChannels, layout.stride, declaration, vertexTotal,
                                              indexTotal, topology);
                begun = true;
            }
            const uint32_t channelFlags = layout.defaultCode | (mesh.transformNormals ? normalsFlag : 0);
            m_Device.DynamicBatchMesh(*mesh.matrix, mesh.vertices, mesh.firstVertex, mesh.vertexCount, mesh.indices,
                                      mesh.indexCount, channelFlags);
            // A device that draws on another thread reads the vertices after this call: the mesh's
            // data is held until that thread has drawn the batch. A device that draws here has
            // copied them already, so a reference would be let go at once.
            if (m_HoldMeshData)
                m_Device.ReleaseSharedVertexData(mesh.mesh->AcquireSharedMeshData());
        }
        if (begun)
            m_Device.EndDynamicBatching(0);
    }

    void DrawEach(uint32_t start, uint32_t end)
    {
        if (m_Single != nullptr)
        {
            for (uint32_t index = start; index < end; ++index)
                m_Single->draw(m_Single->context, m_List.entries[index], m_Channels);
            return;
        }
        const MeshBatchRenderer* firstRenderer = m_List.entries[0].renderer;
        for (uint32_t index = start; index < end; ++index)
        {
            const MeshBatchEntry& entry = m_List.entries[index];
            if (entry.renderer == nullptr || entry.renderer->mesh == nullptr)
                continue;
            PreparedMeshBuffers buffers;
            if (!entry.renderer->mesh->PrepareDrawBuffers(buffers, m_PassMask, entry.renderer->extraStreams))
                continue;
            if (firstRenderer != nullptr && firstRenderer->properties != nullptr)
                m_Device.SetShaderPropertiesCopied(*firstRenderer->properties);
            m_Device.SetWorldMatrixAndType(entry.worldMatrix, static_cast<int32_t>(entry.flags));
            DrawPreparedMeshSubset(buffers, *entry.renderer->mesh, m_Channels, entry.subMeshIndex);
        }
    }

    const MeshBatchList& m_List;
    const MeshBatchSingleDraw* m_Single;
    const VertexInputBindings& m_Channels;
    uint32_t m_PassMask;
    uint32_t m_ExpandedMask;
    uint32_t m_ExpandedChannelCount;
    ChannelLayoutMatch m_PassLayout;
    ChannelLayoutMatch m_ExpandedLayout;
    uint32_t m_SuppliedChannels;
    GfxDevice& m_Device;
    bool m_HoldMeshData;
    // Scratch for the entries a run tries to take in, filled again for each.
    EntryView m_Scratch;
    BatchedMesh m_StackRecords[kStackBatchedMeshes];
    BatchedMesh* m_Records = m_StackRecords;
    uint32_t m_RecordCapacity = kStackBatchedMeshes;
};
}  // namespace

uint32_t ExpandBatchChannelMask(uint32_t passMask)
{
    const uint32_t block = passMask & kColorAndTexCoordChannels;
    if (block == 0)
        return passMask;
    const uint32_t lowest = static_cast<uint32_t>(__builtin_ctz(block));
    const uint32_t highest = 31u - static_cast<uint32_t>(__builtin_clz(block));
    const uint32_t filled = ((2u << highest) - 1u) & ~((1u << lowest) - 1u);
    return passMask | filled;
}

bool CanDynamicBatchMesh(const DrawableMesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    return FitsDynamicBatch(mesh.HasVertexData(), CountBits(channelMask), vertexCount);
}

int32_t ClampSubMeshIndex(const DrawableMesh& mesh, int32_t index)
{
    const int32_t count = mesh.GetSubMeshCount();
    const int32_t last = count > 0 ? count - 1 : 0;
    return index < last ? index : last;
}

void DrawMeshBatch(const MeshBatchList& list, const VertexInputBindings& channels, bool sharedProperties)
{
    if (list.count == 0 || list.entries == nullptr)
        return;
    GfxDevice& device = *GetGfxDevice();
    const MeshBatchRenderer* firstRenderer = list.entries[0].renderer;
    if (firstRenderer != nullptr && firstRenderer->properties != nullptr)
    {
        if (sharedProperties)
            device.SetShaderPropertiesShared(*firstRenderer->properties);
        else
            device.SetShaderPropertiesCopied(*firstRenderer->properties);
    }
    BatchWalk(list, channels, nullptr).Run();
}

void WalkMeshBatch(const MeshBatchList& list, const VertexInputBindings& channels, const MeshBatchSingleDraw* single)
{
    if (list.count == 0 || list.entries == nullptr)
        return;
    BatchWalk(list, channels, single).Run();
}

void DrawStaticBatchRanges(const DrawableMesh& mesh, const PreparedMeshBuffers& buffers, const MeshBatchEntry* first,
                           uint32_t count, const VertexInputBindings& channels)
{
    if (count == 0 || mesh.GetSubMeshCount() <= 0)
        return;
    GfxDevice& device = *GetGfxDevice();
    device.SetWorldMatrixAndType(first->worldMatrix, 0);
    const bool tessellation = IsTessellationActive(device);

    DrawBuffersRange stackRanges[kMaxStackRanges];
    DrawBuffersRange* ranges = stackRanges;
    if (count > kMaxStackRanges)
    {
        ranges = static_cast<DrawBuffersRange*>(
            ORVEX_MALLOC_ALIGNED(kMemTempAlloc, sizeof(DrawBuffersRange) * count, 16));
        if (ranges == nullptr)
            return;
    }
    uint32_t primitives = 0;
    uint32_t vertices = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(SelectSubMeshIndex(mesh, first[i].subMeshIndex));
        ranges[i] = BuildSubMeshDrawRange(subMesh, tessellation);
        primitives += CountRangePrimitives(ranges[i].topology, ranges[i].indexCount);
        vertices += ranges[i].vertexCount;
    }
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, ranges, static_cast<int32_t>(count),
                       buffers.declaration, channels);
    device.AddBatchedDrawStats(static_cast<int32_t>(primitives), static_cast<int32_t>(vertices),
                               static_cast<int32_t>(count));
    if (ranges != stackRanges)
        ORVEX_FREE(kMemTempAlloc, ranges);
}

uint32_t CopyBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t sourceByteOffset,
                          uint32_t indexCount, uint32_t firstVertex, int32_t baseVertex, bool strip)
{
    const int32_t delta = baseVertex - static_cast<int32_t>(firstVertex);
    const uint16_t* from = source + sourceByteOffset / sizeof(uint16_t);
    uint16_t* out = destination;
    if (baseVertex != 0 && strip && indexCount > 0)
    {
        // Degenerate triangles join this strip to the one before it.
        const uint16_t previous = destination[-1];
        *out++ = previous;
        *out++ = static_cast<uint16_t>(from[0] + delta);
    }
    for (uint32_t i = 0; i < indexCount; ++i)
        *out++ = static_cast<uint16_t>(from[i] + delta);
    if (strip && indexCount % 2 != 0 && out != destination)
    {
        // Keeps the winding of the next strip.
        const uint16_t last = out[-1];
        *out++ = last;
    }
    return static_cast<uint32_t>(out - destination);
}

void AppendSpriteToBatch(uint8_t*& vertexCursor, uint16_t*& indexCursor, uint32_t channelMask,
                         const Matrix4x4f& matrix, const uint8_t* spriteVertices, uint32_t vertexCount,
                         const uint16_t* sourceIndices, uint32_t indexCount, uint32_t color, uint16_t indexOffset)
{
    constexpr uint32_t kSpriteVertexBytes = 20;
    const bool normals = (channelMask & (1u << kVertexChannelNormal)) != 0;
    const bool tangents = normals && (channelMask & (1u << kVertexChannelTangent)) != 0;
    const uint8_t* end = spriteVertices + static_cast<size_t>(vertexCount) * kSpriteVertexBytes;
    uint32_t stride = 24;
    if (tangents)
    {
        TransformSpriteVerticesPNT(spriteVertices, end, matrix, vertexCursor, color);
        stride = 52;
    }
    else if (normals)
    {
        TransformSpriteVerticesPN(spriteVertices, end, matrix, vertexCursor, color);
        stride = 36;
    }
    else
    {
        TransformSpriteVerticesP(spriteVertices, end, matrix, vertexCursor, color);
    }
    vertexCursor += static_cast<size_t>(vertexCount) * stride;
    if (indexOffset == 0)
    {
        std::memcpy(indexCursor, sourceIndices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
    }
    else
    {
        for (uint32_t i = 0; i < indexCount; ++i)
            indexCursor[i] = static_cast<uint16_t>(sourceIndices[i] + indexOffset);
    }
    indexCursor += indexCount;
}
