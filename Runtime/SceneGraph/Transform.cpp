/*
 * Keeps each transform's local position, rotation and scale, and the parent and child links that
 * turn them into a tree. Setters store a value and call SendTransformChanged, which drops the
 * cached state, tells the game object's listeners and recurses into the children; the deferred
 * setters only collect bits in m_PendingChangeMask until FlushPendingChanges sends them. A link is
 * held twice, in the child's m_Father and in the parent's m_Children, and SetParent changes both
 * together. Loaded data comes in through Transfer, and CheckConsistency repairs bad values and
 * links that disagree. Non-persistent transforms without a parent are linked into a scene's root
 * list instead.
 */
#include "Runtime/SceneGraph/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/TransformHierarchyBinding.h"
#include "Runtime/SceneGraph/TransformMath.h"

namespace
{
constexpr uint32_t kTransformLocalValueMetaFlags = 0x800;
constexpr uint32_t kTransformFatherMetaFlags = 0x10001;
constexpr uint8_t kTransformPendingMaskAtConstruction = 0x0B;
// Rotation, position and scale as stored: ten floats, no alignment between them.
constexpr size_t kTransformLocalValuesStoredSize = 10 * sizeof(float);
static_assert(sizeof(Quaternionf) == 4 * sizeof(float) && sizeof(Vector3f) == 3 * sizeof(float),
              "the local values are read as packed floats");
constexpr float kTransformScaleTypeTolerance = 1e-4f;
// The square of 1e-5: deferred writes closer than this to the stored value are no change.
constexpr float kTransformDeferredChangeEpsilon = 9.9999994e-11f;
// Longer walks up the parent links are taken to circle without passing the start.
constexpr int kTransformMaxCycleWalk = 1 << 20;

bool IsNonFiniteTransformValue(float value)
{
    // Infinity and NaN are the floats with all eight exponent bits set, so one test on the bits
    // finds both.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7f800000u) == 0x7f800000u;
}

float FiniteTransformValueOrZero(float value)
{
    return IsNonFiniteTransformValue(value) ? 0.0f : value;
}

void SendMessageToGameObjectOfTransform(Transform* transform, const MessageIdentifier& message)
{
    if (transform == nullptr || transform->GetGameObject() == nullptr)
        return;
    MessageData none;
    transform->GetGameObject()->SendMessageToComponents(message, none);
}
}

namespace
{
// Exactly one on every axis, told from the bits: 1.0f has no other encoding.
inline bool IsExactUnitScale(const Vector3f& s)
{
    constexpr uint32_t kOneBits = 0x3f800000u;
    constexpr uint64_t kTwoOnesBits = uint64_t(kOneBits) << 32 | kOneBits;
    uint64_t xy;
    uint32_t z;
    std::memcpy(&xy, &s, sizeof(xy));
    std::memcpy(&z, reinterpret_cast<const uint8_t*>(&s) + sizeof(xy), sizeof(z));
    return ((xy ^ kTwoOnesBits) | (z ^ kOneBits)) == 0;
}

// The common unscaled case inline, the rest through the full classification.
inline uint8_t ScaleTypeOf(const Vector3f& scale)
{
    return IsExactUnitScale(scale) ? uint8_t(kTransformNoScale) : ClassifyLocalScale(scale);
}
}  // namespace

uint8_t ClassifyLocalScale(const Vector3f& s)
{
    // Most transforms are unscaled: exactly one on every axis is the unit scale the tolerances give.
    if (IsExactUnitScale(s))
        return kTransformNoScale;
    // Mirroring shows in the sign of the product: (-1, 2, 1) gives -2 and is mirrored, while (-1,
    // -2, 1) gives 2 and is not, since two flips make a rotation.
    if (std::fabs(s.x - s.y) > kTransformScaleTypeTolerance || std::fabs(s.y - s.z) > kTransformScaleTypeTolerance)
        return s.x * s.y * s.z < 0.0f ? kTransformNonUniformMirroredScale : kTransformNonUniformScale;
    // The axes agree by now, so x stands for all three: 1.00005 still counts as unscaled, 1.01 as
    // a uniform scale.
    if (std::fabs(s.x - 1.0f) <= kTransformScaleTypeTolerance)
        return kTransformNoScale;
    // A uniform negative scale mirrors all three axes: an odd count.
    return s.x < 0.0f ? kTransformNonUniformMirroredScale : kTransformUniformScale;
}

Transform* GetTransformOf(const GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.GetTransform());
}

Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    // The cached matrix is left unset: it is read only while the cache-valid flag is set.
    : Component(label, mode), m_LocalRotation(0.0f, 0.0f, 0.0f, 1.0f), m_LocalPosition(0.0f, 0.0f, 0.0f),
      m_LocalScale(1.0f, 1.0f, 1.0f), m_HasChangeListener(0), m_CachedTypeBits(0), m_CacheValid(false),
      m_HasChanged(true), m_PendingChangeMask(kTransformPendingMaskAtConstruction), m_ScaleType(0),
      m_Children(label), m_Father(nullptr), m_Scene(nullptr)
{
}

// Destruction normally detaches the transform first; whatever links remain are cut here so that
// no parent or child keeps a pointer to freed memory.
Transform::~Transform()
{
    TransformRootList::Unlink(GetSceneRootNode());
    if (m_Father != nullptr)
        m_Father->RemoveChild(this);
    // Only children that still name this transform as their parent are cut; one that has moved on
    // keeps its new link.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i]; child != nullptr && child->m_Father == this)
            child->m_Father = nullptr;
    TransformChangeVersion::Advance();
    ComponentListVersion::Advance();
}

void Transform::InitializeClass()
{
    InstallTransformHierarchyBinding();
}

void Transform::CleanupClass()
{
    UninstallTransformHierarchyBinding();
}

template <class TransferFunction>
inline void Transform::TransferLocalValues(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
    {
        // The ten floats lie next to each other in the stream: one bounds check covers them all.
        if (const uint8_t* bytes = transfer.GetStream().TakeSpanBytes(kTransformLocalValuesStoredSize))
        {
            // Rotation starts at byte 0, position at 16 and scale at 28, 40 bytes in all. The
            // order has to match the transfer calls below, which describe the same data.
            std::memcpy(&m_LocalRotation, bytes, sizeof(Quaternionf));
            std::memcpy(&m_LocalPosition, bytes + sizeof(Quaternionf), sizeof(Vector3f));
            std::memcpy(&m_LocalScale, bytes + sizeof(Quaternionf) + sizeof(Vector3f), sizeof(Vector3f));
            return;
        }
    }
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kTransformLocalValueMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kTransformLocalValueMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kTransformLocalValueMetaFlags);
}

template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferLocalValues(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        // The scale type is not serialized with the scale, so reading has to work it out again.
        m_ScaleType = ScaleTypeOf(m_LocalScale);
        TransformChangeVersion::Advance();
    }
    if (transfer.GetFlags() & kTransferOptionSkipHierarchyReferences)
        return;
    transfer.Transfer(m_Children, "m_Children", kHierarchyReferenceMetaFlags);
    // The parent link travels as an ImmediatePtr, like the entries of m_Children, and is copied
    // back into m_Father afterwards.
    ImmediatePtr<Transform> father(m_Father);
    transfer.Transfer(father, "m_Father", kTransformFatherMetaFlags);
    m_Father = father.Get();
    ComponentListVersion::Advance();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Transform)

// ---- Object and component operations ----

void Transform::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    RemoveFromSceneRoots();
}

void Transform::RemoveFromSceneRoots()
{
    TransformRootList::Unlink(GetSceneRootNode());
}

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateScaleType();
    TransformChangeVersion::Advance();
    m_CacheValid = false;
    m_HasChanged = true;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kTransformPositionRotationScaleChanged);
}

uint32_t Transform::GetSupportedMessages()
{
    GameObject* gameObject = GetGameObject();
    // This is the bit that SupportedMessagesChanged keeps in m_HasChangeListener, which lets
    // SendTransformChanged skip building a message that has no handler.
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? 8u : 0u;
}

void Transform::SupportedMessagesChanged(uint32_t mask)
{
    m_HasChangeListener = uint8_t(mask & 8u);
}

namespace
{
// Apart from the after-load call: a scene's transforms never take it, and it would widen the
// frame of the call each of them makes.
__attribute__((noinline)) void RefreshActivatedInactive(Transform& transform)
{
    // The whole subtree is invalidated before the first message: SendTransformChanged reaches a
    // child only after this transform's handlers have run, and they may ask for that child's world
    // values.
    transform.InvalidateSubtreeCaches();
    transform.RecalculateScaleType();
    transform.SendTransformChanged(kTransformPositionRotationScaleChanged | kTransformRectChanged);
}
}  // namespace

void Transform::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (mode == kAfterLoadDidActivateInactive)
        RefreshActivatedInactive(*this);
    // Most of a scene's transforms have a parent and are done here.
    if (m_Father == nullptr && !IsLinkedAsSceneRoot() && !IsPersistent())
        AddToSceneRootsAfterLoad();
}

// For a root of a scene object not linked yet.
void Transform::AddToSceneRootsAfterLoad()
{
    TransformSceneRoots* roots = GetTransformSceneRoots();
    if (roots == nullptr)
        return;
    RuntimeScene* scene = roots->GetLastLoadingScene();
    if (scene == nullptr)
        scene = roots->GetSceneForNewRoots();
    if (scene != nullptr)
        roots->AddRootTransform(*scene, *this);
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    // The order matters: the cycle is cut before the parent's list is completed, so a detached
    // transform is not added back to the parent it just left.
    ReplaceNonFiniteLocalValues();
    DetachFromParentCycle();
    // The child's own parent link decides: a parent that lacks the entry gets it appended, while
    // RepairChildLinks drops entries whose child names another parent.
    if (m_Father != nullptr && m_Father->FindChild(this) == m_Father->end())
        m_Father->m_Children.push_back(this);
    RepairChildLinks();
}

// Stored parent links that lead back to this transform would make every walk up the chain endless.
void Transform::DetachFromParentCycle()
{
    // A loop that does not pass through here is repaired by the check of a transform inside it.
    int steps = 0;
    // The step limit, about a million, ends the walk when a loop further up never comes back to
    // this transform.
    for (const Transform* ancestor = m_Father; ancestor != nullptr && steps <= kTransformMaxCycleWalk;
         ancestor = ancestor->m_Father, ++steps)
    {
        if (ancestor != this)
            continue;
        // For A under B and B under A, the check of A meets A again one step above B, removes it
        // from B's list and leaves it without a parent; B stays below A.
        ErrorStringObject("CheckConsistency: Transform is its own ancestor; detached from its parent", GetInstanceID());
        m_Father->RemoveChild(this);
        m_Father = nullptr;
        TransformChangeVersion::Advance();
        ComponentListVersion::Advance();
        return;
    }
}

void Transform::ReplaceNonFiniteLocalValues()
{
    m_LocalRotation = Quaternionf(FiniteTransformValueOrZero(m_LocalRotation.x), FiniteTransformValueOrZero(m_LocalRotation.y),
                                  FiniteTransformValueOrZero(m_LocalRotation.z), FiniteTransformValueOrZero(m_LocalRotation.w));
    for (int axis = 0; axis < 3; ++axis)
    {
        m_LocalPosition[axis] = FiniteTransformValueOrZero(m_LocalPosition[axis]);
        m_LocalScale[axis] = FiniteTransformValueOrZero(m_LocalScale[axis]);
    }
    // Replacing a component changes the quaternion's length, so normalizing comes last: (NaN, 0,
    // 0, 0.5) has become (0, 0, 0, 0.5) by now.
    m_LocalRotation = NormalizeRotationSafe(m_LocalRotation);
    TransformChangeVersion::Advance();
}

void Transform::RepairChildLinks()
{
    // The index moves on only past an entry that is kept; erasing brings the next entry into slot
    // i, which is then checked itself. A list of A, null, B, A ends as A, B.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (child->m_Father != this)
        {
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        bool removedDuplicate = false;
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j].Get() == child)
            {
                m_Children.erase(m_Children.begin() + j);
                removedDuplicate = true;
            }
            else
            {
                ++j;
            }
        }
        if (removedDuplicate)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child->GetInstanceID());
        ++i;
    }
}

// ---- Local values ----

void Transform::RecalculateScaleType()
{
    m_ScaleType = ScaleTypeOf(m_LocalScale);
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    if (position == m_LocalPosition)
        return;
    m_LocalPosition = position;
    SendTransformChanged(kTransformPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (rotation == m_LocalRotation)
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kTransformRotationChanged);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    SetLocalRotation(NormalizeRotationSafe(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (scale == m_LocalScale)
        return;
    m_LocalScale = scale;
    RecalculateScaleType();
    SendTransformChanged(kTransformPositionRotationScaleChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    // Normalized before the comparison, so that the same rotation given at another length can be
    // recognized as no change.
    Quaternionf normalized = NormalizeRotationSafe(rotation);
    bool scaleChanged = scale != m_LocalScale;
    if (!scaleChanged && position == m_LocalPosition && normalized == m_LocalRotation)
        return;
    m_LocalPosition = position;
    m_LocalRotation = normalized;
    m_LocalScale = scale;
    RecalculateScaleType();
    // One notification covers all three values, so handlers do not see a half-updated set. Without
    // a new scale, position and rotation are both reported even if only one of them changed.
    SendTransformChanged(scaleChanged ? kTransformPositionRotationScaleChanged
                                      : kTransformPositionChanged | kTransformRotationChanged);
}

void Transform::CopyLocalTRS(const Transform& source)
{
    m_LocalRotation = source.m_LocalRotation;
    m_LocalPosition = source.m_LocalPosition;
    m_LocalScale = source.m_LocalScale;
    m_ScaleType = source.m_ScaleType;
    TransformChangeVersion::Advance();
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    // The comparison is with the stored value, so slow movement is not lost: positions 0.000006
    // and then 0.000012 away from it are first ignored and then stored.
    if (SqrMagnitude(position - m_LocalPosition) <= kTransformDeferredChangeEpsilon)
        return;
    m_LocalPosition = position;
    TransformChangeVersion::Advance();
    // The value is stored at once; only the notification waits, for FlushPendingChanges or the
    // next SendTransformChanged.
    OrIntoPendingChangeMask(kTransformPositionChanged);
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    // For a stored (0, 0, 0, 1) and a new (0, 0, 0, -1) the squared difference is 4 but the
    // squared sum is 0, so nothing is stored.
    Quaternionf difference = rotation - m_LocalRotation;
    Quaternionf sum = rotation + m_LocalRotation;
    // q and -q are the same rotation.
    if (Dot(difference, difference) <= kTransformDeferredChangeEpsilon || Dot(sum, sum) <= kTransformDeferredChangeEpsilon)
        return;
    m_LocalRotation = rotation;
    TransformChangeVersion::Advance();
    OrIntoPendingChangeMask(kTransformRotationChanged);
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    if (SqrMagnitude(scale - m_LocalScale) <= kTransformDeferredChangeEpsilon)
        return;
    m_LocalScale = scale;
    RecalculateScaleType();
    TransformChangeVersion::Advance();
    OrIntoPendingChangeMask(kTransformScaleChanged);
}

void Transform::FlushPendingChanges(Transform& root)
{
    if (root.m_PendingChangeMask != 0)
    {
        // The notification covers the whole subtree and clears the pending masks on its way.
        root.SendTransformChanged(root.m_PendingChangeMask);
        return;
    }
    // The search goes down only through transforms without pending bits. It needs child lists
    // without null entries, as RepairChildLinks leaves them.
    for (size_t i = 0; i < root.m_Children.size(); ++i)
        FlushPendingChanges(*root.m_Children[i]);
}

// ---- Change notification ----

void Transform::SendTransformChanged(uint32_t mask)
{
    const uint32_t pending = m_PendingChangeMask;
    const uint32_t combined = mask | pending;
    // Whatever changed in a parent can move its children in the world, so they are always told of
    // a position change, marked as coming from an ancestor.
    const uint32_t childMask = combined | kTransformChangedThroughAncestor | kTransformPositionChanged;
    // A transform with pending bits has changed by itself too, so its own listeners do not get the
    // ancestor mark. With a pending rotation and a parent's move arriving, they see position and
    // rotation.
    const uint32_t ownMask = pending != 0 ? combined & ~uint32_t(kTransformChangedThroughAncestor) : combined;

    // Cleared before the messages go out: a deferred write made by a handler then stays pending
    // for the next flush instead of being wiped. The cache flag is dropped early as well, so that
    // a handler asking for world values does not get the old matrix.
    m_PendingChangeMask = 0;
    m_CacheValid = false;
    m_HasChanged = true;
    TransformChangeVersion::Advance();

    GameObject* gameObject = GetGameObject();
    // A change of parent gets through without a listener, because the activation refresh and the
    // parent message do not depend on kOnTransformChanged.
    if (gameObject != nullptr && (m_HasChangeListener != 0 || (ownMask & kTransformParentChanged)))
    {
        if (m_HasChangeListener != 0)
        {
            MessageData data = MessageData::With<int32_t>(kOnTransformChanged.parameterClassID, int32_t(ownMask));
            gameObject->SendMessageToComponents(kOnTransformChanged, data);
        }
        if (ownMask & (kTransformParentChanged | kTransformSiblingOrderChanged))
        {
            // The parent bit travels down in childMask, so a descendant with a game object
            // refreshes its activation here as well.
            gameObject->RefreshActivation();
            SendMessageToGameObjectOfTransform(this, kOnTransformParentChanged);
        }
    }

    // Handlers may re-parent; re-read the list every step.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i])
            child->SendTransformChanged(childMask);
}

void Transform::SendMessageToSubtree(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessageToComponents(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i])
            child->SendMessageToSubtree(message, data);
}

void Transform::InvalidateSubtreeCaches()
{
    TransformChangeVersion::Advance();
    m_CacheValid = false;
    m_HasChanged = true;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i])
            child->InvalidateSubtreeCaches();
}

// ---- Hierarchy ----

Transform::iterator Transform::FindChild(const Transform* child)
{
    return std::find_if(m_Children.begin(), m_Children.end(),
                        [child](const ImmediatePtr<Transform>& entry) { return entry.Get() == child; });
}

bool Transform::RemoveChild(Transform* child)
{
    // Takes out the first matching entry only and does not touch the child's m_Father.
    iterator found = FindChild(child);
    if (found == m_Children.end())
        return false;
    m_Children.erase(found);
    return true;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse a transform as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->m_Father)
        if (t == &ancestor)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* t = m_Father; t != nullptr; t = t->m_Father)
        ++depth;
    return depth;
}

// Returns true once the transform is under newParent, also when it already was, and false if the
// move is refused, in which case no link has changed. A null newParent makes it a root.
bool Transform::SetParent(Transform* newParent, int options)
{
    if (newParent == m_Father)
        return true;

    GameObject* gameObject = GetGameObject();
    GameObject* newParentObject = newParent ? newParent->GetGameObject() : nullptr;
    GameObject* oldParentObject = m_Father ? m_Father->GetGameObject() : nullptr;
    if ((gameObject && gameObject->IsDestroying()) || (newParentObject && newParentObject->IsDestroying()))
        return false;
    if ((oldParentObject && oldParentObject->IsActivating()) || (newParentObject && newParentObject->IsActivating()))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          GetInstanceID());
        return false;
    }
    // Walks up from the new parent; finding this transform there means the move would close a
    // loop.
    if (newParent != nullptr && newParent->IsChildOf(*this))
        return false;

    const bool silent = (options & kTransformSetParentSilently) != 0;
    const bool keepWorld = (options & kTransformKeepWorldPlacement) != 0;
    if (!silent)
    {
        // Sent while the old parent is still linked, so handlers can look at the hierarchy the
        // transform is about to leave.
        MessageData none;
        SendMessageToSubtree(kOnBeforeTransformParentChanged, none);
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationAndScale;
    RectTransformWorldPlacement rectPlacement;
    const bool isRect = GetClassID() == kClassIDRectTransform;
    if (keepWorld)
    {
        // World values depend on the parent chain, so they are taken before the links change.
        GetPositionAndRotation(worldPosition, worldRotation);
        worldRotationAndScale = GetWorldRotationAndScale();
        if (isRect)
            rectPlacement = static_cast<RectTransform*>(this)->SaveWorldPlacement();
    }

    Transform* oldParent = m_Father;
    if (oldParent != nullptr)
        oldParent->RemoveChild(this);
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;
    TransformChangeVersion::Advance();
    ComponentListVersion::Advance();

    if (!silent)
    {
        if (keepWorld)
        {
            SetPositionAndRotationSilently(worldPosition, worldRotation);
            // With the own scale at 1, the world matrix holds only the new parents' part and the
            // own rotation. Its inverse times the old matrix leaves the needed scale on the
            // diagonal: under an unrotated parent of scale 4, an old world scale of 2 gives 0.5.
            m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
            Matrix3x3f inverseNew = GetWorldRotationAndScale();
            inverseNew.Invert();
            Matrix3x3f scaleMatrix = MultiplyMatrices3x3(inverseNew, worldRotationAndScale);
            // A local scale can hold only the diagonal, so skew that comes from rotated, unevenly
            // scaled parents is not kept.
            m_LocalScale = Vector3f(scaleMatrix.Get(0, 0), scaleMatrix.Get(1, 1), scaleMatrix.Get(2, 2));
            RecalculateScaleType();
            if (isRect)
                static_cast<RectTransform*>(this)->RestoreWorldPlacement(rectPlacement);
        }
        SendTransformChanged(keepWorld ? kTransformParentChanged
                                       : kTransformParentChanged | kTransformPositionRotationScaleChanged);
        SendMessageToGameObjectOfTransform(oldParent, kOnTransformChildrenChanged);
        SendMessageToGameObjectOfTransform(newParent, kOnTransformChildrenChanged);
    }

    // A transform without an old parent leaves the root list, as it now has a parent. One that
    // lost its parent joins the scene for new roots, unless it is persistent or there is no such
    // scene.
    if (oldParent == nullptr)
    {
        RemoveFromSceneRoots();
    }
    else if (newParent == nullptr && !IsPersistent())
    {
        TransformSceneRoots* roots = GetTransformSceneRoots();
        RuntimeScene* scene = roots ? roots->GetSceneForNewRoots() : nullptr;
        if (scene != nullptr)
            roots->AddRootTransform(*scene, *this);
    }

    // A silent move sent nothing, so this is where its cached state is dropped; after a normal
    // move it also clears what handlers cached during the messages.
    InvalidateSubtreeCaches();
    return true;
}

void Transform::RemoveFromParent(bool notify)
{
    Transform* parent = m_Father;
    if (parent == nullptr)
        return;
    const bool announce = notify && GetGameObject() != nullptr;
    if (announce)
    {
        MessageData none;
        SendMessageToSubtree(kOnBeforeTransformParentChanged, none);
    }
    // Popping the last entry avoids the search, which pays off when children are removed from the
    // back one after another.
    TransformList& siblings = parent->m_Children;
    if (!siblings.empty() && siblings.back().Get() == this)
        siblings.pop_back();
    else
        parent->RemoveChild(this);
    if (announce)
    {
        SendTransformChanged(kTransformParentChanged);
        SendMessageToGameObjectOfTransform(parent, kOnTransformChildrenChanged);
    }
}

void Transform::SetSiblingIndex(int index, bool notify)
{
    if (m_Father == nullptr)
        return;
    TransformList& siblings = m_Father->m_Children;
    const size_t count = siblings.size();
    // A negative index wraps to a huge one, -1 to 4294967295, and is then limited to the last
    // place below.
    const size_t requested = size_t(uint32_t(index));
    if (requested < count && siblings[requested].Get() == this)
        return;
    iterator current = m_Father->FindChild(this);
    if (current == siblings.end() || count == 0)
        return;
    // The count is from before the erase, so count - 1 is the end of the shortened list and still
    // a valid place to insert. In A, B, C, D, moving A to 2 gives B, C, D and then B, C, A, D.
    const size_t target = std::min(requested, count - 1);
    siblings.erase(current);
    siblings.insert(siblings.begin() + target, ImmediatePtr<Transform>(this));
    if (notify)
        SendTransformChanged(kTransformSiblingOrderChanged);
}
