/*
 * Manages the device's index and vertex buffers and turns draw requests into encoder calls. Buffer
 * operations go through WithBuffer, which picks the concrete Metal type from the buffer's kind.
 * DrawBuffers first has ApplyRenderState settle the states and the pipeline, then binds textures
 * and vertex streams, issues a draw per usable range and adds the totals to the frame statistics.
 * m_BoundStreams and m_BoundStreamOffsets remember what the encoder holds, so they must be reset
 * whenever that knowledge goes stale.
 */
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"

namespace
{
// The first index after the four vertex streams, which take 1 to 4.
constexpr uint32_t kDefaultChannelBufferIndex = 5;
constexpr uint32_t kIndexTypeUInt16 = 0;

// Metal primitive type of an engine topology; quads are drawn as triangles.
bool PrimitiveTypeOf(int32_t topology, uint32_t& primitiveType)
{
    // Indexed by topology, with Metal's own values: 3 triangles, 4 triangle strip, 1 lines, 2 line
    // strip, 0 points. Topologies 0 and 2 both give 3.
    static const uint32_t kTypes[] = {3, 4, 3, 1, 2, 0};
    if (topology < 0 || topology > 5)
        return false;
    primitiveType = kTypes[topology];
    return true;
}

// Quads count two triangles per four indices.
int32_t PrimitivesOf(int32_t topology, uint32_t count)
{
    const uint32_t primitives = CountRangePrimitives(topology, count);
    return static_cast<int32_t>(topology == kPrimitiveQuads ? primitives * 2 : primitives);
}

// The action is a generic lambda, compiled once for each Metal buffer class. Any kind but index is
// cast to the vertex class, so the buffer must be one this device created. A null buffer skips the
// action, so callers set their result to null beforehand.
template <typename Action>
void WithBuffer(GfxBuffer* buffer, Action action)
{
    if (buffer == nullptr)
        return;
    if (buffer->GetKind() == kGfxBufferIndex)
        action(*static_cast<IndexBufferMetal*>(buffer));
    else
        action(*static_cast<VertexBufferMetal*>(buffer));
}

// Null for a null buffer, which lets DrawBuffers ask before it knows whether the draw is indexed.
MTLBuffer* CurrentCopy(GfxBuffer* buffer)
{
    MTLBuffer* current = nullptr;
    WithBuffer(buffer, [&](auto& metal) { current = metal.Current(); });
    return current;
}
}  // namespace

IndexBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    auto* buffer = NewLabeled<IndexBufferMetal>(kMemGfxDevice);
    // Linked here and unlinked in DeleteBuffer. A failed allocation is returned as null and never
    // linked.
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    return buffer;
}

VertexBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    auto* buffer = NewLabeled<VertexBufferMetal>(kMemGfxDevice);
    if (buffer != nullptr)
        LinkBuffer(*buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t strideOrFormat, uint32_t size,
                                  const void* data, uint32_t flags)
{
    (void)flags;
    // WithBuffer has its own null check, but SetLayout is called outside it.
    if (buffer == nullptr)
        return;
    buffer->SetLayout(usage, strideOrFormat, size);
    WithBuffer(buffer, [&](auto& metal) { metal.Update(m_Device, usage, strideOrFormat, size, data); });
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    // Chunks packed into large shared buffers.
    return NewLabeled<GenericDynamicVBO>(kMemGfxDevice, *this, 2, 0x400000u, 0x10000u);
}

void* GfxDeviceMetal::BeginBufferWrite(GfxBuffer* buffer, size_t offset, size_t size)
{
    void* pointer = nullptr;
    // The current and the completed frame number go along, since work of the frames between them
    // may still be in use by the GPU.
    WithBuffer(buffer, [&](auto& metal) {
        pointer = metal.BeginWrite(m_Device, offset, size, m_FrameNumber.load(), m_CompletedFrame.load());
    });
    return pointer;
}

void GfxDeviceMetal::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    (void)bytesWritten;
    WithBuffer(buffer, [](auto& metal) { metal.EndWrite(); });
}

void GfxDeviceMetal::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnlinkBuffer(*buffer);
    // Streams are compared by address, and a new Metal buffer may get the address of a freed one.
    // Without this reset BindVertexStreams could take the new buffer for the old and skip the
    // bind.
    for (int stream = 0; stream < 4; ++stream)
        m_BoundStreams[stream] = nullptr, m_BoundStreamOffsets[stream] = -1;
    WithBuffer(buffer, [](auto& metal) { DeleteLabeled(&metal, kMemGfxDevice); });
}

void GfxDeviceMetal::SetBufferName(GfxBuffer* buffer, const char* name)
{
    // The label goes on the Metal buffer in use now; without one the call does nothing.
    if (MTLBuffer* current = CurrentCopy(buffer))
        current->label = name != nullptr ? name : "";
}

void GfxDeviceMetal::RecreateBuffer(GfxBuffer* buffer)
{
    WithBuffer(buffer, [&](auto& metal) { metal.Recreate(m_Device); });
}

VertexDeclaration* GfxDeviceMetal::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

// The draw calls take no base vertex, so it is folded into each stream's byte offset: stride 32
// and base vertex 100 give 3200. Stream k goes to encoder index k + 1, and streams past the fourth
// are ignored.
void GfxDeviceMetal::BindVertexStreams(const VertexStreamSource* streams, int32_t streamCount, int32_t baseVertex)
{
    for (int32_t k = 0; k < streamCount && k < 4; ++k)
    {
        MTLBuffer* buffer = CurrentCopy(streams[k].buffer);
        // Widened before multiplying, so the product is formed in 64 bits.
        const int64_t offset = static_cast<int64_t>(streams[k].stride) * baseVertex;
        if (buffer == m_BoundStreams[k] && offset == m_BoundStreamOffsets[k])
            continue;
        m_Encoder->SetVertexBuffer(buffer, static_cast<uint32_t>(offset), static_cast<uint32_t>(k + 1));
        m_BoundStreams[k] = buffer;
        m_BoundStreamOffsets[k] = offset;
    }
}

void GfxDeviceMetal::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                 const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                 const VertexInputBindings& bindings)
{
    // Null streams are accepted when the count is zero.
    if (declaration == nullptr || ranges == nullptr || rangeCount <= 0 || (streamCount > 0 && streams == nullptr))
        return;
    const auto& metalDeclaration = *static_cast<const VertexDeclarationMetal*>(declaration);
    if (!ApplyRenderState(metalDeclaration, streams, streamCount, bindings))
        return;
    BindDirtyTextures();
    // Read after ApplyRenderState, then held for all ranges of this call.
    const bool needsDefaultChannel = m_DrawNeedsDefaultChannel;
    MTLBuffer* indices = CurrentCopy(indexBuffer);
    int32_t primitives = 0, vertices = 0, drawn = 0;
    for (int32_t j = 0; j < rangeCount; ++j)
    {
        const DrawBuffersRange& range = ranges[j];
        uint32_t primitiveType = 0;
        // A range with an unknown topology is neither drawn nor counted.
        if (!PrimitiveTypeOf(range.topology, primitiveType))
            continue;
        if ((j == 0 || range.baseVertex != ranges[j - 1].baseVertex) && streamCount > 0)
            BindVertexStreams(streams, streamCount, range.baseVertex);
        if (needsDefaultChannel)
            m_Encoder->SetVertexBuffer(m_DefaultVertexBuffer.get(), 0, kDefaultChannelBufferIndex);
        // firstByte is an offset in bytes, not an index number: with 16-bit indices, starting at
        // index 300 means 600.
        if (indexBuffer != nullptr)
            m_Encoder->DrawIndexedPrimitives(primitiveType, range.indexCount, kIndexTypeUInt16, indices, range.firstByte);
        else
            m_Encoder->DrawPrimitives(primitiveType, range.firstVertex, range.vertexCount);
        // Primitives follow the index count in an indexed draw, while the vertex total below uses
        // vertexCount in both cases.
        const uint32_t count = indexBuffer != nullptr ? range.indexCount : range.vertexCount;
        primitives += PrimitivesOf(range.topology, count);
        vertices += static_cast<int32_t>(range.vertexCount);
        ++drawn;
    }
    // A call in which no range was drawn leaves the statistics untouched.
    if (drawn > 0)
        m_Stats.AddDraw(drawn, primitives, vertices);
}
