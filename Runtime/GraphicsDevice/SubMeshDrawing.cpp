/*
 * Draws meshes and procedural geometry at once on the device that GetGfxDevice returns. A mesh
 * draw sets the matrices if asked to, prepares the mesh's buffers for the channels in use, picks a
 * submesh and turns it into one draw range. A separate path copies a whole mesh into the device's
 * dynamic vertex buffer, and procedural draws check the device's capabilities first. Nothing is
 * kept here between calls, and the view and world matrices are put back by the function that set
 * them.
 */
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawableMesh.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kHullProgramType = 4;
constexpr int32_t kDomainProgramType = 5;
constexpr LogMode kProceduralLogMode = 1;

void LogProceduralRefusal(const char* message)
{
    PostLogEntry(message, 0, "", __LINE__, kProceduralLogMode);
}

// The bytes one vertex of the mesh's layout takes for the channels of `mask`.
uint32_t VertexSizeForMask(const VertexChannelLayout& layout, uint32_t mask)
{
    uint32_t size = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) != 0)
            size += VertexChannelSize(layout.channels[channel]);
    }
    return size;
}

// Channels outside the mask stay zeroed, so a declaration built from the result describes just the
// selected channels.
VertexChannelLayout LayoutForMask(const VertexChannelLayout& layout, uint32_t mask)
{
    VertexChannelLayout restricted = {};
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) != 0)
            restricted.channels[channel] = layout.channels[channel];
    }
    return restricted;
}
}  // namespace

bool IsTessellationActive(const GfxDevice& device)
{
    return device.IsShaderActive(kHullProgramType) || device.IsShaderActive(kDomainProgramType);
}

DrawBuffersRange BuildSubMeshDrawRange(const SubMesh& subMesh, bool tessellation)
{
    DrawBuffersRange range = {subMesh.topology,   subMesh.firstByte,   subMesh.indexCount, subMesh.baseVertex,
                              subMesh.firstVertex, subMesh.vertexCount, subMesh.reserved};
    // The copy is drawn with the submesh's own vertex range; only the topology and the index span
    // change. Quads under tessellation and strips without it keep their own indices.
    const bool useTriangleList = tessellation ? subMesh.topology == kPrimitiveTriangleStrip
                                              : subMesh.topology == kPrimitiveQuads;
    if (useTriangleList)
    {
        range.topology = kPrimitiveTriangles;
        range.firstByte = subMesh.triangleListFirstByte;
        range.indexCount = subMesh.triangleListIndexCount;
    }
    return range;
}

int32_t SelectSubMeshIndex(const DrawableMesh& mesh, int32_t index)
{
    const int32_t count = mesh.GetSubMeshCount();
    const uint32_t last = count > 0 ? static_cast<uint32_t>(count - 1) : 0;
    // The unsigned comparison covers both ends: with three submeshes, 1 stays 1, 7 becomes 2, and
    // -1 turns into 4294967295 and also becomes 2. A mesh without submeshes gives 0, which names
    // no submesh, so callers check the count first.
    const uint32_t requested = static_cast<uint32_t>(index);
    return static_cast<int32_t>(requested < last ? requested : last);
}

void DrawPreparedMeshSubset(const PreparedMeshBuffers& buffers, const DrawableMesh& mesh,
                            const VertexInputBindings& channels, int32_t subMeshIndex)
{
    // A mesh without sub-meshes has no range to draw.
    if (mesh.GetSubMeshCount() <= 0)
        return;
    GfxDevice& device = *GetGfxDevice();
    const SubMesh& subMesh = mesh.GetSubMesh(SelectSubMeshIndex(mesh, subMeshIndex));
    // Tessellation is read from the device at draw time, so the shader programs must be bound
    // before this call for the right index list to be chosen.
    const DrawBuffersRange range = BuildSubMeshDrawRange(subMesh, IsTessellationActive(device));
    if (range.vertexCount == 0)
        return;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1, buffers.declaration,
                       channels);
}

void DrawMeshSubsetImmediate(const VertexInputBindings& channels, DrawableMesh& mesh, int32_t subMeshIndex,
                             const DrawableMesh* extraStreams)
{
    PreparedMeshBuffers buffers;
    // Preparation can leave the index buffer null, and then nothing is drawn. The buffers are
    // prepared on each call, so drawing all submeshes prepares them once per submesh.
    mesh.PrepareDrawBuffers(buffers, channels.usedChannels, extraStreams);
    if (buffers.indexBuffer != nullptr)
        DrawPreparedMeshSubset(buffers, mesh, channels, subMeshIndex);
}

void DrawMeshWithMatrix(const VertexInputBindings& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                        int32_t subMeshIndex, int32_t transformType, const Matrix4x4f* cameraView)
{
    GfxDevice& device = *GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    if (cameraView != nullptr)
        device.SetViewMatrix(*cameraView);
    device.SetWorldMatrixAndType(matrix, transformType);
    // -1 has to be caught here: passed on, SelectSubMeshIndex would take it as out of range and
    // draw just the last submesh.
    if (subMeshIndex == -1)
    {
        for (int32_t index = 0; index < mesh.GetSubMeshCount(); ++index)
            DrawMeshSubsetImmediate(channels, mesh, index, nullptr);
    }
    else
    {
        DrawMeshSubsetImmediate(channels, mesh, subMeshIndex, nullptr);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithMatrixDefault(const VertexInputBindings& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex, const Matrix4x4f* cameraView)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 1, cameraView);
}

void DrawMeshDynamicFallback(const VertexInputBindings& channels, DrawableMesh& mesh, uint32_t channelMask)
{
    GfxDevice& device = *GetGfxDevice();
    const int32_t renderer = device.GetRenderer();
    // Other renderers take the ordinary path with submesh 0 alone, while the copy below draws the
    // whole index buffer in one range.
    if (renderer != 0 && renderer != 18)
    {
        DrawMeshSubsetImmediate(channels, mesh, 0, nullptr);
        return;
    }
    DynamicVBO* vbo = device.GetDynamicVBO();
    VertexSourceDescription source;
    mesh.GetVertexSourceDescription(source);
    // If the selected channels add up to 24 bytes and the mesh's stream has a stride of 32, the
    // check below drops the draw, because one memcpy cannot leave out the other 8 bytes of each
    // vertex.
    const uint32_t stride = VertexSizeForMask(source.channels, channelMask);
    const uint32_t vertexCount = mesh.GetVertexCount();
    const uint32_t indexCount = mesh.GetIndexByteCount() / 2;
    // The copy reads the mesh's stream as it is: it must hold exactly the channels drawn.
    if (vbo == nullptr || source.data == nullptr || source.streamStrides[0] != stride)
        return;
    DynamicVBOChunkHandle chunk;
    if (!vbo->GetChunk(stride, vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    std::memcpy(chunk.vertexData, source.data, static_cast<size_t>(vertexCount) * stride);
    if (indexCount > 0 && mesh.GetIndexData() != nullptr)
        std::memcpy(chunk.indexData, mesh.GetIndexData(), static_cast<size_t>(indexCount) * sizeof(uint16_t));
    vbo->ReleaseChunk(chunk, vertexCount, indexCount);
    const VertexChannelLayout layout = LayoutForMask(source.channels, channelMask);
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    const DynamicVBODrawRange range = {stride, 0, vertexCount, 0, indexCount};
    // The mask comes from the restricted layout rather than from channelMask, so it matches the
    // declaration made from that layout.
    vbo->DrawChunk(chunk, channels, VertexLayoutChannelMask(layout), declaration, &range, 1);
}

void DrawProcedural(int32_t topology, int32_t vertexCount, int32_t instanceCount)
{
    GfxDevice& device = *GetGfxDevice();
    // A single instance needs no instancing support, so just counts above 1 are refused.
    if (instanceCount > 1 && !GetGraphicsCaps().hasInstancing)
    {
        LogProceduralRefusal("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    device.DrawNullGeometry(topology, vertexCount, instanceCount);
    // Six vertices in 100 instances are recorded as one draw, with 600 for both remaining figures.
    const int32_t total = vertexCount * instanceCount;
    device.GetFrameStats().AddDraw(1, total, total);
}

void DrawProceduralIndirect(int32_t topology, int32_t bufferID, uint32_t argumentOffset)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Both capabilities are required whatever the instance count, because that count sits in the
    // argument buffer and is not known here.
    if (!caps.hasInstancing || !caps.hasComputeShaders)
    {
        LogProceduralRefusal("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (bufferID == 0)
    {
        LogProceduralRefusal("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = *GetGfxDevice();
    device.DrawNullGeometryIndirect(topology, bufferID, argumentOffset);
    // The real counts are unknown on this side, so 1 is recorded in their place.
    device.GetFrameStats().AddDraw(1, 1, 1);
}
