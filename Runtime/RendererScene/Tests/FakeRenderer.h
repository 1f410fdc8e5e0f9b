/*
 * Stands in for a real drawable in scene tests, with plain public fields for inputs and counters
 * or lists for what was called. A test sets the matrix, bounds, materials and layer, adds the
 * renderer through AddToScene so that it knows its handle, and then reads back the rendered
 * subsets and visibility counts. FakeCullingOutput supplies the other half, a visible list for
 * dynamic nodes built by hand, so no culling has to run.
 */
#pragma once

#include <functional>
#include <vector>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/RendererScene.h"

// A drawable that is no component: it records what the table and the loops call on it.
class FakeRenderer : public BaseRenderer
{
public:
    explicit FakeRenderer(int id = 0, uint8_t type = kRendererMesh) : BaseRenderer(type), id(id)
    {
        localBounds = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        matrix.SetIdentity();
    }

    void Render(int32_t subsetIndex, const VertexInputBindings&) override { rendered.push_back(subsetIndex); }
    int32_t GetLayer() const override { return layer; }
    int32_t GetMaterialCount() const override { return int32_t(materials.size()); }
    PPtr<Material> GetMaterial(int32_t index) const override { return materials[size_t(index)]; }
    int32_t GetSubsetIndex(int32_t index) const override
    {
        // An empty list maps every material to the subset of the same index. With subsets {2, 0},
        // index 0 gives 2; a list that is not empty needs an entry for each material asked about.
        return subsets.empty() ? index : subsets[size_t(index)];
    }
    bool CanBatch() const override { return canBatch; }
    void UpdateTransformInfo() override
    {
        ++transformUpdates;
        m_TransformInfo.worldMatrix = matrix;
        m_TransformInfo.localAABB = localBounds;
        // The world box is derived afresh from the local box and matrix, so a test that edits
        // either sees no change in m_TransformInfo until this runs again.
        m_TransformInfo.worldAABB = TransformBoundsByMatrix(localBounds, matrix);
    }
    void BecameVisible() override
    {
        BaseRenderer::BecameVisible();
        ++becameVisible;
        // The callback comes last, so it sees the base state and the counter already updated.
        if (onVisible)
            onVisible(*this);
    }
    void BecameInvisible() override
    {
        BaseRenderer::BecameInvisible();
        ++becameInvisible;
        if (onInvisible)
            onInvisible(*this);
    }
    void SetSceneHandle(SceneHandle value) override { handle = value; }

    void MarkTransformStale() { m_TransformDirty = 1; }
    void SetCustomProperties(ShaderPropertySheet* sheet) { m_CustomProperties = sheet; }
    void SetLayerValue(int32_t value) { layer = value; }

    int id;
    int32_t layer = 0;
    SceneHandle handle = kInvalidSceneHandle;
    AABB localBounds;
    Matrix4x4f matrix;
    std::vector<PPtr<Material>> materials;
    std::vector<int32_t> subsets;
    bool canBatch = false;
    int transformUpdates = 0;
    int becameVisible = 0;
    int becameInvisible = 0;
    std::vector<int32_t> rendered;
    std::function<void(FakeRenderer&)> onVisible;
    std::function<void(FakeRenderer&)> onInvisible;
};

// Registers a renderer the way a Renderer does: the returned handle is stored.
inline SceneHandle AddToScene(RendererScene& scene, FakeRenderer& renderer)
{
    renderer.handle = scene.AddRenderer(renderer);
    return renderer.handle;
}

// A camera's culling result that saw the given dynamic nodes.
struct FakeCullingOutput
{
    explicit FakeCullingOutput(std::vector<int32_t> visibleDynamic) : dynamicIndices(std::move(visibleDynamic))
    {
        // The output points into dynamicIndices instead of copying it. Resizing that vector later,
        // or copying this struct, would leave the pointer aimed at the wrong storage.
        output.visible[kCullingListDynamic].indices = dynamicIndices.data();
        output.visible[kCullingListDynamic].size = int32_t(dynamicIndices.size());
        output.visible[kCullingListDynamic].reservedSize = int32_t(dynamicIndices.size());
    }
    std::vector<int32_t> dynamicIndices;
    CullingOutput output;
};
