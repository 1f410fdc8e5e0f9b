#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"

class GfxDeviceClient;

// The device client's per-frame geometry memory. While the client serializes, chunks are the
// client's own memory on the drawing thread; at release the bytes written cross to the render
// thread in the command stream, which copies them into a chunk of the back end's own buffer,
// and a draw names the chunk. Otherwise every call goes to the back end's buffer.
class ThreadedDynamicVBO final : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client);

    bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int32_t primitive,
                  DynamicVBOChunkHandle& handle) override;
    void ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) override;
    void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexInputBindings& bindings, uint32_t channelMask,
                   VertexDeclaration* declaration, const DynamicVBODrawRange* ranges, int32_t rangeCount) override;

    // A chunk that geometry jobs fill on the render thread: only its ID crosses, and the render
    // thread's own buffer grants the memory. Drawn without ranges, it draws the counts given.
    DynamicVBOChunkHandle NewJobChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount);

private:
    DynamicVBO* BackendVBO() const;

    GfxDeviceClient& m_Client;
    dynamic_array<uint8_t> m_Vertices;
    dynamic_array<uint16_t> m_Indices;
    uint32_t m_CommittedVertices = 0;
    uint32_t m_CommittedIndices = 0;
    uint32_t m_Stride = 0;
    int32_t m_Topology = 0;
    bool m_Granted = false;
    int32_t m_NextChunkID = 0;
};
