#pragma once

#include <cstdint>

class RenderNodeQueue;
class SharedMeshData;
class SharedMeshRenderingData;
class VertexBuffer;
struct MeshBatchList;
struct PreparedMeshBuffers;
struct VertexInputBindings;

// What a mesh renderer's render node keeps in its queue's byte buffer: one reference on each of
// the mesh's shared geometry and device records and on those of the additional-streams mesh (or
// null), so the node draws the data as it was at append even if the mesh changes or goes before
// the queue is drawn. CleanupMeshRenderNode gives the references back.
struct MeshRenderNodeData
{
    SharedMeshData* meshData;
    SharedMeshData* additionalMeshData;
    SharedMeshRenderingData* renderingData;
    SharedMeshRenderingData* additionalRenderingData;
    int32_t rendererInstanceID;
    // Replaces the mesh's first stream when set (never by a MeshRenderer).
    VertexBuffer* stream0Override;
};

// The node's record, or null when the node carries none (another renderer's node, or a queue
// that could not grow when it was appended).
const MeshRenderNodeData* GetMeshRenderNodeData(const RenderNodeQueue& queue, uint32_t nodeIndex);

// Bit 0 of the set-up flags: no default streams and no declaration. Any flag keeps the index
// buffer and streams `buffers` already holds and appends.
constexpr uint32_t kMeshSetupWithoutDefaults = 0x1;

// Fills `buffers` from the record for a pass reading `channels`; false (buffers cleared) when
// the record has no vertex format or no vertices, or its streams do not fit (with an error).
bool SetupMeshBuffersForDraw(const MeshRenderNodeData& record, uint32_t channels, uint32_t flags,
                             PreparedMeshBuffers& buffers);

// The three callbacks a mesh renderer installs on its nodes: one submesh of one node, a run of
// nodes through the shared batch walk, and the release of the record's references.
void DrawMeshRenderNode(const RenderNodeQueue& queue, uint32_t nodeIndex, const VertexInputBindings& bindings,
                        int32_t subsetIndex);
void DrawMeshNodeBatch(const RenderNodeQueue& queue, const MeshBatchList& list, const VertexInputBindings& bindings,
                       bool sharedProperties);
void CleanupMeshRenderNode(RenderNodeQueue& queue, uint32_t nodeIndex);

// Appends the record for node `nodeIndex` and installs the callbacks; false (nothing installed)
// when the queue could not grow. Takes its own references.
bool AppendMeshRenderNodeData(RenderNodeQueue& queue, uint32_t nodeIndex, const MeshRenderNodeData& references);
