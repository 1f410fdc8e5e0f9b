/*
 * Draws the mesh named by m_Mesh through a resolved pointer, m_CachedMesh, which UpdateCachedMesh
 * refreshes on load and when a new ID is set. While a mesh is cached the renderer is linked into
 * its user list, and message callbacks handle the mesh's changes and deletion. Render draws one
 * subset at once, RenderBatch turns batch entries into a list for DrawMeshBatch, and
 * AddAsRenderNode records a queue node that holds references to the mesh data. With no cached mesh
 * these paths have nothing to draw.
 */
#include "Runtime/MeshesRenderers/MeshRenderer.h"

#include <algorithm>
#include <limits>

#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRendererNodes.h"
#include "Runtime/MeshesRenderers/MeshRenderingData.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
constexpr uint32_t kAdditionalStreamsMetaFlags = 0x1;

void HandleMeshModified(Object* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshModified();
}

void HandleMeshDeleted(Object* receiver, int, MessageData&)
{
    static_cast<MeshRenderer*>(receiver)->OnMeshDeleted();
}

int32_t FilterGetSharedMesh(Component& renderer)
{
    return static_cast<MeshRenderer&>(renderer).GetSharedMeshID();
}

// Called by the mesh filter, which finds the component by the mesh renderer's exact class ID; the
// unchecked cast depends on that.
void FilterSetSharedMesh(Component& renderer, int32_t meshInstanceID)
{
    static_cast<MeshRenderer&>(renderer).SetSharedMesh(meshInstanceID);
}

// The submesh a stored subset index names. Indices are stored unsigned: any past the end, those
// that read as negative included, select the last submesh, as the draw routines do.
const SubMesh& SubsetSubMesh(const Mesh& mesh, int32_t subsetIndex)
{
    // Needs a mesh with at least one submesh, as a count of 0 would wrap to 4294967295;
    // UpdateLocalAABB tests for this first. With 3 submeshes last is 2, so indices 7 and -1 both
    // select submesh 2.
    const uint32_t last = uint32_t(mesh.GetSubMeshCount() - 1);
    const uint32_t requested = uint32_t(subsetIndex);
    return mesh.GetSubMesh(int32_t(requested < last ? requested : last));
}
}  // namespace

template <class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
    // m_Mesh is not transferred in this method; the mesh filter supplies it through SetSharedMesh.
    Super::Transfer(transfer);
    transfer.Transfer(m_AdditionalVertexStreams, "m_AdditionalVertexStreams", kAdditionalStreamsMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(MeshRenderer)

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode), m_MeshUserNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    // A node left in the mesh's user list would refer to a destroyed renderer, so it is unlinked
    // here as well as in CleanupBeforeDestroy.
    m_MeshUserNode.Unlink();
}

void MeshRenderer::InitializeClass()
{
    // Changes to the bounds and to the mesh data share one handler, because both call for the same
    // refresh.
    RegisterMessageCallback(kClassID, kOnDidModifyMeshBounds, &HandleMeshModified, 0);
    RegisterMessageCallback(kClassID, kOnDidModifyMesh, &HandleMeshModified, 0);
    RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &HandleMeshDeleted, kOnDidModifyMeshDelete.parameterClassID);
    // From this point on, mesh filters can reach their renderers.
    InstallMeshRendererFilterFunctions();
}

void InstallMeshRendererFilterFunctions()
{
    SetMeshFilterRendererFunctions({&FilterGetSharedMesh, &FilterSetSharedMesh});
}

void MeshRenderer::CleanupBeforeDestroy()
{
    m_MeshUserNode.Unlink();
    Renderer::CleanupBeforeDestroy();
}

void MeshRenderer::AfterLoad(int mode)
{
    Renderer::AfterLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::OnMeshModified()
{
    // The local bounds are kept in m_TransformInfo, so a changed mesh marks it dirty even though
    // the object has not moved.
    m_TransformDirty = 1;
    SetDirty();
}

void MeshRenderer::OnMeshDeleted()
{
    // The cached pointer does not keep the mesh alive, so it must be dropped here. The methods
    // that draw test it for null.
    m_CachedMesh = nullptr;
    // The bounds of a mesh that is gone would otherwise stay in the scene.
    SetDirty();
}

void MeshRenderer::SetSharedMesh(int32_t meshInstanceID)
{
    m_Mesh.SetInstanceID(meshInstanceID);
    UpdateCachedMesh();
}

Mesh* MeshRenderer::GetAdditionalVertexStreams() const
{
    return m_AdditionalVertexStreams.Dereference();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Dereference();
    // Setting the same mesh again stops here, which keeps the subset map and the user link as they
    // are.
    if (mesh == m_CachedMesh)
        return;
    // A static-batch subset map is only valid for the mesh it was made for.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    // The subset map is cleared only if a mesh was cached before, so a map that was set before the
    // first mesh arrives is kept.
    m_CachedMesh = mesh;
    m_TransformDirty = 1;
    SetDirty();
    // The node leaves the old mesh's user list before it joins the new one. With a null mesh it
    // stays unlinked.
    m_MeshUserNode.Unlink();
    if (mesh != nullptr)
        mesh->AddUser(m_MeshUserNode);
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& bounds = m_TransformInfo.localAABB;
    const Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
    {
        bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        return;
    }
    // Without a subset map, or without submeshes or materials to read one through, the mesh's
    // own bounds: a map over nothing has no box of its own.
    if (GetSubsetIndices().empty() || mesh->GetSubMeshCount() <= 0 || GetMaterialCount() <= 0)
    {
        bounds = mesh->GetLocalAABB();
        return;
    }
    // One material means one box, which can be taken as it stands without going through minimum
    // and maximum.
    if (GetMaterialCount() == 1)
    {
        bounds = SubsetSubMesh(*mesh, GetSubsetIndex(0)).localAABB;
        return;
    }
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The limits start inside out, so the first box replaces them on every axis. At least two
    // materials are present here, so they do not stay infinite.
    Vector3f minimum(kInfinity, kInfinity, kInfinity);
    Vector3f maximum(-kInfinity, -kInfinity, -kInfinity);
    for (int32_t i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB& part = SubsetSubMesh(*mesh, GetSubsetIndex(i)).localAABB;
        for (int axis = 0; axis < 3; ++axis)
        {
            minimum[axis] = std::min(minimum[axis], part.m_Center[axis] - part.m_Extent[axis]);
            maximum[axis] = std::max(maximum[axis], part.m_Center[axis] + part.m_Extent[axis]);
        }
    }
    // Turns the corners back into centre and half size. On one axis, boxes with centres 0 and 4
    // and extent 1 give a minimum of -1 and a maximum of 5, hence centre 2 and extent 3.
    bounds = AABB((maximum + minimum) * 0.5f, (maximum - minimum) * 0.5f);
}

int32_t MeshRenderer::GetStaticBatchMeshID() const
{
    // The key is nonzero only with a subset map, so renderers that draw a mesh without one report
    // 0.
    return m_CachedMesh != nullptr && !GetSubsetIndices().empty() ? m_CachedMesh->GetInstanceID() : 0;
}

int32_t MeshRenderer::GetMeshIndex() const
{
    return m_CachedMesh != nullptr ? int32_t(m_CachedMesh->GetMeshID()) : 0;
}

MeshBatchRenderer MeshRenderer::GetBatchRenderer() const
{
    MeshBatchRenderer batch;
    // A renderer without a mesh returns the default record, whose mesh was not set.
    if (m_CachedMesh == nullptr)
        return batch;
    batch.mesh = &m_CachedMesh->GetDrawableMesh();
    if (Mesh* additional = GetAdditionalVertexStreams())
        batch.extraStreams = &additional->GetDrawableMesh();
    batch.staticBatchKey = GetStaticBatchMeshID();
    batch.properties = GetCustomProperties();
    return batch;
}

void MeshRenderer::DrawBatch(const MeshBatchList& list, const VertexInputBindings& bindings)
{
    DrawMeshBatch(list, bindings, true);
}

void MeshRenderer::RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings)
{
    if (batch.first == nullptr || batch.count == 0)
        return;
    // The walk reads renderers through pointers: they live here until it returns.
    dynamic_array<MeshBatchRenderer> renderers(kMemTempAlloc);
    dynamic_array<MeshBatchEntry> entries(kMemTempAlloc);
    // Both arrays get their full size before the loop. The entries store addresses of elements in
    // renderers, so growing that array later could leave them pointing at old storage.
    renderers.resize(batch.count);
    entries.resize(batch.count);
    // If either array could not be allocated in full, the whole batch is skipped.
    if (renderers.size() != batch.count || entries.size() != batch.count)
        return;
    for (uint32_t i = 0; i < batch.count; ++i)
    {
        const BatchEntry& entry = batch.first[i];
        // A run shares the renderer kind, yet only a mesh renderer can say what it draws; any
        // other entry is left without a mesh and so draws nothing.
        if (const MeshRenderer* renderer = dynamic_cast<const MeshRenderer*>(entry.renderer))
            renderers[i] = renderer->GetBatchRenderer();
        MeshBatchEntry& out = entries[i];
        out.worldMatrix = entry.worldMatrix;
        out.renderer = &renderers[i];
        out.nodeIndex = -1;
        out.subMeshIndex = entry.subMeshIndex;
        out.flags = uint32_t(entry.transformType);
    }
    MeshBatchList list;
    list.entries = entries.data();
    list.count = batch.count;
    list.dynamicBatchingAllowed = batch.dynamicBatching != 0;
    DrawMeshBatch(list, bindings, true);
}

void MeshRenderer::Render(int32_t subsetIndex, const VertexInputBindings& bindings)
{
    if (m_CachedMesh == nullptr)
        return;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // Custom properties go to the device before the draw call that is meant to use them.
    if (ShaderPropertySheet* properties = GetCustomProperties())
        device->SetShaderPropertiesShared(*properties);
    Mesh* additional = GetAdditionalVertexStreams();
    DrawMeshSubsetImmediate(bindings, m_CachedMesh->GetDrawableMesh(), subsetIndex,
                            additional != nullptr ? &additional->GetDrawableMesh() : nullptr);
}

int32_t MeshRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return -1;
    // Pending vertex or index changes are uploaded before references to the mesh's data are taken
    // for the node.
    if ((mesh->GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged)) != 0)
        mesh->UploadMeshData();
    const int32_t index = BaseRenderer::AddAsRenderNode(queue, listIndex, nodeIndex, tagID);
    // A negative index from the base class is passed on. No reference has been acquired yet, so
    // there is nothing to release.
    if (index < 0)
        return index;
    RenderNode& node = queue.GetNode(size_t(index));
    node.rendererType = kRendererMesh;
    node.meshIndex = GetMeshIndex();
    node.staticBatchKey = GetStaticBatchMeshID();

    // The record takes its own references; these are let go once it holds them.
    MeshRenderNodeData references = {};
    references.meshData = mesh->AcquireSharedMeshData();
    references.renderingData = mesh->AcquireSharedRenderingData();
    Mesh* additional = GetAdditionalVertexStreams();
    // A mesh that names itself as its additional streams is not acquired twice; the two additional
    // fields stay null, as they do when there is no such mesh.
    if (additional != nullptr && additional != mesh)
    {
        references.additionalMeshData = additional->AcquireSharedMeshData();
        references.additionalRenderingData = additional->AcquireSharedRenderingData();
    }
    references.rendererInstanceID = GetInstanceID();
    references.stream0Override = nullptr;
    AppendMeshRenderNodeData(queue, uint32_t(index), references);
    // Gives back the references acquired above. This must follow the append, since letting go
    // first could free data that the record is about to hold. The additional pair may be null,
    // hence the test.
    for (ThreadSharedObject* held : {static_cast<ThreadSharedObject*>(references.meshData),
                                     static_cast<ThreadSharedObject*>(references.renderingData),
                                     static_cast<ThreadSharedObject*>(references.additionalMeshData),
                                     static_cast<ThreadSharedObject*>(references.additionalRenderingData)})
        if (held != nullptr)
            held->Release(kMemVertexData);
    return index;
}
