/*
 * Keeps the culling table as parallel arrays of nodes, bounds and visibility bytes, in which a
 * handle is simply an index. The before-rendering hook turns last frame's visibility over and then
 * updates the renderers, culling reports back through OnSceneCulled, and the after-rendering hook
 * drops the one-frame renderers. These steps share the lock count, removal queue and dirty list: a
 * removal made under the lock is flagged and takes effect when ApplyPendingRemovals next runs
 * unlocked. Start-up installs the hooks and seam functions, and shutdown takes them out again.
 */
#include "Runtime/RendererScene/RendererScene.h"

#include <algorithm>

#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/RendererScene/RendererSceneSeam.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
// A byte goes from 0 to 1 when first seen, to 5 once announced, and to 2 at the next
// NotifyInvisible. Seen again it is 3, which triggers no message; not seen, it is still 2 at the
// following NotifyInvisible, which reports it and stores 0.
constexpr uint8_t kVisibleThisFrame = 1 << 0;
constexpr uint8_t kVisibleLastFrame = 1 << 1;
constexpr uint8_t kBecameVisibleSent = 1 << 2;

RendererScene* gRendererScene = nullptr;

void SceneCulledCallback(CullingOutput& visible, const RendererCullData* nodeLists)
{
    if (gRendererScene != nullptr)
        gRendererScene->OnSceneCulled(visible, nodeLists);
}

// The frame's steps before any camera renders.
void RendererSceneBeforeRendering()
{
    if (gRendererScene == nullptr)
        return;
    gRendererScene->NotifyInvisible();
    UpdateAllRenderers();
}

void RendererSceneAfterRendering()
{
    if (gRendererScene != nullptr)
        gRendererScene->ClearIntermediateRenderers();
}

void InitializeRendererSceneCallback(void*)
{
    InitializeRendererScene();
}

void CleanupRendererSceneCallback(void*)
{
    CleanupRendererScene();
}

InitCleanupRegistrar gRendererSceneRegistrar(InitializeRendererSceneCallback, CleanupRendererSceneCallback, 0, nullptr);
}  // namespace

RendererScene::RendererScene()
    : m_Intermediate(kMemDynamicArray),
      m_PendingRemovals(kMemDynamicArray),
      m_Nodes(kMemDynamicArray),
      m_Bounds(kMemDynamicArray),
      m_Visibility(kMemDynamicArray),
      m_DirtyBounds(kMemDynamicArray),
      m_OcclusionVisibility(nullptr),
      m_OcclusionData(nullptr),
      m_LockCount(0)
{
    GetGlobalCallbacks().sceneCulled.Register(&SceneCulledCallback);
}

RendererScene::~RendererScene()
{
    m_Intermediate.Clear(0);
    GetGlobalCallbacks().sceneCulled.Unregister(&SceneCulledCallback);
}

SceneHandle RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (m_LockCount > 0)
        return kInvalidSceneHandle;
    const AABB bounds = renderer.GetWorldAABB();
    // Room in all three arrays first, so that they stay parallel whatever fails.
    const size_t count = m_Nodes.size() + 1;
    if (!m_Nodes.reserve(count) || !m_Bounds.reserve(count) || !m_Visibility.reserve(count))
        return kInvalidSceneHandle;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = uint32_t(renderer.GetLayer());
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(uint8_t(0));
    // The handle is the slot's index and can change later, when a removal moves this node.
    return SceneHandle(m_Nodes.size() - 1);
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (!IsValidHandle(handle))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_Nodes[handle];
    BaseRenderer* renderer = node.renderer;
    if (m_LockCount > 0)
    {
        // Queued once: a second removal of the same slot would later take away another node.
        if (!node.removalPending)
        {
            node.removalPending = true;
            m_PendingRemovals.push_back(handle);
        }
        return renderer;
    }

    // The last node fills the gap, so removal costs the same at any table size. Removing handle 1
    // of 5 moves node 4 to slot 1, tells its renderer the new handle and shrinks the arrays to 4.
    const SceneHandle last = SceneHandle(m_Nodes.size() - 1);
    if (handle != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last];   // all three bits: the moved renderer's history moves with it
        // The dirty list still names the old slot, so the new one has to be listed or the moved
        // node would keep outdated bounds.
        if (m_Nodes[handle].boundsDirty)
            m_DirtyBounds.push_back(handle);
        m_Nodes[handle].renderer->SetSceneHandle(handle);
    }
    else if (handle != last)
    {
        m_Nodes[handle] = SceneNode();
        m_Visibility[handle] = 0;
    }
    m_Nodes.resize(size_t(last));
    m_Bounds.resize(size_t(last));
    m_Visibility.resize(size_t(last));
    return renderer;
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.empty() || m_LockCount > 0)
        return;
    // With 1 and 4 queued among 5 nodes, 4 simply drops off the end and then node 3 fills slot 1.
    // In the other order node 4 would already sit in slot 1 when its turn came.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    // Largest first, so that no handle still to be removed moves before its turn.
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const SceneHandle handle = m_PendingRemovals[i];
        if (IsValidHandle(handle) && m_Nodes[handle].removalPending)
            RemoveRenderer(handle);
    }
    m_PendingRemovals = dynamic_array<SceneHandle>(kMemDynamicArray);
}

void RendererScene::SetPreventAddRemove(bool prevent)
{
    // Locks nest, so two calls with true need two with false; an extra false at zero is ignored.
    // Unlocking does not itself apply the queued removals.
    if (prevent)
        ++m_LockCount;
    else if (m_LockCount > 0)
        --m_LockCount;
}

void RendererScene::SetDirtyBounds(SceneHandle handle)
{
    SceneNode& node = m_Nodes[handle];
    // A slot already waiting needs no second entry. The handle is not range-checked here, so it
    // must be valid.
    if (node.boundsDirty)
        return;
    node.boundsDirty = true;
    m_DirtyBounds.push_back(handle);
}

void RendererScene::SetLODInfo(SceneHandle handle, uint16_t lodDataIndex, uint16_t lodGroupIndex, uint32_t lodMask)
{
    SceneNode& node = m_Nodes[handle];
    node.lodDataIndex = lodDataIndex;
    node.lodGroupIndex = lodGroupIndex;
    node.lodMask = lodMask;
}

void RendererScene::SetBounds(SceneHandle handle, const AABB& bounds)
{
    m_Bounds[handle] = bounds;
    // Clearing the flag makes UpdateDirtyBounds pass over an entry still in the list, so the box
    // given here is not recomputed.
    m_Nodes[handle].boundsDirty = false;
}

void RendererScene::UpdateDirtyBounds()
{
    for (SceneHandle handle : m_DirtyBounds)
    {
        // Entries can be out of date: removals may have shortened the table, and a slot can be
        // listed twice. The range check and the flag filter these out.
        if (!IsValidHandle(handle))
            continue;
        SceneNode& node = m_Nodes[handle];
        if (!node.boundsDirty)
            continue;
        node.boundsDirty = false;
        // The renderer of a node waiting for removal may be gone.
        if (node.removalPending || node.renderer == nullptr)
            continue;
        m_Bounds[handle] = node.renderer->GetWorldAABB();
    }
    m_DirtyBounds.clear();
}

void RendererScene::OnSceneCulled(const CullingOutput& visible, const RendererCullData* nodeLists)
{
    (void)nodeLists;
    const size_t count = m_Nodes.size();
    const IndexList& staticList = visible.visible[kCullingListStatic];
    for (int32_t i = 0; i < staticList.size; ++i)
    {
        const int32_t index = staticList.indices[i];
        if (index >= 0 && size_t(index) < count)
            m_Visibility[index] |= kVisibleThisFrame;
    }
    const IndexList& dynamicList = visible.visible[kCullingListDynamic];
    for (int32_t i = 0; i < dynamicList.size; ++i)
    {
        // Dynamic indices count from the end of the static part. A negative index wraps to a huge
        // value in this conversion, hence the sign test on the original below.
        const size_t index = size_t(dynamicList.indices[i]) + GetStaticCount();
        if (dynamicList.indices[i] >= 0 && index < count)
            m_Visibility[index] |= kVisibleThisFrame;
    }

    // Without the lock, a callback removing its own renderer at i = 2 could pull the last node
    // into slot 2, and the sent bit would then mark that node unannounced.
    SetPreventAddRemove(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // Only the exact value 1 qualifies: 3 was also seen last frame, and 5 was announced for an
        // earlier camera.
        if (m_Visibility[i] != kVisibleThisFrame || m_Nodes[i].removalPending || m_Nodes[i].renderer == nullptr)
            continue;
        m_Nodes[i].renderer->BecameVisible();
        m_Visibility[i] |= kBecameVisibleSent;
    }
    SetPreventAddRemove(false);
}

void RendererScene::NotifyInvisible()
{
    // Removals deferred in a frame that had no on-screen camera to apply them.
    ApplyPendingRemovals();
    // If a caller already holds the lock, it stays held, and the removals queued below wait for a
    // later call.
    const bool locked = m_LockCount > 0;
    if (!locked)
        SetPreventAddRemove(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        const uint8_t old = m_Visibility[i];
        if (old == kVisibleLastFrame && !m_Nodes[i].removalPending && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->BecameInvisible();
        // Moves this frame's bit into last frame's place and drops the other two, so 5 becomes 2
        // and 2 becomes 0.
        m_Visibility[i] = uint8_t((old & kVisibleThisFrame) << 1);
    }
    if (!locked)
        SetPreventAddRemove(false);
    // Applies what the callbacks have just removed, so those nodes are gone before the next
    // culling.
    ApplyPendingRemovals();
}

RendererSceneSeam& GetRendererSceneSeam()
{
    static RendererSceneSeam seam;
    return seam;
}

RendererScene& GetRendererScene()
{
    if (gRendererScene == nullptr)
        InitializeRendererScene();
    return *gRendererScene;
}

RendererScene* TryGetRendererScene()
{
    return gRendererScene;
}

void InitializeRendererScene()
{
    if (gRendererScene != nullptr)
        return;
    // Set up before the table and torn down after it, so the pool still exists when the table's
    // destructor clears the one-frame renderers.
    InitializeCanvasBatchRendererPool();
    gRendererScene = NewLabeled<RendererScene>(kMemRenderer);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.BeforeRendering = &RendererSceneBeforeRendering;
    hooks.AfterRendering = &RendererSceneAfterRendering;
    RendererSceneSeam& seam = GetRendererSceneSeam();
    // Looks the table up at each call instead of holding a pointer, so it does nothing when there
    // is no table.
    seam.applyPendingRemovals = [] {
        if (RendererScene* scene = TryGetRendererScene())
            scene->ApplyPendingRemovals();
    };
    seam.updateDirtyBounds = [] {
        if (RendererScene* scene = TryGetRendererScene())
            scene->UpdateDirtyBounds();
    };
}

void CleanupRendererScene()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Taken out only if it is still this function, so a hook installed by other code since then
    // stays.
    if (hooks.BeforeRendering == &RendererSceneBeforeRendering)
        hooks.BeforeRendering = nullptr;
    if (hooks.AfterRendering == &RendererSceneAfterRendering)
        hooks.AfterRendering = nullptr;
    RendererSceneSeam& seam = GetRendererSceneSeam();
    seam.applyPendingRemovals = nullptr;
    seam.updateDirtyBounds = nullptr;
    DeleteLabeled(gRendererScene, kMemRenderer);
    // Lets TryGetRendererScene report that the table is gone and a later InitializeRendererScene
    // build a new one.
    gRendererScene = nullptr;
    CleanupCanvasBatchRendererPool();
}
