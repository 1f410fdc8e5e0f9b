// Many sprites drawn at once: geometry jobs on the job workers write them in world space into
// one dynamic-VBO chunk per group, and each group draws with one call.
#include <cstring>

#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteDrawing.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr uint32_t kNodePrefetchDistance = 8;
constexpr uint32_t kRendererPrefetchDistance = 4;
constexpr uint32_t kJobNodePrefetchDistance = 4;
constexpr uint32_t kJobSpriteFlipX = 1u << 0;
constexpr uint32_t kJobSpriteFlipY = 1u << 1;
// The sprite holds the job's reference to its mesh for itself and the following sprites of the
// job that share the mesh: one count per run, so workers do not all contend for one counter.
constexpr uint32_t kJobSpriteOwnsReference = 1u << 2;

// A job's description comes in one of two forms. A device that draws on this thread has ended
// a group's jobs before the batch returns, so its jobs walk their range of the batch's node
// list and read each sprite's matrix, tint and flips where they lie, in the node and the
// renderer: the main thread writes a few words per job, not a matrix per sprite, and every
// line it writes is one another core must fetch again. A device drawing on another thread may
// run the jobs after the batch has returned and the nodes are gone: its jobs get copies.

// The part of a job's record both forms share. The device writes the output words before the
// job runs, so they come first.
struct SpriteJobHeader
{
    GeometryJobOutput output;
    uint32_t firstVertex;
    uint32_t channelMask;
    uint32_t linearColorSpace;
    uint32_t spriteCount;
    uint32_t vertexCount;
    uint32_t indexCount;
};

// Consecutive drawn sprites of a job showing one sprite; the run holds one reference to its mesh.
struct SpriteRun
{
    int32_t spriteID;
    SharedSpriteRenderData* data;
};

// Nodes [begin, end) of the batch's list. The nodes between the drawn ones are those the main
// thread skipped, and the job skips them by the same test: no sprite renderer, or a sprite that
// is neither the current run's nor the next one's (a sprite without a drawable mesh never
// starts a run, and nothing changes while the batch is drawn).
struct NodeRangeJobRecord
{
    SpriteJobHeader header;
    const RenderNodeQueue* queue;
    const uint32_t* nodeIndices;
    uint32_t begin;
    uint32_t end;
    uint32_t runCount;
    SpriteRun runs[kSpriteBatchSpritesPerJob];
};

struct CopiedSprite
{
    Matrix4x4f matrix;
    ColorRGBA tint;
    SharedSpriteRenderData* data;
    uint32_t flags;
};

struct CopiedSpritesJobRecord
{
    SpriteJobHeader header;
    CopiedSprite sprites[kSpriteBatchSpritesPerJob];
};

// Both answers come from the node alone: the main thread walks the nodes without touching the
// renderers, whose lines only the jobs that write the sprites fetch.
SpriteRenderer* SpriteOfNode(const RenderNode& node)
{
    if (node.rendererType != kRendererSprite || node.renderer == nullptr)
        return nullptr;
    return static_cast<SpriteRenderer*>(node.renderer);
}

int32_t SpriteIDOfNode(const RenderNode& node)
{
    return node.meshIndex;
}

uint32_t FlipsOf(const SpriteRenderer& renderer)
{
    return (renderer.GetFlipX() ? kJobSpriteFlipX : 0) | (renderer.GetFlipY() ? kJobSpriteFlipY : 0);
}

// The matrix multiplied on the right by the scale (-1 on each flipped axis, else 1): the
// flipped axis' column changes sign.
void MirrorColumns(Matrix4x4f& matrix, uint32_t flips)
{
    for (int row = 0; row < 4; ++row)
    {
        if ((flips & kJobSpriteFlipX) != 0)
            matrix.Get(row, 0) = -matrix.Get(row, 0);
        if ((flips & kJobSpriteFlipY) != 0)
            matrix.Get(row, 1) = -matrix.Get(row, 1);
    }
}

// Writes a job's sprites one after the other into its part of the group's chunk.
class SpriteJobWriter
{
public:
    explicit SpriteJobWriter(const SpriteJobHeader& header)
        : m_Vertices(static_cast<uint8_t*>(header.output.vertices)),
          m_Indices(header.output.indices),
          m_BaseVertex(header.firstVertex),
          m_WithNormal((header.channelMask & (1u << kVertexChannelNormal)) != 0),
          m_WithTangent((header.channelMask & (1u << kVertexChannelTangent)) != 0),
          m_Linear(header.linearColorSpace != 0)
    {
    }

    bool HasOutput() const { return m_Vertices != nullptr && m_Indices != nullptr; }

    void Write(const Matrix4x4f& matrix, const ColorRGBA& tint, uint32_t flips, const SharedSpriteRenderData& data)
    {
        const uint32_t vertexCount = uint32_t(data.vertices.size());
        const uint32_t indexCount = uint32_t(data.indices.size());
        const ColorRGBA32 color = ColorFor(tint);
        if (flips == 0)
        {
            m_Vertices = WriteSpriteVertices(m_Vertices, matrix, vertexCount, data.vertices.data(), color,
                                             m_WithNormal, m_WithTangent);
        }
        else
        {
            Matrix4x4f mirrored = matrix;
            MirrorColumns(mirrored, flips);
            m_Vertices = WriteSpriteVertices(m_Vertices, mirrored, vertexCount, data.vertices.data(), color,
                                             m_WithNormal, m_WithTangent);
        }
        // A sprite has a handful of indices: a plain loop, without the range the shared kernel
        // measures.
        const uint16_t* indices = data.indices.data();
        const uint16_t base = uint16_t(m_BaseVertex);
        for (uint32_t i = 0; i < indexCount; ++i)
            m_Indices[i] = uint16_t(indices[i] + base);
        m_Indices += indexCount;
        m_BaseVertex += vertexCount;
    }

private:
    // Neighbouring sprites mostly share a tint: its conversion is kept for the next one.
    ColorRGBA32 ColorFor(const ColorRGBA& tint)
    {
        if (!m_HasColor || std::memcmp(&m_LastTint, &tint, sizeof(tint)) != 0)
        {
            std::memcpy(&m_LastTint, &tint, sizeof(tint));
            m_LastColor = SpriteVertexColor(tint, m_Linear);
            m_HasColor = true;
        }
        return m_LastColor;
    }

    uint8_t* m_Vertices;
    uint16_t* m_Indices;
    uint32_t m_BaseVertex;
    bool m_WithNormal;
    bool m_WithTangent;
    bool m_Linear;
    bool m_HasColor = false;
    ColorRGBA m_LastTint;
    ColorRGBA32 m_LastColor;
};

void WriteNodeRange(const NodeRangeJobRecord& record, SpriteJobWriter& writer)
{
    uint32_t run = 0;
    for (uint32_t i = record.begin; i < record.end; ++i)
    {
        // The nodes are large and read once: their matrix and renderer a few places ahead.
        if (i + kJobNodePrefetchDistance < record.end)
        {
            const RenderNode& ahead = record.queue->GetNode(record.nodeIndices[i + kJobNodePrefetchDistance]);
            __builtin_prefetch(&ahead.worldMatrix);
            __builtin_prefetch(reinterpret_cast<const uint8_t*>(&ahead.worldMatrix) + 63);
            __builtin_prefetch(&ahead.renderer);
        }
        const RenderNode& node = record.queue->GetNode(record.nodeIndices[i]);
        const SpriteRenderer* renderer = SpriteOfNode(node);
        if (renderer == nullptr)
            continue;
        const int32_t spriteID = SpriteIDOfNode(node);
        if (spriteID != record.runs[run].spriteID)
        {
            if (run + 1 >= record.runCount || record.runs[run + 1].spriteID != spriteID)
                continue;
            ++run;
        }
        writer.Write(node.worldMatrix, renderer->GetColor(), FlipsOf(*renderer), *record.runs[run].data);
    }
}

void NodeRangeGeometryJob(void* userData)
{
    auto* record = static_cast<NodeRangeJobRecord*>(userData);
    SpriteJobWriter writer(record->header);
    if (writer.HasOutput())
        WriteNodeRange(*record, writer);
    for (uint32_t i = 0; i < record->runCount; ++i)
        record->runs[i].data->Release(kMemSprites);
    ORVEX_FREE(kMemTempJobAlloc, record);
}

void CopiedSpritesGeometryJob(void* userData)
{
    auto* record = static_cast<CopiedSpritesJobRecord*>(userData);
    SpriteJobWriter writer(record->header);
    const uint32_t count = record->header.spriteCount;
    if (writer.HasOutput())
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            const CopiedSprite& sprite = record->sprites[i];
            writer.Write(sprite.matrix, sprite.tint, sprite.flags & (kJobSpriteFlipX | kJobSpriteFlipY),
                         *sprite.data);
        }
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        if ((record->sprites[i].flags & kJobSpriteOwnsReference) != 0)
            record->sprites[i].data->Release(kMemSprites);
    }
    ORVEX_FREE(kMemTempJobAlloc, record);
}

// Builds the groups of one batch and draws each: the jobs of a group write into one chunk. A
// group's jobs run while the main thread builds the next group; the device sees the groups one
// after the other (schedule, wait, draw), as if nothing overlapped.
class SpriteBatch
{
public:
    SpriteBatch(const VertexInputBindings& bindings)
        : m_Bindings(bindings),
          m_Device(*GetGfxDevice()),
          m_Mask(SpriteChannelMask(bindings.usedChannels)),
          m_Stride(SpriteVertexStrideForMask(m_Mask)),
          m_Declaration(SpriteVertexDeclaration(m_Mask, bindings.usedChannels)),
          m_Linear(GetEffectiveColorSpace() == 1),
          m_ReadsNodes(!m_Device.DrawsOnAnotherThread()),
          m_JobFunction(m_ReadsNodes ? &NodeRangeGeometryJob : &CopiedSpritesGeometryJob),
          m_RecordBytes(m_ReadsNodes ? sizeof(NodeRangeJobRecord) : sizeof(CopiedSpritesJobRecord))
    {
        m_Instructions = static_cast<GeometryJobDesc*>(
            ORVEX_MALLOC(kMemTempAlloc, sizeof(GeometryJobDesc) * kSpriteBatchMaxJobs));
    }
    ~SpriteBatch()
    {
        FinishScheduledGroup();
        if (m_Job != nullptr)
        {
            // Never reached: every group closes its job. Run without output so no reference leaks.
            m_Job->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
            m_JobFunction(m_Job);
        }
        if (m_Instructions != nullptr)
            ORVEX_FREE(kMemTempAlloc, m_Instructions);
    }
    bool IsReady() const { return m_Instructions != nullptr; }

    void Draw(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t count)
    {
        m_Queue = &queue;
        m_NodeIndices = nodeIndices;
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device.SetWorldMatrix(identity);
        uint32_t next = 0;
        while (next < count)
        {
            BeginGroup();
            const RenderNode* first = nullptr;
            for (; next < count; ++next)
            {
                Prefetch(queue, nodeIndices, next, count);
                const RenderNode& node = queue.GetNode(nodeIndices[next]);
                SpriteRenderer* renderer = SpriteOfNode(node);
                if (renderer == nullptr)
                    continue;
                const SpriteMesh& mesh = MeshOf(node, *renderer);
                if (mesh.data == nullptr)
                    continue;
                if (mesh.vertexCount > kSpriteBatchMaxVertices)
                {
                    // No group can hold it: drawn alone, in its own space, between the groups.
                    if (m_GroupVertices != 0)
                        break;
                    FinishScheduledGroup();
                    DrawAlone(node, *renderer);
                    continue;
                }
                if (m_GroupVertices + mesh.vertexCount > kSpriteBatchMaxVertices)
                    break;
                if (!AddSprite(next, node, *renderer, mesh))
                {
                    ++next;
                    break;
                }
                if (first == nullptr)
                    first = &node;
                if (m_GroupEnds)
                {
                    ++next;
                    break;
                }
            }
            EndGroup(first);
        }
        FinishScheduledGroup();
    }

private:
    // A sprite's drawable mesh, looked up once for a run of renderers showing the same sprite.
    struct SpriteMesh
    {
        int32_t spriteID = 0;
        bool known = false;
        SharedSpriteRenderData* data = nullptr;  // null when there is nothing to draw
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
    };

    // A group whose jobs were handed to the device and whose draw is still to come.
    struct ScheduledGroup
    {
        bool pending = false;
        uint32_t fence = 0;
        DynamicVBOChunkHandle chunk;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        ShaderPropertySheet* properties = nullptr;
    };

    // Nodes are large and read once: ask for the parts read of the node a few places on. Only
    // a batch that copies the sprites into its jobs reads the renderers here.
    void Prefetch(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t next, uint32_t count) const
    {
        if (next + kNodePrefetchDistance < count)
        {
            const RenderNode& ahead = queue.GetNode(nodeIndices[next + kNodePrefetchDistance]);
            __builtin_prefetch(&ahead.rendererType);
            __builtin_prefetch(&ahead.meshIndex);
        }
        if (!m_ReadsNodes && next + kRendererPrefetchDistance < count)
        {
            const RenderNode& ahead = queue.GetNode(nodeIndices[next + kRendererPrefetchDistance]);
            if (ahead.rendererType == kRendererSprite && ahead.renderer != nullptr)
                __builtin_prefetch(&static_cast<const SpriteRenderer*>(ahead.renderer)->GetColor());
        }
    }

    // Nothing changes a sprite or its mesh while a batch is built, so the answer for one
    // sprite ID holds for the whole batch.
    const SpriteMesh& MeshOf(const RenderNode& node, const SpriteRenderer& renderer)
    {
        const int32_t spriteID = SpriteIDOfNode(node);
        if (m_Mesh.known && m_Mesh.spriteID == spriteID)
            return m_Mesh;
        m_Mesh = SpriteMesh();
        m_Mesh.known = true;
        m_Mesh.spriteID = spriteID;
        Sprite* sprite = renderer.GetSprite();
        SharedSpriteRenderData* data = sprite != nullptr ? sprite->GetSharedRenderData() : nullptr;
        if (data != nullptr && data->IsDrawable())
        {
            m_Mesh.data = data;
            m_Mesh.vertexCount = uint32_t(data->vertices.size());
            m_Mesh.indexCount = uint32_t(data->indices.size());
        }
        return m_Mesh;
    }

    void BeginGroup()
    {
        m_InstructionCount = 0;
        m_GroupVertices = 0;
        m_GroupIndices = 0;
        m_JobsStarted = 0;
        m_GroupEnds = false;
    }

    // False when no job record could be had: the group ends with what it holds. `position` is
    // the node's place in the batch's list.
    bool AddSprite(uint32_t position, const RenderNode& node, const SpriteRenderer& renderer, const SpriteMesh& mesh)
    {
        if (m_Job == nullptr && !OpenJob(position))
            return false;
        if (m_ReadsNodes)
            AddNodeToRange(position, mesh);
        else
            AddCopiedSprite(node, renderer, mesh);
        ++m_Job->spriteCount;
        m_Job->vertexCount += mesh.vertexCount;
        m_Job->indexCount += mesh.indexCount;
        m_GroupVertices += mesh.vertexCount;
        m_GroupIndices += mesh.indexCount;
        if (m_Job->spriteCount == kSpriteBatchSpritesPerJob)
            CloseJob();
        if (m_JobsStarted == kSpriteBatchMaxJobs)
            m_GroupEnds = true;
        return true;
    }

    void AddNodeToRange(uint32_t position, const SpriteMesh& mesh)
    {
        auto* record = reinterpret_cast<NodeRangeJobRecord*>(m_Job);
        record->end = position + 1;
        if (record->runCount != 0 && record->runs[record->runCount - 1].spriteID == mesh.spriteID)
            return;
        mesh.data->AddRef();
        record->runs[record->runCount++] = SpriteRun{mesh.spriteID, mesh.data};
    }

    void AddCopiedSprite(const RenderNode& node, const SpriteRenderer& renderer, const SpriteMesh& mesh)
    {
        auto* record = reinterpret_cast<CopiedSpritesJobRecord*>(m_Job);
        CopiedSprite& sprite = record->sprites[m_Job->spriteCount];
        sprite.matrix = node.worldMatrix;
        sprite.tint = renderer.GetColor();
        sprite.data = mesh.data;
        sprite.flags = FlipsOf(renderer);
        if (mesh.data != m_JobMesh)
        {
            mesh.data->AddRef();
            sprite.flags |= kJobSpriteOwnsReference;
            m_JobMesh = mesh.data;
        }
    }

    bool OpenJob(uint32_t position)
    {
        m_Job = static_cast<SpriteJobHeader*>(ORVEX_MALLOC(kMemTempJobAlloc, m_RecordBytes));
        if (m_Job == nullptr)
            return false;
        m_Job->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
        m_Job->firstVertex = m_GroupVertices;
        m_Job->channelMask = m_Mask;
        m_Job->linearColorSpace = m_Linear ? 1 : 0;
        m_Job->spriteCount = 0;
        m_Job->vertexCount = 0;
        m_Job->indexCount = 0;
        if (m_ReadsNodes)
        {
            auto* record = reinterpret_cast<NodeRangeJobRecord*>(m_Job);
            record->queue = m_Queue;
            record->nodeIndices = m_NodeIndices;
            record->begin = position;
            record->end = position;
            record->runCount = 0;
        }
        m_JobMesh = nullptr;
        ++m_JobsStarted;
        return true;
    }

    void CloseJob()
    {
        if (m_Job == nullptr)
            return;
        if (m_InstructionCount >= kSpriteBatchMaxJobs)
        {
            // Never reached: a group ends at its last job. Kept so no reference can leak.
            m_Job->output = GeometryJobOutput{nullptr, nullptr, 0, 0};
            m_JobFunction(m_Job);
            m_Job = nullptr;
            return;
        }
        GeometryJobDesc& job = m_Instructions[m_InstructionCount++];
        job = GeometryJobDesc{};
        job.output = &m_Job->output;
        job.vertexStride = int32_t(m_Stride);
        job.vertexCount = int32_t(m_Job->vertexCount);
        job.indexCount = int32_t(m_Job->indexCount);
        m_Job = nullptr;
    }

    // Hands the group's jobs to the device once the group before it is drawn; its own draw
    // waits until the next group is built.
    void EndGroup(const RenderNode* first)
    {
        CloseJob();
        FinishScheduledGroup();
        if (m_InstructionCount == 0)
            return;
        const uint32_t fence = m_Device.AllocateGeometryJobFence();
        for (uint32_t i = 0; i < m_InstructionCount; ++i)
            m_Instructions[i].fence = fence;
        ScheduledGroup& group = m_Scheduled;
        group.pending = true;
        group.fence = fence;
        group.vertexCount = m_GroupVertices;
        group.indexCount = m_GroupIndices;
        group.properties = first != nullptr ? first->customProperties : nullptr;
        m_Device.ScheduleDynamicVBOGeometryJobs(m_JobFunction, m_Instructions, int32_t(m_InstructionCount),
                                                kPrimitiveTriangles, group.chunk);
        m_InstructionCount = 0;
    }

    void FinishScheduledGroup()
    {
        ScheduledGroup& group = m_Scheduled;
        if (!group.pending)
            return;
        group.pending = false;
        m_Device.EndGeometryJob(group.fence);
        DynamicVBO* vbo = m_Device.GetDynamicVBO();
        if (vbo == nullptr || group.chunk.vertexData == nullptr || group.chunk.indexData == nullptr)
            return;
        if (group.properties != nullptr)
            m_Device.SetShaderPropertiesShared(*group.properties);
        const DynamicVBODrawRange range{m_Stride, 0, group.vertexCount, 0, group.indexCount};
        vbo->DrawChunk(group.chunk, m_Bindings, m_Mask, m_Declaration, &range, 1);
    }

    void DrawAlone(const RenderNode& node, SpriteRenderer& renderer)
    {
        m_Device.SetWorldMatrix(node.worldMatrix);
        DrawSpriteInLocalSpace(renderer, m_Bindings);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device.SetWorldMatrix(identity);
    }

    const VertexInputBindings& m_Bindings;
    GfxDevice& m_Device;
    uint32_t m_Mask;
    uint32_t m_Stride;
    VertexDeclaration* m_Declaration;
    bool m_Linear;
    bool m_ReadsNodes;
    GeometryJobFunction m_JobFunction;
    size_t m_RecordBytes;
    const RenderNodeQueue* m_Queue = nullptr;
    const uint32_t* m_NodeIndices = nullptr;
    GeometryJobDesc* m_Instructions = nullptr;
    uint32_t m_InstructionCount = 0;
    SpriteJobHeader* m_Job = nullptr;
    const SharedSpriteRenderData* m_JobMesh = nullptr;
    SpriteMesh m_Mesh;
    ScheduledGroup m_Scheduled;
    uint32_t m_GroupVertices = 0;
    uint32_t m_GroupIndices = 0;
    uint32_t m_JobsStarted = 0;
    bool m_GroupEnds = false;
};
}  // namespace

void SpriteRenderer::DrawBatch(const RenderNodeQueue& queue, const uint32_t* nodeIndices, uint32_t count,
                               const VertexInputBindings& bindings)
{
    if (count == 0 || GetGfxDevice() == nullptr)
        return;
    SpriteBatch batch(bindings);
    if (!batch.IsReady())
        return;
    batch.Draw(queue, nodeIndices, count);
}

void DrawSpriteNodeBatch(const RenderNodeQueue& queue, const MeshBatchList& list, const VertexInputBindings& bindings,
                         bool sharedProperties)
{
    // The batch hands each group the first node's own property sheet.
    (void)sharedProperties;
    if (list.count == 0)
        return;
    dynamic_array<uint32_t> nodeIndices(kMemTempAlloc);
    nodeIndices.resize(list.count);
    if (nodeIndices.size() != list.count)
        return;
    uint32_t count = 0;
    for (uint32_t i = 0; i < list.count; ++i)
    {
        const int32_t nodeIndex = list.entries[i].nodeIndex;
        if (nodeIndex >= 0 && size_t(nodeIndex) < queue.GetNodeCount())
            nodeIndices[count++] = uint32_t(nodeIndex);
    }
    SpriteRenderer::DrawBatch(queue, nodeIndices.data(), count, bindings);
}
