#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/SubMesh.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

class IndexBuffer;
class ThreadSharedObject;
class VertexDeclaration;

// The buffers a mesh prepared for one draw.
struct PreparedMeshBuffers
{
    IndexBuffer* indexBuffer = nullptr;
    int32_t streamCount = 0;
    VertexStreamSource streams[kMaxVertexStreams] = {};
    VertexDeclaration* declaration = nullptr;
};

// The CPU copy of a mesh's vertices: layout, stream strides and the data of stream 0.
struct VertexSourceDescription
{
    VertexChannelLayout channels = {};
    uint32_t streamStrides[kMaxVertexStreams] = {};
    const uint8_t* data = nullptr;
    uint32_t vertexCount = 0;
};

// What a batch reads of a mesh, gathered by one call: the sub-mesh table, the 16-bit indices of
// the whole mesh and how many there are (a sub-mesh starts at its first byte), the CPU
// vertices of stream 0 with their stride, the mesh's vertex count and its channel layout.
struct MeshBatchData
{
    const SubMesh* subMeshes = nullptr;
    int32_t subMeshCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    const uint8_t* vertices = nullptr;
    uint32_t vertexStride = 0;
    uint32_t vertexCount = 0;
    const VertexChannelLayout* channels = nullptr;
    bool hasVertexData = false;
};

// What the device layer needs of a mesh to draw it. The meshes subsystem implements it; the
// drawing routines here never see more of a mesh than this.
class DrawableMesh
{
public:
    virtual ~DrawableMesh() = default;

    virtual int32_t GetSubMeshCount() const = 0;
    // index is within 0 .. count - 1.
    virtual const SubMesh& GetSubMesh(int32_t index) const = 0;
    // Fills the buffers for the channels of `channelMask` (plus the streams of `extraStreams`);
    // false when there is nothing to draw from. The index buffer is null without GPU data.
    virtual bool PrepareDrawBuffers(PreparedMeshBuffers& buffers, uint32_t channelMask,
                                    const DrawableMesh* extraStreams) = 0;
    virtual void GetVertexSourceDescription(VertexSourceDescription& description) const = 0;
    virtual const VertexChannelLayout& GetChannelLayout() const = 0;
    virtual uint32_t GetVertexCount() const = 0;
    virtual bool HasVertexData() const = 0;
    // The 16-bit indices of the whole mesh and of one sub-mesh (null when absent).
    virtual const uint16_t* GetIndexData() const = 0;
    virtual uint32_t GetIndexByteCount() const = 0;
    virtual const uint16_t* GetSubMeshIndexData(int32_t index) const = 0;
    // PrepareDrawBuffers without extra streams and everything else a batch reads of the mesh,
    // in one call for the batch walk; false when there is nothing to draw from. `data` is only
    // meaningful on success.
    virtual bool PrepareBatchDraw(PreparedMeshBuffers& buffers, uint32_t channelMask, MeshBatchData& data) = 0;
    // One more reference on the data the device may still read after this frame's draw.
    virtual ThreadSharedObject* AcquireSharedMeshData() = 0;
};
