/*
 * Keeps renderer components registered with the RendererScene and supplies what culling and
 * drawing read from them. Requests to join the scene go through intrusive lists of links embedded
 * in the renderers, and ProcessPendingSceneUpdates drains those lists, re-checks ShouldBeInScene
 * and then adds or removes the renderer. Leaving through SetRenderable, Deactivate or destruction
 * happens at once instead. The scene handle is the shared state: setters that find it invalid just
 * store their value, and UpdateSceneNode sends the stored values on after registration. Materials
 * and the subset map are kept at matching lengths, and a non-empty subset map also switches the
 * renderer to its batch root's transform.
 */
#include "Runtime/MeshesRenderers/Renderer.h"

#include <algorithm>

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/MeshesRenderers/RendererAnimationBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// Bit of a game object's message mask: a script on it has "OnWillRenderObject".
constexpr uint32_t kSupportsOnWillRenderObject = 0x10;
constexpr uint32_t kLightmapMetaFlags = 0x800001;
constexpr uint32_t kIdentityTransformHideFlags = 61;

// Circular lists of renderers headed by a sentinel link, in insertion order.
struct SceneUpdateList
{
    Renderer::SceneUpdateLink head;
    // An empty list is a head linked to itself, so inserting and removing need no null checks.
    // Entries hold the address of this head, so a list with entries must not be copied or moved;
    // Splice hands them over instead.
    SceneUpdateList() { head.previous = head.next = &head; }
    bool IsEmpty() const { return head.next == &head; }
    void PushBack(Renderer::SceneUpdateLink& link)
    {
        link.previous = head.previous;
        link.next = &head;
        // Uses the old tail, so it must run before head.previous is overwritten. On an empty list
        // the old tail is the head itself, and this line then sets head.next.
        head.previous->next = &link;
        head.previous = &link;
    }
    // Moves every entry of `other` to the end of this list, keeping the order.
    void Splice(SceneUpdateList& other)
    {
        // With nothing to move, `first` and `last` would be the other list's own head, which would
        // end up linked into this list.
        if (other.IsEmpty())
            return;
        Renderer::SceneUpdateLink* first = other.head.next;
        Renderer::SceneUpdateLink* last = other.head.previous;
        first->previous = head.previous;
        head.previous->next = first;
        last->next = &head;
        head.previous = last;
        // The entries now belong to this list; resetting the other head leaves it empty and ready
        // for new entries.
        other.head.previous = other.head.next = &other.head;
    }
};

void Unlink(Renderer::SceneUpdateLink& link)
{
    // A null `next` means the link is on no list, so unlinking twice does nothing. The link need
    // not say which list it is on, since its neighbours, possibly the head, are all that has to
    // change.
    if (link.next == nullptr)
        return;
    link.previous->next = link.next;
    link.next->previous = link.previous;
    link.previous = nullptr;
    link.next = nullptr;
}

// Renderers waiting for the next pass. The links live inside the renderers, so a renderer must be
// unlinked before its memory goes away.
SceneUpdateList gPendingSceneUpdates;
// Renderers that were queued while a pass was running. They are taken up by a pass called with
// `includeDeferred`.
SceneUpdateList gDeferredSceneUpdates;
int32_t gIdentityTransformID = 0;
LODGroupRendererRemovedFunction gLODGroupRendererRemoved = nullptr;

void HandleTransformChanged(Object* receiver, int, MessageData&)
{
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    renderer.MarkTransformChanged();
}

void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    // Outside the scene there is no node to update; UpdateSceneNode reads the layer when the
    // renderer is registered.
    Renderer& renderer = *static_cast<Renderer*>(receiver);
    if (renderer.IsInScene())
        GetRendererScene().SetLayer(renderer.GetSceneHandle(), uint32_t(renderer.GetLayer()));
}
}  // namespace

// The same body reads and writes, so the order of the calls, the names and the alignment points
// together define the stored form. Flags held as bytes go through a local bool that starts with
// the current value and is normalised to 0 or 1 afterwards.
template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    bool enabled = m_Enabled != 0;
    transfer.Transfer(enabled, "m_Enabled", kMetaFlagHidden);
    m_Enabled = enabled ? 1 : 0;
    transfer.Align();
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    bool receiveShadows = m_ReceiveShadows != 0;
    transfer.Transfer(receiveShadows, "m_ReceiveShadows");
    m_ReceiveShadows = receiveShadows ? 1 : 0;
    transfer.Align();
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kLightmapMetaFlags);
    // The stored name differs from the member's name, here and for the tiling offsets; the string
    // is what existing data is matched by.
    transfer.Transfer(m_RealtimeLightmapIndex, "m_LightmapIndexDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset", kLightmapMetaFlags);
    transfer.Transfer(m_RealtimeLightmapST, "m_LightmapTilingOffsetDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kMetaFlagHidden);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kMetaFlagHidden);
    // Stored as a bool: any usage but 1 reads back as 0, also when stored data lacks the field.
    bool useLightProbes = m_UseLightProbes == 1;
    transfer.Transfer(useLightProbes, "m_UseLightProbes");
    m_UseLightProbes = useLightProbes ? 1 : 0;
    transfer.Align();
    // The member is unsigned but its stored type is a signed 32-bit integer, hence the casts both
    // ways.
    int32_t reflectionProbeUsage = int32_t(m_ReflectionProbeUsage);
    transfer.Transfer(reflectionProbeUsage, "m_ReflectionProbeUsage");
    m_ReflectionProbeUsage = uint32_t(reflectionProbeUsage);
    transfer.Transfer(m_ProbeAnchor, "m_ProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaFlagHidden);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaFlagHidden);
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Renderer)

Renderer::Renderer(uint8_t rendererType, MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode),
      BaseRenderer(rendererType),
      m_SceneHandle(kInvalidSceneHandle),
      m_LODGroup(nullptr),
      m_LODGroupIndex(0),
      m_LODLevelMask(0),
      m_Enabled(1),
      m_IsRenderable(1),
      m_SortingLayerID(0),
      m_SortingOrder(0),
      m_SortingLayerValue(0)
{
    // These two are inherited members, which an initialiser list cannot name, so they are set in
    // the body.
    m_ReflectionProbeUsage = 1;
    m_UseLightProbes = 1;
    // Lets a pass get from a link back to its renderer. Unlink leaves the owner alone, so it is
    // set once here.
    m_SceneUpdateLink.owner = this;
    SetPendingRendererUpdateFunction(&Renderer::ProcessPendingSceneUpdates);
}

Renderer::~Renderer()
{
    // Whatever path led here, the scene and the update lists never keep a pointer to a
    // destroyed renderer. No messages: the game object may be half gone.
    if (IsInScene())
    {
        // Removes the node directly instead of through RemoveFromScene, which would send the
        // invisibility notifications. The scene itself may already be gone at shutdown, hence the
        // null check.
        if (RendererScene* scene = TryGetRendererScene())
            scene->RemoveRenderer(m_SceneHandle);
        m_SceneHandle = kInvalidSceneHandle;
    }
    Unlink(m_SceneUpdateLink);
    ClearPropertySheet();
}

void Renderer::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, 0);
    RegisterMessageCallback(kClassID, kOnLayersChanged, &HandleLayersChanged, 0);
    RegisterRendererAnimationBindings();
}

void Renderer::PostInitializeClass()
{
    GetIdentityTransform();
}

void Renderer::CleanupClass()
{
    CleanupRendererAnimationBindings();
    gIdentityTransformID = 0;
}

Transform* Renderer::GetIdentityTransform()
{
    // An instance ID is kept rather than a pointer, so when the transform no longer resolves a new
    // one is made.
    if (Transform* identity = PPtr<Transform>(gIdentityTransformID).Dereference())
        return identity;
    // Without the scene-graph classes (some tool and test set-ups) there is no such transform.
    auto* transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (transform == nullptr)
        return nullptr;
    auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (gameObject == nullptr)
    {
        // Without its game object the transform is of no use and nothing else refers to it, so it
        // is destroyed before giving up.
        DeleteObject(transform);
        return nullptr;
    }
    gameObject->Reset();
    gameObject->AfterLoad(kAfterLoadCreatedOrCloned);
    transform->Reset();
    transform->AfterLoad(kAfterLoadCreatedOrCloned);
    gameObject->AddComponentInternal(transform);
    gameObject->SetHideFlags(kIdentityTransformHideFlags);
    // Recorded once the pair is complete. After a failed attempt the ID is unchanged and the next
    // call tries again.
    gIdentityTransformID = transform->GetInstanceID();
    return transform;
}

void SetLODGroupRendererRemovedFunction(LODGroupRendererRemovedFunction function)
{
    gLODGroupRendererRemoved = function;
}

void Renderer::MarkTransformChanged()
{
    // Makes UpdateTransformInfo fetch the matrix again; SetDirty on its own marks just the bounds.
    m_TransformDirty = 1;
    SetDirty();
}

// ---- Object hooks -------------------------------------------------------------------------

void Renderer::CleanupBeforeDestroy()
{
    Unlink(m_SceneUpdateLink);
    // Runs while m_LODGroup is still set and before the base class cleans up, so the callback can
    // still ask this renderer for its group.
    if (m_LODGroup != nullptr && gLODGroupRendererRemoved != nullptr)
        gLODGroupRendererRemoved(*m_LODGroup, *this);
    m_LODGroup = nullptr;
    Component::CleanupBeforeDestroy();
}

void Renderer::AfterLoad(int mode)
{
    Component::AfterLoad(mode);
    // Passing the current value back changes no flag; it makes SetRenderable compare the wanted
    // and the actual registration again.
    if ((mode & 0x1) == 0)
        SetRenderable(IsRenderable());
    if ((mode & (0x1 | kAfterLoadCreatedOrCloned | kAfterLoadDidActivate)) != 0)
    {
        // The layer's value is derived from the stored ID through the tag manager and is not
        // itself stored, so it has to be looked up after loading. Without a tag manager it is 0.
        TagManager* tags = GetTagManagerPtr();
        m_SortingLayerValue = tags != nullptr ? int16_t(tags->GetSortingLayerValueFromUniqueID(uint32_t(m_SortingLayerID))) : 0;
    }
    GameObject* gameObject = GetGameObject();
    // Looks at activity alone. A disabled renderer on an active object is queued as well, and the
    // pass then finds that ShouldBeInScene is false and leaves it out.
    QueueSceneUpdate(gameObject != nullptr && gameObject->IsActiveInHierarchy());
    // Must follow the lookup of the layer value above, which is one of the key's two inputs.
    RecomputeSortingKey();
}

void Renderer::CheckConsistency()
{
    Component::CheckConsistency();
    // Loaded data can hold a subset map whose length differs from the material list.
    FixSubsetIndexCount();
}

void Renderer::ResetWithDefaults()
{
    Component::ResetWithDefaults();
    SetMaterialCount(1);
}

void Renderer::SupportedMessagesChanged(uint32_t mask)
{
    // A renderer outside the scene needs nothing here, because UpdateSceneNode reads the mask
    // again on registration.
    if (IsInScene())
        GetRendererScene().SetWantsWillRender(m_SceneHandle, (mask & kSupportsOnWillRenderObject) != 0);
}

void Renderer::Deactivate(int mode)
{
    Component::Deactivate(mode);
    RemoveFromScene();
    // Comes last so that a scene update queued by the invisibility callbacks of RemoveFromScene is
    // dropped too.
    Unlink(m_SceneUpdateLink);
}

// ---- BaseRenderer -------------------------------------------------------------------------

int32_t Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? int32_t(gameObject->GetLayer()) : 0;
}

int32_t Renderer::GetSubsetIndex(int32_t index) const
{
    // An empty map stands for the identity, and an index outside the map is returned unchanged.
    // With the map {2, 5}, index 1 gives 5 and index 3 gives 3.
    if (m_SubsetIndices.empty())
        return index;
    return index >= 0 && size_t(index) < m_SubsetIndices.size() ? int32_t(m_SubsetIndices[size_t(index)]) : index;
}

void Renderer::UpdateTransformInfo()
{
    // For a statically batched renderer this is the batch root, so the world matrix describes the
    // space of the combined mesh and not the object's own transform.
    Transform* transform = GetRenderTransform();
    if (m_TransformDirty != 0)
    {
        if (transform != nullptr)
            m_TransformInfo.transformType = transform->GetLocalToWorldMatrix(m_TransformInfo.worldMatrix);
        else
            m_TransformInfo.worldMatrix.SetIdentity(), m_TransformInfo.transformType = 0;
    }
    if (m_BoundsDirty != 0)
        UpdateLocalAABB();
    // Needs the matrix and the local box refreshed above. It is recomputed on each call, since
    // either of them may have changed.
    m_TransformInfo.worldAABB = TransformBoundsByMatrix(m_TransformInfo.localAABB, m_TransformInfo.worldMatrix);
}

// ---- Visibility and scene membership -------------------------------------------------------

void Renderer::RendererBecameVisible()
{
    // Set before the notifications go out, so that listeners see the new state. The event
    // callbacks run before the component messages here, and after them in RendererBecameInvisible.
    m_IsVisible = 1;
    Object::InvokeEventCallbacks(this, kObjectEventBecameVisible);
    MessageData data;
    SendMessageToComponents(kOnBecameVisible, data);
}

void Renderer::RendererBecameInvisible()
{
    m_IsVisible = 0;
    MessageData data;
    SendMessageToComponents(kOnBecameInvisible, data);
    Object::InvokeEventCallbacks(this, kObjectEventBecameInvisible);
}

bool Renderer::ShouldBeInScene() const
{
    GameObject* gameObject = GetGameObject();
    return m_Enabled != 0 && m_IsRenderable != 0 && gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    // Re-evaluates registration with the new enabled flag while leaving the renderable flag as it
    // was.
    SetRenderable(IsRenderable());
}

void Renderer::SetRenderable(bool renderable)
{
    m_IsRenderable = renderable ? 1 : 0;
    const bool wanted = ShouldBeInScene();
    const bool registered = IsInScene();
    // Nothing is done when the scene already matches. A renderer enabled and then disabled before
    // the next pass returns here and stays queued; the pass checks ShouldBeInScene again and does
    // not register it.
    if (wanted == registered)
        return;
    if (!wanted)
    {
        RemoveFromScene();
        // Drops a pending update as well, including one queued by the callbacks that
        // RemoveFromScene has just run.
        Unlink(m_SceneUpdateLink);
        // Listeners treat event 1 as a request to check visibility again.
        Object::InvokeEventCallbacks(this, kObjectEventBecameInvisible);
        return;
    }
    QueueSceneUpdate(true);
}

void Renderer::QueueSceneUpdate(bool queue)
{
    if (!queue)
    {
        Unlink(m_SceneUpdateLink);
        return;
    }
    // A link can be on one list at a time. Pushing it again would overwrite its neighbours'
    // addresses and break the list it is already on.
    if (!IsQueuedForSceneUpdate())
        gPendingSceneUpdates.PushBack(m_SceneUpdateLink);
}

void Renderer::ProcessPendingSceneUpdates(bool includeDeferred)
{
    // The entries move to a local list first, so renderers queued during the walk land on the
    // pending list and cannot prolong this pass. Deferred entries go in front of the newer pending
    // ones. The loop runs until this list is empty, so no link still points at the local head when
    // the function returns.
    SceneUpdateList walking;
    if (includeDeferred)
        walking.Splice(gDeferredSceneUpdates);
    walking.Splice(gPendingSceneUpdates);
    // Always the first entry: a registration may take other renderers off the list.
    while (!walking.IsEmpty())
    {
        Renderer::SceneUpdateLink& link = *walking.head.next;
        // Unlinked before the update, so that the renderer counts as not queued and may queue
        // itself again from within it.
        Unlink(link);
        link.owner->UpdateSceneRegistration();
    }
    // Queued again during the walk: they wait for the next pass.
    gDeferredSceneUpdates.Splice(gPendingSceneUpdates);
}

void Renderer::UpdateSceneRegistration()
{
    if (ShouldBeInScene())
    {
        // Adding comes first because UpdateSceneNode does nothing without a valid handle. For a
        // renderer already in the scene, AddToScene has no effect and the node's data is just
        // refreshed.
        AddToScene();
        UpdateSceneNode();
    }
    else
    {
        RemoveFromScene();
    }
}

void Renderer::AddToScene()
{
    // The check keeps a renderer from getting a second node when it is updated while registered.
    if (m_SceneHandle == kInvalidSceneHandle)
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
}

void Renderer::RemoveFromScene()
{
    if (!IsInScene())
        return;
    // Read before the node goes away. The notification is sent after the handle is cleared, so
    // callbacks find the renderer already out of the scene and a nested call returns early.
    const bool wasVisible = IsVisible();
    if (RendererScene* scene = TryGetRendererScene())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = kInvalidSceneHandle;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::SetDirty()
{
    // Marks the local box for UpdateTransformInfo; the scene is told separately that the node's
    // bounds are stale.
    m_BoundsDirty = 1;
    if (IsInScene())
        GetRendererScene().SetDirtyBounds(m_SceneHandle);
}

void Renderer::UpdateSceneNode()
{
    if (!IsInScene())
        return;
    RendererScene& scene = GetRendererScene();
    // Sends the complete state, because changes to the layer, message mask or LOD made while the
    // renderer had no node were not passed on.
    scene.SetBounds(m_SceneHandle, GetWorldAABB());
    GameObject* gameObject = GetGameObject();
    const uint32_t mask = gameObject != nullptr ? gameObject->GetSupportedMessages() : 0;
    scene.SetWantsWillRender(m_SceneHandle, (mask & kSupportsOnWillRenderObject) != 0);
    scene.SetLayer(m_SceneHandle, uint32_t(GetLayer()));
    UpdateLODInfo();
}

void Renderer::UpdateLODInfo()
{
    if (!IsInScene())
        return;
    if (m_LODGroup != nullptr)
        GetRendererScene().SetLODInfo(m_SceneHandle, 0, m_LODGroupIndex, m_LODLevelMask);
    else
        GetRendererScene().SetLODInfo(m_SceneHandle, 0, 0, 0);
}

void Renderer::SetLODGroup(LODGroup* group, uint16_t groupIndex, uint32_t levelMask)
{
    // Stored even when the renderer is not in the scene; UpdateSceneNode passes the values on at
    // registration. A null group also zeroes the index and the mask.
    m_LODGroup = group;
    m_LODGroupIndex = group != nullptr ? groupIndex : 0;
    m_LODLevelMask = group != nullptr ? levelMask : 0;
    UpdateLODInfo();
}

Transform* Renderer::GetRenderTransform()
{
    // A non-empty subset map is what marks a renderer as statically batched.
    if (m_SubsetIndices.empty())
    {
        GameObject* gameObject = GetGameObject();
        return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    }
    if (Transform* root = m_StaticBatchRoot.Dereference())
        return root;
    return GetIdentityTransform();
}

// ---- Materials and subsets ---------------------------------------------------------------

void Renderer::SetMaterialCount(int32_t count)
{
    if (count < 0)
        count = 0;
    // An unchanged count returns before the bounds are marked dirty, so callers such as
    // GetMaterialInstance can call this unconditionally.
    if (size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(size_t(count));
    // The subset map has one entry per material and must follow the new length.
    FixSubsetIndexCount();
    SetDirty();
}

Material* Renderer::GetMaterialInstance(int32_t index)
{
    if (index < 0)
        return nullptr;
    Material* instance;
    if (index < GetMaterialCount())
    {
        Material* shared = m_Materials[size_t(index)].Dereference();
        instance = Material::GetInstantiatedMaterial(shared, *this, 0);
        // The material in the slot is already the instance to use, so the list stays as it is.
        if (instance == shared)
            return instance;
    }
    else
    {
        instance = Material::GetInstantiatedMaterial(nullptr, *this, 0);
    }
    // Grows the list when the index lies past its end and never shrinks it. Asking for index 3 of
    // a one-material list gives four slots, with 1 and 2 left at their default.
    SetMaterialCount(std::max(GetMaterialCount(), index + 1));
    m_Materials[size_t(index)] = PPtr<Material>(instance);
    return instance;
}

void Renderer::FixSubsetIndexCount()
{
    const size_t count = m_Materials.size();
    // An empty map must stay empty: filling it would turn an ordinary renderer into a batched one.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    const size_t oldSize = m_SubsetIndices.size();
    // Extra entries are cut off, and new ones map to their own index. For example, {4, 5} with
    // four materials becomes {4, 5, 2, 3}.
    m_SubsetIndices.resize(count);
    for (size_t i = oldSize; i < count; ++i)
        m_SubsetIndices[i] = uint32_t(i);
    SetDirty();
}

void Renderer::ClearSubsetIndices()
{
    // Swapping with a temporary frees the storage, which clear() would keep. With the map empty,
    // GetRenderTransform goes back to the game object's transform.
    std::vector<uint32_t>().swap(m_SubsetIndices);
    SetDirty();
}

void Renderer::SetSubsetIndex(int32_t index, int32_t value)
{
    if (m_SubsetIndices.empty())
    {
        // The first write starts from the identity so that the other materials keep their subsets.
        // With three materials, setting index 1 to 7 gives {0, 7, 2}.
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = uint32_t(i);
    }
    if (index >= 0 && size_t(index) < m_SubsetIndices.size())
        m_SubsetIndices[size_t(index)] = uint32_t(value);
    SetDirty();
}

// ---- Sorting and properties ----------------------------------------------------------------

void Renderer::RecomputeSortingKey()
{
    m_SortingKey = ComputeSortingKey(m_SortingLayerValue, m_SortingOrder);
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    RecomputeSortingKey();
}

// Callers should ask again before writing rather than keep the reference: once something else
// shares the sheet, the next call returns a different one.
ShaderPropertySheet& Renderer::GetOrCreatePropertySheet()
{
    if (m_CustomProperties == nullptr)
    {
        m_CustomProperties = NewLabeled<ShaderPropertySheet>(kMemShader, kMemShader);
    }
    else if (m_CustomProperties->GetRefCount() > 1)
    {
        // Render nodes still hold the old sheet: writers get a copy of their own.
        ShaderPropertySheet* copy = NewLabeled<ShaderPropertySheet>(kMemShader, kMemShader, *m_CustomProperties);
        // Released after the copy has been made from it. The other holders still have their
        // references, so the old sheet lives on with its values unchanged.
        m_CustomProperties->Release(kMemShader);
        m_CustomProperties = copy;
    }
    return *m_CustomProperties;
}

void Renderer::ClearPropertySheet()
{
    if (m_CustomProperties == nullptr)
        return;
    // Gives up this renderer's reference; the sheet stays alive for as long as others hold it.
    m_CustomProperties->Release(kMemShader);
    m_CustomProperties = nullptr;
}

// ---- Bounds by game object -----------------------------------------------------------------

namespace
{
Renderer* FindRenderer(GameObject& gameObject)
{
    return dynamic_cast<Renderer*>(gameObject.FindComponentDerivedFrom(Renderer::kClassID));
}

bool HasExtent(const AABB& box)
{
    // One non-zero axis is enough, so a flat box with extent (1, 0, 1) counts while a single point
    // does not.
    return box.m_Extent.x != 0.0f || box.m_Extent.y != 0.0f || box.m_Extent.z != 0.0f;
}

const AABB kZeroBox(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}  // namespace

bool GetRendererWorldBounds(GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = FindRenderer(gameObject))
    {
        const AABB& bounds = renderer->GetWorldAABB();
        if (HasExtent(bounds))
        {
            out = bounds;
            return true;
        }
    }
    out = kZeroBox;
    return false;
}

bool GetRendererBoundsInTransformSpace(GameObject& gameObject, AABB& out)
{
    Renderer* renderer = FindRenderer(gameObject);
    Transform* transform = static_cast<Transform*>(gameObject.GetTransform());
    if (renderer != nullptr && transform != nullptr)
    {
        const TransformInfo& info = renderer->GetTransformInfo();
        if (HasExtent(info.localAABB))
        {
            Matrix4x4f matrix = transform->GetWorldToLocalMatrix();
            // Combines the renderer's local-to-world matrix with the transform's world-to-local
            // one. For an ordinary renderer the two cancel up to rounding; for a batched one they
            // carry the box from the batch root's space into that of the object's own transform.
            matrix *= info.worldMatrix;
            out = TransformBoundsByMatrix(info.localAABB, matrix);
            return true;
        }
    }
    out = kZeroBox;
    return false;
}

// ---- Script API --------------------------------------------------------------------------

Material* RendererGetMaterialFromScript(Renderer& renderer)
{
    return renderer.GetMaterialInstance(0);
}

void RendererSetMaterialFromScript(Renderer& renderer, Material* material)
{
    // An empty list gets its first slot here, since SetMaterial ignores an index outside the list.
    // Longer lists keep their other materials.
    if (renderer.GetMaterialCount() < 2)
        renderer.SetMaterialCount(1);
    renderer.SetMaterial(material != nullptr ? material->GetInstanceID() : 0, 0);
}

// The script side passes 32 bits but the order is held in 16, so large values wrap: 40000 becomes
// -25536 and 65536 becomes 0.
void RendererSetSortingOrderFromScript(Renderer& renderer, int32_t order)
{
    // Truncated to the low 16 bits, sign-extended.
    renderer.SetSortingOrder(int16_t(uint16_t(uint32_t(order) & 0xFFFFu)));
}
