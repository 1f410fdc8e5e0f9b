#pragma once

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/SceneGraph/Transform.h"

// What a rect transform remembers across a re-parenting that keeps the world placement.
struct RectTransformWorldPlacement
{
    Rectf rect;
    Vector3f position;
};

// The transform of user-interface objects: a rectangle placed inside the parent's rectangle by
// two anchors, an anchored position, a size delta and a pivot. The local position is kept equal
// to the pivot's place in the parent's rectangle.
class RectTransform : public Transform
{
    ORVEX_DECLARE_OBJECT_CLASS(RectTransform, Transform, 224)
public:
    // UpdateRect result bits.
    enum UpdateResult : int
    {
        kRectLocalPositionMoved = 1,
        kRectChanged = 2,
    };

    RectTransform(MemoryLabel label, ObjectCreationMode mode);

    void AfterLoad(int mode) override;
    void Reset() override;
    void ResetWithDefaults() override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // The cached rectangle relative to the local position, computed first when never computed.
    const Rectf& GetRect();
    // The cached value as it stands (all zero until first computed).
    const Rectf& GetCachedRect() const { return m_Rect; }
    Rectf GetRectInParentSpace();
    // The rect's corners in world space, bottom-left, top-left, top-right, bottom-right: what
    // TransformPoint gives for each, from one walk up the parents instead of four, and kept until
    // any transform changes (pointer tests ask for the same rects many times a frame).
    void GetWorldCorners(Vector3f (&corners)[4]);
    int UpdateRect();
    void UpdateRectAndNotify();

    RectTransformWorldPlacement SaveWorldPlacement();
    void RestoreWorldPlacement(const RectTransformWorldPlacement& placement);
    void SendReapplyDrivenProperties();

    // The "OnTransformChanged" reaction: re-anchors after a direct move, updates after a new parent.
    void OnTransformChanged(uint32_t mask);

private:
    void SetDefaultRectValues();
    Vector2f PivotPlace(const Rectf& rectInParent) const;
    void ComputeWorldCorners(Vector3f (&corners)[4]);
    static void UpdateChildRectsAndNotify(Transform& parent);

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
    Vector3f m_WorldCorners[4];
    uint64_t m_WorldCornersVersion;  // the change version they were computed at; 0: never
    uint8_t m_ReanchorPending;
};

// True when both components differ by less than max(max(|a|, |b|) * 1e-6, 8e-5).
bool CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b);

// What a rect transform needs to know of a sprite renderer for its defaults; the sprites subsystem
// answers through the hook below.
struct SpriteRendererRectDefaults
{
    bool hasSprite = false;
    float rectWidth = 0.0f;       // pixels
    float rectHeight = 0.0f;      // pixels
    float pixelsPerUnit = 0.0f;
    AABB bounds;
};
// Fills the defaults for a component of class 212 (SpriteRenderer); false when it cannot tell.
using SpriteRendererRectDefaultsFunction = bool (*)(Component& spriteRenderer, SpriteRendererRectDefaults& out);
void SetSpriteRendererRectDefaultsFunction(SpriteRendererRectDefaultsFunction function);

// Calls the managed "SendReapplyDrivenProperties" for the rect transform; the scripting bridge
// installs it (only while the scripting manager exists).
using ReapplyDrivenPropertiesFunction = void (*)(RectTransform& rectTransform);
void SetReapplyDrivenPropertiesFunction(ReapplyDrivenPropertiesFunction function);
