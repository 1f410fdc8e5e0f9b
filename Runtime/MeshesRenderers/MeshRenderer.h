#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/MeshesRenderers/MeshUserList.h"
#include "Runtime/MeshesRenderers/Renderer.h"

class Mesh;

// The renderer that draws the mesh its game object's MeshFilter names (class 23): material i
// draws submesh i, or for a statically batched renderer the submesh its subset map gives, of
// the combined mesh. "m_AdditionalVertexStreams" names a second mesh whose vertex buffers are
// appended as further streams of the same draws.
//
// The renderer follows its mesh: it sits on the mesh's user list, so the mesh's change messages
// mark its bounds stale and its deletion clears the cached pointer (the reference stays). Render
// nodes it appends hold references to the mesh's shared geometry and device records
// (MeshRendererNodes.h), never the mesh itself, so a node draws what the mesh was when the node
// was made. Main thread only.
class MeshRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23)
public:
    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;

    // Renderer and BaseRenderer.
    void UpdateLocalAABB() override;
    bool CanBatch() const override { return true; }
    // Draws one material slot at once (render paths that draw a renderer directly).
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    // A run of the draw batcher through the batch walk (static ranges, dynamic batches).
    void RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings) override;
    // -1 without a mesh; otherwise the node index, its record filled and its callbacks set.
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID) override;

    // The combined mesh's instance ID when statically batched, else 0.
    int32_t GetStaticBatchMeshID() const;
    // The mesh's pooled index, 0 without a mesh.
    int32_t GetMeshIndex() const;
    // What the list form of the batch walk reads of this renderer.
    MeshBatchRenderer GetBatchRenderer() const;
    // Draws a run of entries whose renderers are mesh renderers, properties shared.
    static void DrawBatch(const MeshBatchList& list, const VertexInputBindings& bindings);

    // Called by the MeshFilter when its mesh changes.
    void SetSharedMesh(int32_t meshInstanceID);
    int32_t GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    Mesh* GetAdditionalVertexStreams() const;
    void SetAdditionalVertexStreams(int32_t meshInstanceID) { m_AdditionalVertexStreams.SetInstanceID(meshInstanceID); }
    void UpdateCachedMesh();

    // The mesh's change messages.
    void OnMeshModified();
    void OnMeshDeleted();

private:
    MeshUserNode m_MeshUserNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    PPtr<Mesh> m_AdditionalVertexStreams;
};

// Makes the MeshFilter tell mesh renderers of its mesh; part of the class's start-up.
void InstallMeshRendererFilterFunctions();
