#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"
#include "Runtime/SceneGraph/TransformCachedMatrix.h"
#include "Runtime/ObjectModel/ComponentListVersion.h"
#include "Runtime/SceneGraph/TransformChangeVersion.h"
#include "Runtime/SceneGraph/TransformChildList.h"
#include "Runtime/SceneGraph/TransformSceneRoots.h"

struct MessageIdentifier;
struct MessageData;

// Bits of a transform change, carried by every change notification and by "OnTransformChanged".
enum TransformChangeMask : uint32_t
{
    kTransformPositionChanged = 0x01,
    kTransformRotationChanged = 0x02,
    kTransformScaleChanged = 0x08,
    // A scale change moves the world placement of every descendant.
    kTransformPositionRotationScaleChanged = 0x0B,
    kTransformParentChanged = 0x20,
    kTransformRectChanged = 0x40,
    kTransformSiblingOrderChanged = 0x80,
    kTransformChangedThroughAncestor = 0x100,
};

// Type bits of a local scale or of a local-to-world matrix; 0 is rotation and translation only.
enum TransformTypeBits : uint8_t
{
    kTransformNoScale = 0,
    kTransformUniformScale = 1,
    kTransformNonUniformScale = 2,
    kTransformOddNegativeScale = 4,
    kTransformNonUniformMirroredScale = kTransformNonUniformScale | kTransformOddNegativeScale,
};

// Transform::SetParent option bits.
enum TransformSetParentOption : int
{
    kTransformKeepWorldPlacement = 1,
    kTransformKeepLocalValues = 2,
    kTransformSetParentSilently = 8,
};

// Places a game object in space and in the scene hierarchy: local rotation, position and scale
// relative to the parent, the ordered children, a cached local-to-world matrix, and change
// notifications to the components of its own and its descendants' game objects. Main thread only.
// The scene-root link is a base rather than a member so that the root list finds the transform
// from its link without storing a pointer back in every transform.
class Transform : public Component, private TransformRootListNode
{
    ORVEX_DECLARE_OBJECT_CLASS(Transform, Component, 4)
public:
    using TransformList = TransformChildList;
    using iterator = TransformList::iterator;

    Transform(MemoryLabel label, ObjectCreationMode mode);
    ~Transform() override;

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesChanged(uint32_t mask) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    // ---- Local values ----
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Cloning: copies the values and the scale type, announces nothing.
    void CopyLocalTRS(const Transform& source);

    // Deferred setters for bulk writers: they only record the change; FlushPendingChanges announces it.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);
    static void FlushPendingChanges(Transform& root);

    void SetLocalEulerAngles(const Vector3f& degrees, int rotationOrder);
    Vector3f GetLocalEulerAngles(int rotationOrder) const;

    // ---- Hierarchy ----
    Transform* GetParent() const { return m_Father; }
    int GetChildrenCount() const { return int(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[index]; }
    const TransformList& GetChildren() const { return m_Children; }
    iterator begin() { return m_Children.begin(); }
    iterator end() { return m_Children.end(); }

    bool SetParent(Transform* newParent, int options = kTransformKeepWorldPlacement);
    void RemoveFromParent(bool notify);
    void SetSiblingIndex(int index, bool notify);
    // The child's entry, or end() when it is not a child.
    iterator FindChild(const Transform* child);
    // Removes the child's entry keeping the others' order; false when it is not a child.
    bool RemoveChild(Transform* child);
    bool IsChildOf(const Transform& ancestor) const;
    int GetDepth() const;
    // Clears the parent link only; destruction calls it after RemoveFromParent.
    void ClearParentLink()
    {
        m_Father = nullptr;
        TransformChangeVersion::Advance();
        ComponentListVersion::Advance();
    }

    void SendTransformChanged(uint32_t mask);
    void SendMessageToSubtree(const MessageIdentifier& message, MessageData& data);

    // ---- World space (computed by walking the parents; none uses the matrix cache) ----
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScaleMatrix() const;
    Vector3f GetWorldScale() const;

    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationSafe(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    void RotateAroundInternal(const Vector3f& worldAxis, float angleRadians);

    // ---- Matrices ----
    // Fills the matrix from the cache (computing it first) and returns its type bits.
    int GetLocalToWorldMatrix(Matrix4x4f& matrix);
    Matrix4x4f GetLocalToWorldMatrix();
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;

    // ---- State read by consumers ----
    uint8_t GetScaleType() const { return m_ScaleType; }
    bool IsMatrixCacheValid() const { return m_CacheValid; }
    bool GetHasChanged() const { return m_HasChanged; }
    void SetHasChanged(bool changed) { m_HasChanged = changed; }
    uint32_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    bool HasChangeListener() const { return m_HasChangeListener != 0; }
    RuntimeScene* GetOwningScene() const { return m_Scene; }
    void SetOwningScene(RuntimeScene* scene) { m_Scene = scene; }
    TransformRootListNode& GetSceneRootNode() { return *this; }
    bool IsLinkedAsSceneRoot() const { return TransformRootListNode::IsLinked(); }
    void RemoveFromSceneRoots();

    void RecalculateScaleType();
    // Clears the cache-valid flag and sets the has-changed flag of this transform and its descendants.
    void InvalidateSubtreeCaches();

protected:
    void MakeChangeListenerPermanent() { m_HasChangeListener = 1; }
    void OrIntoPendingChangeMask(uint32_t mask) { m_PendingChangeMask = uint8_t(m_PendingChangeMask | mask); }
    void SetLocalPositionWithoutNotification(const Vector3f& position)
    {
        m_LocalPosition = position;
        TransformChangeVersion::Advance();
    }

private:
    friend void MergeTransform(Transform& source, Transform& target, bool copyLocalValues);
    friend class TransformRootList;

    template <class TransferFunction>
    void TransferLocalValues(TransferFunction& transfer);
    Matrix4x4f GetLocalMatrix() const;
    void ComputeLocalToWorldUncached(TransformCachedMatrix& result, int& typeBits);
    void AddToSceneRootsAfterLoad();
    void ReplaceNonFiniteLocalValues();
    void DetachFromParentCycle();
    void RepairChildLinks();

    // Ordered by size so that the flag bytes share one word.
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    TransformCachedMatrix m_CachedLocalToWorld;
    uint8_t m_HasChangeListener;
    uint8_t m_CachedTypeBits;
    bool m_CacheValid;
    bool m_HasChanged;
    uint8_t m_PendingChangeMask;
    uint8_t m_ScaleType;
    TransformList m_Children;
    Transform* m_Father;
    RuntimeScene* m_Scene;
};

// The transform of a game object (a Transform or a RectTransform), or null.
Transform* GetTransformOf(const GameObject& gameObject);

// The transform's scale type for a local scale (0 unit, 1 uniform, 2 non-uniform, 6 mirrored).
uint8_t ClassifyLocalScale(const Vector3f& scale);
