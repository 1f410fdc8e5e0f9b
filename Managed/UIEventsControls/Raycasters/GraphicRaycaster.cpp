/*
 * Finds the graphics of one canvas under a pointer and appends them to the shared result list. The
 * public Raycast rejects pointers outside the view, asks BlockingDistance how far the ray gets
 * before a physics object stops it, and lets the static Raycast collect the hit graphics, highest
 * depth first. It then drops the reversed, the hidden and those behind the ray's origin. Canvas
 * and camera are looked up on demand, and the render mode decides whether there is a camera and
 * whether distances matter. Two scratch lists are reused between calls, so they must be emptied at
 * the right moments.
 */
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Physics.h"
#include "Managed/EngineAPI/Components/Physics2D.h"
#include "Managed/EngineAPI/Components/RaycastHit.h"
#include "Managed/EngineAPI/Components/RaycastHit2D.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Raycasters/GraphicScreenBoxes.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_ENUM(OrvexEngine::UI::GraphicRaycaster::BlockingObjects, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "GraphicRaycaster/BlockingObjects")
{
    c.EnumValue("None", 0);
    c.EnumValue("TwoD", 1);
    c.EnumValue("ThreeD", 2);
    // A separate value, compared by equality next to TwoD and ThreeD where the blocking distance
    // is worked out, so a new value would need its own test there.
    c.EnumValue("All", 3);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::GraphicRaycaster, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "GraphicRaycaster",
                    OrvexEngine::EventSystems::BaseRaycaster)
{
    using R = OrvexEngine::UI::GraphicRaycaster;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Event/Graphic Raycaster");
    // The raycaster works on the Canvas of its own object, which get_canvas fetches, so the two
    // components belong together.
    c.Attribute<OrvexEngine::RequiredComponentAttribute>(xelcor::AttributeType<OrvexEngine::Canvas>{});
    c.Field<&R::m_IgnoreReversedGraphics>("m_IgnoreReversedGraphics", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("ignoreReversedGraphics");
    c.Field<&R::m_BlockingObjects>("m_BlockingObjects", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("blockingObjects");
    c.Field<&R::m_BlockingMask>("m_BlockingMask", kFieldFamily).Attribute<SerializeField>();
    c.Field<&R::m_Canvas>("m_Canvas", kFieldPrivate);
    c.Field<&R::m_RaycastResults>("m_RaycastResults", kFieldPrivate);
    c.StaticField<&R::s_SortedGraphics>("s_SortedGraphics", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&R::_ctor>();
    c.Method<&R::get_canvas>("get_canvas", kMethodPrivate);
    c.Virtual<&R::get_sortOrderPriority>("get_sortOrderPriority");
    c.Virtual<&R::get_renderOrderPriority>("get_renderOrderPriority");
    // The cast selects the override taking event data; the entry after it registers the static
    // helper under the same name.
    c.Virtual<static_cast<void (R::*)(OrvexEngine::EventSystems::PointerEventData*, R::ResultList*)>(&R::Raycast)>("Raycast");
    c.Method<static_cast<void (*)(OrvexEngine::Canvas*, OrvexEngine::Camera*, OrvexEngine::Vector2, R::GraphicList*)>(&R::Raycast)>(
        "Raycast", kMethodPrivate);
    c.Property<&R::get_ignoreReversedGraphics, &R::set_ignoreReversedGraphics>("ignoreReversedGraphics");
    c.Property<&R::get_blockingObjects, &R::set_blockingObjects>("blockingObjects");
    c.VirtualProperty<&R::get_eventCamera>("eventCamera");
}

namespace OrvexEngine::UI
{
GraphicRaycaster::GraphicList* GraphicRaycaster::s_SortedGraphics = nullptr;

namespace
{
constexpr int32_t kOverlayRenderMode = 0;
constexpr int32_t kCameraRenderMode = 1;
// Length of the physics ray when there is no camera whose clip planes could give one.
constexpr float kDistanceWithoutCamera = 100.0f;

// Drops the shared list on a static reset; SortedGraphics then creates a new one on its next call.
void ForgetSortedGraphics() { GraphicRaycaster::s_SortedGraphics = nullptr; }
}

void GraphicRaycaster::_ctor()
{
    m_IgnoreReversedGraphics = true;
    m_BlockingObjects = BlockingObjects::None;
    // As a two's complement number -1 has every bit set, so the mask starts with every layer
    // blocking.
    m_BlockingMask = -1;
    m_RaycastResults = xelcor::New<GraphicList>();
}

GraphicRaycaster::GraphicList* GraphicRaycaster::SortedGraphics()
{
    // Created on first use, and the reset callback is registered along with it, so the static does
    // not keep pointing to an old list after a reset.
    if (s_SortedGraphics == nullptr)
    {
        s_SortedGraphics = xelcor::New<GraphicList>();
        RegisterUIStaticReset(&ForgetSortedGraphics);
    }
    return s_SortedGraphics;
}

Canvas* GraphicRaycaster::get_canvas()
{
    // The cached canvas is used as long as it still tests as valid; otherwise the component is
    // looked up again and cached, even if the result is null.
    if (OrvexEngine::Object::op_Implicit(m_Canvas))
        return m_Canvas;
    m_Canvas = Component::GetComponent<Canvas>(this);
    return m_Canvas;
}

bool GraphicRaycaster::IsOverlay() { return int32_t(get_canvas()->get_renderMode()) == kOverlayRenderMode; }

int32_t GraphicRaycaster::get_sortOrderPriority()
{
    // Overlay canvases report their real order. Others return the minimum, the same value as the
    // base default, so sort order does not lift them above an overlay.
    return IsOverlay() ? get_canvas()->get_sortingOrder() : std::numeric_limits<int32_t>::min();
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    return IsOverlay() ? get_canvas()->get_renderOrder() : std::numeric_limits<int32_t>::min();
}

Camera* GraphicRaycaster::get_eventCamera()
{
    Canvas* canvas = get_canvas();
    const int32_t mode = int32_t(canvas->get_renderMode());
    // A camera-mode canvas without a camera is treated like an overlay here: null tells the
    // callers to work in plain screen coordinates.
    if (mode == kOverlayRenderMode || (mode == kCameraRenderMode && canvas->get_worldCamera() == nullptr))
        return nullptr;
    Camera* worldCamera = canvas->get_worldCamera();
    // What remains is a canvas that may lack its own camera, for which the main camera stands in.
    return worldCamera != nullptr ? worldCamera : Camera::get_main();
}

// The nearest blocking physics object along the ray; the 2D one wins when both are hit.
float GraphicRaycaster::BlockingDistance(Camera* eventCamera, Ray ray)
{
    // The largest float means that nothing blocks, since a graphic's distance will not reach it.
    float hitDistance = std::numeric_limits<float>::max();
    if (IsOverlay() || m_BlockingObjects == BlockingObjects::None)
        return hitDistance;
    // The ray covers the camera's visible depth: clip planes at 0.3 and 1000 give a length of
    // 999.7.
    const float dist = eventCamera != nullptr ? eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane()
                                              : kDistanceWithoutCamera;
    if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
    {
        RaycastHit hit{};
        if (Physics::Raycast(ray.m_Origin, ray.m_Direction, &hit, dist, m_BlockingMask))
            hitDistance = hit.get_distance();
    }
    // Runs after the 3D test and overwrites its distance on a hit, even when the 2D object is
    // farther away.
    if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
    {
        RaycastHit2D hit = Physics2D::Raycast(Vector2{ray.m_Origin.x, ray.m_Origin.y},
                                              Vector2{ray.m_Direction.x, ray.m_Direction.y}, dist, m_BlockingMask);
        if (hit.get_collider() != nullptr)
            hitDistance = hit.get_fraction() * dist;
    }
    return hitDistance;
}

void GraphicRaycaster::Raycast(EventSystems::PointerEventData* eventData, ResultList* resultAppendList)
{
    Canvas* canvas = get_canvas();
    // An object without a usable canvas adds no hits; this has to come before get_eventCamera,
    // which reads the canvas.
    if (!OrvexEngine::Object::op_Implicit(canvas))
        return;
    Camera* eventCamera = get_eventCamera();
    const Vector2 position = eventData->get_position();
    Vector2 viewport{};
    // Without a camera the view is the whole screen: x = 960 on a width of 1920 gives 0.5.
    if (eventCamera == nullptr)
        viewport = Vector2{position.x / float(Screen::get_width()), position.y / float(Screen::get_height())};
    else
    {
        const Vector3 point = eventCamera->ScreenToViewportPoint(Vector3{position.x, position.y, 0.0f});
        viewport = Vector2{point.x, point.y};
    }
    // Written as a negated range test so that NaN coordinates, which fail each comparison, are
    // rejected too. The edges 0 and 1 count as inside.
    if (!(viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f))
        return;

    Ray ray{};
    if (eventCamera != nullptr)
        ray = eventCamera->ScreenPointToRay(Vector3{position.x, position.y, 0.0f});
    const float hitDistance = BlockingDistance(eventCamera, ray);

    // The helper appends, so hits left from the previous pointer would be reported again without
    // this.
    m_RaycastResults->Clear();
    Raycast(canvas, eventCamera, position, m_RaycastResults);
    const bool overlay = IsOverlay();
    for (int32_t i = 0; i < m_RaycastResults->get_Count(); ++i)
    {
        Graphic* graphic = m_RaycastResults->get_Item(i);
        Transform* transform = graphic->get_transform();
        if (m_IgnoreReversedGraphics)
        {
            const Vector3 facing = transform->get_forward();
            // Without a camera the viewer looks along the world's forward axis.
            const Vector3 viewer = eventCamera == nullptr ? Vector3::get_forward() : eventCamera->get_transform()->get_forward();
            // A graphic turned exactly 90 degrees gives 0 and is skipped along with those facing
            // away.
            if (!(Vector3::Dot(viewer, facing) > 0.0f))
                continue;
        }
        float distance = 0.0f;
        // Overlay graphics and those without a camera keep the distance 0, as they lie on the
        // screen itself.
        if (eventCamera != nullptr && !overlay)
        {
            const Vector3 forward = transform->get_forward();
            // Intersects the ray with the graphic's plane. With the graphic at z = 10, the origin
            // at z = 0 and both directions (0,0,1), this is 10 / 1 = 10.
            distance = Vector3::Dot(forward, Vector3::op_Subtraction(transform->get_position(), ray.m_Origin)) /
                       Vector3::Dot(forward, ray.m_Direction);
            // A negative value puts the plane behind the ray's origin, where the pointer cannot
            // reach it.
            if (distance < 0.0f)
                continue;
        }
        // Equality counts as blocked, so a graphic at the same distance as the physics object
        // loses to it.
        if (distance >= hitDistance)
            continue;
        EventSystems::RaycastResult result{};
        result.m_GameObject = graphic->get_gameObject();
        result.module = this;
        result.distance = distance;
        // The position in the shared list, which may already hold hits of other raycasters: with
        // three entries present, this one gets 3.
        result.index = float(resultAppendList->get_Count());
        result.depth = graphic->get_depth();
        result.sortingLayer = canvas->get_sortingLayerID();
        result.sortingOrder = canvas->get_sortingOrder();
        result.screenPosition = position;
        resultAppendList->Add(result);
    }
}

bool GraphicRaycaster::IsHitAt(Graphic* graphic, Vector2 pointerPosition, Camera* eventCamera)
{
    // The depth and target flags need no geometry, so they go before the rectangle test and the
    // virtual call.
    if (graphic->get_depth() == -1 || !graphic->get_raycastTarget())
        return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), pointerPosition, eventCamera))
        return false;
    // Dispatched through the managed class so that a graphic's own override of Raycast decides.
    return xelcor::CallVirtual<&Graphic::Raycast>(graphic, pointerPosition, eventCamera);
}

// The cheap tests first: far from the graphic's box, drawn and a target, then the rectangle,
// then the graphic's own filters. The box answers only for a test without a camera.
void GraphicRaycaster::Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results)
{
    // The list is shared by the raycasters and is expected to be empty here; the Clear at the end
    // keeps it so.
    GraphicList* sorted = SortedGraphics();
    GraphicRegistry::GraphicSet* graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    const bool boxed = eventCamera == nullptr;
    // Kept as a pointer because it is fetched again after each test; it stays null when a camera
    // is used.
    const std::vector<GraphicScreenBox>* boxes = boxed ? &GraphicScreenBoxes::Of(graphics) : nullptr;
    for (int32_t i = 0; i < graphics->get_Count(); ++i)
    {
        if (boxed)
        {
            // Jumps over graphics whose boxes are far from the pointer: from i = 2, with 5 the
            // next near one, the loop goes on at 5. A result at or past the count means that none
            // is left.
            i = int32_t(GraphicScreenBoxes::FirstNear(*boxes, size_t(i), pointerPosition));
            if (i >= graphics->get_Count())
                break;
        }
        Graphic* graphic = graphics->get_Item(i);
        if (IsHitAt(graphic, pointerPosition, eventCamera))
            sorted->Add(graphic);
        // The tests may have run code that moved a graphic or changed the set.
        if (boxed)
            boxes = &GraphicScreenBoxes::Of(graphics);
    }
    // Main thread only; the scratch keeps its capacity between calls. Each depth is read once:
    // it is an engine call, and the sort would otherwise make it for every comparison.
    static std::vector<std::pair<int32_t, Graphic*>> ordered;
    ordered.clear();
    for (int32_t i = 0; i < sorted->get_Count(); ++i)
    {
        Graphic* graphic = sorted->get_Item(i);
        ordered.emplace_back(graphic->get_depth(), graphic);
    }
    // Sorts by descending depth and keeps the registration order among equals: depths 3, 7, 3
    // become 7, 3, 3 with the two 3s unswapped.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, graphic] : ordered)
        results->Add(graphic);
    // Emptied for the next raycaster, which would otherwise report this canvas's graphics as its
    // own; the hits have already been copied to results.
    sorted->Clear();
}
}
