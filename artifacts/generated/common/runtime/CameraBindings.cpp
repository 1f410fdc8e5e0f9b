// The native side of OrvexEngine.Camera, CullingGroup and the rectangle test of
// RectTransformUtility, and the engine's calls into their managed halves: the camera events
// around culling and rendering, the culling groups' state changes and the player loop's mouse
// events.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <cmath>
#include <vector>

#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/CullingGroup.h"
#include "Runtime/CameraRendering/ImageFilters.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptRenderingSeam.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
using ManagedVector3 = OrvexEngine::Vector3;

static_assert(sizeof(OrvexEngine::Ray) == sizeof(Ray), "rays cross as origin and direction");
static_assert(sizeof(OrvexEngine::Rect) == sizeof(Rectf), "rectangles cross as x, y, width, height");

// Hit queries shorter than this find nothing, and shorter directions have no heading.
constexpr float kSmallestRayDistance = 1.1920929e-7f;
constexpr float kSmallestRayDirection = 1e-5f;
// Layer 2 never takes pointer rays.
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

Camera& Self(XelcorObject* self) { return InternalCallReceiver<Camera>(self); }
Vector3f In(const ManagedVector3* value) { return Vector3f(value->x, value->y, value->z); }
void Out(const Vector3f& value, ManagedVector3* result) { *result = ManagedVector3{value.x, value.y, value.z}; }

float Camera_get_nearClipPlane(XelcorObject* self) { return Self(self).GetNear(); }
float Camera_get_farClipPlane(XelcorObject* self) { return Self(self).GetFar(); }
bool Camera_get_orthographic(XelcorObject* self) { return Self(self).GetOrthographic(); }
float Camera_get_depth(XelcorObject* self) { return Self(self).GetDepth(); }
int32_t Camera_get_cullingMask(XelcorObject* self) { return int32_t(Self(self).GetCullingMask()); }
int32_t Camera_get_eventMask(XelcorObject* self) { return int32_t(Self(self).GetEventMask()); }

void Camera_INTERNAL_set_backgroundColor(XelcorObject* self, OrvexEngine::Color* color)
{
    Self(self).SetBackgroundColor(ColorRGBA(color->r, color->g, color->b, color->a));
}

void Camera_INTERNAL_get_pixelRect(XelcorObject* self, OrvexEngine::Rect* result)
{
    const Rectf rect = Self(self).GetScreenViewportRect();
    *result = OrvexEngine::Rect{rect.x, rect.y, rect.width, rect.height};
}

XelcorObject* Camera_get_targetTexture(XelcorObject* self) { return GetOrCreateManagedWrapper(Self(self).GetTargetTexture()); }
int32_t Camera_get_clearFlags(XelcorObject* self) { return int32_t(Self(self).GetClearFlags()); }

void Camera_INTERNAL_CALL_WorldToViewportPoint(XelcorObject* self, ManagedVector3* position, ManagedVector3* result)
{
    Out(Self(self).WorldToViewportPoint(In(position)), result);
}

void Camera_INTERNAL_CALL_ViewportToWorldPoint(XelcorObject* self, ManagedVector3* position, ManagedVector3* result)
{
    Out(Self(self).ViewportToWorldPoint(In(position)), result);
}

void Camera_INTERNAL_CALL_ScreenToWorldPoint(XelcorObject* self, ManagedVector3* position, ManagedVector3* result)
{
    Vector3f world(0.0f, 0.0f, 0.0f);
    Self(self).ScreenToWorldPoint(In(position), world);
    Out(world, result);
}

void Camera_INTERNAL_CALL_ScreenToViewportPoint(XelcorObject* self, ManagedVector3* position, ManagedVector3* result)
{
    Out(Self(self).ScreenToViewportPoint(In(position)), result);
}

void Camera_INTERNAL_CALL_ScreenPointToRay(XelcorObject* self, ManagedVector3* position, OrvexEngine::Ray* result)
{
    Camera& camera = Self(self);
    Vector3f origin;
    Vector3f direction;
    camera.ScreenPointToRay(position->x, position->y, origin, direction);
    result->m_Origin = ManagedVector3{origin.x, origin.y, origin.z};
    result->m_Direction = ManagedVector3{direction.x, direction.y, direction.z};
}

XelcorObject* Camera_get_main()
{
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(int(kMainCameraTag), tagged);
    for (GameObject* gameObject : tagged)
    {
        auto* camera = static_cast<Camera*>(gameObject->FindComponentByExactClassID(Camera::kClassID));
        if (camera != nullptr && camera->GetEnabled())
            return GetOrCreateManagedWrapper(camera);
    }
    return nullptr;
}

int32_t Camera_get_allCamerasCount()
{
    RenderManager* manager = TryGetRenderManager();
    return manager != nullptr ? int32_t(manager->GetOnscreenCameras().size() + manager->GetOffscreenCameras().size()) : 0;
}

int32_t Camera_GetAllCameras(XelcorArray* cameras)
{
    if (cameras == nullptr)
        RaiseNullReferenceException("(null)");
    const int32_t count = Camera_get_allCamerasCount();
    const int32_t length = int32_t(GetManagedArrayLength(cameras));
    if (length < count)
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. Use "
                               "Camera.allCamerasCount to get the needed size.");
    int32_t written = 0;
    if (RenderManager* manager = TryGetRenderManager())
    {
        for (const RenderManager::CameraList* list : {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
            for (const PPtr<Camera>& camera : *list)
                ScriptingArraySetReference(cameras, written++, GetOrCreateManagedWrapper(camera.Dereference()));
    }
    for (int32_t i = written; i < length; ++i)
        ScriptingArraySetReference(cameras, i, nullptr);
    return written;
}

// The ray of a pointer query with its direction made unit length, or false when it has none.
bool PointerRay(const OrvexEngine::Ray* managed, Ray& ray)
{
    const Vector3f direction(managed->m_Direction.x, managed->m_Direction.y, managed->m_Direction.z);
    const float length = Magnitude(direction);
    if (!(length > kSmallestRayDirection))
        return false;
    ray = Ray(Vector3f(managed->m_Origin.x, managed->m_Origin.y, managed->m_Origin.z), direction / length);
    return true;
}

// The camera's own masks decide the layers; the caller's mask is not consulted.
uint32_t PointerLayers(const Camera& camera)
{
    return camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerBit;
}

XelcorObject* Camera_INTERNAL_CALL_RaycastTry(XelcorObject* self, OrvexEngine::Ray* managedRay, float distance, int32_t,
                                              int32_t queryTriggerInteraction)
{
    Camera& camera = Self(self);
    IRaycast* module = GetRaycastInterface();
    Ray ray;
    if (module == nullptr || !(distance >= kSmallestRayDistance) || !PointerRay(managedRay, ray))
        return nullptr;
    RaycastHit hit;
    if (!module->Raycast(ray, PointerLayers(camera), queryTriggerInteraction, hit, distance))
        return nullptr;
    return GetOrCreateManagedWrapper(module->GetHitGameObject(hit));
}

XelcorObject* Camera_INTERNAL_CALL_RaycastTry2D(XelcorObject* self, OrvexEngine::Ray* managedRay, float distance, int32_t)
{
    Camera& camera = Self(self);
    IPhysics2D* module = GetPhysics2DInterface();
    Ray ray;
    if (module == nullptr || !(distance >= kSmallestRayDistance) || !PointerRay(managedRay, ray))
        return nullptr;
    RaycastHit2D hit{};
    if (!module->GetRayIntersection(ray, PointerLayers(camera), hit, distance))
        return nullptr;
    return GetOrCreateManagedWrapper(module->GetHitGameObject(hit));
}

// The native group of a managed culling group: the first field after the header.
CullingGroup*& NativeGroupField(XelcorObject* self)
{
    if (self == nullptr)
        RaiseNullReferenceException("%s", "");
    return *reinterpret_cast<CullingGroup**>(reinterpret_cast<char*>(self) + sizeof(XelcorObject));
}

void CullingGroup_Dispose(XelcorObject* self)
{
    CullingGroup*& group = NativeGroupField(self);
    if (CullingGroup* native = group)
    {
        group = nullptr;
        DisposeCullingGroup(native);
    }
}

// Finalizers run on the main thread at the runtime's finalizer point, never beside culling, so
// the release cannot race the culling-group list; the message still tells the script's author
// to dispose explicitly.
void CullingGroup_FinalizerFailure(XelcorObject* self)
{
    CullingGroup*& group = NativeGroupField(self);
    CullingGroup* native = group;
    group = nullptr;
    if (native != nullptr)
        FinalizeCullingGroup(native);
    else
        ErrorString("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will "
                    "likely result in a crash.");
}

// The distance from (x, y) to the segment from a to b, in the XY plane.
float DistanceToEdge(const Vector3f& a, const Vector3f& b, float x, float y)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((x - a.x) * dx + (y - a.y) * dy) / lengthSquared : 0.0f;
    t = std::min(std::max(t, 0.0f), 1.0f);
    const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}

// The corners' box and the magnitude the test's margin grows with (before the point's own part).
struct CornerBounds
{
    float minX, maxX, minY, maxY;
    float magnitude;
};

CornerBounds CornerBoundsOf(const Vector3f (&corners)[4])
{
    CornerBounds bounds{corners[0].x, corners[0].x, corners[0].y, corners[0].y, 1.0f};
    for (const Vector3f& corner : corners)
    {
        bounds.minX = std::min(bounds.minX, corner.x);
        bounds.maxX = std::max(bounds.maxX, corner.x);
        bounds.minY = std::min(bounds.minY, corner.y);
        bounds.maxY = std::max(bounds.maxY, corner.y);
        bounds.magnitude += std::fabs(corner.x) + std::fabs(corner.y);
    }
    return bounds;
}

// Whether p lies inside the polygon of the four corners, by their x and y; a point on an edge
// counts as inside, which the crossing count alone misses on two of the four edges.
bool InsideOutline(const Vector3f (&corners)[4], float x, float y)
{
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    if (inside)
        return true;
    float nearest = DistanceToEdge(corners[3], corners[0], x, y);
    for (int i = 0; i < 3; ++i)
        nearest = std::min(nearest, DistanceToEdge(corners[i], corners[i + 1], x, y));
    return nearest == 0.0f;
}

// Whether p lies outside the corners' bounding box by more than rounding in the outline test
// could explain: such a point is neither inside nor on an edge, and the common miss skips the
// crossing count and the four distances. Corners that are not finite take the full test.
bool FarOutsideCornerBounds(const Vector3f (&corners)[4], float x, float y)
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    float magnitude = 1.0f + std::fabs(x) + std::fabs(y);
    for (const Vector3f& corner : corners)
    {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
        magnitude += std::fabs(corner.x) + std::fabs(corner.y);
    }
    if (!std::isfinite(magnitude))
        return false;
    const float margin = magnitude * 1e-5f;
    return x < minX - margin || x > maxX + margin || y < minY - margin || y > maxY + margin;
}

bool RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint(XelcorObject* rectWrapper, OrvexEngine::Vector2* point,
                                                                      XelcorObject* cameraWrapper)
{
    Object* object = NativeOfWrapper(rectWrapper);
    if (object == nullptr || !object->IsDerivedFrom(RectTransform::kClassID))
        return false;
    auto& rect = static_cast<RectTransform&>(*object);
    Vector3f corners[4];
    rect.GetWorldCorners(corners);
    Object* cameraObject = NativeOfWrapper(cameraWrapper);
    if (cameraObject == nullptr || !cameraObject->IsDerivedFrom(Camera::kClassID))
        return !FarOutsideCornerBounds(corners, point->x, point->y) && InsideOutline(corners, point->x, point->y);
    Vector3f origin;
    Vector3f direction;
    static_cast<Camera*>(cameraObject)->ScreenPointToRay(point->x, point->y, origin, direction);
    const Ray ray(origin, direction);
    return IntersectRayTriangle(ray, corners[0], corners[1], corners[2]) || IntersectRayTriangle(ray, corners[0], corners[2], corners[3]);
}

// What a caller testing many points against one rect may keep while the transform change version
// stands still: no point outside the box by more than the test's margin is inside.
bool RectTransformUtility_INTERNAL_CALL_GetScreenPointTestBox(XelcorObject* rectWrapper, OrvexEngine::Vector2* min,
                                                               OrvexEngine::Vector2* max, float* cornerMagnitude)
{
    Object* object = NativeOfWrapper(rectWrapper);
    if (object == nullptr || !object->IsDerivedFrom(RectTransform::kClassID))
        return false;
    Vector3f corners[4];
    static_cast<RectTransform&>(*object).GetWorldCorners(corners);
    const CornerBounds bounds = CornerBoundsOf(corners);
    *min = OrvexEngine::Vector2{bounds.minX, bounds.minY};
    *max = OrvexEngine::Vector2{bounds.maxX, bounds.maxY};
    *cornerMagnitude = bounds.magnitude;
    return true;
}

uint64_t RectTransformUtility_INTERNAL_CALL_GetTransformChangeVersion() { return TransformChangeVersion::Current(); }

// The engine's calls into the managed camera events; nothing while scripting is not running.
void FireCameraEvent(Camera& camera, ScriptingMethodHandle CoreScriptingClasses::*method)
{
    if (!HasCoreScriptingClasses())
        return;
    const ScriptingMethodHandle& handle = GetCoreScriptingClasses().*method;
    if (!handle.IsEmpty())
        CallStaticMethodWithObject(handle, &camera);
}

void FireScriptPreCull(Camera& camera) { FireCameraEvent(camera, &CoreScriptingClasses::cameraFireOnPreCull); }

void FireScriptCameraEvent(Camera& camera, bool preRender)
{
    FireCameraEvent(camera, preRender ? &CoreScriptingClasses::cameraFireOnPreRender : &CoreScriptingClasses::cameraFireOnPostRender);
}

void SendCullingGroupEvents(CullingGroup& group, const CullingGroupEvent* events, int32_t count)
{
    if (!HasCoreScriptingClasses() || group.GetScriptObject() == nullptr)
        return;
    const ScriptingMethodHandle& handle = GetCoreScriptingClasses().cullingGroupSendEvents;
    if (handle.IsEmpty())
        return;
    ScriptingInvocation invocation(handle);
    invocation.arguments.AddObject(static_cast<ScriptingObjectPtr>(group.GetScriptObject()));
    invocation.arguments.AddIntPtr(const_cast<CullingGroupEvent*>(events));
    invocation.arguments.AddInt(count);
    invocation.Invoke();
}

// The player loop's call of the managed mouse-event dispatch; true when an exception escaped it
// (the invocation has logged it).
bool SendMouseEventsToScripts(int32_t skipRTCameras)
{
    if (!HasCoreScriptingClasses())
        return false;
    const ScriptingMethodHandle& handle = GetCoreScriptingClasses().sendMouseEventsDoSendMouseEvents;
    if (handle.IsEmpty())
        return false;
    ScriptingInvocation invocation(handle);
    invocation.arguments.AddInt(skipRTCameras);
    invocation.Invoke();
    return invocation.lastException != nullptr;
}

// Script components reach the render manager's list and their camera's image effects here,
// where both the scripting bridge and the camera rendering are linked.
void RunScriptImageEffect(Component* behaviour, RenderTexture* source, RenderTexture* destination)
{
    MonoBehaviour::RenderImageFilter(behaviour, source, destination);
}

void InstallScriptRenderingSeam()
{
    ScriptRenderingSeam& seam = GetScriptRenderingSeam();
    seam.addOnRenderObject = [](RenderObjectListNode& node) { GetRenderManager().AddOnRenderObject(node); };
    seam.cameraOf = [](GameObject& gameObject) { return gameObject.FindComponentByExactClassID(Camera::kClassID); };
    seam.addImageEffect = [](Component& camera, MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque) {
        ImageFilter filter;
        filter.component = &behaviour;
        filter.callback = &RunScriptImageEffect;
        filter.transformsToLDR = transformsToLDR;
        filter.afterOpaque = afterOpaque;
        static_cast<Camera&>(camera).GetRenderLoop().imageFilters.Add(filter);
    };
    seam.removeImageEffect = [](Component& camera, MonoBehaviour& behaviour) {
        static_cast<Camera&>(camera).GetRenderLoop().imageFilters.Remove(&behaviour, &RunScriptImageEffect);
    };
}

const xelcor::InternalCallEntry kCameraCalls[] = {ORVEX_CAMERA_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kCullingGroupCalls[] = {ORVEX_CULLING_GROUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kRectTransformUtilityCalls[] = {
    ORVEX_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddCameraBindings()
{
    AddInternalCallTable(kCameraCalls);
    AddInternalCallTable(kCullingGroupCalls);
    AddInternalCallTable(kRectTransformUtilityCalls);
    CameraRenderingSeam& seam = GetCameraRenderingSeam();
    seam.fireScriptPreCull = &FireScriptPreCull;
    seam.fireScriptCameraEvent = &FireScriptCameraEvent;
    SetCullingGroupEventSender(&SendCullingGroupEvents);
    GetPlayerFrameServices().sendMouseEvents = &SendMouseEventsToScripts;
    InstallScriptRenderingSeam();
}
