/*
 * Implements the managed RectTransform and its utility class on top of internal calls into the
 * engine. Anchors, position, size and pivot are not cached here: each getter and setter crosses
 * into the engine, and the layout methods read a Vector2, change one axis and write it back. Edge
 * offsets, edge placement and sizing along an axis are all reduced to those few stored values. The
 * utility half turns screen points into rays and plane hits, and mirrors or transposes whole
 * layouts. The one piece of state kept in this code is the static handler for driven properties.
 */
#include "Managed/EngineAPI/Components/RectTransform.h"

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CameraInternalCalls.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/RectTransformInternalCalls.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
// Each expansion defines the wrappers whose Invoke the methods below call. They live in
// InternalCalls, and the using directive further down lets the methods name them without a prefix.
ORVEX_RECT_TRANSFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_RECT_TRANSFORM_UTILITY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CANVAS_PIXEL_SNAP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::RectTransform::ReapplyDrivenProperties, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ReapplyDrivenProperties", System::MulticastDelegate)
{
    // Marks the delegate as nested inside RectTransform, matching the C++ nesting.
    c.DeclaringClass<OrvexEngine::RectTransform>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::RectTransform, OrvexEngine::kEngineImageName, "OrvexEngine", "RectTransform", OrvexEngine::Transform)
{
    using OrvexEngine::RectTransform;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The managed name differs from the C++ member name. The field is private, so subscribers go
    // through the add and remove methods.
    c.StaticField<&RectTransform::s_ReapplyDrivenProperties>("reapplyDrivenProperties", kFieldPrivate);
    c.Method<&RectTransform::add_reapplyDrivenProperties>("add_reapplyDrivenProperties");
    c.Method<&RectTransform::remove_reapplyDrivenProperties>("remove_reapplyDrivenProperties");
    c.Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
    c.Method<&RectTransform::GetLocalCorners>("GetLocalCorners");
    c.Method<&RectTransform::GetWorldCorners>("GetWorldCorners");
    c.Method<&RectTransform::PlaceAgainstParentEdge>("PlaceAgainstParentEdge");
    c.Method<&RectTransform::SetSizeAlongAxis>("SetSizeAlongAxis");
    c.Method<&RectTransform::ParentRectSize>("ParentRectSize", kMethodPrivate);
    c.Property<&RectTransform::get_rect>("rect");
    c.Property<&RectTransform::get_anchorMin, &RectTransform::set_anchorMin>("anchorMin");
    c.Property<&RectTransform::get_anchorMax, &RectTransform::set_anchorMax>("anchorMax");
    c.Property<&RectTransform::get_anchoredPosition, &RectTransform::set_anchoredPosition>("anchoredPosition");
    c.Property<&RectTransform::get_sizeDelta, &RectTransform::set_sizeDelta>("sizeDelta");
    c.Property<&RectTransform::get_pivot, &RectTransform::set_pivot>("pivot");
    // A null getter makes the property write-only; the two edge offsets are computed into size and
    // position and never stored as such.
    c.Property<nullptr, &RectTransform::set_edgeOffsetMin>("edgeOffsetMin");
    c.Property<nullptr, &RectTransform::set_edgeOffsetMax>("edgeOffsetMax");
}

XELCOR_DEFINE_CLASS(OrvexEngine::DrivenPropertiesTracker, OrvexEngine::kEngineImageName, "OrvexEngine", "DrivenPropertiesTracker",
                    System::ValueType)
{
    using OrvexEngine::DrivenPropertiesTracker;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&DrivenPropertiesTracker::Add>("Add");
    c.Method<&DrivenPropertiesTracker::Clear>("Clear");
}

XELCOR_DEFINE_CLASS(OrvexEngine::RectTransformUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "RectTransformUtility",
                    System::Object)
{
    using OrvexEngine::RectTransformUtility;
    // GetScreenPointTestBox and GetTransformChangeVersion are implemented below but have no entry
    // in this description.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&RectTransformUtility::RectangleContainsScreenPoint>("RectangleContainsScreenPoint");
    c.Method<&RectTransformUtility::ScreenPointToWorldPointInRectangle>("ScreenPointToWorldPointInRectangle");
    c.Method<&RectTransformUtility::ScreenPointToLocalPointInRectangle>("ScreenPointToLocalPointInRectangle");
    c.Method<&RectTransformUtility::ScreenPointToRay>("ScreenPointToRay");
    c.Method<&RectTransformUtility::MirrorLayoutOnAxis>("MirrorLayoutOnAxis");
    c.Method<&RectTransformUtility::SwapLayoutAxes>("SwapLayoutAxes");
    c.Method<&RectTransformUtility::PixelAdjustPoint>("PixelAdjustPoint");
    c.Method<&RectTransformUtility::PixelAdjustRect>("PixelAdjustRect");
    c.Method<&RectTransformUtility::Transposed>("Transposed", kMethodPrivate);
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// A live object of exactly the managed class RectTransform (a subclass does not count).
RectTransform* AsLiveRectTransform(Transform* transform)
{
    // The null test must come first because klass is read through the pointer. RectTransform is
    // sealed, so comparing the exact class loses no valid object.
    if (transform == nullptr || reinterpret_cast<XelcorObject*>(transform)->klass != xelcor::ClassOf<RectTransform*>())
        return nullptr;
    // The class matches even if the engine object is gone, so this second test turns a destroyed
    // one into null.
    return OrvexEngine::Object::op_Implicit(transform) ? reinterpret_cast<RectTransform*>(transform) : nullptr;
}
}  // namespace

// Null means that nobody has subscribed.
RectTransform::ReapplyDrivenProperties* RectTransform::s_ReapplyDrivenProperties = nullptr;

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    // Combine does not change the existing delegate but returns a new one, so the result has to be
    // stored back.
    s_ReapplyDrivenProperties = xelcor::CastClass<ReapplyDrivenProperties>(
        reinterpret_cast<XelcorObject*>(System::Delegate::Combine(s_ReapplyDrivenProperties, value)));
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    // Removing the last subscriber gives null, the state that the sender tests for; removing a
    // handler that was not added leaves the list as it was.
    s_ReapplyDrivenProperties = xelcor::CastClass<ReapplyDrivenProperties>(
        reinterpret_cast<XelcorObject*>(System::Delegate::Remove(s_ReapplyDrivenProperties, value)));
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    // The handler is held in a local, so the delegate that was tested is the one invoked, even if
    // a subscriber changes the static during the call.
    if (ReapplyDrivenProperties* handler = s_ReapplyDrivenProperties)
        handler->Invoke(driven);
}

Rect RectTransform::get_rect()
{
    // The struct is returned through an address, and it starts zeroed so that no uninitialised
    // value can be returned.
    Rect result{};
    RectTransform_INTERNAL_get_rect::Invoke(this, &result);
    return result;
}

// Name is pasted into the method names and the wrapper names alike, so it must be spelled exactly
// as in the internal call list. The setter passes the address of its own parameter, which is valid
// only until the setter returns.
#define ORVEX_RECT_TRANSFORM_VALUE(Name)                                               \
    Vector2 RectTransform::get_##Name()                                                \
    {                                                                                  \
        Vector2 result{};                                                              \
        RectTransform_INTERNAL_get_##Name::Invoke(this, &result);                      \
        return result;                                                                 \
    }                                                                                  \
    void RectTransform::set_##Name(Vector2 value) { RectTransform_INTERNAL_set_##Name::Invoke(this, &value); }
ORVEX_RECT_TRANSFORM_VALUE(anchorMin)
ORVEX_RECT_TRANSFORM_VALUE(anchorMax)
ORVEX_RECT_TRANSFORM_VALUE(anchoredPosition)
ORVEX_RECT_TRANSFORM_VALUE(sizeDelta)
ORVEX_RECT_TRANSFORM_VALUE(pivot)
#undef ORVEX_RECT_TRANSFORM_VALUE

void RectTransform::set_edgeOffsetMin(Vector2 value)
{
    // The distance the lower edge has to move, taken before the size changes because it depends on
    // the old size. With position 50, size 100 and pivot 0.5 the edge is at 0, so a value of 10
    // gives 10.
    const Vector2 offset = Vector2::op_Subtraction(
        value, Vector2::op_Subtraction(get_anchoredPosition(), Vector2::Scale(get_sizeDelta(), get_pivot())));
    // Shrinking the size by the offset and moving the position by offset times (1 - pivot) keeps
    // the upper edge still. In the example the size becomes 90 and the position 55, so the edges
    // are at 10 and 100.
    set_sizeDelta(Vector2::op_Subtraction(get_sizeDelta(), offset));
    set_anchoredPosition(Vector2::op_Addition(
        get_anchoredPosition(), Vector2::Scale(offset, Vector2::op_Subtraction(Vector2::get_one(), get_pivot()))));
}

void RectTransform::set_edgeOffsetMax(Vector2 value)
{
    // The same idea for the upper edge, which lies at position plus size times (1 - pivot). With
    // position 50, size 100 and pivot 0.25 it is at 125, and a value of 145 gives an offset of 20.
    const Vector2 offset = Vector2::op_Subtraction(
        value, Vector2::op_Addition(get_anchoredPosition(),
                                    Vector2::Scale(get_sizeDelta(), Vector2::op_Subtraction(Vector2::get_one(), get_pivot()))));
    set_sizeDelta(Vector2::op_Addition(get_sizeDelta(), offset));
    // Here the position moves by offset times pivot, so the lower edge stays. The example ends
    // with size 120 and position 55, and edges at 25 and 145.
    set_anchoredPosition(Vector2::op_Addition(get_anchoredPosition(), Vector2::Scale(offset, get_pivot())));
}

void RectTransform::GetLocalCorners(System::SZArray<Vector3>* fourCornersArray)
{
    // A null or short array is reported and left untouched; a longer one is accepted and only its
    // first four elements are written.
    if (fourCornersArray == nullptr || fourCornersArray->Length() < 4)
    {
        Debug::LogError(System::String::FromUtf8("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    const Rect r = get_rect();
    const float x0 = r.m_XMin;
    const float y0 = r.m_YMin;
    const float x1 = x0 + r.m_Width;
    const float y1 = y0 + r.m_Height;
    // The corners run from the minimum corner up the left side and round to the lower right. A
    // rect at (-50, -25) sized 100 by 50 gives (-50, -25), (-50, 25), (50, 25), (50, -25).
    fourCornersArray->Set(0, Vector3{x0, y0, 0.0f});
    fourCornersArray->Set(1, Vector3{x0, y1, 0.0f});
    fourCornersArray->Set(2, Vector3{x1, y1, 0.0f});
    fourCornersArray->Set(3, Vector3{x1, y0, 0.0f});
}

void RectTransform::GetWorldCorners(System::SZArray<Vector3>* fourCornersArray)
{
    // The check is repeated because GetLocalCorners returns nothing to signal failure, and the
    // loop below would then index a bad array. It also lets the message name this method.
    if (fourCornersArray == nullptr || fourCornersArray->Length() < 4)
    {
        Debug::LogError(System::String::FromUtf8("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // The caller's array doubles as scratch space: local corners go in first, then each is
    // replaced by its world position.
    GetLocalCorners(fourCornersArray);
    for (int32_t i = 0; i < 4; ++i)
        fourCornersArray->Set(i, TransformPoint(fourCornersArray->Get(i)));
}

void RectTransform::PlaceAgainstParentEdge(int32_t edge, float inset, float size)
{
    // Edges 0 and 1 lie on the x axis, 2 and 3 on y; 1 and 2 are the edges at the maximum end. Any
    // other number behaves like 0.
    const int32_t axis = edge == 2 || edge == 3 ? 1 : 0;
    const bool farEdge = edge == 1 || edge == 2;
    const float anchorValue = farEdge ? 1.0f : 0.0f;
    Vector2 anchor = get_anchorMin();
    // Both anchors get the same value on this axis, so the anchor span is zero and the size delta
    // written below is the full size. The other axis keeps its values.
    anchor.set_Item(axis, anchorValue);
    set_anchorMin(anchor);
    anchor = get_anchorMax();
    anchor.set_Item(axis, anchorValue);
    set_anchorMax(anchor);
    Vector2 sizeDelta = get_sizeDelta();
    sizeDelta.set_Item(axis, size);
    set_sizeDelta(sizeDelta);
    Vector2 position = get_anchoredPosition();
    // The pivot is placed so that the edge ends up inset from the parent's edge. With inset 10,
    // size 200 and pivot 0.5 this gives -110, so the far edge is at -10; the near case gives 110.
    if (farEdge)
        position.set_Item(axis, -inset - (1.0f - get_pivot().get_Item(axis)) * size);
    else
        position.set_Item(axis, inset + get_pivot().get_Item(axis) * size);
    set_anchoredPosition(position);
}

void RectTransform::SetSizeAlongAxis(int32_t axis, float size)
{
    Vector2 sizeDelta = get_sizeDelta();
    // The anchors already span part of the parent, and only the rest goes into the size delta.
    // With a parent of 400, anchors at 0.25 and 0.75 and a wanted size of 300, the delta is 300 -
    // 200 = 100.
    sizeDelta.set_Item(axis, size - ParentRectSize().get_Item(axis) * (get_anchorMax().get_Item(axis) - get_anchorMin().get_Item(axis)));
    set_sizeDelta(sizeDelta);
}

Vector2 RectTransform::ParentRectSize()
{
    // A missing, destroyed or plain Transform parent counts as size zero, which makes the size
    // delta above equal to the requested size.
    if (RectTransform* parent = AsLiveRectTransform(get_parent()))
        return parent->get_rect().get_size();
    return Vector2{0.0f, 0.0f};
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    return RectTransformUtility_INTERNAL_CALL_RectangleContainsScreenPoint::Invoke(rect, &screenPoint, cam);
}

bool RectTransformUtility::GetScreenPointTestBox(RectTransform* rect, Vector2* min, Vector2* max, float* cornerMagnitude)
{
    // The output pointers go straight to the engine call and are not cleared first, unlike the
    // results of the getters.
    return RectTransformUtility_INTERNAL_CALL_GetScreenPointTestBox::Invoke(rect, min, max, cornerMagnitude);
}

uint64_t RectTransformUtility::GetTransformChangeVersion()
{
    return RectTransformUtility_INTERNAL_CALL_GetTransformChangeVersion::Invoke();
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    Vector2 result{};
    RectTransformUtility_INTERNAL_CALL_PixelAdjustPoint::Invoke(&point, elementTransform, canvas, &result);
    return result;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    Rect result{};
    RectTransformUtility_INTERNAL_CALL_PixelAdjustRect::Invoke(rectTransform, canvas, &result);
    return result;
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    // Without a live camera, screen coordinates are taken as world x and y. The point (320, 240)
    // gives a ray from (320, 240, -100) along +z, which meets the plane z = 0 at (320, 240, 0).
    if (cam != nullptr && OrvexEngine::Object::op_Implicit(cam))
        return cam->ScreenPointToRay(Vector3{screenPos.x, screenPos.y, 0.0f});
    Ray ray;
    ray.m_Origin = Vector3{screenPos.x, screenPos.y, -100.0f};
    ray.m_Direction = Vector3{0.0f, 0.0f, 1.0f};
    return ray;
}

// The output is zeroed before anything can fail, so a false result leaves the zero vector.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector3* worldPoint)
{
    *worldPoint = Vector3{0.0f, 0.0f, 0.0f};
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    // The ray does not need the rect, so the check stands just before the first use of it.
    xelcor::NullCheck(rect);
    Plane plane;
    // The plane passes through the rect's position and faces along its rotated back direction, so
    // it is unbounded: a hit outside the rect's edges still succeeds.
    plane._ctor(Quaternion::op_Multiply(rect->get_rotation(), Vector3::get_back()), rect->get_position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, &enter))
        return false;
    // The ray is const, so GetPoint is called on a copy.
    Ray copy = ray;
    *worldPoint = copy.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                              Vector2* localPoint)
{
    *localPoint = Vector2{0.0f, 0.0f};
    Vector3 world{};
    // A null rect is caught by the null check inside this call, before the rect is used below.
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, &world))
        return false;
    // The hit lies on the rect's own plane, so x and y carry the result and z is dropped.
    const Vector3 local = rect->InverseTransformPoint(world);
    *localPoint = Vector2{local.x, local.y};
    return true;
}

void RectTransformUtility::MirrorLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    // A null or destroyed rect is ignored without an error.
    if (rect == nullptr || !OrvexEngine::Object::op_Implicit(rect))
        return;
    if (recursive)
    {
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            // Children are fully mirrored even when the caller keeps the top rect's positioning. A
            // child that is not a live RectTransform is skipped together with everything beneath
            // it.
            if (RectTransform* child = AsLiveRectTransform(rect->GetChild(i)))
                MirrorLayoutOnAxis(child, axis, false, true);
        }
    }
    Vector2 pivot = rect->get_pivot();
    // A pivot of 0.25 becomes 0.75. With keepPositioning set, this is the only change made to the
    // rect itself.
    pivot.set_Item(axis, 1.0f - pivot.get_Item(axis));
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->get_anchoredPosition();
    position.set_Item(axis, -position.get_Item(axis));
    rect->set_anchoredPosition(position);
    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    // The old minimum is saved because the next line overwrites it. Anchors 0.1 and 0.4 become 0.6
    // and 0.9, so the minimum stays below the maximum.
    const float oldMin = anchorMin.get_Item(axis);
    anchorMin.set_Item(axis, 1.0f - anchorMax.get_Item(axis));
    anchorMax.set_Item(axis, 1.0f - oldMin);
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

void RectTransformUtility::SwapLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (rect == nullptr || !OrvexEngine::Object::op_Implicit(rect))
        return;
    if (recursive)
    {
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            // As in mirroring, keepPositioning applies to the top rect only and is passed on as
            // false.
            if (RectTransform* child = AsLiveRectTransform(rect->GetChild(i)))
                SwapLayoutAxes(child, false, true);
        }
    }
    // Pivot and size change in either mode; position and anchors follow only when positioning is
    // not kept.
    rect->set_pivot(Transposed(rect->get_pivot()));
    rect->set_sizeDelta(Transposed(rect->get_sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(Transposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(Transposed(rect->get_anchorMin()));
    rect->set_anchorMax(Transposed(rect->get_anchorMax()));
}
}
