#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"

class LODGroup;
class Material;
class Transform;

// The component that makes a game object drawable: the material list, the static-batch subset
// map, lightmap placement, shadow and probe settings, sorting, and membership of the
// RendererScene that cameras cull. The culling-side data lives in the BaseRenderer part.
//
// Registration is deferred: enabling, activation and loading put the renderer on the pending
// scene-update list, and ProcessPendingSceneUpdates (before each camera's culling and once per
// frame) registers or unregisters it; disabling, deactivation and destruction unregister at
// once. Transform and bounds changes only mark the scene node dirty.
//
// Concrete renderers pass their renderer type code and compute their local bounds
// (UpdateLocalAABB). Main thread only.
class Renderer : public Component, public BaseRenderer
{
    ORVEX_DECLARE_OBJECT_CLASS(Renderer, Component, 25)
public:
    Renderer(uint8_t rendererType, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    // Object and component hooks.
    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void ResetWithDefaults() override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    // BaseRenderer.
    void BecameVisible() override { RendererBecameVisible(); }
    void BecameInvisible() override { RendererBecameInvisible(); }
    int32_t GetLayer() const override;
    int32_t GetMaterialCount() const override { return int32_t(m_Materials.size()); }
    PPtr<Material> GetMaterial(int32_t index) const override
    {
        return index >= 0 && size_t(index) < m_Materials.size() ? m_Materials[size_t(index)] : PPtr<Material>();
    }
    int32_t GetSubsetIndex(int32_t index) const override;
    void UpdateTransformInfo() override;
    void SetSceneHandle(SceneHandle handle) override { m_SceneHandle = handle; }

    // Renderer's own operations, which subclasses may override.
    virtual void RendererBecameVisible();
    virtual void RendererBecameInvisible();
    virtual void UpdateLocalAABB() {}
    virtual void SetSubsetIndex(int32_t index, int32_t value);
    virtual void UpdateSceneRegistration();
    virtual void AddToScene();
    virtual void RemoveFromScene();

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    void SetRenderable(bool renderable);
    bool IsRenderable() const { return m_IsRenderable != 0; }
    bool ShouldBeInScene() const;
    void QueueSceneUpdate(bool queue);
    bool IsQueuedForSceneUpdate() const { return m_SceneUpdateLink.next != nullptr; }
    // Registers or unregisters every queued renderer; includeDeferred first takes in those that
    // were queued again during the previous pass.
    static void ProcessPendingSceneUpdates(bool includeDeferred);
    void SetDirty();
    // "OnTransformChanged": the world matrix and the bounds are stale.
    void MarkTransformChanged();
    SceneHandle GetSceneHandle() const { return m_SceneHandle; }
    bool IsInScene() const { return m_SceneHandle != kInvalidSceneHandle; }
    void UpdateSceneNode();
    void UpdateLODInfo();
    // The game object's transform; for a statically batched renderer its batch root, or the
    // hidden identity transform when that is missing. Null without a game object.
    Transform* GetRenderTransform();

    void SetMaterialCount(int32_t count);
    // An index outside the list changes nothing.
    void SetMaterial(int32_t materialInstanceID, int32_t index)
    {
        if (index >= 0 && size_t(index) < m_Materials.size())
            m_Materials[size_t(index)] = PPtr<Material>(materialInstanceID);
    }
    // This renderer's own instance of material `index`, cloned on first use.
    Material* GetMaterialInstance(int32_t index);
    void FixSubsetIndexCount();
    void ClearSubsetIndices();
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void SetSubsetIndices(const std::vector<uint32_t>& indices) { m_SubsetIndices = indices; }
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }

    void SetSortingOrder(int16_t order);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    int32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int32_t id) { m_SortingLayerID = id; }
    int16_t GetSortingLayerValue() const { return m_SortingLayerValue; }
    void SetUseLightProbes(uint32_t usage) { m_UseLightProbes = usage; }
    void SetReflectionProbeUsage(uint32_t usage) { m_ReflectionProbeUsage = usage; }

    ShaderPropertySheet& GetOrCreatePropertySheet();
    void ClearPropertySheet();

    // The LOD group that lists this renderer, its index in the LOD manager and the mask of the
    // levels that list it; set by the LOD code.
    void SetLODGroup(LODGroup* group, uint16_t groupIndex, uint32_t levelMask);
    LODGroup* GetLODGroup() const { return m_LODGroup; }

    // The hidden identity transform that statically batched renderers without a root use.
    static Transform* GetIdentityTransform();

    struct SceneUpdateLink
    {
        SceneUpdateLink* previous = nullptr;
        SceneUpdateLink* next = nullptr;
        Renderer* owner = nullptr;
    };

private:
    void RecomputeSortingKey();

    SceneHandle m_SceneHandle;
    std::vector<PPtr<Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup;
    uint16_t m_LODGroupIndex;
    uint32_t m_LODLevelMask;
    SceneUpdateLink m_SceneUpdateLink;
    uint8_t m_Enabled;
    uint8_t m_IsRenderable;
    int32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    int16_t m_SortingLayerValue;
};

// Called when a renderer that belongs to a LOD group is destroyed, so that the group drops it;
// installed by the LOD code.
using LODGroupRendererRemovedFunction = void (*)(LODGroup& group, Renderer& renderer);
void SetLODGroupRendererRemovedFunction(LODGroupRendererRemovedFunction function);

// The world bounds of the first renderer of the game object; false, with the zero box, when it
// has none or its extent is zero.
bool GetRendererWorldBounds(GameObject& gameObject, AABB& out);
// Its bounds in the space of the game object's transform.
bool GetRendererBoundsInTransformSpace(GameObject& gameObject, AABB& out);

// What the script API of renderers does on top of the operations above.
Material* RendererGetMaterialFromScript(Renderer& renderer);
void RendererSetMaterialFromScript(Renderer& renderer, Material* material);
void RendererSetSortingOrderFromScript(Renderer& renderer, int32_t order);
