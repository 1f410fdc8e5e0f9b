/*
 * Keeps cameras in two depth-ordered lists, off-screen and on-screen, and culls and renders them
 * in that order. While a render loop runs, added and removed cameras only go into pending lists,
 * which are applied after the loop, so the lists being walked stay unchanged. The manager also
 * holds renderables by queue and a ring of render-object callbacks. One global instance is created
 * and destroyed by the functions at the end, which also connect it to screen-size changes.
 */
#include "Runtime/CameraRendering/RenderManager.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/RendererSceneSeam.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ShellInterface/AppScreen.h"

namespace
{
RenderManager* gRenderManager = nullptr;
RenderManagerHooks gHooks;

void RemoveAll(RenderManager::CameraList& list, const PPtr<Camera>& camera)
{
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

void TellCamerasScreenSizeChanged()
{
    if (gRenderManager != nullptr)
        gRenderManager->OnScreenSizeChanged();
}

// A display index the shell knows: its main display, or another that is connected.
bool IsDisplayActive(int displayIndex)
{
    return AppIsMainDisplayIndex(displayIndex) || AppGetDisplayInfo(displayIndex) != nullptr;
}
}  // namespace

RenderManager::RenderManager()
{
    // An empty ring is a head that points to itself both ways, so inserting and walking need no
    // null checks.
    m_OnRenderObjectHead.previous = m_OnRenderObjectHead.next = &m_OnRenderObjectHead;
}

RenderManager::~RenderManager()
{
    // Nodes belong to others and may outlive the manager, so each is detached before the head they
    // point to disappears.
    while (m_OnRenderObjectHead.next != &m_OnRenderObjectHead)
        m_OnRenderObjectHead.next->Unlink();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera.Dereference();
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = PPtr<Camera>(camera);
}

void RenderManager::InsertByDepth(CameraList& list, Camera& camera)
{
    const float depth = camera.GetDepth();
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        const Camera* other = it->Dereference();
        // The strict comparison places a camera after those of equal depth: adding depth 1 to 0,
        // 1, 2 puts it third, behind the existing 1. Entries that no longer resolve are passed
        // over.
        if (other != nullptr && other->GetDepth() > depth)
        {
            list.insert(it, PPtr<Camera>(&camera));
            return;
        }
    }
    list.push_back(PPtr<Camera>(&camera));
}

void RenderManager::AddCamera(Camera& camera)
{
    const PPtr<Camera> entry(&camera);
    if (m_InsideRendering)
    {
        // The latest request wins: adding a camera cancels its waiting removal, just as
        // RemoveCamera cancels a waiting add.
        RemoveAll(m_PendingRemove, entry);
        m_PendingAdd.push_back(entry);
        return;
    }
    // Every earlier entry goes first, so adding a known camera again moves it to the place and
    // list that fit its present depth and target texture, without duplicates.
    RemoveAll(m_PendingAdd, entry);
    RemoveAll(m_PendingRemove, entry);
    RemoveAll(m_OnscreenCameras, entry);
    RemoveAll(m_OffscreenCameras, entry);
    InsertByDepth(camera.GetTargetTexture() != nullptr ? m_OffscreenCameras : m_OnscreenCameras, camera);
}

void RenderManager::RemoveCamera(Camera& camera)
{
    const PPtr<Camera> entry(&camera);
    RemoveAll(m_PendingAdd, entry);
    RemoveAll(m_PendingRemove, entry);
    if (m_InsideRendering)
    {
        m_PendingRemove.push_back(entry);
    }
    else
    {
        RemoveAll(m_OnscreenCameras, entry);
        RemoveAll(m_OffscreenCameras, entry);
    }
    // The replacement is the on-screen camera with the lowest depth, or none when that list is
    // empty.
    if (m_CurrentCamera == entry)
        m_CurrentCamera = m_OnscreenCameras.empty() ? PPtr<Camera>() : m_OnscreenCameras.front();
}

void RenderManager::ApplyPendingCameraChanges()
{
    // Callers clear m_InsideRendering first, otherwise the calls below would only queue the
    // changes again. The lists are swapped into locals because AddCamera and RemoveCamera edit the
    // pending lists while these loops run.
    CameraList removals;
    removals.swap(m_PendingRemove);
    for (const PPtr<Camera>& entry : removals)
    {
        if (Camera* camera = entry.Dereference())
            RemoveCamera(*camera);
        else
        {
            // A destroyed camera cannot be passed to RemoveCamera by reference, so its entry is
            // erased directly.
            RemoveAll(m_OnscreenCameras, entry);
            RemoveAll(m_OffscreenCameras, entry);
        }
    }
    CameraList additions;
    additions.swap(m_PendingAdd);
    for (const PPtr<Camera>& entry : additions)
    {
        if (Camera* camera = entry.Dereference())
            AddCamera(*camera);
    }
}

void RenderManager::CullAndRender(const PPtr<Camera>& entry)
{
    Camera* camera = entry.Dereference();
    // This is set before the enabled test, so a disabled camera still becomes current, and a
    // destroyed one leaves no current camera.
    m_CurrentCamera = camera != nullptr ? entry : PPtr<Camera>();
    CullResults results;
    if (camera == nullptr || !camera->GetEnabled())
        return;
    camera->CullForRenderManager(results);
    // A script may switch the camera off from its culling messages.
    if (camera->GetEnabled())
        camera->RenderForRenderManager(results);
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRendering = true;
    for (size_t i = 0; i < m_OffscreenCameras.size(); ++i)
        CullAndRender(m_OffscreenCameras[i]);
    // Renderers destroyed from the off-screen cameras' callbacks must not wait for an
    // on-screen camera, which a frame may not have.
    if (RendererSceneSeam& scene = GetRendererSceneSeam(); scene.applyPendingRemovals != nullptr)
        scene.applyPendingRemovals();
    // The probe update runs while m_InsideRendering is still set, so cameras it adds or removes
    // are also held back until the lists are free.
    if (gHooks.updateReflectionProbes != nullptr)
        gHooks.updateReflectionProbes();
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::RenderCameras(int displayIndex)
{
    m_InsideRendering = true;
    const bool active = IsDisplayActive(displayIndex);
    RendererSceneSeam& scene = GetRendererSceneSeam();
    // An inactive display skips the whole loop, yet pending camera changes are still applied
    // afterwards.
    for (size_t i = 0; active && i < m_OnscreenCameras.size(); ++i)
    {
        const Camera* camera = m_OnscreenCameras[i].Dereference();
        if (camera != nullptr && camera->GetTargetDisplay() != displayIndex)
            continue;
        CullAndRender(m_OnscreenCameras[i]);
        // Removals are applied after each camera, so renderers destroyed in its callbacks are gone
        // before the next one culls.
        if (scene.applyPendingRemovals != nullptr)
            scene.applyPendingRemovals();
    }
    m_InsideRendering = false;
    ApplyPendingCameraChanges();
}

void RenderManager::UpdateWithoutRendering()
{
    RendererSceneSeam& scene = GetRendererSceneSeam();
    if (scene.updateDirtyBounds != nullptr)
        scene.updateDirtyBounds();
    // Renderers destroyed in a frame without an on-screen camera leave the table here, so
    // nothing calls them again.
    if (scene.applyPendingRemovals != nullptr)
        scene.applyPendingRemovals();
    if (scene.clearCameraIntermediateRenderers == nullptr)
        return;
    for (const CameraList* list : {&m_OffscreenCameras, &m_OnscreenCameras})
    {
        for (const PPtr<Camera>& entry : *list)
        {
            if (Camera* camera = entry.Dereference())
                scene.clearCameraIntermediateRenderers(*camera);
        }
    }
}

void RenderManager::AddRenderable(int queue, Renderable* renderable)
{
    m_Renderables.emplace(queue, renderable);
}

void RenderManager::RemoveRenderable(Renderable* renderable)
{
    // The container is keyed by queue, so finding a renderable takes a full walk, and it is
    // removed from every queue it was added to. Taking the iterator from erase keeps the walk
    // valid.
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        it = it->second == renderable ? m_Renderables.erase(it) : std::next(it);
}

void RenderManager::AddOnRenderObject(RenderObjectListNode& node)
{
    // Unlinking first lets a node that is already registered be added again; it simply moves to
    // the end of the ring.
    node.Unlink();
    node.previous = m_OnRenderObjectHead.previous;
    node.next = &m_OnRenderObjectHead;
    m_OnRenderObjectHead.previous->next = &node;
    m_OnRenderObjectHead.previous = &node;
}

void RenderManager::InvokeOnRenderObjectCallbacks()
{
    if (m_OnRenderObjectHead.next == &m_OnRenderObjectHead)
        return;
    // Moved to a private head first, so a behaviour that unlinks itself or another during its
    // call only ever changes nodes the walk has not reached or has put back.
    RenderObjectListNode pending;
    // The whole ring is moved by relinking its two ends to the local head. This needs at least one
    // node, which the early return above ensures.
    pending.next = m_OnRenderObjectHead.next;
    pending.previous = m_OnRenderObjectHead.previous;
    pending.next->previous = &pending;
    pending.previous->next = &pending;
    m_OnRenderObjectHead.previous = m_OnRenderObjectHead.next = &m_OnRenderObjectHead;
    while (pending.next != &pending)
    {
        RenderObjectListNode& node = *pending.next;
        // The node is put back before its call, so one that unlinks itself stays out, and nothing
        // here touches the node after the call. Nodes added by a callback join the main ring and
        // wait for the next invocation.
        AddOnRenderObject(node);
        if (node.call != nullptr)
            node.call(node);
    }
}

void RenderManager::OnRenderTextureReleased(Object& texture, RenderSurface* surface)
{
    // Every camera is asked: one drawing to the screen may still hold the texture's surfaces as
    // explicit targets, which would dangle once the surface is gone.
    for (const CameraList* list : {&m_OffscreenCameras, &m_OnscreenCameras})
    {
        // The walk uses a copy, so a camera that changes the manager's lists from this call cannot
        // invalidate the iteration.
        const CameraList cameras = *list;
        for (const PPtr<Camera>& entry : cameras)
        {
            if (Camera* camera = entry.Dereference())
                camera->OnRenderSurfaceReleased(surface, texture);
        }
    }
}

void RenderManager::OnScreenSizeChanged()
{
    for (const PPtr<Camera>& entry : m_OnscreenCameras)
    {
        Camera* camera = entry.Dereference();
        // Only an aspect that follows the screen is recomputed; one set explicitly is kept.
        if (camera != nullptr && camera->GetImplicitAspect())
            camera->ResetAspect();
    }
}

RenderManager& GetRenderManager()
{
    // Valid only between InitializeRenderManager and CleanupRenderManager; code that may run
    // outside that span should use TryGetRenderManager and test the result.
    return *gRenderManager;
}

RenderManager* TryGetRenderManager()
{
    return gRenderManager;
}

void InitializeRenderManager()
{
    if (gRenderManager != nullptr)
        return;
    gRenderManager = NewLabeled<RenderManager>(kMemRenderer);
    SetScreenSizeChangedFunction(&TellCamerasScreenSizeChanged);
    // The hook runs last, so it can already use the manager. Hooks must be set before this
    // function for it to be called.
    if (gHooks.onInitialized != nullptr)
        gHooks.onInitialized();
}

void CleanupRenderManager()
{
    if (gRenderManager == nullptr)
        return;
    // The hook runs while the manager still exists. The screen-size callback is then disconnected
    // before the instance is deleted.
    if (gHooks.onCleanup != nullptr)
        gHooks.onCleanup();
    SetScreenSizeChangedFunction(nullptr);
    DeleteLabeled(gRenderManager, kMemRenderer);
    gRenderManager = nullptr;
}

void SetRenderManagerHooks(const RenderManagerHooks& hooks)
{
    gHooks = hooks;
}

const RenderManagerHooks& GetRenderManagerHooks()
{
    return gHooks;
}
