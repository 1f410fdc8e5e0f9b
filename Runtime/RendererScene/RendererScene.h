#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/RendererScene/IntermediateRenderer.h"
#include "Runtime/RendererScene/SceneNode.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The table of every renderer that takes part in culling, plus the global list of one-frame
// renderers. Culling reads the arrays directly (from jobs, while the main thread waits).
//
// Visibility, one byte per node: bit 0 seen by some camera this frame, bit 1 seen last frame,
// bit 2 "became visible" already sent this frame. So a renderer seen by several cameras is
// announced once, and NotifyInvisible at the start of the next frame finds the ones that
// stopped being seen.
//
// Script callbacks run while the table is locked (SetPreventAddRemove): additions are refused
// and removals deferred; a node whose removal waits is skipped by everything that calls
// renderers, because its renderer may already be gone. Main thread only.
class RendererScene
{
public:
    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // -1 while the table is locked.
    SceneHandle AddRenderer(BaseRenderer& renderer);
    // The removed renderer, or null for an unknown handle ("Invalid SceneHandle"). While the
    // table is locked the node stays in place, flagged, until ApplyPendingRemovals.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    void ApplyPendingRemovals();
    void SetPreventAddRemove(bool prevent);
    bool IsLocked() const { return m_LockCount > 0; }

    // Node updates the renderers make.
    void SetDirtyBounds(SceneHandle handle);
    void SetLayer(SceneHandle handle, uint32_t layer) { m_Nodes[handle].layer = layer; }
    void SetLODInfo(SceneHandle handle, uint16_t lodDataIndex, uint16_t lodGroupIndex, uint32_t lodMask);
    void SetWantsWillRender(SceneHandle handle, bool wants) { m_Nodes[handle].wantsWillRender = wants; }
    void SetBounds(SceneHandle handle, const AABB& bounds);
    bool IsValidHandle(SceneHandle handle) const { return handle >= 0 && size_t(handle) < m_Nodes.size(); }
    void UpdateDirtyBounds();

    // The callback of the culled-scene list; marks what the camera saw and announces what
    // became visible.
    void OnSceneCulled(const CullingOutput& visible, const RendererCullData* nodeLists);
    // Once per frame before rendering: "became invisible" for what was seen last frame only.
    void NotifyInvisible();
    void ClearIntermediateRenderers() { m_Intermediate.Clear(0); }

    // Culling's view.
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    SceneNode& GetNode(SceneHandle handle) { return m_Nodes[handle]; }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    const uint8_t* GetVisibility() const { return m_Visibility.data(); }
    size_t GetNodeCount() const { return m_Nodes.size(); }
    size_t GetStaticCount() const { return 0; }  // no precomputed occlusion data
    const SceneNode* GetDynamicNodes() const { return m_Nodes.data() + GetStaticCount(); }
    const AABB* GetDynamicBounds() const { return m_Bounds.data() + GetStaticCount(); }
    size_t GetDynamicCount() const { return m_Nodes.size() - GetStaticCount(); }
    RendererCullData GetStaticCullData() const { return {m_Bounds.data(), m_Nodes.data(), GetStaticCount()}; }
    RendererCullData GetDynamicCullData() const { return {GetDynamicBounds(), GetDynamicNodes(), GetDynamicCount()}; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_Intermediate; }
    const void* GetOcclusionVisibility() const { return m_OcclusionVisibility; }
    const void* GetOcclusionData() const { return m_OcclusionData; }
    size_t GetPendingRemovalCount() const { return m_PendingRemovals.size(); }

private:
    IntermediateRenderers m_Intermediate;
    dynamic_array<SceneHandle> m_PendingRemovals;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<SceneHandle> m_DirtyBounds;
    void* m_OcclusionVisibility;
    void* m_OcclusionData;
    int32_t m_LockCount;
};

// The one table; InitializeRendererScene runs at start-up (order 0) and CleanupRendererScene
// at shutdown, both safe to call again.
RendererScene& GetRendererScene();
RendererScene* TryGetRendererScene();
void InitializeRendererScene();
void CleanupRendererScene();
