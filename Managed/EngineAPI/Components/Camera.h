#pragma once

// OrvexEngine.Camera, the scripting face of the camera component, with the trigger choice of its
// ray test and the GUI layer classes the mouse events look for. None adds a field to the
// engine-object wrapper; the camera's only managed state is its three static event slots.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct RenderTexture;

enum class QueryTriggerInteraction : int32_t
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

struct Camera : Behaviour
{
    struct CameraEventHandler : System::TypedDelegate<CameraEventHandler, void(Camera*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static CameraEventHandler* s_OnPreCull;
    static CameraEventHandler* s_OnPreRender;
    static CameraEventHandler* s_OnPostRender;

    float get_nearClipPlane();
    float get_farClipPlane();
    bool get_orthographic();
    float get_depth();
    int32_t get_cullingMask();
    int32_t get_eventMask();
    void set_backgroundColor(Color value);
    Rect get_pixelRect();
    RenderTexture* get_targetTexture();
    int32_t get_clearFlags();
    static Camera* get_main();
    static int32_t get_allCamerasCount();

    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    Ray ScreenPointToRay(Vector3 position);
    // Fills from index 0 and clears the rest; returns the camera count.
    static int32_t GetAllCameras(System::SZArray<Camera*>* cameras);
    // The game object of the first collider hit; the native side uses the camera's own masks.
    GameObject* RaycastTry(Ray ray, float distance, int32_t layerMask);
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);

    // Called by the engine around each camera's culling and rendering; an exception of a handler
    // leaves here and is logged by the engine's invocation.
    static void FireOnPreCull(Camera* camera);
    static void FireOnPreRender(Camera* camera);
    static void FireOnPostRender(Camera* camera);
};

// A screen-space element of the GUI layer; its drawing is not part of this system yet.
struct GUIElement : Behaviour
{
    XELCOR_MANAGED_CLASS();
};

struct GUILayer : Behaviour
{
    XELCOR_MANAGED_CLASS();

    // The element under the screen point (x and y in pixels), or null.
    GUIElement* HitTest(Vector3 screenPosition);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::QueryTriggerInteraction);
