/*
 * Moves a content rectangle inside a view rectangle and keeps two optional scrollbars in step with
 * it. Drag, wheel and normalised position changes move the content at once; LateUpdate adds spring
 * and inertia, measures drag speed and reports changes. Decisions rest on m_ViewBounds and
 * m_ContentBounds, both in the view's local space, so these must be measured again after a move. A
 * layout pass goes through Rebuild at PreLayout, SetLayoutHorizontal, SetLayoutVertical and
 * Rebuild at PostLayout, which sets m_LayoutDone; wheel, LateUpdate and normalised setters force
 * that pass if it is still pending.
 */
#include "Managed/UIEventsControls/Controls/ScrollRect.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutController.h"
#include "Managed/UIGraphicsLayout/Layout/ILayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

// The types differ in what is done with OffsetToFit. Unrestricted gets a zero offset and can go
// anywhere, Elastic may leave the view and is sprung back by LateUpdate, and Clamped has the
// offset added to its position while dragging, wheeling and coasting. The numbers have to agree
// with the C++ enum, since m_MovementType is registered as a serialized field.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::ScrollRect::MovementType, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ScrollRect/MovementType")
{
    c.EnumValue("Unrestricted", 0);
    c.EnumValue("Elastic", 1);
    c.EnumValue("Clamped", 2);
}

// ShowBarIfNeeded leaves a Permanent bar alone and switches the other two kinds on and off.
// AutoHideAndExpandView also lets the layout pass resize the view, so that it takes over the room
// of a hidden bar, provided CacheBars finds the hierarchy suitable.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::ScrollRect::BarVisibility, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ScrollRect/BarVisibility")
{
    c.EnumValue("Permanent", 0);
    c.EnumValue("AutoHide", 1);
    c.EnumValue("AutoHideAndExpandView", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ScrollRect::ScrollRectChangedEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "ScrollRect/ScrollRectChangedEvent", OrvexEngine::Events::SerializedEvent<OrvexEngine::Vector2>)
{
    c.DeclaringClass<OrvexEngine::UI::ScrollRect>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::ScrollRect::ScrollRectChangedEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ScrollRect, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ScrollRect",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using S = OrvexEngine::UI::ScrollRect;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Scroll Rect", 37);
    c.Implements<IInitializePotentialDragHandler>();
    c.Implements<IBeginDragHandler>();
    c.Implements<IEndDragHandler>();
    c.Implements<IDragHandler>();
    c.Implements<IScrollHandler>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    c.Implements<OrvexEngine::UI::ILayoutElement>();
    c.Implements<OrvexEngine::UI::ILayoutGroup>();
    c.Field<&S::m_Content>("m_Content", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Horizontal>("m_Horizontal", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Vertical>("m_Vertical", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_MovementType>("m_MovementType", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Elasticity>("m_Elasticity", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Inertia>("m_Inertia", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_DecelerationRate>("m_DecelerationRate", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_ScrollSensitivity>("m_ScrollSensitivity", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_Viewport>("m_Viewport", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_HorizontalScrollbar>("m_HorizontalScrollbar", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_VerticalScrollbar>("m_VerticalScrollbar", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_HorizontalBarVisibility>("m_HorizontalBarVisibility", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_VerticalBarVisibility>("m_VerticalBarVisibility", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_HorizontalScrollbarSpacing>("m_HorizontalScrollbarSpacing", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_VerticalScrollbarSpacing>("m_VerticalScrollbarSpacing", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&S::m_OnValueChanged>("m_OnValueChanged", kFieldPrivate).Attribute<SerializeField>();
    // The fields from here on carry no SerializeField: they are working state, filled by the
    // layout pass, the drag handlers and LateUpdate.
    c.Field<&S::m_DragStartCursor>("m_DragStartCursor", kFieldPrivate);
    c.Field<&S::m_DragStartPosition>("m_DragStartPosition", kFieldPrivate);
    c.Field<&S::m_ViewCache>("m_ViewCache", kFieldPrivate);
    c.Field<&S::m_ContentBounds>("m_ContentBounds", kFieldPrivate);
    c.Field<&S::m_ViewBounds>("m_ViewBounds", kFieldPrivate);
    c.Field<&S::m_Velocity>("m_Velocity", kFieldPrivate);
    c.Field<&S::m_Dragging>("m_Dragging", kFieldPrivate);
    c.Field<&S::m_LastPosition>("m_LastPosition", kFieldPrivate);
    c.Field<&S::m_LastContentBounds>("m_LastContentBounds", kFieldPrivate);
    c.Field<&S::m_LastViewBounds>("m_LastViewBounds", kFieldPrivate);
    c.Field<&S::m_LayoutDone>("m_LayoutDone", kFieldPrivate);
    c.Field<&S::m_HorizontalExpands>("m_HorizontalExpands", kFieldPrivate);
    c.Field<&S::m_VerticalExpands>("m_VerticalExpands", kFieldPrivate);
    c.Field<&S::m_HorizontalBarHeight>("m_HorizontalBarHeight", kFieldPrivate);
    c.Field<&S::m_VerticalBarWidth>("m_VerticalBarWidth", kFieldPrivate);
    c.Field<&S::m_RectCache>("m_RectCache", kFieldPrivate);
    c.Field<&S::m_HorizontalBarRect>("m_HorizontalBarRect", kFieldPrivate);
    c.Field<&S::m_VerticalBarRect>("m_VerticalBarRect", kFieldPrivate);
    c.Field<&S::m_Corners>("m_Corners", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&S::_ctor>();
    c.Method<&S::OnHorizontalBarChanged>("OnHorizontalBarChanged", kMethodPrivate);
    c.Method<&S::OnVerticalBarChanged>("OnVerticalBarChanged", kMethodPrivate);
    c.Virtual<&S::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&S::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&S::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange", kMethodFamily);
    c.Virtual<&S::IsActive>("IsActive");
    c.Method<&S::LateUpdate>("LateUpdate", kMethodFamily);
    c.Virtual<&S::Rebuild>("Rebuild");
    c.Virtual<&S::LayoutComplete>("LayoutComplete");
    c.Virtual<&S::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&S::StopMotion>("StopMotion");
    c.Virtual<&S::OnScroll>("OnScroll");
    c.Virtual<&S::OnInitializePotentialDrag>("OnInitializePotentialDrag");
    c.Virtual<&S::OnBeginDrag>("OnBeginDrag");
    c.Virtual<&S::OnEndDrag>("OnEndDrag");
    c.Virtual<&S::OnDrag>("OnDrag");
    // Registered as virtual because MoveContentToVirtual dispatches through the runtime, which
    // lets a derived class step in on drag, wheel and inertia moves.
    c.Virtual<&S::MoveContentTo>("MoveContentTo", kMethodFamily);
    // The runtime names of this method and the next differ from their C++ names; lookups by name
    // have to use get_transform and IsDestroyed.
    c.Virtual<&S::ElementTransform>("get_transform");
    c.Virtual<&S::ElementDestroyed>("IsDestroyed");
    c.Virtual<&S::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&S::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&S::get_minWidth>("get_minWidth");
    c.Virtual<&S::get_preferredWidth>("get_preferredWidth");
    c.Virtual<&S::get_flexibleWidth>("get_flexibleWidth");
    c.Virtual<&S::get_minHeight>("get_minHeight");
    c.Virtual<&S::get_preferredHeight>("get_preferredHeight");
    c.Virtual<&S::get_flexibleHeight>("get_flexibleHeight");
    c.Virtual<&S::get_layoutPriority>("get_layoutPriority");
    c.Virtual<&S::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&S::SetLayoutVertical>("SetLayoutVertical");
    c.Method<&S::OffsetToFit>("OffsetToFit", kMethodPrivate);
    c.Method<&S::ElasticPull>("ElasticPull", kMethodPrivate);
    c.Property<&S::get_content, &S::set_content>("content");
    c.Property<&S::get_horizontal, &S::set_horizontal>("horizontal");
    c.Property<&S::get_vertical, &S::set_vertical>("vertical");
    c.Property<&S::get_movementType, &S::set_movementType>("movementType");
    c.Property<&S::get_elasticity, &S::set_elasticity>("elasticity");
    c.Property<&S::get_inertia, &S::set_inertia>("inertia");
    c.Property<&S::get_decelerationRate, &S::set_decelerationRate>("decelerationRate");
    c.Property<&S::get_scrollSensitivity, &S::set_scrollSensitivity>("scrollSensitivity");
    c.Property<&S::get_viewport, &S::set_viewport>("viewport");
    c.Property<&S::get_horizontalScrollbar, &S::set_horizontalScrollbar>("horizontalScrollbar");
    c.Property<&S::get_verticalScrollbar, &S::set_verticalScrollbar>("verticalScrollbar");
    c.Property<&S::get_horizontalBarVisibility, &S::set_horizontalBarVisibility>("horizontalBarVisibility");
    c.Property<&S::get_verticalBarVisibility, &S::set_verticalBarVisibility>("verticalBarVisibility");
    c.Property<&S::get_horizontalScrollbarSpacing, &S::set_horizontalScrollbarSpacing>("horizontalScrollbarSpacing");
    c.Property<&S::get_verticalScrollbarSpacing, &S::set_verticalScrollbarSpacing>("verticalScrollbarSpacing");
    c.Property<&S::get_onValueChanged, &S::set_onValueChanged>("onValueChanged");
    c.Property<&S::get_velocity, &S::set_velocity>("velocity");
    c.Property<&S::get_viewRect>("viewRect", kMethodFamily);
    c.Property<&S::get_rectTransform>("rectTransform", kMethodPrivate);
    c.Property<&S::get_normalizedPosition, &S::set_normalizedPosition>("normalizedPosition");
    c.Property<&S::get_horizontalNormalizedPosition, &S::set_horizontalNormalizedPosition>("horizontalNormalizedPosition");
    c.Property<&S::get_verticalNormalizedPosition, &S::set_verticalNormalizedPosition>("verticalNormalizedPosition");
}

namespace OrvexEngine::UI
{
namespace
{
using EventSystems::InputButton;
using EventSystems::PointerEventData;
using BarListener = Events::EventAction<float>;

// The view's anchors, size delta and anchored position; the x and the y parts of a bar's.
constexpr int32_t kDrivenViewLayout = 16134;
// The two bar masks have no bit in common and add up to the view's mask: 5378 + 10756 = 16134.
// Each must keep covering the properties that LayOutBars writes on that axis.
constexpr int32_t kDrivenBarLayoutX = 5378;
constexpr int32_t kDrivenBarLayoutY = 10756;
// Content that overhangs the view by no more than this needs no scrolling.
constexpr float kScrollingSlack = 0.01f;
// Normalised position changes of this many units or fewer are ignored, so that a bar fed back
// from the content does not move it again.
constexpr float kNormalizedMoveThreshold = 0.01f;

// Asks the engine's own object conversion instead of testing the pointer. The cast is unchecked,
// so the argument has to point to an engine object or be null.
bool IsLiveScrollPart(void* object) { return OrvexEngine::Object::op_Implicit(reinterpret_cast<OrvexEngine::Object*>(object)); }

// Axis 0 means x and every other value means y, here and in the three helpers below. This lets one
// loop body serve both directions; z is never picked.
float ScrollAxisOf(Vector2 v, int32_t axis) { return axis == 0 ? v.x : v.y; }
float ScrollAxisOf(Vector3 v, int32_t axis) { return axis == 0 ? v.x : v.y; }

float& ScrollAxisRef(Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }
float& ScrollAxisRef(Vector3& v, int32_t axis) { return axis == 0 ? v.x : v.y; }

bool IsScrollRectButton(PointerEventData* eventData) { return eventData->get_button() == InputButton::Left; }

// Bounds are built from centre and size, so the rectangle's position enters through its centre and
// not through its corner.
Bounds ScrollBoundsOfRect(Rect rect)
{
    Bounds bounds{};
    bounds._ctor(Vector2::op_Implicit(rect.get_center()), Vector2::op_Implicit(rect.get_size()));
    return bounds;
}

ICanvasElement* ScrollRectAsElement(ScrollRect* scrollRect) { return reinterpret_cast<ICanvasElement*>(scrollRect); }
}

ScrollRect::ScrollRectChangedEvent* ScrollRect::ScrollRectChangedEvent::New()
{
    auto* event = reinterpret_cast<ScrollRectChangedEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void ScrollRect::_ctor()
{
    // Both directions are open and the type is Elastic by default, so a new scroll rect can be
    // pulled past its edges and springs back.
    m_Horizontal = true;
    m_Vertical = true;
    m_MovementType = MovementType::Elastic;
    m_Elasticity = 0.1f;
    m_Inertia = true;
    m_DecelerationRate = 0.135f;
    m_ScrollSensitivity = 1.0f;
    m_OnValueChanged = ScrollRectChangedEvent::New();
    // Four slots, one for each corner of a rectangle. ContentBoundsInView fills this same array on
    // every measurement, which spares an allocation each frame.
    m_Corners = System::SZArray<Vector3>::New(4);
}

RectTransform* ScrollRect::get_viewRect()
{
    // Tried in order: the cached rect, the assigned viewport, then this object's own transform.
    // The result stays cached while it is live, so a change of m_Viewport shows only after the
    // cache is dropped, as set_viewport does.
    if (!IsLiveScrollPart(m_ViewCache))
        m_ViewCache = m_Viewport;
    if (!IsLiveScrollPart(m_ViewCache))
        m_ViewCache = xelcor::CastClass<RectTransform>(reinterpret_cast<XelcorObject*>(get_transform()));
    return m_ViewCache;
}

RectTransform* ScrollRect::get_rectTransform()
{
    if (!IsLiveScrollPart(m_RectCache))
        m_RectCache = Component::GetComponent<RectTransform>(this);
    return m_RectCache;
}

// The view rect is cached: a new viewport must replace it, or the content would go on scrolling
// against the old one.
void ScrollRect::set_viewport(RectTransform* value)
{
    m_Viewport = value;
    m_ViewCache = nullptr;
    MarkCachesDirty();
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* value) { ReplaceBar(m_HorizontalScrollbar, value, 0); }

void ScrollRect::set_verticalScrollbar(Scrollbar* value) { ReplaceBar(m_VerticalScrollbar, value, 1); }

// The bar comes in as a reference to the member field, so the assignment replaces the stored
// scrollbar. The old bar must be detached before that, as its pointer is gone afterwards and it
// would go on driving this content.
void ScrollRect::ReplaceBar(Scrollbar*& bar, Scrollbar* value, int32_t axis)
{
    StopListeningToBar(bar, axis);
    bar = value;
    ListenToBar(bar, axis);
    MarkCachesDirty();
}

void ScrollRect::set_horizontalBarVisibility(BarVisibility value)
{
    m_HorizontalBarVisibility = value;
    MarkCachesDirty();
}

void ScrollRect::set_verticalBarVisibility(BarVisibility value)
{
    m_VerticalBarVisibility = value;
    MarkCachesDirty();
}

void ScrollRect::set_horizontalScrollbarSpacing(float value)
{
    // Spacing is read directly by ShrinkViewFor and LayOutBars and is not among the values
    // CacheBars stores. Marking the layout is therefore enough, without registering for a Rebuild.
    m_HorizontalScrollbarSpacing = value;
    SetDirty();
}

void ScrollRect::set_verticalScrollbarSpacing(float value)
{
    m_VerticalScrollbarSpacing = value;
    SetDirty();
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    // The axes are set one after the other, and each call measures afresh, so the y step already
    // sees the content where the x step left it.
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

// The axis chooses the callback, so it has to match the field the bar is stored in: 0 for
// horizontal, 1 for vertical. A missing bar or a bar without an event is skipped.
void ScrollRect::ListenToBar(Scrollbar* bar, int32_t axis)
{
    if (!IsLiveScrollPart(bar) || bar->get_onValueChanged() == nullptr)
        return;
    bar->get_onValueChanged()->AddListener(axis == 0 ? BarListener::Create<&ScrollRect::OnHorizontalBarChanged>(this)
                                                     : BarListener::Create<&ScrollRect::OnVerticalBarChanged>(this));
}

void ScrollRect::StopListeningToBar(Scrollbar* bar, int32_t axis)
{
    if (!IsLiveScrollPart(bar) || bar->get_onValueChanged() == nullptr)
        return;
    // Passes a newly created action with the same target and method as in ListenToBar. Removal
    // thus depends on matching these two, and both methods have to choose the callback in the same
    // way.
    bar->get_onValueChanged()->RemoveListener(axis == 0 ? BarListener::Create<&ScrollRect::OnHorizontalBarChanged>(this)
                                                        : BarListener::Create<&ScrollRect::OnVerticalBarChanged>(this));
}

// Without content the component counts as inactive. Drag, wheel and dirty marking test this first,
// which is why they can use m_Content without a check of their own.
bool ScrollRect::IsActive() { return UIBehaviour::IsActive() && IsLiveScrollPart(m_Content); }

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    ListenToBar(m_HorizontalScrollbar, 0);
    ListenToBar(m_VerticalScrollbar, 1);
    // Registers for a rebuild so that Rebuild runs, caches the bars and finally sets m_LayoutDone.
    CanvasUpdateRegistry::TryRegisterForLayoutRebuild(ScrollRectAsElement(this));
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnregisterFromRebuild(ScrollRectAsElement(this));
    StopListeningToBar(m_HorizontalScrollbar, 0);
    StopListeningToBar(m_VerticalScrollbar, 1);
    // Makes the next ForceLayoutIfPending after enabling run a full layout instead of relying on
    // bounds from before the pause.
    m_LayoutDone = false;
    // Releases the view and bar properties that the layout pass had taken over.
    m_DrivenTracker.Clear();
    // Leftover speed would otherwise make the content coast on when the component is enabled
    // again.
    m_Velocity = Vector2::get_zero();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ScrollRect::Rebuild(CanvasUpdate executing)
{
    // The bars are cached before layout because SetLayoutHorizontal and LayOutBars work from the
    // flags and sizes found here. This stage then leaves at the next test.
    if (executing == CanvasUpdate::PreLayout)
        CacheBars();
    if (executing != CanvasUpdate::PostLayout)
        return;
    // After layout the sizes are final. The bars get a zero offset, so no overshoot shortens their
    // handles, and the state is remembered so that LateUpdate does not report the layout itself as
    // a scroll.
    MeasureBounds();
    PushToBars(Vector2::get_zero());
    RememberState();
    m_LayoutDone = true;
}

void ScrollRect::SetDirty()
{
    // Goes through the virtual IsActive, so an override in a derived class decides as well.
    if (IsActiveVirtual())
        LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

// Stronger than SetDirty: registering for a rebuild as well brings Rebuild, and with it CacheBars,
// into the next pass. Needed when a viewport, a bar or a visibility changes, as the cached flags
// and sizes depend on them.
void ScrollRect::MarkCachesDirty()
{
    if (!IsActiveVirtual())
        return;
    CanvasUpdateRegistry::TryRegisterForLayoutRebuild(ScrollRectAsElement(this));
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ScrollRect::ForceLayoutIfPending()
{
    // The second test keeps a layout pass from being started inside a running one, for example
    // when a bar callback sets the position while Rebuild is still at work and m_LayoutDone is not
    // yet true.
    if (!m_LayoutDone && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::UpdateCanvasesNow();
}

// ---- Bounds -------------------------------------------------------------------------------

Bounds ScrollRect::ContentBoundsInView()
{
    // Zero bounds stand for missing content, so callers can still compare and subtract sizes.
    if (!IsLiveScrollPart(m_Content))
        return Bounds{};
    // Starts inside out, with the lowest at the largest float and the highest at its negative, so
    // the first corner replaces both whatever its sign.
    Vector3 lowest{FLT_MAX, FLT_MAX, FLT_MAX};
    Vector3 highest{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    Matrix4x4 toView = get_viewRect()->get_worldToLocalMatrix();
    m_Content->GetWorldCorners(m_Corners);
    for (int32_t i = 0; i < 4; ++i)
    {
        // Going from world space into the view's local space accounts for scale and rotation
        // between the two. Rotated content yields the upright box around its four corners, not its
        // own width and height.
        const Vector3 corner = toView.MultiplyPoint3x4(m_Corners->Data()[i]);
        lowest = Vector3::Min(corner, lowest);
        highest = Vector3::Max(corner, highest);
    }
    Bounds bounds{};
    // Begins as a point at the lowest corner and is then stretched to the highest, which leaves
    // the centre and size consistent.
    bounds._ctor(lowest, Vector3::get_zero());
    bounds.Encapsulate(highest);
    return bounds;
}

// Takes the sizes as they are, without padding small content. The layout pass uses this form
// between its steps, while everything that moves the content uses MeasureBounds.
void ScrollRect::MeasureRawBounds()
{
    m_ViewBounds = ScrollBoundsOfRect(get_viewRect()->get_rect());
    m_ContentBounds = ContentBoundsInView();
}

// Content smaller than the view is padded to the view's size, growing away from its pivot.
void ScrollRect::MeasureBounds()
{
    MeasureRawBounds();
    if (!IsLiveScrollPart(m_Content))
        return;
    Vector3 contentSize = m_ContentBounds.get_size();
    Vector3 contentCentre = m_ContentBounds.get_center();
    const Vector2 pivot = m_Content->get_pivot();
    const Vector3 viewSize = m_ViewBounds.get_size();
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        // With a view 100 wide, content from 0 to 60 and pivot 0, the excess is 40. The centre
        // moves from 30 by -40 * (0 - 0.5) = +20 to 50 and the size becomes 100, so the box spans
        // 0 to 100 and its left edge stays put.
        const float excess = ScrollAxisOf(viewSize, axis) - ScrollAxisOf(contentSize, axis);
        if (excess <= 0.0f)
            continue;
        ScrollAxisRef(contentCentre, axis) -= excess * (ScrollAxisOf(pivot, axis) - 0.5f);
        ScrollAxisRef(contentSize, axis) = ScrollAxisOf(viewSize, axis);
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentCentre);
}

// Returns the correction that, added to a move by delta, leaves no gap between content and view
// edge. With a view from 0 to 100, content from -10 to 190 and delta 30, the content would start
// at 20, so x is -20. A locked axis yields 0. The bounds must come from MeasureBounds: padded
// content is at least as large as the view, so a gap can open on one side only.
Vector2 ScrollRect::OffsetToFit(Vector2 delta)
{
    Vector2 offset = Vector2::get_zero();
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    const Vector2 min = Vector2::op_Addition(Vector2::op_Implicit(m_ContentBounds.get_min()), delta);
    const Vector2 max = Vector2::op_Addition(Vector2::op_Implicit(m_ContentBounds.get_max()), delta);
    const Vector3 viewMin = m_ViewBounds.get_min();
    const Vector3 viewMax = m_ViewBounds.get_max();
    if (m_Horizontal)
    {
        if (min.x > viewMin.x)
            offset.x = viewMin.x - min.x;
        else if (max.x < viewMax.x)
            offset.x = viewMax.x - max.x;
    }
    if (m_Vertical)
    {
        // The top edge is tested first here, whereas x starts with the left edge.
        if (max.y < viewMax.y)
            offset.y = viewMax.y - max.y;
        else if (min.y > viewMin.y)
            offset.y = viewMin.y - min.y;
    }
    return offset;
}

// Turns the distance past the edge into the smaller distance actually shown. It grows ever more
// slowly and stays below viewSize: with a view of 100, going 20 too far gives (1 - 1 / 1.11) *
// 100, about 9.9, and 200 too far gives about 52. The sign of the input is kept.
float ScrollRect::ElasticPull(float overStretching, float viewSize)
{
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// Stores what ReportIfChanged compares against. m_LastPosition is also the starting point from
// which MeasureDragVelocity works out the speed of a drag.
void ScrollRect::RememberState()
{
    m_LastPosition = IsLiveScrollPart(m_Content) ? m_Content->get_anchoredPosition() : Vector2::get_zero();
    m_LastViewBounds = m_ViewBounds;
    m_LastContentBounds = m_ContentBounds;
}

// ---- Moving -------------------------------------------------------------------------------

void ScrollRect::MoveContentToVirtual(Vector2 position) { xelcor::CallVirtual<&ScrollRect::MoveContentTo>(this, position); }

// Common end of drag, wheel and inertia moves, and the place where locked axes are held: callers
// may pass any value for them. SetNormalizedAxis does not come through here; it writes the local
// position itself.
void ScrollRect::MoveContentTo(Vector2 position)
{
    const Vector2 current = m_Content->get_anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    // An unchanged position leaves the transform untouched and spares a measurement.
    if (!Vector2::op_Inequality(position, current))
        return;
    m_Content->set_anchoredPosition(position);
    MeasureBounds();
}

// Takes away the remaining speed before a drag begins, while m_Dragging is still false and
// LateUpdate would go on applying inertia.
void ScrollRect::OnInitializePotentialDrag(PointerEventData* eventData)
{
    if (IsScrollRectButton(eventData))
        m_Velocity = Vector2::get_zero();
}

void ScrollRect::OnBeginDrag(PointerEventData* eventData)
{
    if (!IsScrollRectButton(eventData) || !IsActiveVirtual())
        return;
    MeasureBounds();
    // Stays zero if the screen point cannot be converted; the drag then starts from the view's
    // local origin.
    m_DragStartCursor = Vector2::get_zero();
    Vector2 cursor{};
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->get_position(), eventData->get_pressEventCamera(),
                                                                 &cursor))
        m_DragStartCursor = cursor;
    // Cursor and content position are taken together. OnDrag works out every position from this
    // pair, so one without the other would make the content jump.
    m_DragStartPosition = m_Content->get_anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData* eventData)
{
    if (IsScrollRectButton(eventData))
        m_Dragging = false;
}

// Clamped never leaves the view while dragging; Elastic stretches past it with resistance.
void ScrollRect::OnDrag(PointerEventData* eventData)
{
    if (!IsScrollRectButton(eventData) || !IsActiveVirtual())
        return;
    Vector2 cursor{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(get_viewRect(), eventData->get_position(), eventData->get_pressEventCamera(),
                                                                  &cursor))
        return;
    MeasureBounds();
    // Counted from the start of the drag and not from the last event, so errors do not add up and
    // the content returns to the cursor after an overshoot. Start position 10, start cursor 50 and
    // cursor 80 give 40.
    Vector2 position = Vector2::op_Addition(m_DragStartPosition, Vector2::op_Subtraction(cursor, m_DragStartCursor));
    // OffsetToFit expects a move relative to the measured bounds, hence the subtraction of the
    // current anchored position.
    const Vector2 offset = OffsetToFit(Vector2::op_Subtraction(position, m_Content->get_anchoredPosition()));
    // Puts the content flush with the edge for Elastic and Clamped alike. The Elastic branch then
    // takes part of the overshoot back: an offset of -20 in a view of 100 pulls by about -9.9, so
    // the content rests 9.9 past the edge instead of 20.
    position = Vector2::op_Addition(position, offset);
    if (m_MovementType == MovementType::Elastic)
    {
        const Vector3 viewSize = m_ViewBounds.get_size();
        for (int32_t axis = 0; axis < 2; ++axis)
            if (ScrollAxisOf(offset, axis) != 0.0f)
                ScrollAxisRef(position, axis) -= ElasticPull(ScrollAxisOf(offset, axis), ScrollAxisOf(viewSize, axis));
    }
    MoveContentToVirtual(position);
}

void ScrollRect::OnScroll(PointerEventData* eventData)
{
    if (!IsActiveVirtual())
        return;
    ForceLayoutIfPending();
    MeasureBounds();
    Vector2 delta = eventData->get_scrollDelta();
    // Wheel y is turned round before it is added: a delta of 1 lowers the content's y by
    // m_ScrollSensitivity.
    delta.y = -delta.y;
    // A wheel turned along the one axis that cannot move scrolls the other.
    if (m_Vertical && !m_Horizontal)
    {
        // The larger movement wins. On a vertical list, a delta of (3, -1) becomes (0, 3), while
        // (1, -3) becomes (0, -3).
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    const Vector2 anchored = m_Content->get_anchoredPosition();
    Vector2 position = Vector2::op_Addition(anchored, Vector2::op_Multiply(delta, m_ScrollSensitivity));
    // Only Clamped is corrected at once. Elastic content may pass the edge here and is brought
    // back by LateUpdate.
    if (m_MovementType == MovementType::Clamped)
        position = Vector2::op_Addition(position, OffsetToFit(Vector2::op_Subtraction(position, anchored)));
    MoveContentToVirtual(position);
    // Measured again here as well, since an override reached through MoveContentToVirtual need not
    // do so.
    MeasureBounds();
}

// Springs an axis that is out of line back, or lets its inertia decay, or stops it.
void ScrollRect::StepTowardsRest(Vector2& position, Vector2 offset, float deltaTime)
{
    const Vector2 anchored = m_Content->get_anchoredPosition();
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        // A reference into m_Velocity, so that SmoothDamp, the decay and the stop below all change
        // the stored speed directly.
        float& speed = ScrollAxisRef(m_Velocity, axis);
        const float offsetOnAxis = ScrollAxisOf(offset, axis);
        if (m_MovementType == MovementType::Elastic && offsetOnAxis != 0.0f)
        {
            const float from = ScrollAxisOf(anchored, axis);
            // The target is the nearest position that fits, with m_Elasticity as smoothing time
            // and no speed limit. The speed carries over between frames, which makes the return
            // smooth.
            ScrollAxisRef(position, axis) =
                Mathf::SmoothDamp(from, from + offsetOnAxis, speed, m_Elasticity, std::numeric_limits<float>::infinity(), deltaTime);
        }
        else if (m_Inertia)
        {
            // The rate is what remains after one second, whatever the frame rate: at 0.135 a speed
            // of 1000 falls to 135 in a second. Speeds below 1 are set to zero, as the decay alone
            // would never reach it.
            speed *= Mathf::Pow(m_DecelerationRate, deltaTime);
            if (std::fabs(speed) < 1.0f)
                speed = 0.0f;
            ScrollAxisRef(position, axis) += speed * deltaTime;
        }
        else
        {
            speed = 0.0f;
        }
    }
}

// A frame without time has no speed to measure: dividing by it would leave a velocity that is
// not a number, and the content would never move again.
void ScrollRect::MeasureDragVelocity(float deltaTime)
{
    if (deltaTime <= 0.0f)
        return;
    const Vector2 moved = Vector2::op_Subtraction(m_Content->get_anchoredPosition(), m_LastPosition);
    // The blend weight is ten times the frame time. Moving 5 units in 0.02 seconds measures 250
    // units per second, and with weight 0.2 a velocity of 0 becomes 50. Smoothing keeps one uneven
    // frame from deciding the speed after release.
    const Vector3 measured = Vector2::op_Implicit(Vector2::op_Division(moved, deltaTime));
    const Vector3 blended = Vector3::Lerp(Vector2::op_Implicit(m_Velocity), measured, deltaTime * 10.0f);
    m_Velocity = Vector2::op_Implicit(blended);
}

// Does nothing while both bounds and the position equal the remembered ones, so listeners are not
// called in idle frames.
void ScrollRect::ReportIfChanged(Vector2 offset)
{
    if (!Bounds::op_Inequality(m_ViewBounds, m_LastViewBounds) && !Bounds::op_Inequality(m_ContentBounds, m_LastContentBounds) &&
        !Vector2::op_Inequality(m_Content->get_anchoredPosition(), m_LastPosition))
        return;
    // Bars are updated before the event, so a listener that reads them finds the new values.
    PushToBars(offset);
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(get_normalizedPosition());
    // Comes last, so a move made by a listener during the event is remembered too and is not
    // reported again in the next frame.
    RememberState();
}

void ScrollRect::LateUpdate()
{
    if (!IsLiveScrollPart(m_Content))
        return;
    ForceLayoutIfPending();
    // Decides on the bounds as last measured, before the fresh measurement below. Activating or
    // hiding a bar can affect layout, so it comes first.
    ShowOrHideBars();
    MeasureBounds();
    // Unscaled time keeps spring and inertia running when the game's time scale is zero.
    const float deltaTime = Time::get_unscaledDeltaTime();
    Vector2 offset = OffsetToFit(Vector2::get_zero());
    const Vector2 zero = Vector2::get_zero();
    // During a drag the cursor owns the position, and spring and inertia must not work against it.
    // Otherwise there is work to do only if the content is out of place or still has speed.
    if (!m_Dragging && (Vector2::op_Inequality(offset, zero) || Vector2::op_Inequality(m_Velocity, zero)))
    {
        Vector2 position = m_Content->get_anchoredPosition();
        StepTowardsRest(position, offset, deltaTime);
        // StepTowardsRest may have brought the speed to zero; the content is then left where it
        // is.
        if (Vector2::op_Inequality(m_Velocity, zero))
        {
            if (m_MovementType == MovementType::Clamped)
            {
                // The offset is replaced as well as applied, so ReportIfChanged passes the bars
                // the amount that inertia ran past the edge.
                offset = OffsetToFit(Vector2::op_Subtraction(position, m_Content->get_anchoredPosition()));
                position = Vector2::op_Addition(position, offset);
            }
            MoveContentToVirtual(position);
        }
    }
    // Has to run before ReportIfChanged, which overwrites the m_LastPosition this measures from.
    if (m_Dragging && m_Inertia)
        MeasureDragVelocity(deltaTime);
    ReportIfChanged(offset);
}

// ---- Normalised position and the bars -----------------------------------------------------

float ScrollRect::NormalizedAxis(int32_t axis)
{
    MeasureBounds();
    const float contentSize = ScrollAxisOf(m_ContentBounds.get_size(), axis);
    const float viewSize = ScrollAxisOf(m_ViewBounds.get_size(), axis);
    const float contentMin = ScrollAxisOf(m_ContentBounds.get_min(), axis);
    const float viewMin = ScrollAxisOf(m_ViewBounds.get_min(), axis);
    // With nothing hidden the division would be by zero, so the answer is one of the two ends.
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(float value, int32_t axis)
{
    ForceLayoutIfPending();
    MeasureBounds();
    RectTransform* content = xelcor::NullCheck(m_Content);
    const float hidden = ScrollAxisOf(m_ContentBounds.get_size(), axis) - ScrollAxisOf(m_ViewBounds.get_size(), axis);
    // Reverses NormalizedAxis: for 0.25 with 200 hidden and the view starting at 0, the content
    // has to start at -50. The distance from its present start is then added to the local
    // position.
    const float contentMinWanted = ScrollAxisOf(m_ViewBounds.get_min(), axis) - value * hidden;
    Vector3 local = content->get_localPosition();
    const float newLocal = ScrollAxisOf(local, axis) + contentMinWanted - ScrollAxisOf(m_ContentBounds.get_min(), axis);
    // Compared in units of local position and not on the scale from 0 to 1.
    if (std::fabs(ScrollAxisOf(local, axis) - newLocal) <= kNormalizedMoveThreshold)
        return;
    ScrollAxisRef(local, axis) = newLocal;
    content->set_localPosition(local);
    // Stops inertia on this axis alone; otherwise LateUpdate would carry the content away from the
    // position just set.
    ScrollAxisRef(m_Velocity, axis) = 0.0f;
    MeasureBounds();
}

// An elastic overshoot shrinks the bar's handle.
void ScrollRect::PushToBars(Vector2 offset)
{
    Scrollbar* bars[2] = {m_HorizontalScrollbar, m_VerticalScrollbar};
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        Scrollbar* bar = bars[axis];
        if (!IsLiveScrollPart(bar))
            continue;
        const float contentSize = ScrollAxisOf(m_ContentBounds.get_size(), axis);
        const float viewSize = ScrollAxisOf(m_ViewBounds.get_size(), axis);
        // The handle shows the visible share of the content. View 100 and content 200 give 0.5,
        // and an overshoot of 20 lowers it to 0.4. Content without size would divide by zero and
        // gets a full handle.
        bar->set_size(contentSize > 0.0f ? Mathf::Clamp01((viewSize - std::fabs(ScrollAxisOf(offset, axis))) / contentSize) : 1.0f);
        // NormalizedAxis measures again, so even after raw measurements the bounds are padded once
        // a live bar has been handled.
        bar->set_value(NormalizedAxis(axis));
    }
}

bool ScrollRect::ScrollingNeeded(int32_t axis)
{
    // Outside play mode every bar counts as needed, so bars stay visible and room is kept for them
    // while editing.
    if (!Application::get_isPlaying())
        return true;
    return ScrollAxisOf(m_ContentBounds.get_size(), axis) > ScrollAxisOf(m_ViewBounds.get_size(), axis) + kScrollingSlack;
}

void ScrollRect::CacheBars()
{
    Transform* own = get_transform();
    auto rectOf = [](Scrollbar* bar) -> RectTransform* {
        if (!IsLiveScrollPart(bar))
            return nullptr;
        // A bar whose transform is not a RectTransform yields null and is treated from here on as
        // if there were no bar.
        return xelcor::IsInstance<RectTransform>(reinterpret_cast<XelcorObject*>(bar->get_transform()));
    };
    // A missing bar passes the test, so a scroll rect with a single bar can still expand its view.
    auto isChild = [own](RectTransform* rect) { return !IsLiveScrollPart(rect) || OrvexEngine::Object::op_Equality(rect->get_parent(), own); };
    m_HorizontalBarRect = rectOf(m_HorizontalScrollbar);
    m_VerticalBarRect = rectOf(m_VerticalScrollbar);
    // Expanding positions view and bars relative to this object, which makes sense only for direct
    // children. If the view has fallen back to the object's own transform, its parent is another
    // one and expanding is off.
    const bool allChildren = OrvexEngine::Object::op_Equality(get_viewRect()->get_parent(), own) && isChild(m_HorizontalBarRect) &&
                             isChild(m_VerticalBarRect);
    m_HorizontalExpands =
        allChildren && IsLiveScrollPart(m_HorizontalBarRect) && m_HorizontalBarVisibility == BarVisibility::AutoHideAndExpandView;
    m_VerticalExpands = allChildren && IsLiveScrollPart(m_VerticalBarRect) && m_VerticalBarVisibility == BarVisibility::AutoHideAndExpandView;
    m_HorizontalBarHeight = IsLiveScrollPart(m_HorizontalBarRect) ? m_HorizontalBarRect->get_rect().get_height() : 0.0f;
    m_VerticalBarWidth = IsLiveScrollPart(m_VerticalBarRect) ? m_VerticalBarRect->get_rect().get_width() : 0.0f;
}

void ScrollRect::ShowBarIfNeeded(Scrollbar* bar, BarVisibility visibility, int32_t axis)
{
    if (!IsLiveScrollPart(bar) || visibility == BarVisibility::Permanent)
        return;
    GameObject* barObject = bar->get_gameObject();
    const bool needed = ScrollingNeeded(axis);
    // SetActive is called on a real change only, because this runs every frame.
    if (barObject->get_activeSelf() != needed)
        barObject->SetActive(needed);
}

void ScrollRect::ShowOrHideBars()
{
    ShowBarIfNeeded(m_VerticalScrollbar, m_VerticalBarVisibility, 1);
    ShowBarIfNeeded(m_HorizontalScrollbar, m_HorizontalBarVisibility, 0);
}

// The view's size delta on the other axis than the bar's makes room for that bar.
void ScrollRect::ShrinkViewFor(int32_t barAxis)
{
    RectTransform* view = get_viewRect();
    Vector2 sizeDelta = view->get_sizeDelta();
    // A negative size delta makes the stretched view smaller than its parent. A bar 20 wide with
    // spacing -3 gives -17, so the view overlaps the bar by 3 units.
    if (barAxis == 1)
        sizeDelta.x = -(m_VerticalBarWidth + m_VerticalScrollbarSpacing);
    else
        sizeDelta.y = -(m_HorizontalBarHeight + m_HorizontalScrollbarSpacing);
    view->set_sizeDelta(sizeDelta);
}

void ScrollRect::SetLayoutHorizontal()
{
    // Starts the list of driven properties anew in each pass. LayOutBars only adds to it and
    // relies on this having run first.
    m_DrivenTracker.Clear();
    if (m_HorizontalExpands || m_VerticalExpands)
    {
        RectTransform* view = get_viewRect();
        m_DrivenTracker.Add(this, view, kDrivenViewLayout);
        // Anchors at both corners with zero size delta fill the parent completely. Starting from
        // full size lets the steps below take away room only for bars that turn out to be needed.
        view->set_anchorMin(Vector2::get_zero());
        view->set_anchorMax(Vector2::get_one());
        view->set_sizeDelta(Vector2::get_zero());
        view->set_anchoredPosition(Vector2::get_zero());
        LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
        MeasureRawBounds();
    }
    if (m_VerticalExpands && ScrollingNeeded(1))
    {
        ShrinkViewFor(1);
        // A narrower view can change the height or width of the content, so it is laid out again
        // before the horizontal test.
        LayoutRebuilder::ForceRebuildLayoutImmediate(m_Content);
        MeasureRawBounds();
    }
    if (m_HorizontalExpands && ScrollingNeeded(0))
    {
        ShrinkViewFor(0);
        MeasureRawBounds();
    }
    // The horizontal bar's room may have made the vertical bar necessary.
    const Vector2 sizeDelta = get_viewRect()->get_sizeDelta();
    // A zero x means no room was made for the vertical bar yet, and a negative y that the
    // horizontal one took some. In a 100 by 100 view with bars of 20 and no spacing, content of
    // 120 by 95 first needs the horizontal bar only; the height drops to 80, and 95 no longer
    // fits.
    if (m_VerticalExpands && ScrollingNeeded(1) && sizeDelta.x == 0.0f && sizeDelta.y < 0.0f)
        ShrinkViewFor(1);
}

void ScrollRect::SetLayoutVertical()
{
    // Runs after SetLayoutHorizontal, whose final view size the bars are fitted to.
    LayOutBars();
    MeasureRawBounds();
}

void ScrollRect::LayOutBars()
{
    // The flags work crosswise: the horizontal bar is stretched when the vertical one can expand,
    // as its length depends on whether the vertical bar takes up the corner.
    if (m_VerticalExpands && IsLiveScrollPart(m_HorizontalScrollbar) && IsLiveScrollPart(m_HorizontalBarRect))
    {
        RectTransform* bar = m_HorizontalBarRect;
        m_DrivenTracker.Add(this, bar, kDrivenBarLayoutX);
        bar->set_anchorMin(Vector2{0.0f, bar->get_anchorMin().y});
        bar->set_anchorMax(Vector2{1.0f, bar->get_anchorMax().y});
        bar->set_anchoredPosition(Vector2{0.0f, bar->get_anchoredPosition().y});
        // Full width while the vertical bar is hidden, otherwise shorter by the same amount that
        // ShrinkViewFor takes from the view, so the two stay aligned.
        const float width = ScrollingNeeded(1) ? -(m_VerticalScrollbarSpacing + m_VerticalBarWidth) : 0.0f;
        bar->set_sizeDelta(Vector2{width, bar->get_sizeDelta().y});
    }
    if (m_HorizontalExpands && IsLiveScrollPart(m_VerticalScrollbar) && IsLiveScrollPart(m_VerticalBarRect))
    {
        RectTransform* bar = m_VerticalBarRect;
        m_DrivenTracker.Add(this, bar, kDrivenBarLayoutY);
        // Only the y parts are written; x is read back from the bar, so its distance from the side
        // and its width remain as set by the user.
        bar->set_anchorMin(Vector2{bar->get_anchorMin().x, 0.0f});
        bar->set_anchorMax(Vector2{bar->get_anchorMax().x, 1.0f});
        bar->set_anchoredPosition(Vector2{bar->get_anchoredPosition().x, 0.0f});
        const float height = ScrollingNeeded(0) ? -(m_HorizontalScrollbarSpacing + m_HorizontalBarHeight) : 0.0f;
        bar->set_sizeDelta(Vector2{bar->get_sizeDelta().x, height});
    }
}
}
