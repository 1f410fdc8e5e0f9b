/*
 * Checks a stored mesh step by step and returns a text for the first fault found, or an empty
 * string when there is none. The vertex count is limited first, because the submesh, index, skin
 * and blend-shape tests that follow all measure against it. The two helpers cover the submesh and
 * blend-shape tables and use the same convention, so the caller passes their text straight on.
 */
#include "Runtime/MeshesRenderers/MeshValidation.h"

#include <algorithm>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/Mesh.h"

namespace
{
constexpr uint32_t kMaxMeshVertexCount = 65535;

// Ranges are summed in 64 bits so that a huge start cannot wrap round and look small: a firstByte
// of 0xFFFFFFFE with one index ends at 0x100000000, which 32 bits would turn into 0.
std::string FindSubMeshFault(const SharedMeshData& shared, uint32_t vertexCount)
{
    const uint64_t indexBytes = shared.m_IndexBuffer.size();
    for (size_t i = 0; i < shared.m_SubMeshes.size(); ++i)
    {
        const SubMesh& subMesh = shared.m_SubMeshes[i];
        if (subMesh.firstByte % sizeof(uint16_t) != 0 ||
            uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * sizeof(uint16_t) > indexBytes)
            return FormatString("submesh %u lies outside the index buffer", unsigned(i));
        // A range may end exactly at the last vertex: of 100 vertices, first 90 with count 10
        // passes and first 91 with count 10 does not.
        if (uint64_t(subMesh.firstVertex) + subMesh.vertexCount > vertexCount)
            return FormatString("submesh %u lies outside the vertices", unsigned(i));
        // The topology picks the device's primitive from its table.
        if (subMesh.topology < kPrimitiveTriangles || subMesh.topology > kPrimitivePoints)
            return FormatString("submesh %u has topology %d, which names no primitive", unsigned(i),
                                int(subMesh.topology));
    }
    return std::string();
}

std::string FindBlendShapeFault(const BlendShapeData& shapes, uint32_t vertexCount)
{
    for (size_t i = 0; i < shapes.vertices.size(); ++i)
    {
        if (shapes.vertices[i].index >= vertexCount)
            return FormatString("blend-shape vertex %u names vertex %u of %u", unsigned(i),
                                unsigned(shapes.vertices[i].index), unsigned(vertexCount));
    }
    for (size_t i = 0; i < shapes.shapes.size(); ++i)
    {
        const MeshBlendShape& frame = shapes.shapes[i];
        if (uint64_t(frame.firstVertex) + frame.vertexCount > shapes.vertices.size())
            return FormatString("blend-shape frame %u lies outside the shape vertices", unsigned(i));
    }
    // A frame needs both its shape and its full weight, so the shorter array sets the limit. With
    // 5 shapes and 4 weights, a channel at frame 3 with 2 frames ends at 5 and is a fault.
    const uint64_t frames = std::min(shapes.shapes.size(), shapes.fullWeights.size());
    for (size_t i = 0; i < shapes.channels.size(); ++i)
    {
        const MeshBlendShapeChannel& channel = shapes.channels[i];
        // The signs are tested before the casts, since -1 becomes the largest 64-bit value and
        // adding a count of 1 would wrap to 0 and pass.
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            uint64_t(channel.frameIndex) + uint64_t(channel.frameCount) > frames)
            return FormatString("blend-shape channel %u lies outside the frames", unsigned(i));
    }
    return std::string();
}
}  // namespace

std::string FindStoredMeshFault(const Mesh& mesh)
{
    const SharedMeshData& shared = mesh.GetSharedMeshData();
    const uint32_t vertexCount = mesh.GetVertexCount();
    // Vertex data without channels stores no bytes, so nothing else bounds its count.
    if (vertexCount > kMaxMeshVertexCount)
        return FormatString("%u vertices, more than 16-bit indices can name", unsigned(vertexCount));
    if (shared.m_IndexBuffer.size() % sizeof(uint16_t) != 0)
        return "the index buffer ends inside an index";
    std::string fault = FindSubMeshFault(shared, vertexCount);
    if (!fault.empty())
        return fault;
    const uint16_t* indices = shared.GetIndices();
    // Walks the whole buffer, including indices that no submesh covers. With no vertices, a single
    // index is already a fault.
    for (uint32_t i = 0; i < shared.GetIndexCount(); ++i)
    {
        if (indices[i] >= vertexCount)
            return FormatString("index %u names vertex %u of %u", unsigned(i), unsigned(indices[i]),
                                unsigned(vertexCount));
    }
    if (!shared.m_Skin.empty() && shared.m_Skin.size() != vertexCount)
        return FormatString("m_Skin has %u records for %u vertices", unsigned(shared.m_Skin.size()),
                            unsigned(vertexCount));
    return FindBlendShapeFault(mesh.GetBlendShapeData(), vertexCount);
}
