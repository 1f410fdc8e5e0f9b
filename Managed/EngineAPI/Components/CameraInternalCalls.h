/*
 * Describes the native calls of the camera and user-interface classes as four separate macro
 * lists, so a file can expand just the ones it needs; Camera.cpp takes the camera and GUI layer
 * lists. A row holds an identifier, the native return type, the native parameters, the managed
 * name and the managed signature. Object references and single numbers or flags are returned
 * directly, while a struct result is written through a pointer parameter. The native types and the
 * signature text describe the same call twice and must be kept in step.
 */
#pragma once

// The internal calls of OrvexEngine.Camera, GUILayer, CullingGroup and the rectangle test of
// RectTransformUtility. Values cross by address; the static INTERNAL_CALL_ forms take the
// receiver first. The managed side instantiates the wrappers; the engine builds its registration
// tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine
{
// The rows use these types only behind pointers, so forward declarations are enough and the math
// headers stay out. A file that creates or reads such a value needs the full definition, which
// Camera.cpp gets through Camera.h.
struct Color;
struct Ray;
struct Rect;
struct Vector2;
struct Vector3;
}

// Whether the receiver appears in the signature depends on the form. INTERNAL_get_pixelRect is an
// instance call: natively (XelcorObject*, Rect*), but (OrvexEngine.Rect&) in the signature.
// INTERNAL_CALL_ScreenPointToRay is static, so its signature names the camera too:
// (OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Ray&). An ampersand marks a value passed by
// address. The calls get_main and get_allCamerasCount have no receiver on either side, and
// GetAllCameras takes only the array. In RaycastTry the last int32_t is the trigger enum, which
// the signature must give by its enum name. A new row needs a backslash on each line except the
// list's last.
#define ORVEX_CAMERA_INTERNAL_CALLS(X)                                                                               \
    X(Camera_get_nearClipPlane, float, (XelcorObject*), "OrvexEngine.Camera::get_nearClipPlane", "()")                \
    X(Camera_get_farClipPlane, float, (XelcorObject*), "OrvexEngine.Camera::get_farClipPlane", "()")                  \
    X(Camera_get_orthographic, bool, (XelcorObject*), "OrvexEngine.Camera::get_orthographic", "()")                   \
    X(Camera_get_depth, float, (XelcorObject*), "OrvexEngine.Camera::get_depth", "()")                                \
    X(Camera_get_cullingMask, int32_t, (XelcorObject*), "OrvexEngine.Camera::get_cullingMask", "()")                  \
    X(Camera_get_eventMask, int32_t, (XelcorObject*), "OrvexEngine.Camera::get_eventMask", "()")                      \
    X(Camera_INTERNAL_set_backgroundColor, void, (XelcorObject*, OrvexEngine::Color*),                                \
      "OrvexEngine.Camera::INTERNAL_set_backgroundColor", "(OrvexEngine.Color&)")                                     \
    X(Camera_INTERNAL_get_pixelRect, void, (XelcorObject*, OrvexEngine::Rect*), "OrvexEngine.Camera::INTERNAL_get_pixelRect", \
      "(OrvexEngine.Rect&)")                                                                                         \
    X(Camera_get_targetTexture, XelcorObject*, (XelcorObject*), "OrvexEngine.Camera::get_targetTexture", "()")        \
    X(Camera_get_clearFlags, int32_t, (XelcorObject*), "OrvexEngine.Camera::get_clearFlags", "()")                    \
    X(Camera_INTERNAL_CALL_WorldToViewportPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*), \
      "OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint",                                                      \
      "(OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                              \
    X(Camera_INTERNAL_CALL_ViewportToWorldPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*), \
      "OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint",                                                      \
      "(OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                              \
    X(Camera_INTERNAL_CALL_ScreenToWorldPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*),   \
      "OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",                                                        \
      "(OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                              \
    X(Camera_INTERNAL_CALL_ScreenToViewportPoint, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Vector3*), \
      "OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint",                                                     \
      "(OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Vector3&)")                                              \
    X(Camera_INTERNAL_CALL_ScreenPointToRay, void, (XelcorObject*, OrvexEngine::Vector3*, OrvexEngine::Ray*),         \
      "OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay", "(OrvexEngine.Camera,OrvexEngine.Vector3&,OrvexEngine.Ray&)") \
    X(Camera_get_main, XelcorObject*, (), "OrvexEngine.Camera::get_main", "()")                                      \
    X(Camera_get_allCamerasCount, int32_t, (), "OrvexEngine.Camera::get_allCamerasCount", "()")                      \
    X(Camera_GetAllCameras, int32_t, (XelcorArray*), "OrvexEngine.Camera::GetAllCameras", "(OrvexEngine.Camera[])")   \
    X(Camera_INTERNAL_CALL_RaycastTry, XelcorObject*, (XelcorObject*, OrvexEngine::Ray*, float, int32_t, int32_t),    \
      "OrvexEngine.Camera::INTERNAL_CALL_RaycastTry",                                                                \
      "(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,System.Int32,OrvexEngine.QueryTriggerInteraction)")        \
    X(Camera_INTERNAL_CALL_RaycastTry2D, XelcorObject*, (XelcorObject*, OrvexEngine::Ray*, float, int32_t),           \
      "OrvexEngine.Camera::INTERNAL_CALL_RaycastTry2D", "(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,System.Int32)")

// The GUI layer's hit test of the legacy GUI elements under a screen position.
#define ORVEX_GUI_LAYER_INTERNAL_CALLS(X)                                                                            \
    X(GUILayer_INTERNAL_CALL_HitTest, XelcorObject*, (XelcorObject*, OrvexEngine::Vector3*),                          \
      "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest", "(OrvexEngine.GUILayer,OrvexEngine.Vector3&)")

// Both are instance calls that take nothing but the receiver and return nothing, which is why the
// signature is empty while the native side still has one parameter.
#define ORVEX_CULLING_GROUP_INTERNAL_CALLS(X)                                                                        \
    X(CullingGroup_Dispose, void, (XelcorObject*), "OrvexEngine.CullingGroup::Dispose", "()")                         \
    X(CullingGroup_FinalizerFailure, void, (XelcorObject*), "OrvexEngine.CullingGroup::FinalizerFailure", "()")

// The first two calls are static forms that take the rectangle's transform as an explicit first
// argument and answer with a bool. RectangleContainsScreenPoint passes its point by address and
// its camera as an object reference. GetScreenPointTestBox passes two vectors and also a float by
// address, unlike the distance in the camera's RaycastTry, which goes by value.
// GetTransformChangeVersion has the same name prefix but takes no object at all; it returns one
// 64-bit number that belongs to no single transform.
#define ORVEX_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(X)                                                               \
    X(RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint, bool,                                         \
      (XelcorObject*, OrvexEngine::Vector2*, XelcorObject*),                                                          \
      "OrvexEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint",                                 \
      "(OrvexEngine.RectTransform,OrvexEngine.Vector2&,OrvexEngine.Camera)")                                          \
    X(RectTransformUtility_INTERNAL_CALL_GetScreenPointTestBox, bool,                                                \
      (XelcorObject*, OrvexEngine::Vector2*, OrvexEngine::Vector2*, float*),                                          \
      "OrvexEngine.RectTransformUtility::INTERNAL_CALL_GetScreenPointTestBox",                                        \
      "(OrvexEngine.RectTransform,OrvexEngine.Vector2&,OrvexEngine.Vector2&,single&)")                                \
    X(RectTransformUtility_INTERNAL_CALL_GetTransformChangeVersion, uint64_t, (),                                    \
      "OrvexEngine.RectTransformUtility::INTERNAL_CALL_GetTransformChangeVersion", "()")
