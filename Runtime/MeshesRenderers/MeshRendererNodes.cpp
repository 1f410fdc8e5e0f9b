/*
 * Lets a render node draw a mesh with nothing but the references stored in its queue.
 * AppendMeshRenderNodeData copies a record into the queue's bytes, takes a reference on each
 * pointer that is set and installs three callbacks; the two draw callbacks and the cleanup
 * callback later find the record again through GetMeshRenderNodeData. A single draw prepares
 * buffers and issues one range, while a run of nodes is wrapped in temporary DrawableMesh adapters
 * and given to WalkMeshBatch, which can come back to the single draw through DrawSingleNode.
 * Cleanup must run before the queue's bytes are dropped, since the record is plain data with no
 * destructor to release its references.
 */
#include "Runtime/MeshesRenderers/MeshRendererNodes.h"

#include <new>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawableMesh.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/MeshUpload.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// Needs both the rendering data and the mesh data of the record to be set, which
// AppendMeshRenderNodeData checks before it stores one.
const dynamic_array<SubMesh>& RecordSubMeshes(const MeshRenderNodeData& record)
{
    // The uploaded ranges address the record's index buffer; before any upload the mesh's own.
    if (!record.renderingData->m_SubMeshes.empty())
        return record.renderingData->m_SubMeshes;
    return record.meshData->m_SubMeshes;
}

// A node's record as the batch walk sees a mesh. Everything comes from the references the
// record holds, never from the mesh, which may have changed or gone since the node was made.
class MeshNodeDrawable final : public DrawableMesh
{
public:
    explicit MeshNodeDrawable(const MeshRenderNodeData& record) : m_Record(record) {}

    int32_t GetSubMeshCount() const override { return int32_t(RecordSubMeshes(m_Record).size()); }
    const SubMesh& GetSubMesh(int32_t index) const override { return RecordSubMeshes(m_Record)[size_t(index)]; }
    // Any non-null `extraStreams` asks for the record's additional streams.
    bool PrepareDrawBuffers(PreparedMeshBuffers& buffers, uint32_t channelMask,
                            const DrawableMesh* extraStreams) override
    {
        // The pointer is only a yes or no here: the streams come from the record, and the object
        // passed in is not read.
        if (extraStreams != nullptr)
            return SetupMeshBuffersForDraw(m_Record, channelMask, 0, buffers);
        // The copy is a plain one that takes no references; it lives only for this call, while the
        // queue's record keeps the data alive. Clearing the additional pointers in the copy leaves
        // the record itself intact for later draws.
        MeshRenderNodeData alone = m_Record;
        alone.additionalMeshData = nullptr;
        alone.additionalRenderingData = nullptr;
        return SetupMeshBuffersForDraw(alone, channelMask, 0, buffers);
    }
    void GetVertexSourceDescription(VertexSourceDescription& description) const override
    {
        const VertexData& data = Vertices();
        description = VertexSourceDescription();
        description.channels = data.GetChannelLayout();
        for (int32_t s = 0; s < kMaxVertexStreams; ++s)
            description.streamStrides[s] = data.GetStream(s).stride;
        description.data = data.GetDataPtr();
        description.vertexCount = data.GetVertexCount();
    }
    const VertexChannelLayout& GetChannelLayout() const override { return Vertices().GetChannelLayout(); }
    // This is the count in the device streams, whereas GetVertexSourceDescription and
    // PrepareBatchDraw report the count of the CPU-side vertex data.
    uint32_t GetVertexCount() const override { return m_Record.renderingData->m_VertexCount; }
    // Tests the CPU-side bytes only, so it can be false for a mesh whose device streams are filled
    // and can still be drawn.
    bool HasVertexData() const override { return Vertices().GetDataPtr() != nullptr; }
    const uint16_t* GetIndexData() const override
    {
        return m_Record.meshData->m_IndexBuffer.empty() ? nullptr : m_Record.meshData->GetIndices();
    }
    uint32_t GetIndexByteCount() const override { return uint32_t(m_Record.meshData->m_IndexBuffer.size()); }
    // Looks in the mesh's own submeshes, not in RecordSubMeshes, because the returned pointer goes
    // into the CPU index array and the uploaded ranges address the device buffer instead.
    const uint16_t* GetSubMeshIndexData(int32_t index) const override
    {
        const dynamic_array<SubMesh>& subMeshes = m_Record.meshData->m_SubMeshes;
        if (index < 0 || size_t(index) >= subMeshes.size())
            return nullptr;
        const SubMesh& subMesh = subMeshes[size_t(index)];
        const uint32_t count = m_Record.meshData->GetIndexCount();
        // Indices are 16 bits wide, so firstByte 12 is index 6. With 6 indices in the submesh and
        // 10 in the array, 6 + 6 exceeds 10 and the result is null; an odd firstByte is refused
        // too. The 64-bit type keeps the sum from wrapping for large stored values.
        const uint64_t first = subMesh.firstByte / sizeof(uint16_t);
        if (subMesh.firstByte % sizeof(uint16_t) != 0 || first + subMesh.indexCount > count)
            return nullptr;
        return m_Record.meshData->GetIndices() + first;
    }
    // Prepares the draw without additional streams and describes the mesh in two halves: the
    // submesh ranges fit the index buffer just prepared, while indices and vertices point at the
    // CPU copy. Those pointers are borrowed from the shared data and are null when that copy is
    // empty, so a reader has to check them.
    bool PrepareBatchDraw(PreparedMeshBuffers& buffers, uint32_t channelMask, MeshBatchData& data) override
    {
        if (!PrepareDrawBuffers(buffers, channelMask, nullptr))
            return false;
        const dynamic_array<SubMesh>& subMeshes = RecordSubMeshes(m_Record);
        const SharedMeshData& shared = *m_Record.meshData;
        const VertexData& vertices = shared.m_VertexData;
        data = MeshBatchData();
        data.subMeshes = subMeshes.data();
        data.subMeshCount = int32_t(subMeshes.size());
        data.indices = shared.m_IndexBuffer.empty() ? nullptr : shared.GetIndices();
        data.indexCount = shared.GetIndexCount();
        // Points at the first vertex of stream 0, so vertex v starts at v times vertexStride from
        // here. The null test comes first so that no offset is added to a null pointer.
        data.vertices = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + vertices.GetStream(0).offset : nullptr;
        data.vertexStride = vertices.GetStream(0).stride;
        data.vertexCount = vertices.GetVertexCount();
        data.channels = &vertices.GetChannelLayout();
        data.hasVertexData = vertices.GetDataPtr() != nullptr;
        return true;
    }
    // The added reference belongs to the caller, who has to release it; it lets the geometry
    // outlive both this adapter and the node's record.
    ThreadSharedObject* AcquireSharedMeshData() override
    {
        m_Record.meshData->AddRef();
        return m_Record.meshData;
    }

private:
    const VertexData& Vertices() const { return m_Record.meshData->m_VertexData; }

    // Refers to the record inside the queue's byte buffer, so an adapter must not outlive that
    // record, and nothing may move the buffer while the adapter is in use.
    const MeshRenderNodeData& m_Record;
};

void ApplyProperties(GfxDevice& device, const ShaderPropertySheet& properties, bool shared)
{
    if (shared)
        device.SetShaderPropertiesShared(properties);
    else
        device.SetShaderPropertiesCopied(properties);
}

struct NodeWalk
{
    const RenderNodeQueue* queue;
    bool sharedProperties;
};

// The walk's way back to one node's own draw. It goes through the node's callback instead of
// calling DrawMeshRenderNode directly, so the entry is drawn by whatever callback the node
// carries, and a node without one is skipped. The context is the NodeWalk on DrawMeshNodeBatch's
// stack, valid only during the walk.
void DrawSingleNode(void* context, const MeshBatchEntry& entry, const VertexInputBindings& bindings)
{
    const NodeWalk& walk = *static_cast<const NodeWalk*>(context);
    const RenderNode& node = walk.queue->GetNode(size_t(entry.nodeIndex));
    if (node.renderCallback == nullptr)
        return;
    if (node.customProperties != nullptr)
        ApplyProperties(*GetGfxDevice(), *node.customProperties, walk.sharedProperties);
    node.renderCallback(*walk.queue, uint32_t(entry.nodeIndex), bindings, entry.subMeshIndex);
}

// The renderers of a walk over nodes, one per entry: the record as a mesh, its static-batch key,
// and its additional streams standing for the extra-stream mesh (they keep it out of dynamic
// batches).
struct ResolvedNode
{
    MeshBatchRenderer renderer;
    // Raw storage, because an adapter holds a reference member and cannot be default-constructed;
    // DrawMeshNodeBatch builds one here only once the entry's record is found.
    alignas(MeshNodeDrawable) unsigned char drawable[sizeof(MeshNodeDrawable)];
};

constexpr uint32_t kStackResolvedNodes = 16;
}  // namespace

const MeshRenderNodeData* GetMeshRenderNodeData(const RenderNodeQueue& queue, uint32_t nodeIndex)
{
    if (nodeIndex >= queue.GetNodeCount())
        return nullptr;
    const RenderNode& node = queue.GetNode(nodeIndex);
    // The cleanup callback doubles as the type tag: only nodes set up by AppendMeshRenderNodeData
    // carry this one, so other nodes' bytes are never read as a mesh record. The size test then
    // makes sure the whole record lies inside the buffer. Where pointers take 8 bytes a record is
    // 48 bytes, so offset 96 needs at least 144 bytes of data.
    if (node.cleanupCallback != &CleanupMeshRenderNode ||
        size_t(node.rendererDataOffset) + sizeof(MeshRenderNodeData) > queue.GetDataSize())
        return nullptr;
    return reinterpret_cast<const MeshRenderNodeData*>(queue.GetDataAt(node.rendererDataOffset));
}

bool SetupMeshBuffersForDraw(const MeshRenderNodeData& record, uint32_t channels, uint32_t flags,
                             PreparedMeshBuffers& buffers)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || record.renderingData == nullptr)
    {
        buffers = PreparedMeshBuffers();
        return false;
    }
    bool tooManyStreams = false;
    const bool drawable = PrepareRenderingDataBuffers(*device, *record.renderingData, record.additionalRenderingData,
                                                      record.stream0Override, channels, flags, buffers, tooManyStreams);
    // A false result alone does not say why nothing is drawn, so this case is told apart by its
    // own flag. The error is tied to the renderer by the stored instance ID, since the record has
    // no pointer to the renderer.
    if (tooManyStreams)
        ErrorStringObject(FormatString("A mesh drawn by this renderer needs more than %d vertex streams; it is not drawn.",
                                       kMaxVertexStreams),
                          record.rendererInstanceID);
    return drawable;
}

// Draws one submesh, and returns without drawing when the record, the buffers, the submeshes or
// the vertices of the range are missing. World matrix and properties are set only after those
// checks, so a skipped node leaves that device state untouched.
void DrawMeshRenderNode(const RenderNodeQueue& queue, uint32_t nodeIndex, const VertexInputBindings& bindings,
                        int32_t subsetIndex)
{
    const MeshRenderNodeData* record = GetMeshRenderNodeData(queue, nodeIndex);
    if (record == nullptr)
        return;
    PreparedMeshBuffers buffers;
    // Comes before the adapter is used: success means that a device was found and that the record
    // has rendering data, both of which the lines below dereference.
    if (!SetupMeshBuffersForDraw(*record, bindings.usedChannels, 0, buffers))
        return;
    MeshNodeDrawable mesh(*record);
    if (mesh.GetSubMeshCount() <= 0)
        return;
    GfxDevice& device = *GetGfxDevice();
    const SubMesh& subMesh = mesh.GetSubMesh(SelectSubMeshIndex(mesh, subsetIndex));
    const DrawBuffersRange range = BuildSubMeshDrawRange(subMesh, IsTessellationActive(device));
    if (range.vertexCount == 0)
        return;
    const RenderNode& node = queue.GetNode(nodeIndex);
    device.SetWorldMatrixAndType(node.worldMatrix, node.transformType);
    if (node.customProperties != nullptr)
        device.SetShaderPropertiesShared(*node.customProperties);
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1, buffers.declaration,
                       bindings);
}

// Draws a run of nodes in three steps: apply the first node's properties for the whole run,
// resolve each entry to an adapter over its record, then let WalkMeshBatch decide how to draw
// them. The caller's entries are copied, not changed, because each copy gets a renderer pointer
// that is valid only in this call.
void DrawMeshNodeBatch(const RenderNodeQueue& queue, const MeshBatchList& list, const VertexInputBindings& bindings,
                       bool sharedProperties)
{
    if (list.count == 0 || list.entries == nullptr)
        return;
    const size_t nodeCount = queue.GetNodeCount();
    // An entry naming no node of this queue draws nothing.
    const uint32_t firstNode = uint32_t(list.entries[0].nodeIndex);
    // A negative node index becomes a huge unsigned one, for example -1 becomes 4294967295, so
    // this one comparison rejects it as well.
    if (firstNode < nodeCount && queue.GetNode(firstNode).customProperties != nullptr)
        ApplyProperties(*GetGfxDevice(), *queue.GetNode(firstNode).customProperties, sharedProperties);

    ResolvedNode stackNodes[kStackResolvedNodes];
    MeshBatchEntry stackEntries[kStackResolvedNodes];
    ResolvedNode* nodes = stackNodes;
    MeshBatchEntry* entries = stackEntries;
    // Runs of up to 16 entries stay on the stack; a run of 17 takes both arrays from the temporary
    // allocator. If either allocation fails, both pointers are given back and the run is not
    // drawn.
    if (list.count > kStackResolvedNodes)
    {
        nodes = static_cast<ResolvedNode*>(
            ORVEX_MALLOC_ALIGNED(kMemTempAlloc, sizeof(ResolvedNode) * list.count, alignof(ResolvedNode)));
        entries = static_cast<MeshBatchEntry*>(
            ORVEX_MALLOC_ALIGNED(kMemTempAlloc, sizeof(MeshBatchEntry) * list.count, alignof(MeshBatchEntry)));
        if (nodes == nullptr || entries == nullptr)
        {
            ORVEX_FREE(kMemTempAlloc, nodes);
            ORVEX_FREE(kMemTempAlloc, entries);
            return;
        }
    }
    uint32_t made = 0;
    for (uint32_t i = 0; i < list.count; ++i)
    {
        new (&entries[i]) MeshBatchEntry(list.entries[i]);
        entries[i].renderer = nullptr;
        const MeshRenderNodeData* record = GetMeshRenderNodeData(queue, uint32_t(list.entries[i].nodeIndex));
        if (record == nullptr)
            continue;
        // Adapters are packed while entries keep their positions. If the second of three entries
        // has no record, entries 0 and 2 use nodes 0 and 1, entry 1 keeps a null renderer and made
        // ends at 2. The arrays never grow, so the stored addresses stay valid through the walk.
        ResolvedNode& resolved = nodes[made++];
        MeshNodeDrawable* drawable = new (resolved.drawable) MeshNodeDrawable(*record);
        resolved.renderer = MeshBatchRenderer();
        resolved.renderer.mesh = drawable;
        // The adapter stands in for its own extra streams: the pointer only has to be non-null for
        // PrepareDrawBuffers to include the record's additional streams.
        resolved.renderer.extraStreams = record->additionalRenderingData != nullptr ? drawable : nullptr;
        resolved.renderer.staticBatchKey = queue.GetNode(uint32_t(list.entries[i].nodeIndex)).staticBatchKey;
        entries[i].renderer = &resolved.renderer;
    }

    NodeWalk walk = {&queue, sharedProperties};
    const MeshBatchSingleDraw single = {&DrawSingleNode, &walk};
    MeshBatchList resolvedList = list;
    resolvedList.entries = entries;
    WalkMeshBatch(resolvedList, bindings, &single);

    // Only the first made slots hold a constructed adapter. They were built by placement new, so
    // they are destroyed by hand before their memory is freed.
    for (uint32_t i = 0; i < made; ++i)
        std::launder(reinterpret_cast<MeshNodeDrawable*>(nodes[i].drawable))->~MeshNodeDrawable();
    if (nodes != stackNodes)
    {
        ORVEX_FREE(kMemTempAlloc, nodes);
        ORVEX_FREE(kMemTempAlloc, entries);
    }
}

// Clears the record after releasing it, so a second call finds null pointers and does not release
// the same references twice.
void CleanupMeshRenderNode(RenderNodeQueue& queue, uint32_t nodeIndex)
{
    auto* record = const_cast<MeshRenderNodeData*>(GetMeshRenderNodeData(queue, nodeIndex));
    if (record == nullptr)
        return;
    if (record->meshData != nullptr)
        record->meshData->Release(kMemVertexData);
    if (record->additionalMeshData != nullptr)
        record->additionalMeshData->Release(kMemVertexData);
    if (record->renderingData != nullptr)
        record->renderingData->Release(kMemVertexData);
    if (record->additionalRenderingData != nullptr)
        record->additionalRenderingData->Release(kMemVertexData);
    *record = MeshRenderNodeData();
}

bool AppendMeshRenderNodeData(RenderNodeQueue& queue, uint32_t nodeIndex, const MeshRenderNodeData& references)
{
    if (nodeIndex >= queue.GetNodeCount() || references.meshData == nullptr || references.renderingData == nullptr)
        return false;
    // Space is reserved before any reference is taken, so the failure return below has nothing to
    // undo.
    const uint32_t offset = queue.AllocateData(sizeof(MeshRenderNodeData));
    // A buffer that could not grow holds no record: the node then draws through its renderer.
    if (queue.GetDataSize() < size_t(offset) + sizeof(MeshRenderNodeData))
        return false;
    auto* record = reinterpret_cast<MeshRenderNodeData*>(queue.GetDataAt(offset));
    *record = references;
    record->meshData->AddRef();
    record->renderingData->AddRef();
    if (record->additionalMeshData != nullptr)
        record->additionalMeshData->AddRef();
    if (record->additionalRenderingData != nullptr)
        record->additionalRenderingData->AddRef();
    RenderNode& node = queue.GetNode(nodeIndex);
    // An offset is stored, not the record's address, and GetMeshRenderNodeData turns it into a
    // pointer at each lookup. The cleanup callback set below is what makes the record findable at
    // all.
    node.rendererDataOffset = offset;
    node.renderCallback = &DrawMeshRenderNode;
    node.batchCallback = &DrawMeshNodeBatch;
    node.cleanupCallback = &CleanupMeshRenderNode;
    return true;
}
