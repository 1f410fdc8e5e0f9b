#pragma once

#include <cstdint>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/SceneNode.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class IntermediateRenderer;

// A renderer's place in the owner list of whoever owns its geometry (a canvas). Owner lists
// are circular and headed inside the owner; a renderer in no list has both pointers null.
struct IntermediateRendererLink
{
    IntermediateRendererLink* previous = nullptr;
    IntermediateRendererLink* next = nullptr;
    IntermediateRenderer* owner = nullptr;  // the renderer itself; null in a list head

    bool IsInList() const { return next != nullptr; }
};

// The head of an owner list, kept by the owner. Renderers are appended at its end and walked
// from the first appended to the last.
class IntermediateRendererOwnerList
{
public:
    IntermediateRendererOwnerList() { m_Head.previous = m_Head.next = &m_Head; }
    IntermediateRendererOwnerList(const IntermediateRendererOwnerList&) = delete;
    IntermediateRendererOwnerList& operator=(const IntermediateRendererOwnerList&) = delete;
    ~IntermediateRendererOwnerList() { UnlinkAll(); }

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    // Unlinks the renderer from any list it is in first.
    void PushBack(IntermediateRenderer& renderer);
    // Every renderer loses both link pointers; the list ends empty.
    void UnlinkAll();
    template <class Function>
    void ForEach(Function&& function) const
    {
        for (IntermediateRendererLink* link = m_Head.next; link != &m_Head;)
        {
            IntermediateRendererLink* next = link->next;  // read first: the call may unlink
            function(*link->owner);
            link = next;
        }
    }

private:
    IntermediateRendererLink m_Head;
};

// Geometry drawn for one frame without a component in the scene (renderer type 10). It lives
// in an intermediate list, global or a camera's, which owns it and destroys it when cleared.
// Its transform is fixed at Initialize.
class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    // Layers of 32 and above are stored as 0. Ends flagged visible with a fresh transform.
    void Initialize(const Matrix4x4f& worldMatrix, const AABB& localBounds, PPtr<Material> material, int32_t layer,
                    uint8_t castShadows, bool receiveShadows);

    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int32_t index) const override { return (void)index, m_Material; }
    void UpdateTransformInfo() override {}

    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    // Frees the per-renderer draw data; called when the owner of the geometry is destroyed.
    virtual void ClearDrawData() = 0;
    virtual void OnOwnerBoundsChanged() {}

    ShaderPropertySheet& GetProperties() { return *m_Properties; }
    IntermediateRendererLink& GetLink() { return m_Link; }
    const IntermediateRendererLink& GetLink() const { return m_Link; }
    void Unlink();

    // The deleting form: intermediate renderers come from different allocators.
    virtual void Destroy() = 0;

protected:
    IntermediateRendererLink m_Link;
    PPtr<Material> m_Material;
    ShaderPropertySheet* m_Properties;  // label "Renderer", one reference
    int32_t m_Layer;
};

// 0, 1 or 2 for no, uniform or non-uniform scale, with the tolerance of intermediate renderers.
int32_t ComputeTransformType(const Matrix4x4f& matrix, float tolerance = 0.00001f);

// One intermediate list: parallel nodes and world bounds; the list owns its renderers.
class IntermediateRenderers
{
public:
    explicit IntermediateRenderers(MemoryLabel label = kMemDynamicArray) : m_Nodes(label), m_Bounds(label) {}
    ~IntermediateRenderers() { Clear(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    void Add(IntermediateRenderer& renderer);
    // Destroys the renderers from index `first` on and keeps the others.
    void Clear(size_t first);

    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    size_t GetCount() const { return m_Nodes.size(); }
    RendererCullData GetCullData() const { return {m_Bounds.data(), m_Nodes.data(), m_Nodes.size()}; }

private:
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};

// Event 0 (the owner is being destroyed) calls ClearDrawData on each renderer of the list,
// event 1 (the owner's bounds changed) OnOwnerBoundsChanged; any other event calls nothing.
// The list itself does not change.
void NotifyIntermediateRenderers(const IntermediateRendererOwnerList& list, int event);
