/*
 * Computes a rectangle from the anchors, anchored position, size delta and pivot, and keeps the
 * local position at the pivot's place. A setter stores its value and recomputes the rect; if that
 * changed, the child rects follow and dimension messages go out. In the other direction, a change
 * message for a direct move is turned back into an anchored position. World corners are cached
 * against a change version shared by the transforms. The sprite and driven-property hooks are
 * optional, and while unset their steps are skipped.
 */
#include "Runtime/SceneGraph/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr int kRectTransformSpriteRendererClassID = 212;

SpriteRendererRectDefaultsFunction gSpriteRendererRectDefaults = nullptr;
ReapplyDrivenPropertiesFunction gReapplyDrivenProperties = nullptr;

bool IsRectTransformInstance(const Transform* transform)
{
    // The class must match exactly, which is what permits the static casts at the call sites.
    return transform != nullptr && transform->GetClassID() == RectTransform::kClassID;
}

bool RectTransformRectsEqual(const Rectf& a, const Rectf& b)
{
    // Exact, unlike the tolerance in the setters: the smallest difference counts as a new rect and
    // is passed on to the children.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A rotation by the identity gives a finite vector back unchanged (up to the sign of a zero),
// so the corner walk skips the arithmetic; infinities and NaN take the full rotation.
Vector3f RotateCornerByLocalRotation(const Quaternionf& rotation, const Vector3f& corner)
{
    const bool identity = rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f;
    if (identity && std::isfinite(corner.x) && std::isfinite(corner.y) && std::isfinite(corner.z))
        return corner;
    return RotateVectorByQuaternion(rotation, corner);
}

void SendRectTransformDimensionsChange(Transform& transform)
{
    if (GameObject* gameObject = transform.GetGameObject())
    {
        MessageData none;
        gameObject->SendMessageToComponents(kOnRectTransformDimensionsChange, none);
    }
}

void HandleRectTransformChanged(Object* receiver, int, MessageData& data)
{
    // The callback is registered under this class ID, hence the cast. The change mask travels in
    // the message as an int32.
    static_cast<RectTransform*>(receiver)->OnTransformChanged(uint32_t(data.Get<int32_t>()));
}
}

bool CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b)
{
    auto close = [](float x, float y) {
        // The tolerance stays at 8e-5 up to a magnitude of 80 and then grows, reaching 0.001 at
        // 1000. NaN is close to nothing, so a setter given NaN stores it.
        const float tolerance = std::max(std::max(std::fabs(x), std::fabs(y)) * 1e-6f, 8e-5f);
        return std::fabs(x - y) < tolerance;
    };
    return close(a.x, b.x) && close(a.y, b.y);
}

void SetSpriteRendererRectDefaultsFunction(SpriteRendererRectDefaultsFunction function)
{
    gSpriteRendererRectDefaults = function;
}

void SetReapplyDrivenPropertiesFunction(ReapplyDrivenPropertiesFunction function)
{
    gReapplyDrivenProperties = function;
}

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode)
    : Transform(label, mode), m_WorldCornersVersion(0), m_ReanchorPending(0)
{
    SetDefaultRectValues();
    // The rect transform reacts to its own moves, so it always listens.
    MakeChangeListenerPermanent();
}

void RectTransform::InitializeClass()
{
    RegisterRenamedField("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleRectTransformChanged,
                            kOnTransformChanged.parameterClassID);
}

// Only the five layout inputs are transferred; the rect and the corners are derived from them
// again. The strings name the stored fields, so changing one needs a renamed-field entry like the
// one registered above.
template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(RectTransform)

void RectTransform::SetDefaultRectValues()
{
    // An all-zero rect makes GetRect compute afresh, so the next read uses the defaults set below.
    m_Rect = Rectf();
    // Without a new version, GetWorldCorners could go on returning corners of the old rect.
    TransformChangeVersion::Advance();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::Reset()
{
    Super::Reset();
    SetDefaultRectValues();
}

void RectTransform::SupportedMessagesChanged(uint32_t)
{
    // Listening has to outlast a change of the supported messages, or direct moves would stop
    // updating the anchored position.
    MakeChangeListenerPermanent();
}

void RectTransform::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // The rect is derived once the base has loaded and before the hook runs, so the hook finds a
    // current rectangle.
    UpdateRectAndNotify();
    m_ReanchorPending = 0;
    SendReapplyDrivenProperties();
}

void RectTransform::Deactivate(int mode)
{
    // Only mode 1 tells the subtree of the removal, while the hook below runs in every mode.
    if (mode == 1)
    {
        MessageData none;
        SendMessageToSubtree(kOnRectTransformRemoved, none);
    }
    SendReapplyDrivenProperties();
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (gReapplyDrivenProperties != nullptr)
        gReapplyDrivenProperties(*this);
}

// Takes size and pivot from a sprite renderer on the same game object. With no renderer, no hook,
// or a hook that returns false, the values stay as they are.
void RectTransform::ResetWithDefaults()
{
    GameObject* gameObject = GetGameObject();
    Component* renderer = gameObject ? gameObject->FindComponentByExactClassID(kRectTransformSpriteRendererClassID)
                                     : nullptr;
    SpriteRendererRectDefaults defaults;
    if (renderer == nullptr || gSpriteRendererRectDefaults == nullptr || !gSpriteRendererRectDefaults(*renderer, defaults))
        return;
    if (!defaults.hasSprite)
    {
        m_SizeDelta = Vector2f(1.0f, 1.0f);
        return;
    }
    // A sprite without a positive pixels-per-unit has no size in units; leave the values alone.
    if (!(defaults.pixelsPerUnit > 0.0f) || !std::isfinite(defaults.pixelsPerUnit))
        return;
    // A sprite of 200 by 100 pixels at 100 pixels per unit becomes 2 by 1 units.
    const Vector2f size(defaults.rectWidth / defaults.pixelsPerUnit, defaults.rectHeight / defaults.pixelsPerUnit);
    SetSizeDelta(size);
    // Both sizes are divisors below.
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    const Vector3f minimum = defaults.bounds.m_Center - defaults.bounds.m_Extent;
    // The pivot is the origin's place within the bounds as a fraction of the size: bounds from
    // -0.5 to 1.5 with size 2 give 0.5 / 2 = 0.25.
    SetPivot(Vector2f(-minimum.x / size.x, -minimum.y / size.y));
}

// ---- Setters ----

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    // A close value is dropped, not stored: 0.50005 over 0.5 leaves 0.5 and triggers no update.
    // The other setters follow the same pattern.
    if (CompareApproximatelyVector2(value, m_AnchorMin))
        return;
    m_AnchorMin = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    if (CompareApproximatelyVector2(value, m_AnchorMax))
        return;
    m_AnchorMax = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    if (CompareApproximatelyVector2(value, m_AnchoredPosition))
        return;
    m_AnchoredPosition = value;
    UpdateRectAndNotify();
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    if (CompareApproximatelyVector2(value, m_SizeDelta))
        return;
    m_SizeDelta = value;
    UpdateRectAndNotify();
}

void RectTransform::SetPivot(const Vector2f& value)
{
    if (CompareApproximatelyVector2(value, m_Pivot))
        return;
    // While both anchors coincide, the local position stays and the rectangle shifts around it: at
    // width 100, going from pivot 0.5 to 0 moves the cached x from -50 to 0.
    m_Pivot = value;
    UpdateRectAndNotify();
}

// ---- Rectangle ----

const Rectf& RectTransform::GetRect()
{
    // Zero doubles as the mark for not computed, so a rect that really is all zero is worked out
    // at each call. This path may move the local position but sends no dimension messages.
    if (m_Rect.x == 0.0f && m_Rect.y == 0.0f && m_Rect.width == 0.0f && m_Rect.height == 0.0f)
        UpdateRect();
    return m_Rect;
}

Rectf RectTransform::GetRectInParentSpace()
{
    Transform* parent = GetParent();
    // Under a plain transform, or with no parent, the anchors act on an empty rectangle at the
    // origin and so have no effect.
    const Rectf parentRect = IsRectTransformInstance(parent) ? static_cast<RectTransform*>(parent)->GetRect() : Rectf();
    // Example for x: parent from -100 with width 200, anchors 0.25 and 0.75, anchored position 10,
    // size delta 20, pivot 0.5. The lower anchor lies at -50, x is -50 + 10 - 10 = -50, and the
    // width is 50 + 50 + 20 = 120.
    const float minX = parentRect.x + parentRect.width * m_AnchorMin.x;
    const float minY = parentRect.y + parentRect.height * m_AnchorMin.y;
    Rectf rect;
    rect.x = minX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = minY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    rect.width = (parentRect.x + parentRect.width * m_AnchorMax.x) - minX + m_SizeDelta.x;
    rect.height = (parentRect.y + parentRect.height * m_AnchorMax.y) - minY + m_SizeDelta.y;
    return rect;
}

void RectTransform::GetWorldCorners(Vector3f (&corners)[4])
{
    // Read before computing, because GetRect may advance the version on the way. The stored number
    // is then already old, and the next call computes again instead of trusting it.
    const uint64_t version = TransformChangeVersion::Current();
    if (m_WorldCornersVersion != version)
    {
        ComputeWorldCorners(m_WorldCorners);
        m_WorldCornersVersion = version;
    }
    std::copy(std::begin(m_WorldCorners), std::end(m_WorldCorners), std::begin(corners));
}

void RectTransform::ComputeWorldCorners(Vector3f (&corners)[4])
{
    // Must come before the walk: a first computation can change the local position that the walk
    // reads.
    const Rectf local = GetRect();
    corners[0] = Vector3f(local.x, local.y, 0.0f);
    corners[1] = Vector3f(local.x, local.y + local.height, 0.0f);
    corners[2] = Vector3f(local.x + local.width, local.y + local.height, 0.0f);
    corners[3] = Vector3f(local.x + local.width, local.y, 0.0f);
    // Each level applies scale, then rotation, then position, and the result is in the space of
    // the next parent up.
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        for (Vector3f& corner : corners)
            corner = RotateCornerByLocalRotation(t->GetLocalRotation(), Scale(corner, t->GetLocalScale())) + t->GetLocalPosition();
}

Vector2f RectTransform::PivotPlace(const Rectf& rectInParent) const
{
    return Vector2f(rectInParent.x + rectInParent.width * m_Pivot.x, rectInParent.y + rectInParent.height * m_Pivot.y);
}

int RectTransform::UpdateRect()
{
    int result = 0;
    const Rectf inParent = GetRectInParentSpace();
    const Vector2f place = PivotPlace(inParent);
    // Layout decides x and y only; z stays as it was set.
    const Vector3f pivotPosition(place.x, place.y, GetLocalPosition().z);
    if (pivotPosition != GetLocalPosition())
    {
        SetLocalPositionWithoutNotification(pivotPosition);
        OrIntoPendingChangeMask(kTransformPositionChanged);
        // The rect bit marks this as a move made by the layout. OnTransformChanged ignores a
        // position change that carries it, so the move is not fed back into the anchored position.
        SendTransformChanged(kTransformPositionChanged | kTransformRectChanged);
        result |= kRectLocalPositionMoved;
    }
    // Stored relative to the pivot's place, so a rectangle that only shifts inside its parent
    // compares equal and its children need no update.
    const Rectf rect(inParent.x - pivotPosition.x, inParent.y - pivotPosition.y, inParent.width, inParent.height);
    if (!RectTransformRectsEqual(rect, m_Rect))
    {
        m_Rect = rect;
        // The version is shared, so corners cached by other rect transforms are recomputed too.
        TransformChangeVersion::Advance();
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateChildRectsAndNotify(Transform& parent)
{
    for (int i = 0; i < parent.GetChildrenCount(); ++i)
    {
        Transform& child = parent.GetChild(i);
        // Rect transforms below a plain transform take nothing from the rectangles above it, so
        // the walk can stop here.
        if (!IsRectTransformInstance(&child))
            continue;
        RectTransform& rectChild = static_cast<RectTransform&>(child);
        // A child's layout depends on its parent's rect alone, so an unchanged rect ends this
        // branch.
        if (rectChild.UpdateRect() & kRectChanged)
        {
            // Descendants hear of their new size before their ancestors.
            UpdateChildRectsAndNotify(rectChild);
            SendRectTransformDimensionsChange(rectChild);
        }
    }
}

void RectTransform::UpdateRectAndNotify()
{
    if (!(UpdateRect() & kRectChanged))
        return;
    UpdateChildRectsAndNotify(*this);
    SendRectTransformDimensionsChange(*this);
}

void RectTransform::OnTransformChanged(uint32_t mask)
{
    // The anchor values are kept and applied to the new parent's rectangle. This wins over any
    // other bit in the mask.
    if (mask & kTransformParentChanged)
    {
        UpdateRectAndNotify();
        return;
    }
    const uint32_t kMovedOnly = kTransformPositionChanged;
    // A direct move has the position bit without the rect or sibling-order bit; other bits in the
    // mask do not matter.
    if ((mask & (kTransformPositionChanged | kTransformRectChanged | kTransformSiblingOrderChanged)) != kMovedOnly)
        return;
    const Vector2f place = PivotPlace(GetRectInParentSpace());
    const Vector3f& position = GetLocalPosition();
    // The place already includes the old anchored position, so position minus place is the
    // distance moved: anchored 10, place 30 and position 35 give 15.
    SetAnchoredPosition(Vector2f(position.x, position.y) + m_AnchoredPosition - place);
}

// ---- Keeping the world placement across re-parenting ----

RectTransformWorldPlacement RectTransform::SaveWorldPlacement()
{
    RectTransformWorldPlacement placement;
    // The rect comes first, since computing it can move the transform whose position is read next.
    placement.rect = GetRect();
    placement.position = GetPosition();
    return placement;
}

void RectTransform::RestoreWorldPlacement(const RectTransformWorldPlacement& placement)
{
    UpdateRect();
    // Width is the anchor span plus the size delta, so adding the difference restores the saved
    // size under the current parent: saved 100 against 160 now lowers the delta by 60.
    m_SizeDelta += Vector2f(placement.rect.width - m_Rect.width, placement.rect.height - m_Rect.height);
    UpdateRect();
    const Vector3f offset = placement.position - GetPosition();
    const Matrix4x4f worldToLocal =
        GetParent() != nullptr ? GetParent()->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    const Vector3f localOffset = worldToLocal.MultiplyVector3(offset);
    // The anchored position moves the pivot one for one in the parent's space, so the converted
    // offset is added as it is. Its z part is dropped.
    m_AnchoredPosition += Vector2f(localOffset.x, localOffset.y);
    UpdateRectAndNotify();
}
