/*
 * Registers the camera, its event delegate, the trigger enum and the GUI layer classes with the
 * managed runtime, and implements their members over the native calls. Plain numbers and object
 * references come back as return values, while vectors, rectangles, rays and colors cross through
 * the address of a local. In the other direction the FireOn methods pass a camera to the delegate
 * in the matching static slot. Those three slots are shared by all cameras, so a handler learns
 * which camera is meant only from its argument.
 */
#include "Managed/EngineAPI/Components/Camera.h"

#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// These expansions define the wrapper types that the member bodies below call, so they must stay
// ahead of them.
ORVEX_CAMERA_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_GUI_LAYER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::QueryTriggerInteraction, OrvexEngine::kEngineImageName, "OrvexEngine", "QueryTriggerInteraction")
{
    // The names and numbers repeat the C++ enum in Camera.h. RaycastTry sends the number itself to
    // native code, so a changed value has to change in both places.
    c.EnumValue("UseGlobal", 0);
    c.EnumValue("Ignore", 1);
    c.EnumValue("Collide", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Camera::CameraEventHandler, OrvexEngine::kEngineImageName, "OrvexEngine", "CameraEventHandler",
                    System::MulticastDelegate)
{
    // Makes the delegate a nested type of Camera in the metadata, as it is in C++.
    c.DeclaringClass<OrvexEngine::Camera>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Camera, OrvexEngine::kEngineImageName, "OrvexEngine", "Camera", OrvexEngine::Behaviour)
{
    using OrvexEngine::Camera;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The registered names differ from the C++ ones: managed code finds this slot as onPreCull,
    // not as s_OnPreCull.
    c.StaticField<&Camera::s_OnPreCull>("onPreCull");
    c.StaticField<&Camera::s_OnPreRender>("onPreRender");
    c.StaticField<&Camera::s_OnPostRender>("onPostRender");
    c.Method<&Camera::WorldToViewportPoint>("WorldToViewportPoint");
    c.Method<&Camera::ViewportToWorldPoint>("ViewportToWorldPoint");
    c.Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint");
    c.Method<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint");
    c.Method<&Camera::ScreenPointToRay>("ScreenPointToRay");
    c.Method<&Camera::GetAllCameras>("GetAllCameras");
    c.Method<&Camera::RaycastTry>("RaycastTry");
    c.Method<&Camera::RaycastTry2D>("RaycastTry2D");
    c.Method<&Camera::FireOnPreCull>("FireOnPreCull");
    c.Method<&Camera::FireOnPreRender>("FireOnPreRender");
    c.Method<&Camera::FireOnPostRender>("FireOnPostRender");
    c.Property<&Camera::get_nearClipPlane>("nearClipPlane");
    c.Property<&Camera::get_farClipPlane>("farClipPlane");
    c.Property<&Camera::get_orthographic>("orthographic");
    c.Property<&Camera::get_depth>("depth");
    c.Property<&Camera::get_cullingMask>("cullingMask");
    c.Property<&Camera::get_eventMask>("eventMask");
    // The null getter makes this property write-only.
    c.Property<nullptr, &Camera::set_backgroundColor>("backgroundColor");
    c.Property<&Camera::get_pixelRect>("pixelRect");
    c.Property<&Camera::get_targetTexture>("targetTexture");
    c.Property<&Camera::get_clearFlags>("clearFlags");
    c.Property<&Camera::get_main>("main");
    c.Property<&Camera::get_allCamerasCount>("allCamerasCount");
}

XELCOR_DEFINE_CLASS(OrvexEngine::GUIElement, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIElement", OrvexEngine::Behaviour)
{
    // Unlike Camera and GUILayer this class is not sealed, so other classes can derive from it.
    c.Flags(kTypeAttributePublic);
}

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayer, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayer", OrvexEngine::Behaviour)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&OrvexEngine::GUILayer::HitTest>("HitTest");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Camera::CameraEventHandler* Camera::s_OnPreCull = nullptr;
Camera::CameraEventHandler* Camera::s_OnPreRender = nullptr;
Camera::CameraEventHandler* Camera::s_OnPostRender = nullptr;

float Camera::get_nearClipPlane() { return Camera_get_nearClipPlane::Invoke(this); }
float Camera::get_farClipPlane() { return Camera_get_farClipPlane::Invoke(this); }
bool Camera::get_orthographic() { return Camera_get_orthographic::Invoke(this); }
float Camera::get_depth() { return Camera_get_depth::Invoke(this); }
int32_t Camera::get_cullingMask() { return Camera_get_cullingMask::Invoke(this); }
int32_t Camera::get_eventMask() { return Camera_get_eventMask::Invoke(this); }
// The address is that of the by-value parameter, so it is good only until the call returns.
void Camera::set_backgroundColor(Color value) { Camera_INTERNAL_set_backgroundColor::Invoke(this, &value); }

Rect Camera::get_pixelRect()
{
    // The native call fills this local through its address. The braces give it a defined value
    // beforehand, so a call that writes nothing does not return stray memory.
    Rect result{};
    Camera_INTERNAL_get_pixelRect::Invoke(this, &result);
    return result;
}

RenderTexture* Camera::get_targetTexture() { return ManagedAs<RenderTexture>(Camera_get_targetTexture::Invoke(this)); }
int32_t Camera::get_clearFlags() { return Camera_get_clearFlags::Invoke(this); }
// A static call with no receiver; the result is the native side's current answer and is not cached
// here.
Camera* Camera::get_main() { return ManagedAs<Camera>(Camera_get_main::Invoke()); }
int32_t Camera::get_allCamerasCount() { return Camera_get_allCamerasCount::Invoke(); }

Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    // The input address comes before the output address. Both are Vector3 pointers, so the
    // compiler would not notice if they were swapped; the three conversions below follow the same
    // order.
    Vector3 result{};
    Camera_INTERNAL_CALL_WorldToViewportPoint::Invoke(this, &position, &result);
    return result;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    Vector3 result{};
    Camera_INTERNAL_CALL_ViewportToWorldPoint::Invoke(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    Vector3 result{};
    Camera_INTERNAL_CALL_ScreenToWorldPoint::Invoke(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    Vector3 result{};
    Camera_INTERNAL_CALL_ScreenToViewportPoint::Invoke(this, &position, &result);
    return result;
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    Ray result{};
    Camera_INTERNAL_CALL_ScreenPointToRay::Invoke(this, &position, &result);
    return result;
}

int32_t Camera::GetAllCameras(System::SZArray<Camera*>* cameras)
{
    // The cast changes only the pointer's type: the native call gets the caller's own array and
    // fills it in place, with no copy made here.
    return Camera_GetAllCameras::Invoke(reinterpret_cast<XelcorArray*>(cameras));
}

GameObject* Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    // The trigger choice is fixed to UseGlobal, which crosses as 0. The caller has no parameter
    // for it, and the enum becomes an int32_t because the native parameter is one.
    return ManagedAs<GameObject>(Camera_INTERNAL_CALL_RaycastTry::Invoke(this, &ray, distance, layerMask,
                                                                          int32_t(QueryTriggerInteraction::UseGlobal)));
}

GameObject* Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask)
{
    // The 2D call has no trigger parameter, so its arguments end with the layer mask.
    return ManagedAs<GameObject>(Camera_INTERNAL_CALL_RaycastTry2D::Invoke(this, &ray, distance, layerMask));
}

void Camera::FireOnPreCull(Camera* camera)
{
    // The slot is read once into a local, so the delegate that was tested is the one invoked even
    // if a handler replaces the slot during the call. An empty slot makes this a no-op; the two
    // methods below work the same way.
    if (CameraEventHandler* handler = s_OnPreCull)
        handler->Invoke(camera);
}

void Camera::FireOnPreRender(Camera* camera)
{
    if (CameraEventHandler* handler = s_OnPreRender)
        handler->Invoke(camera);
}

void Camera::FireOnPostRender(Camera* camera)
{
    if (CameraEventHandler* handler = s_OnPostRender)
        handler->Invoke(camera);
}

GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    return ManagedAs<GUIElement>(GUILayer_INTERNAL_CALL_HitTest::Invoke(this, &screenPosition));
}
}
