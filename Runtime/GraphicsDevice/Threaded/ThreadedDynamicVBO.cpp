/*
 * Records vertex and index chunks and their draws into the client's command stream while the
 * client serializes, and forwards the calls to the back end's buffer otherwise, doing nothing if
 * there is none. A chunk goes through GetChunk, filling, ReleaseChunk and DrawChunk, or through
 * NewJobChunk and DrawChunk. Releasing a chunk or making a job chunk stores the committed counts,
 * which a draw without ranges falls back on. Such a draw must therefore come before another chunk
 * replaces those counts.
 */
#include "Runtime/GraphicsDevice/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"

ThreadedDynamicVBO::ThreadedDynamicVBO(GfxDeviceClient& client)
    : m_Client(client), m_Vertices(kMemTempAlloc), m_Indices(kMemTempAlloc)
{
}

DynamicVBO* ThreadedDynamicVBO::BackendVBO() const
{
    GfxDevice* backend = m_Client.GetBackend();
    return backend != nullptr ? backend->GetDynamicVBO() : nullptr;
}

// One chunk is open at a time while serializing: a second call before ReleaseChunk resizes the
// same arrays and may leave the first handle's pointers dangling. A count of zero leaves the
// matching pointer as the default handle has it.
bool ThreadedDynamicVBO::GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                                  DynamicVBOChunkHandle& handle)
{
    if (!m_Client.IsSerializing())
    {
        DynamicVBO* backend = BackendVBO();
        return backend != nullptr && backend->GetChunk(stride, vertexCount, indexCount, primitive, handle);
    }
    m_Stride = stride;
    m_Topology = primitive;
    handle = DynamicVBOChunkHandle();
    handle.chunkID = m_NextChunkID++;
    bool granted = true;
    if (vertexCount != 0)
    {
        m_Vertices.resize(size_t(stride) * vertexCount);
        handle.vertexData = m_Vertices.data();
        granted = granted && handle.vertexData != nullptr && m_Vertices.size() == size_t(stride) * vertexCount;
    }
    if (indexCount != 0)
    {
        m_Indices.resize(indexCount);
        handle.indexData = m_Indices.data();
        granted = granted && handle.indexData != nullptr && m_Indices.size() == indexCount;
    }
    m_Granted = granted;
    return granted;
}

// Allocates no client memory, so the handle carries just an ID from the same counter GetChunk
// uses. The counts are stored as committed at once, since no ReleaseChunk supplies them.
DynamicVBOChunkHandle ThreadedDynamicVBO::NewJobChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount)
{
    DynamicVBOChunkHandle handle;
    handle.chunkID = m_NextChunkID++;
    m_Stride = stride;
    m_CommittedVertices = vertexCount;
    m_CommittedIndices = indexCount;
    m_Granted = false;
    return handle;
}

void ThreadedDynamicVBO::ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten,
                                      uint32_t indicesWritten)
{
    if (!m_Client.IsSerializing())
    {
        if (DynamicVBO* backend = BackendVBO())
            backend->ReleaseChunk(handle, verticesWritten, indicesWritten);
        return;
    }
    m_CommittedVertices = verticesWritten;
    m_CommittedIndices = indicesWritten;
    m_Granted = false;
    // Never more than was handed out.
    bool fits = uint64_t(verticesWritten) * m_Stride <= m_Vertices.size() && indicesWritten <= m_Indices.size();
    bool hadIndices = handle.indexData != nullptr;
    // An indexed chunk released with no indices is not sent, while a chunk that never had index
    // memory needs vertices alone.
    if (fits && verticesWritten != 0 && (indicesWritten != 0 || !hadIndices))
    {
        StreamRingBuffer& stream = m_Client.GetCurrentStream();
        // The counts and stride go first because they give the sizes of the blocks behind them:
        // vertex bytes, then 2 bytes per index, with no index block when the count is 0.
        GfxReleaseDynamicChunkPayload payload{m_Stride, verticesWritten, indicesWritten, m_Topology, handle};
        m_Client.BeginCommand(kGfxCmd_ReleaseDynamicVBOChunk);
        WriteGfxUnit(stream, payload);
        WriteGfxLargeBlock(stream, m_Vertices.data(), verticesWritten * m_Stride);
        if (indicesWritten != 0)
            WriteGfxLargeBlock(stream, m_Indices.data(), indicesWritten * 2);
        m_Client.Submit();
    }
    // Empty arrays replace the filled ones, so the pointers handed out by GetChunk must not be
    // used after the release.
    m_Vertices = dynamic_array<uint8_t>(kMemTempAlloc);
    m_Indices = dynamic_array<uint16_t>(kMemTempAlloc);
}

void ThreadedDynamicVBO::DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings,
                                   uint32_t channelMask, VertexDeclaration* declaration,
                                   const DynamicVBODrawRange* ranges, int32_t rangeCount)
{
    if (!m_Client.IsSerializing())
    {
        if (DynamicVBO* backend = BackendVBO())
            backend->DrawChunk(handle, bindings, channelMask, BackendDeclarationOf(declaration), ranges, rangeCount);
        return;
    }
    m_Client.BeforeDrawCall();
    bool useDefault = ranges == nullptr || rangeCount <= 0;
    uint32_t firstVertices = useDefault ? m_CommittedVertices : ranges[0].vertexCount;
    if (firstVertices == 0)
        return;
    StreamRingBuffer& stream = m_Client.GetCurrentStream();
    GfxDrawDynamicChunkPayload payload{};
    payload.bindings = bindings;
    payload.channelMask = channelMask;
    payload.declaration = reinterpret_cast<uintptr_t>(declaration);
    payload.chunk = handle;
    // A count of 0 stands for the default draw, and no range array follows the payload then.
    payload.rangeCount = useDefault ? 0 : uint32_t(rangeCount);
    m_Client.BeginCommand(kGfxCmd_DrawDynamicVBOChunk);
    WriteGfxUnit(stream, payload);
    if (!useDefault)
        stream.WriteBytes(ranges, uint32_t(rangeCount) * uint32_t(sizeof(DynamicVBODrawRange)), 4);
    m_Client.Submit();
}
