/*
 * Keeps a renderer's cached placement up to date and copies renderers into queue nodes for
 * drawing. The bounds getters and AddAsRenderNode share one staleness check, which calls the
 * virtual UpdateTransformInfo when either flag is set. AddAsRenderNode reserves a node with its
 * material and subset arrays, then fills it from the cached placement, the lightmap and shadow
 * state and the materials, taking references for the node on the way. RenderBatch draws the
 * entries of a batch one at a time.
 */
#include "Runtime/RendererScene/BaseRenderer.h"

#include <cmath>

#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// One query for all renderers; while it is null, a probe anchor only supplies its position.
ReflectionProbeAnchorQuery gReflectionProbeAnchorQuery = nullptr;

// Stands in for an empty material slot; null when no default material can be made.
SharedMaterialData* AcquireDefaultMaterialData()
{
    Material* fallback = Material::GetDefaultMaterial();
    return fallback != nullptr ? fallback->AcquireSharedMaterialData() : nullptr;
}
}  // namespace

void SetReflectionProbeAnchorQuery(ReflectionProbeAnchorQuery query)
{
    gReflectionProbeAnchorQuery = query;
}

AABB TransformBoundsByMatrix(const AABB& local, const Matrix4x4f& matrix)
{
    const Vector3f& e = local.m_Extent;
    Vector3f extent;
    // Each world half-size adds up the absolute shares of the three local axes, so negative matrix
    // terms cannot shrink the box. A quarter turn about z takes the extent (1, 2, 3) to (2, 1, 3).
    // Translation affects the centre alone.
    extent.x = std::fabs(matrix.Get(0, 0)) * e.x + std::fabs(matrix.Get(0, 1)) * e.y + std::fabs(matrix.Get(0, 2)) * e.z;
    extent.y = std::fabs(matrix.Get(1, 0)) * e.x + std::fabs(matrix.Get(1, 1)) * e.y + std::fabs(matrix.Get(1, 2)) * e.z;
    extent.z = std::fabs(matrix.Get(2, 0)) * e.x + std::fabs(matrix.Get(2, 1)) * e.y + std::fabs(matrix.Get(2, 2)) * e.z;
    return AABB(matrix.MultiplyPoint3(local.m_Center), extent);
}

// Both stale flags start set, so the first bounds query calls UpdateTransformInfo instead of
// returning the empty boxes set below. The sorting key of layer value 0 and order 0 is 0x80008000,
// not zero, because both halves are biased.
BaseRenderer::BaseRenderer(uint8_t rendererType)
    : m_LightmapST(1.0f, 1.0f, 0.0f, 0.0f),
      m_RealtimeLightmapST(1.0f, 1.0f, 0.0f, 0.0f),
      m_LightmapIndex(0xFFFF),
      m_RealtimeLightmapIndex(0xFFFF),
      m_RendererType(rendererType),
      m_CastShadows(1),
      m_ReceiveShadows(1),
      m_IsVisible(0),
      m_ReflectionProbeUsage(0),
      m_TransformDirty(1),
      m_BoundsDirty(1),
      m_CustomProperties(nullptr),
      m_SortingKey(ComputeSortingKey(0, 0)),
      m_UseLightProbes(0)
{
    m_TransformInfo.worldMatrix.SetIdentity();
    m_TransformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

BaseRenderer::~BaseRenderer() = default;

void BaseRenderer::RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    for (uint32_t i = 0; i < batch.count; ++i)
    {
        const BatchEntry& entry = batch.first[i];
        if (entry.renderer == nullptr)
            continue;
        // The matrix comes from the batch entry, not from the renderer's cache, and must be set
        // before Render, which is not given one.
        device->SetWorldMatrixAndType(entry.worldMatrix, entry.transformType);
        entry.renderer->Render(entry.subMeshIndex, bindings);
    }
}

void BaseRenderer::RefreshTransformInfoIfStale()
{
    if (m_TransformDirty == 0 && m_BoundsDirty == 0)
        return;
    // One call serves both flags, so an override has to refresh the matrix and both boxes even if
    // only one flag was set. The flags are cleared after it returns.
    UpdateTransformInfo();
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
}

const AABB& BaseRenderer::GetWorldAABB()
{
    // The result refers to the cache itself, so a later refresh changes what a kept reference
    // shows.
    RefreshTransformInfoIfStale();
    return m_TransformInfo.worldAABB;
}

const AABB& BaseRenderer::GetLocalAABB()
{
    RefreshTransformInfoIfStale();
    return m_TransformInfo.localAABB;
}

const TransformInfo& BaseRenderer::GetTransformInfo()
{
    RefreshTransformInfoIfStale();
    return m_TransformInfo;
}

int32_t BaseRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID)
{
    // The count before the append is the index the new node gets. If the append fails, nothing has
    // been acquired yet and -1 is returned.
    const int32_t index = static_cast<int32_t>(queue.GetNodeCount());
    if (queue.AddNode() == nullptr)
        return -1;
    RefreshTransformInfoIfStale();

    int32_t count = GetMaterialCount();
    // A negative count would turn into a huge size in the size_t casts below.
    if (count < 0)
        count = 0;
    // The data offsets first: growing the byte buffer never moves the node.
    const uint32_t materialsOffset = queue.AllocateData(sizeof(RenderNodeMaterial) * size_t(count));
    // The size check that follows looks at the end of this array: three slots at offset 48 need a
    // buffer of at least 60 bytes.
    const uint32_t subsetsOffset = queue.AllocateData(sizeof(int32_t) * size_t(count));
    // A buffer that could not grow holds no slots for this node: it then draws nothing.
    if (queue.GetDataSize() < size_t(subsetsOffset) + sizeof(int32_t) * size_t(count))
        count = 0;

    RenderNode& node = queue.GetNode(size_t(index));
    node.listIndex = listIndex;
    node.nodeIndex = nodeIndex;
    node.rendererType = m_RendererType;
    node.renderer = this;
    node.materialCount = count;
    // Zero stands for no property sheet.
    node.customPropertiesHash = m_CustomProperties != nullptr ? m_CustomProperties->GetHash() : 0;
    node.worldMatrix = m_TransformInfo.worldMatrix;
    node.transformType = m_TransformInfo.transformType;
    node.worldBounds = m_TransformInfo.worldAABB;
    node.reflectionProbeUsage = m_ReflectionProbeUsage;
    node.lightmapScaleOffset = m_LightmapST;
    node.realtimeLightmapScaleOffset = m_RealtimeLightmapST;
    node.lightmapIndices = GetLightmapIndices();
    node.reserved0 = 0;
    node.reserved1 = 0;

    node.reflectionProbeData = -1;
    node.reflectionProbeIndex = -1;
    if (Transform* anchor = m_ProbeAnchor.Dereference())
    {
        int64_t probeData = -1;
        int32_t probeIndex = -1;
        // Without a usable probe only the node's copy of the bounds is recentred; its extent and
        // the renderer's cached box stay as they are.
        if (gReflectionProbeAnchorQuery != nullptr && gReflectionProbeAnchorQuery(*anchor, probeData, probeIndex))
        {
            node.reflectionProbeData = probeData;
            node.reflectionProbeIndex = probeIndex;
        }
        else
        {
            // Probe lookups then start from the anchor point.
            node.worldBounds.m_Center = anchor->GetPosition();
        }
    }

    // Only mode 2 sets the two-sided bit. Ordinary casting, mode 1, leaves no mark in these flags.
    node.flags = uint8_t((CanBatch() ? kRenderNodeCanBatch : 0) | (m_CastShadows == 2 ? kRenderNodeTwoSidedShadows : 0) |
                         (m_ReceiveShadows != 0 ? kRenderNodeReceiveShadows : 0));
    node.materialsOffset = materialsOffset;
    node.subsetsOffset = subsetsOffset;

    // Both pointers are found through the node, so its offsets must be stored before this point.
    RenderNodeMaterial* materials = queue.GetMaterials(node);
    int32_t* subsets = queue.GetSubsetIndices(node);
    for (int32_t i = 0; i < count; ++i)
    {
        // An empty slot still gets an entry, with the default material's data and tag -1. That
        // data can be null too, so readers of the node must allow for it.
        Material* material = GetMaterial(i).Dereference();
        if (material != nullptr)
            materials[i] = {material->AcquireSharedMaterialData(), material->GetTag(tagID)};
        else
            materials[i] = {AcquireDefaultMaterialData(), -1};
        subsets[i] = GetSubsetIndex(i);
    }

    node.unusedIndex = -1;
    node.renderCallback = nullptr;
    node.cleanupCallback = nullptr;
    node.callbackData = nullptr;
    node.batchCallback = nullptr;
    node.rendererDataOffset = 0;
    node.meshIndex = 0;
    node.staticBatchKey = 0;
    node.unusedValue = 0;
    // The node holds a reference of its own beside the renderer's, so the sheet stays alive for
    // the node even if the renderer lets go of it.
    node.customProperties = m_CustomProperties;
    if (m_CustomProperties != nullptr)
        m_CustomProperties->AddRef();
    return index;
}
