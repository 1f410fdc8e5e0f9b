/*
 * Turns a stream of single draws into runs. Add and AddCustom first send pending properties, then
 * close the open run if the new draw cannot join it, and either append an entry or draw at once.
 * Flush draws a lone entry the ordinary way and hands a longer run to the batch drawer of its
 * first entry. The last pass, key and origin describe the open run, so they change only after the
 * old run has been flushed.
 */
#include "Runtime/RendererScene/DrawBatcher.h"

#include <cmath>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
constexpr size_t kInitialEntryCapacity = 128;
}  // namespace

DrawBatcher::DrawBatcher(GfxDevice& device, void* userData, MemoryLabel label)
    : m_Device(device), m_UserData(userData), m_Properties(label), m_Entries(label), m_NodeEntries(label)
{
    m_Entries.reserve(kInitialEntryCapacity);
}

DrawBatcher::~DrawBatcher() = default;

// Entries made from nodes hold indices into the current queue, so the run has to be drawn before
// the pointer changes. Without an old queue there can be no such entries, because AddCustom
// refuses them, and a run of renderer draws may stay open.
void DrawBatcher::SetNodeQueue(const RenderNodeQueue* queue)
{
    if (m_NodeQueue != nullptr)
        Flush();
    m_NodeQueue = queue;
}

void DrawBatcher::SetVector(FastPropertyName name, const Vector4f& value)
{
    // The tag is checked as well as the range, since an index is a row of the vector table only
    // for a vector name.
    if (name.IsBuiltin() && name.Tag() == FastPropertyName::kBuiltinVectorTag &&
        name.BuiltinIndex() < kBuiltinVectorParamCount)
        m_Device.GetBuiltinParamValues().SetVector(name.BuiltinIndex(), value);
    m_Properties.SetVector(name, value, false);
}

void DrawBatcher::SetTexture(FastPropertyName name, int32_t textureID, int32_t dimension)
{
    if (name.IsBuiltin() && name.Tag() == FastPropertyName::kBuiltinTexEnvTag &&
        name.BuiltinIndex() < kBuiltinTexParamCount)
    {
        // Read, change and write back, so the other fields of the built-in texture entry keep
        // their values.
        BuiltinTexEnv value = m_Device.GetBuiltinParamValues().GetTexEnv(name.BuiltinIndex());
        value.textureID = textureID;
        value.dimension = dimension;
        m_Device.GetBuiltinParamValues().SetTexEnv(name.BuiltinIndex(), value);
    }
    m_Properties.SetTextureID(name, textureID, dimension);
}

void DrawBatcher::FlushProperties()
{
    // With nothing pending the device is not called, so an empty set does not replace what it was
    // given before.
    if (m_Properties.GetPropertyCount() == 0)
        return;
    m_Device.SetShaderPropertiesCopied(m_Properties);
    m_Properties.Clear(true);
}

// Two batchable draws with the same pass and key 3 share a run; a third with key 5 flushes those
// two and starts its own. A draw that cannot batch flushes even when all else matches, which keeps
// it behind the draws collected earlier. On the first call the run is empty and Flush returns
// before it reads the null m_LastPass.
void DrawBatcher::BreakRunIfNeeded(const VertexInputBindings* pass, int32_t key, bool canBatch, bool fromNode)
{
    // Node draws and renderer draws are handed to different batch drawers, so they never share
    // a run even when their kinds match.
    if (pass != m_LastPass || key != m_LastKey || !canBatch || fromNode != m_LastFromNode)
    {
        Flush();
        m_LastPass = pass;
        m_LastKey = key;
        m_LastFromNode = fromNode;
    }
}

void DrawBatcher::Add(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh, const VertexInputBindings* pass,
                      uint32_t passFlags)
{
    if (pass == nullptr)
        return;
    // The properties reach the device before a break can draw the old run. This is why callers
    // flush before they change a value: otherwise the old run would be drawn with the new one.
    FlushProperties();
    const bool canBatch = (passFlags & kPassCanBatch) != 0 && renderer.CanBatch();
    const int32_t key = renderer.GetRendererType();
    BreakRunIfNeeded(pass, key, canBatch, false);
    const TransformInfo& transform = node.transformInfo;
    if (canBatch)
    {
        // The matrix is copied but the renderer is kept by pointer, so the renderer has to stay
        // alive until the run is flushed.
        m_Entries.push_back(BatchEntry{transform.worldMatrix, &renderer, -1, subMesh, transform.transformType});
        return;
    }
    m_Device.SetWorldMatrixAndType(transform.worldMatrix, transform.transformType);
    renderer.Render(subMesh, *pass);
}

void DrawBatcher::AddCustom(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings* pass, uint32_t passFlags)
{
    // The negative test comes before the cast: -1 as size_t would be a huge number, not a small
    // one.
    if (m_NodeQueue == nullptr || pass == nullptr || nodeIndex < 0 || size_t(nodeIndex) >= m_NodeQueue->GetNodeCount())
        return;
    FlushProperties();
    const RenderNode& node = m_NodeQueue->GetNode(size_t(nodeIndex));
    const bool canBatch = (node.flags & kRenderNodeCanBatch) != 0 && (passFlags & kPassCanBatch) != 0;
    const int32_t key = int32_t(node.rendererType);
    BreakRunIfNeeded(pass, key, canBatch, true);
    if (canBatch)
    {
        // The node's renderer is stored too, because Flush falls back on it when the node has no
        // batch callback.
        m_Entries.push_back(BatchEntry{node.worldMatrix, node.renderer, nodeIndex, subMesh, node.transformType});
        return;
    }
    DrawNode(nodeIndex, subMesh, *pass);
}

// Leaves the run and its keys untouched, so this draw reaches the device before entries that were
// added earlier and still wait.
void DrawBatcher::DrawCustom(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings* pass)
{
    if (m_NodeQueue == nullptr || pass == nullptr || nodeIndex < 0 || size_t(nodeIndex) >= m_NodeQueue->GetNodeCount())
        return;
    FlushProperties();
    DrawNode(nodeIndex, subMesh, *pass);
}

void DrawBatcher::DrawDirect(BaseRenderer& renderer, const VisibleNode& node, int32_t subMesh,
                             const VertexInputBindings* pass)
{
    if (pass == nullptr)
        return;
    FlushProperties();
    m_Device.SetWorldMatrixAndType(node.transformInfo.worldMatrix, node.transformInfo.transformType);
    renderer.Render(subMesh, *pass);
}

void DrawBatcher::DrawNode(int32_t nodeIndex, int32_t subMesh, const VertexInputBindings& pass)
{
    const RenderNode& node = m_NodeQueue->GetNode(size_t(nodeIndex));
    m_Device.SetWorldMatrixAndType(node.worldMatrix, node.transformType);
    // The node's own callback wins over its renderer; a node with neither sets the matrix and
    // draws nothing.
    if (node.renderCallback != nullptr)
        node.renderCallback(*m_NodeQueue, uint32_t(nodeIndex), pass, subMesh);
    else if (node.renderer != nullptr)
        node.renderer->Render(subMesh, pass);
}

void DrawBatcher::DrawEntry(const BatchEntry& entry, const VertexInputBindings& pass)
{
    // A node entry is drawn from the queue's node, so the matrix copied into the entry is not used
    // on this path.
    if (entry.nodeIndex >= 0)
    {
        // A queue change flushes first, so the index addresses the current queue.
        if (m_NodeQueue != nullptr && size_t(entry.nodeIndex) < m_NodeQueue->GetNodeCount())
            DrawNode(entry.nodeIndex, entry.subMeshIndex, pass);
        return;
    }
    if (entry.renderer == nullptr)
        return;
    m_Device.SetWorldMatrixAndType(entry.worldMatrix, entry.transformType);
    entry.renderer->Render(entry.subMeshIndex, pass);
}

void DrawBatcher::Flush()
{
    const size_t count = m_Entries.size();
    if (count == 0)
        return;
    // Not null here: both adding methods reject a null pass, and BreakRunIfNeeded stores the pass
    // before an entry is pushed.
    const VertexInputBindings& pass = *m_LastPass;
    if (count == 1)
    {
        DrawEntry(m_Entries[0], pass);
        m_Entries.clear();
        return;
    }

    bool dynamicBatching = false;
    if (m_UseBuildSetting)
    {
        // Without build settings dynamic batching stays off.
        const BuildSettings* settings = FindBuildSettings();
        dynamicBatching = settings != nullptr && settings->enableDynamicBatching;
    }
    // The first entry can speak for the whole run, since its entries share one key and come either
    // all from nodes or all from renderers.
    const BatchEntry& first = m_Entries[0];
    const RenderNode* firstNode = nullptr;
    if (first.nodeIndex >= 0 && m_NodeQueue != nullptr && size_t(first.nodeIndex) < m_NodeQueue->GetNodeCount())
        firstNode = &m_NodeQueue->GetNode(size_t(first.nodeIndex));

    if (firstNode != nullptr && firstNode->batchCallback != nullptr)
    {
        // Node drawers resolve their geometry from the node index; the renderer word is theirs.
        m_NodeEntries.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            const BatchEntry& entry = m_Entries[i];
            MeshBatchEntry& out = m_NodeEntries[i];
            out.worldMatrix = entry.worldMatrix;
            out.renderer = nullptr;
            out.nodeIndex = entry.nodeIndex;
            out.subMeshIndex = entry.subMeshIndex;
            out.flags = uint32_t(entry.transformType);
        }
        // The list points into m_NodeEntries, which the next run of nodes overwrites, so it is
        // good for the length of the callback.
        MeshBatchList list;
        list.entries = m_NodeEntries.data();
        list.count = uint32_t(count);
        list.dynamicBatchingAllowed = dynamicBatching;
        firstNode->batchCallback(*m_NodeQueue, list, pass, true);
    }
    else if (first.renderer != nullptr)
    {
        // Also reached by node runs whose first node has a renderer but no batch callback. The
        // batch points straight into m_Entries, so the entries are cleared only after the drawer
        // returns.
        const BatchHandOver batch = {m_Entries.data(), uint32_t(count), uint8_t(dynamicBatching ? 1 : 0)};
        first.renderer->RenderBatch(batch, pass);
    }
    m_Entries.clear();
}

void SetLODFade(GfxDevice& device, PassGlobals& passContext, float fade)
{
    // The absolute value drops the sign, which then lives on in the keyword alone: -0.25 sets 0.25
    // and the percentage keyword. Both keywords are cleared first so that one left by the previous
    // object cannot stay on beside the new one.
    device.SetLODFade(std::fabs(fade));
    passContext.keywords.Disable(kKeywordLODFadePercentage);
    passContext.keywords.Disable(kKeywordLODFadeCrossfade);
    if (fade > 0.0f)
        passContext.keywords.Enable(kKeywordLODFadeCrossfade);
    else if (fade < 0.0f)
        passContext.keywords.Enable(kKeywordLODFadePercentage);
}

void SetMirrorSign(GfxDevice& device, bool mirrored)
{
    // The row is kept between calls; a failed lookup changes nothing and is tried again next time.
    static int row = -1;
    if (row < 0 && !IsBuiltinVectorParam("orvex_WorldTransformParams", &row))
        return;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Reads the vector first so that x, y and z survive the write of w.
    Vector4f params = values.GetVector(row);
    params.w = mirrored ? -1.0f : 1.0f;
    values.SetVector(row, params);
}
