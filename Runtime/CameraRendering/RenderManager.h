#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/RenderObjectListNode.h"

class Camera;
class Object;
struct RenderSurface;

// An object drawn by the forward loop when it reaches the object's render queue.
class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(Camera& camera) = 0;
};

// The registry of enabled cameras: those drawing to a display and those drawing into their
// target texture, each ordered by depth (equal depths in the order added). Changes that
// arrive while the cameras render (a script enabling a camera from OnPreRender, say) wait
// until the pass is over, so the lists never change under the walk. Main thread only.
class RenderManager
{
public:
    using CameraList = std::vector<PPtr<Camera>>;

    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    void RenderOffscreenCameras();
    void RenderCameras(int displayIndex);
    // For a frame that draws nothing: bounds stay fresh and one-frame renderers go.
    void UpdateWithoutRendering();

    void AddRenderable(int queue, Renderable* renderable);
    void RemoveRenderable(Renderable* renderable);
    const std::multimap<int, Renderable*>& GetRenderables() const { return m_Renderables; }

    void AddOnRenderObject(RenderObjectListNode& node);
    void InvokeOnRenderObjectCallbacks();

    // A render texture destroys one of its surfaces: no camera may keep it as a target.
    void OnRenderTextureReleased(Object& texture, RenderSurface* surface);
    // Cameras that size their aspect automatically follow the new screen size.
    void OnScreenSizeChanged();

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    const CameraList& GetOnscreenCameras() const { return m_OnscreenCameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }
    bool IsInsideRendering() const { return m_InsideRendering; }

private:
    void ApplyPendingCameraChanges();
    void CullAndRender(const PPtr<Camera>& entry);
    void InsertByDepth(CameraList& list, Camera& camera);

    PPtr<Camera> m_CurrentCamera;
    CameraList m_OnscreenCameras;
    CameraList m_OffscreenCameras;
    CameraList m_PendingAdd;
    CameraList m_PendingRemove;
    bool m_InsideRendering = false;
    std::multimap<int, Renderable*> m_Renderables;
    RenderObjectListNode m_OnRenderObjectHead;
};

RenderManager& GetRenderManager();
RenderManager* TryGetRenderManager();
void InitializeRenderManager();
void CleanupRenderManager();

// Work around the registry that other subsystems own: the halo manager joining as a
// renderable, the reflection probes' per-frame update after the off-screen cameras.
struct RenderManagerHooks
{
    void (*onInitialized)() = nullptr;
    void (*onCleanup)() = nullptr;
    void (*updateReflectionProbes)() = nullptr;
};
void SetRenderManagerHooks(const RenderManagerHooks& hooks);
const RenderManagerHooks& GetRenderManagerHooks();
