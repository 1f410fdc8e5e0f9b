// Dynamic batching: several small meshes transformed on the CPU into one chunk of the dynamic
// vertex buffer and drawn with one draw.
#include <cstring>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/IndexCopyKernels.h"
#include "Runtime/CoreServices/Math/TransformVertices.h"
#include "Runtime/CoreServices/Math/VertexTransformKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/BatchVertexLayout.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
constexpr uint32_t kNormalChannelBit = 1u << 1;
constexpr uint32_t kTangentChannelBit = 1u << 7;
constexpr uint32_t kPositionBytes = 12;
constexpr uint32_t kNormalBytes = 12;
constexpr uint32_t kTangentBytes = 16;

// Quads become two triangles each, so the chunk holds 6 indices for every 4 given.
uint32_t BatchIndexCapacity(int32_t topology, uint32_t indexCount)
{
    return topology == kPrimitiveQuads ? indexCount / 4 * 6 : indexCount;
}

// Every index lies in [firstVertex, firstVertex + vertexCount): checked on the extremes, which
// the index copy measures as it goes, so the check costs no pass of its own.
bool RangeWithinVertices(IndexValueRange range, uint32_t indexCount, uint32_t firstVertex, uint32_t vertexCount)
{
    return indexCount == 0 || (range.lowest >= firstVertex && range.highest - firstVertex < vertexCount);
}

// The chunk holds triangles for a quad batch, so its written indices count as triangles.
int32_t ChunkTopology(int32_t topology)
{
    return topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
}
}  // namespace

void GfxDevice::BeginDynamicBatching(const VertexInputBindings& bindings, uint32_t channelValue, uint32_t stride,
                                     VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                                     int32_t topology)
{
    m_Batch = DynamicBatch();
    m_Batch.startTicks = mach_absolute_time();
    m_Batch.bindings = bindings;
    m_Batch.channelValue = channelValue;
    m_Batch.stride = stride;
    m_Batch.declaration = declaration;
    m_Batch.topology = topology;
    m_Batch.expectedIndexCount = BatchIndexCapacity(topology, indexCount);
    m_Batch.vertexCapacity = vertexCount;

    DynamicVBO* vbo = GetDynamicVBO();
    if (vbo == nullptr || stride == 0)
        return;
    if (!vbo->GetChunk(stride, vertexCount, m_Batch.expectedIndexCount, ChunkTopology(topology), m_Batch.chunk))
        return;
    m_Batch.vertexWrite = static_cast<uint8_t*>(m_Batch.chunk.vertexData);
    m_Batch.indexWrite = m_Batch.chunk.indexData;
    m_Batch.inProgress = true;
}

void GfxDevice::ChooseBatchTransform(uint32_t channelFlags)
{
    // Source records hold the batch's mesh channels packed: position, normal, the copied bytes,
    // tangent. The written ones add the default channels, so the source is narrower by those.
    const uint32_t channels = m_Batch.channelValue;
    const bool hasNormal = (channels & kNormalChannelBit) != 0;
    const bool hasTangent = (channels & kTangentChannelBit) != 0;
    const uint32_t stride = m_Batch.stride;
    const uint32_t defaultBytes = DefaultChannelBytes(channelFlags & kDefaultChannelCodeBits);
    const uint32_t sourceStride = stride - defaultBytes;
    const uint32_t copyOffset = kPositionBytes + (hasNormal ? kNormalBytes : 0);
    const uint32_t fixedBytes = copyOffset + (hasTangent ? kTangentBytes : 0);
    m_Batch.transformChosen = true;
    m_Batch.transformFlags = channelFlags;
    m_Batch.transformUsable = false;
    m_Batch.transform = nullptr;
    if (stride < defaultBytes || sourceStride < fixedBytes || (sourceStride - fixedBytes) % 4 != 0)
        return;
    m_Batch.sourceStride = sourceStride;
    m_Batch.normalOffset = hasNormal ? static_cast<int32_t>(kPositionBytes) : -1;
    m_Batch.tangentOffset = hasTangent ? static_cast<int32_t>(sourceStride - kTangentBytes) : -1;
    m_Batch.copyOffset = copyOffset;
    m_Batch.copySize = sourceStride - fixedBytes;
    // Flags that ask for a channel the source already has write nothing for it, and the
    // written vertex would not be the batch's stride.
    if (TransformedVertexSize(BatchTransformSource(nullptr), channelFlags) != stride)
        return;
    m_Batch.transformUsable = true;
    m_Batch.transform = ChooseTransformVerticesKernel(BatchTransformSource(nullptr), channelFlags);
}

VertexTransformSource GfxDevice::BatchTransformSource(const uint8_t* vertices) const
{
    VertexTransformSource source;
    source.vertices = vertices;
    source.stride = m_Batch.sourceStride;
    source.normalOffset = m_Batch.normalOffset;
    source.tangentOffset = m_Batch.tangentOffset;
    source.extraSize = m_Batch.copySize;
    source.extraStride = m_Batch.sourceStride;
    // Choosing the transform reads the layout alone: no address is formed without vertices.
    source.extra = vertices != nullptr ? vertices + m_Batch.copyOffset : nullptr;
    return source;
}

// Both writers are inlined into DynamicBatchMesh, their only caller, which runs once per mesh.
[[gnu::always_inline]] inline bool GfxDevice::WriteBatchVertices(const Matrix4x4f& matrix, const uint8_t* vertexSource,
                                                                 uint32_t firstVertex, uint32_t vertexCount,
                                                                 uint32_t channelFlags)
{
    if (!m_Batch.transformChosen || channelFlags != m_Batch.transformFlags)
        ChooseBatchTransform(channelFlags);
    if (!m_Batch.transformUsable)
    {
        ErrorString("Dynamic batching: vertex layout cannot be transformed; mesh skipped");
        return false;
    }
    if (vertexCount == 0)
        return true;
    const uint32_t stride = m_Batch.sourceStride;
    const uint8_t* source = vertexSource + static_cast<size_t>(firstVertex) * stride;
    if (m_Batch.transform == nullptr)
    {
        TransformVerticesGeneral(m_Batch.vertexWrite, matrix, vertexCount, BatchTransformSource(source), channelFlags);
        return true;
    }
    const uint8_t* end = source + static_cast<size_t>(vertexCount) * stride;
    const uint8_t* tangentSource = m_Batch.tangentOffset >= 0 ? source + m_Batch.tangentOffset : nullptr;
    m_Batch.transform(source, end, source + m_Batch.copyOffset, matrix, m_Batch.vertexWrite, static_cast<int>(stride),
                      tangentSource);
    return true;
}

[[gnu::always_inline]] inline uint32_t GfxDevice::WriteBatchIndices(const uint16_t* indices, uint32_t indexCount,
                                                                    int32_t vertexOffset, IndexValueRange& range)
{
    uint16_t* out = m_Batch.indexWrite;
    auto shifted = [vertexOffset](uint16_t index) { return static_cast<uint16_t>(index + vertexOffset); };
    if (m_Batch.topology == kPrimitiveQuads)
    {
        range = FindIndexValueRange(indices, indexCount);
        uint32_t written = 0;
        for (uint32_t quad = 0; quad + 4 <= indexCount; quad += 4)
        {
            const uint16_t a = shifted(indices[quad]), b = shifted(indices[quad + 1]);
            const uint16_t c = shifted(indices[quad + 2]), d = shifted(indices[quad + 3]);
            const uint16_t triangles[6] = {a, b, c, a, c, d};
            std::memcpy(out + written, triangles, sizeof(triangles));
            written += 6;
        }
        return written;
    }
    uint32_t written = 0;
    if (m_Batch.topology == kPrimitiveTriangleStrip && m_Batch.indexTotal > 0 && indexCount > 0)
    {
        // Strips are joined by degenerate triangles; an odd strip so far gets one more index so
        // the next strip keeps its winding.
        const uint16_t previous = out[-1];
        out[written++] = previous;
        if (m_Batch.indexTotal % 2 != 0)
            out[written++] = previous;
        out[written++] = shifted(indices[0]);
    }
    range = CopyIndicesWithOffset(indices, indexCount, static_cast<uint16_t>(vertexOffset), out + written);
    return written + indexCount;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const uint8_t* vertexSource, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                 uint32_t channelFlags)
{
    if (!m_Batch.inProgress)
        return;
    // A mesh that does not fit the chunk, or whose indices reach outside its vertices, would
    // write past the chunk or make the draw read foreign vertices.
    const uint32_t indicesNeeded = m_Batch.topology == kPrimitiveQuads ? indexCount / 4 * 6
                                   : m_Batch.topology == kPrimitiveTriangleStrip && m_Batch.indexTotal > 0
                                       ? indexCount + 3
                                       : indexCount;
    if (vertexCount > m_Batch.vertexCapacity - m_Batch.vertexTotal ||
        indicesNeeded > m_Batch.expectedIndexCount - m_Batch.indexTotal)
    {
        ErrorString("Dynamic batching: mesh does not fit the batch and is skipped");
        return;
    }
    // The indices are written first, into room the batch has not yet counted: a mesh rejected
    // after that leaves them behind the write position, where the next mesh overwrites them.
    const int32_t vertexOffset = static_cast<int32_t>(m_Batch.vertexTotal) - static_cast<int32_t>(firstVertex);
    IndexValueRange range;
    const uint32_t written = WriteBatchIndices(indices, indexCount, vertexOffset, range);
    if (!RangeWithinVertices(range, indexCount, firstVertex, vertexCount))
    {
        ErrorString("Dynamic batching: mesh index outside its vertex range; mesh skipped");
        return;
    }
    if (!WriteBatchVertices(matrix, vertexSource, firstVertex, vertexCount, channelFlags))
        return;
    m_Batch.indexWrite += written;
    m_Batch.indexTotal += written;
    m_Batch.vertexWrite += static_cast<size_t>(vertexCount) * m_Batch.stride;
    m_Batch.vertexTotal += vertexCount;
    ++m_Batch.meshCount;
}

void GfxDevice::EndDynamicBatching(int32_t transformType)
{
    if (!m_Batch.inProgress)
        return;
    m_Batch.inProgress = false;
    DynamicVBO* vbo = GetDynamicVBO();
    // The chunk is released with what was written, never with what the batch expected: the
    // draw must not reach past the meshes that actually went in.
    vbo->ReleaseChunk(m_Batch.chunk, m_Batch.vertexTotal, m_Batch.indexTotal);
    SetWorldMatrixAndType(Matrix4x4f(), transformType);
    const DynamicVBODrawRange range = {m_Batch.stride, 0, m_Batch.vertexTotal, 0, m_Batch.indexTotal};
    vbo->DrawChunk(m_Batch.chunk, m_Batch.bindings, m_Batch.channelValue, m_Batch.declaration, &range, 1);
    m_Batch.chunk = DynamicVBOChunkHandle();
    m_Stats.AddDynamicBatchingTime(mach_absolute_time() - m_Batch.startTicks);
    const uint32_t primitives = CountPrimitives(ChunkTopology(m_Batch.topology), m_Batch.indexTotal);
    AddDynamicBatchStats(static_cast<int32_t>(primitives), static_cast<int32_t>(m_Batch.vertexTotal),
                         static_cast<int32_t>(m_Batch.meshCount));
}
