#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

class DrawableMesh;
class ShaderPropertySheet;
struct PreparedMeshBuffers;
struct VertexInputBindings;

// What a batch entry's renderer supplies: its mesh, the mesh with its additional vertex
// streams (or null), its static-batch key (the combined mesh's ID, 0 when not static-batched)
// and its own property sheet (or null).
struct MeshBatchRenderer
{
    DrawableMesh* mesh = nullptr;
    const DrawableMesh* extraStreams = nullptr;
    int32_t staticBatchKey = 0;
    const ShaderPropertySheet* properties = nullptr;
};

// Entry flags.
constexpr uint32_t kBatchEntryTransformNormals = 1u << 1;
constexpr uint32_t kBatchEntryNoDynamicBatching = 1u << 2;

// One object of a run that shares a material pass.
struct MeshBatchEntry
{
    Matrix4x4f worldMatrix;
    const MeshBatchRenderer* renderer = nullptr;
    int32_t nodeIndex = 0;
    int32_t subMeshIndex = 0;
    uint32_t flags = 0;
};

struct MeshBatchList
{
    const MeshBatchEntry* entries = nullptr;
    uint32_t count = 0;
    bool dynamicBatchingAllowed = false;
};

// Draws the list with as few device draws as the data allows: static-batch runs as one
// multi-range draw, runs of small meshes as one dynamic batch, the rest one by one.
void DrawMeshBatch(const MeshBatchList& list, const VertexInputBindings& channels, bool sharedProperties);

// How a walk draws an entry that joins no batch, in place of the list form's own draw (render
// nodes draw through their node's callback).
struct MeshBatchSingleDraw
{
    void (*draw)(void* context, const MeshBatchEntry& entry, const VertexInputBindings& channels) = nullptr;
    void* context = nullptr;
};
// DrawMeshBatch's walk without its property set-up, for callers that resolved the entries'
// renderers themselves; `single` null draws single entries as DrawMeshBatch does.
void WalkMeshBatch(const MeshBatchList& list, const VertexInputBindings& channels, const MeshBatchSingleDraw* single);

bool CanDynamicBatchMesh(const DrawableMesh& mesh, uint32_t channelMask, uint32_t vertexCount);
int32_t ClampSubMeshIndex(const DrawableMesh& mesh, int32_t index);
// The pass mask with every channel between the lowest and highest of colour and texture
// coordinates set too.
uint32_t ExpandBatchChannelMask(uint32_t passMask);
void DrawStaticBatchRanges(const DrawableMesh& mesh, const PreparedMeshBuffers& buffers, const MeshBatchEntry* first,
                           uint32_t count, const VertexInputBindings& channels);
// Copies indices shifted by baseVertex - firstVertex; strips are stitched to what the
// destination already holds. Returns the number of indices written.
uint32_t CopyBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t sourceByteOffset,
                          uint32_t indexCount, uint32_t firstVertex, int32_t baseVertex, bool strip);
// Appends sprite vertices (position, uv: 20 bytes each) transformed and coloured, and their
// indices shifted by indexOffset; advances both cursors.
void AppendSpriteToBatch(uint8_t*& vertexCursor, uint16_t*& indexCursor, uint32_t channelMask,
                         const Matrix4x4f& matrix, const uint8_t* spriteVertices, uint32_t vertexCount,
                         const uint16_t* sourceIndices, uint32_t indexCount, uint32_t color, uint16_t indexOffset);
