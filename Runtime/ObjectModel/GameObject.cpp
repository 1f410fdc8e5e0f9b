/*
 * Implements the game object: its component list, its activation within the transform hierarchy,
 * its messages and the repair of its data after a load. A component entry pairs a class ID with a
 * pointer, so searches by class need not touch the components. Changes of the list advance
 * ComponentListVersion, and those that alter the set of components are followed by a rebuild of
 * the message mask. Activation caches the state in hierarchy, which decides whether the object is
 * linked into the global active lists. Those lists exist from InitializeClass to CleanupClass.
 */
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/ComponentListVersion.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/TransformHierarchyAccess.h"

namespace
{
// Put on a component that CheckConsistency drops from the list while the component itself lives
// on.
constexpr uint32_t kHideFlagsOfDetachedComponent = 61;

// Null before InitializeClass and after CleanupClass, so users of the lists check them first.
GameObjectList* gActiveTaggedGameObjects = nullptr;
GameObjectList* gActiveUntaggedGameObjects = nullptr;

// Each tag's list is headed by a sentinel, so that a linked node always has a previous node. The
// map's nodes do not move, so neither do the heads.
struct TagListHead
{
    TagListHead() { node.previous = &node; }
    GameObjectTagListNode node;
};
using TagLists = std::unordered_map<uint16_t, TagListHead>;
TagLists* gActiveGameObjectsByTag = nullptr;

// Does nothing for a node that is not linked, so callers need not check. The previous node can be
// used untested thanks to the sentinel head.
void UnlinkTagNode(GameObjectTagListNode& node)
{
    if (!node.IsLinked())
        return;
    node.previous->next = node.next;
    if (node.next != nullptr)
        node.next->previous = node.previous;
    node.previous = nullptr;
    node.next = nullptr;
}

// The node must not be linked yet, or its old neighbours would keep pointing to it. The newest
// object comes first.
void PushTagNodeFront(GameObjectTagListNode& head, GameObjectTagListNode& node)
{
    node.previous = &head;
    node.next = head.next;
    if (head.next != nullptr)
        head.next->previous = &node;
    head.next = &node;
}
// While this is null, no class conflicts with another.
ConflictingClassesFunction gConflictingClassesFunction = nullptr;

int InstanceIDOf(const Object* object)
{
    return object ? object->GetInstanceID() : 0;
}
}

GameObjectList* GetActiveTaggedGameObjects()
{
    return gActiveTaggedGameObjects;
}

GameObjectList* GetActiveUntaggedGameObjects()
{
    return gActiveUntaggedGameObjects;
}

// Tag 0 means untagged and has no list here. The upper limit matters because the key has 16 bits:
// 65537 would be cut to 1 and find the objects of another tag. The lookup does not create a list
// for a tag that has none.
GameObjectTagListNode* FirstActiveGameObjectWithTag(int tag)
{
    if (gActiveGameObjectsByTag == nullptr || tag <= 0 || tag > 0xFFFF)
        return nullptr;
    const auto found = gActiveGameObjectsByTag->find(uint16_t(tag));
    return found != gActiveGameObjectsByTag->end() ? found->second.node.next : nullptr;
}

bool IsGamePlaying()
{
    return true;
}

// A game object that becomes active before this has run is simply not listed.
void GameObject::InitializeClass()
{
    gActiveTaggedGameObjects = NewLabeled<GameObjectList>(kMemBaseObject);
    gActiveUntaggedGameObjects = NewLabeled<GameObjectList>(kMemBaseObject);
    gActiveGameObjectsByTag = NewLabeled<TagLists>(kMemBaseObject);
}

void GameObject::CleanupClass()
{
    DeleteLabeled(gActiveTaggedGameObjects, kMemBaseObject);
    DeleteLabeled(gActiveUntaggedGameObjects, kMemBaseObject);
    gActiveTaggedGameObjects = nullptr;
    gActiveUntaggedGameObjects = nullptr;
    // Game objects may outlive the lists. Unlinking their nodes first keeps a later destructor
    // from writing to a list head that is already freed.
    if (gActiveGameObjectsByTag != nullptr)
        for (auto& [tag, head] : *gActiveGameObjectsByTag)
            while (head.node.next != nullptr)
                UnlinkTagNode(*head.node.next);
    DeleteLabeled(gActiveGameObjectsByTag, kMemBaseObject);
    gActiveGameObjectsByTag = nullptr;
    DestroyMessageHandler();
}

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(label), m_SupportedMessages(0), m_Layer(0), m_Tag(0),
      m_IsActive(false), m_IsActiveCached(kActiveStateNotComputed), m_IsDestroying(false), m_IsActivating(false)
{
}

GameObject& GameObjectListNode::Owner()
{
    return static_cast<GameObject&>(*this);
}

// Valid for nodes that are part of a game object. The sentinel heads are bare nodes and must not
// be passed here.
GameObject& GameObjectTagListNode::Owner()
{
    return static_cast<GameObject&>(*this);
}

// A game object deleted while active must not stay behind in an active list.
GameObject::~GameObject()
{
    UnlinkFromActiveLists();
}

// The order of the calls is the order of the stored fields: components, layer, name, tag, active
// flag. Changing it would misread existing data.
template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!(transfer.GetFlags() & kTransferOptionSkipHierarchyReferences))
    {
        // Reads and reference remaps both rewrite the entries.
        transfer.Transfer(m_Component, "m_Component", kHierarchyReferenceMetaFlags);
        ComponentListVersion::Advance();
    }
    TransferLayer(transfer);
    TransferName(transfer);
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    // Prefab game objects of old data carried no active flag of their own.
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(3) && IsPersistent())
        m_IsActive = true;
}

// Stored as four bytes, kept in two: a stored layer beyond what two bytes hold (never a valid
// layer) reads as the largest value they hold, still out of range.
template <class TransferFunction>
void GameObject::TransferLayer(TransferFunction& transfer)
{
    // Clamped, not cut: a stored 65541 cut to two bytes would turn into the valid layer 5, while
    // clamped it reads as 65535 and stays recognisably out of range.
    uint32_t layer = m_Layer;
    transfer.Transfer(layer, "m_Layer");
    if constexpr (TransferFunction::IsReading())
        m_Layer = uint16_t(std::min<uint32_t>(layer, UINT16_MAX));
}

// The name straight from the stream's bytes when they all lie in its span; false, the stream
// left where it was, otherwise (the checked general read then handles it).
// Only read here, once per loaded game object: inline, no call of its own.
inline bool GameObject::ReadNameInPlace(CacheStreamReader& stream)
{
    const uint8_t* span = stream.GetSpanBegin();
    const size_t cursor = stream.GetSpanCursorOffset();
    const size_t readable = stream.GetSpanReadableLength();
    // The cursor is tested first because the subtraction is unsigned and would wrap around if the
    // cursor lay beyond the readable bytes.
    if (cursor > readable || readable - cursor < sizeof(uint32_t))
        return false;
    uint32_t length;
    // Copied bytewise, since the cursor need not be aligned for a 32-bit read.
    std::memcpy(&length, span + cursor, sizeof(length));
    const size_t textStart = cursor + sizeof(uint32_t);
    // The length is compared with the bytes left, not added to the offset, so a huge value cannot
    // overflow. With the cursor at 8 and 20 readable bytes the text starts at 12, and a length of
    // 8 passes while 9 does not.
    if (length > readable - textStart ||
        !m_Name.Assign(reinterpret_cast<const char*>(span + textStart), length, GetMemoryLabel()))
        return false;
    // Moved only after the name is stored; until then a failure lets the general read start again
    // from the length.
    stream.SetSpanCursorOffset(textStart + length);
    stream.Align();
    return true;
}

namespace
{
// The general form of the name's read and write, as a string: kept out of the streamed read's
// frame, which nearly always takes the name straight from the span.
template <class TransferFunction>
__attribute__((noinline)) void TransferNameAsString(TransferFunction& transfer, GameObjectName& stored, MemoryLabel label)
{
    std::string name;
    if constexpr (!TransferFunction::IsReading())
        name = stored.c_str();
    transfer.Transfer(name, "m_Name");
    if constexpr (TransferFunction::IsReading())
        stored.Assign(name.data(), name.size(), label);
}
}  // namespace

// Stored as a string; kept in the game object's own compact form.
template <class TransferFunction>
inline void GameObject::TransferName(TransferFunction& transfer)
{
    // Restricted to the plain stream reader because the length is taken in native byte order;
    // other transfers use the string form.
    if constexpr (std::is_same_v<TransferFunction, StreamReadTransfer>)
    {
        if (ReadNameInPlace(transfer.GetStream()))
            return;
    }
    TransferNameAsString(transfer, m_Name, GetMemoryLabel());
}

ORVEX_IMPLEMENT_OBJECT_CLASS(GameObject)

void GameObject::SetName(const char* name)
{
    // Null is ignored. An equal name returns early, which also covers the object's own name text
    // being passed back in.
    if (name == nullptr || strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

// Components follow the flags of their game object; AddComponentInternal does the same for one
// added later.
void GameObject::SetHideFlags(uint32_t flags)
{
    Object::SetHideFlags(flags);
    for (ComponentPair& entry : m_Component)
        if (Component* component = entry.second)
            component->SetHideFlags(flags);
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

// Flattened: every game object of a loaded scene comes here, and its two steps are otherwise
// calls of their own.
__attribute__((flatten)) void GameObject::AfterLoad(int mode)
{
    // Loading fills the component list and the active flag directly, so the mask and the list
    // membership that depend on them are worked out here.
    SetSupportedMessagesDirty();
    UpdateActiveListMembership();
}

// ---- Activation ----

bool GameObject::ComputeActiveInHierarchy()
{
    // Game objects of files (prefabs) are never active, and an inactive one is so whatever its
    // parent: neither needs the hierarchy.
    if (!m_IsActive || IsPersistent())
    {
        m_IsActiveCached = 0;
        return false;
    }
    // Cached before the parent is asked, so that a broken hierarchy leading back here ends.
    m_IsActiveCached = 1;

    // Without hierarchy access, a transform or a parent, the object's own flag decides, and the
    // cached 1 stands.
    TransformHierarchyAccess* hierarchy = GetTransformHierarchyAccess();
    Component* transform = hierarchy != nullptr ? GetTransform() : nullptr;
    if (transform == nullptr)
        return true;
    Component* parent = hierarchy->GetParent(*transform);
    GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    if (parentObject == nullptr)
        return true;
    // Climbs towards the root. For an object switched on under a parent that is switched off, the
    // cache goes from 1 to 0 here.
    const bool active = parentObject->IsActiveInHierarchy();
    m_IsActiveCached = active;
    return active;
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    // Set before the walk, which recomputes the state from this flag. Under an inactive parent the
    // flag is kept, but the object stays inactive.
    m_IsActive = true;
    ActivateAwakeRecursively(0);
}

void GameObject::Deactivate(int mode)
{
    // Already inactive in hierarchy, so there is nothing to switch off below; just the object's
    // own wish changes.
    if (!IsActiveInHierarchy())
    {
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    ActivateAwakeRecursively(mode);
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(0);
}

// Recomputes the state after something above has changed. While no state is cached there is
// nothing outdated to correct.
void GameObject::RefreshActivation()
{
    if (m_IsActiveCached != kActiveStateNotComputed)
        ActivateAwakeRecursively(0);
}

// Activated components are gathered during the walk and integrated after it, when the whole
// subtree has its new state and the m_IsActivating marks are cleared again.
void GameObject::ActivateAwakeRecursively(int mode)
{
    AfterLoadQueue queue(kMemTempAlloc);
    ActivateAwakeRecursivelyInternal(mode, queue);
    queue.IntegrateInOrder(kAfterLoadDidActivate);
}

void GameObject::ActivateAwakeRecursivelyInternal(int mode, AfterLoadQueue& queue)
{
    // A component's Deactivate runs inside the walk and may try to switch the same object again;
    // that nested walk is refused.
    if (m_IsActivating)
    {
        ErrorStringObject("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    m_IsActivating = true;

    // With no cached state the object counts as changed, so its components are handled once in any
    // case.
    bool changed = true;
    if (m_IsActiveCached != kActiveStateNotComputed)
    {
        // The old value is saved and the cache dropped, so that the query computes afresh.
        // Switching an object on under an inactive parent gives 0 before and after: not changed,
        // and its components are left alone.
        bool wasActive = m_IsActiveCached != 0;
        m_IsActiveCached = kActiveStateNotComputed;
        changed = wasActive != IsActiveInHierarchy();
    }
    bool active = IsActiveInHierarchy();

    // Children first, each subtree completely, then this game object's own components.
    TransformHierarchyAccess* hierarchy = GetTransformHierarchyAccess();
    if (Component* transform = GetTransform(); transform != nullptr && hierarchy != nullptr)
    {
        // The state above is settled before the children look up to it. The count is read again
        // each round because a component's Deactivate may alter the hierarchy.
        for (int i = 0; i < hierarchy->GetChildCount(*transform); ++i)
        {
            Component* child = hierarchy->GetChild(*transform, i);
            if (child != nullptr && child->GetGameObject() != nullptr)
                child->GetGameObject()->ActivateAwakeRecursivelyInternal(mode, queue);
        }
    }

    if (changed)
    {
        // Walked by index with the size read again, since Deactivate may change the list and would
        // invalidate iterators.
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* component = m_Component[i].second;
            if (component == nullptr)
                continue;
            if (active)
            {
                component->SetGameObjectInternal(this);
                // Activation is only queued here, while deactivation below takes effect at once.
                queue.Add(component);
            }
            else
            {
                component->Deactivate(mode);
            }
        }
        if (active)
            UpdateActiveListMembership();
        else
            UnlinkFromActiveLists();
    }
    m_IsActivating = false;
}

void GameObject::UnlinkFromActiveLists()
{
    GameObjectList::Unlink(ActiveListNode());
    UnlinkTagNode(TagListNode());
}

// Unlinking first makes this repeatable and moves an object whose tag has changed. An active
// tagged object ends up in two lists, the one of all tagged objects and the one of its own tag; an
// untagged one is in a single list.
void GameObject::UpdateActiveListMembership()
{
    UnlinkFromActiveLists();
    if (!IsActiveInHierarchy())
        return;
    GameObjectList* list = m_Tag != 0 ? gActiveTaggedGameObjects : gActiveUntaggedGameObjects;
    if (list == nullptr)
        return;
    list->PushFront(ActiveListNode());
    // The index operator creates the list head when a tag is used for the first time.
    if (m_Tag != 0 && gActiveGameObjectsByTag != nullptr)
        PushTagNodeFront((*gActiveGameObjectsByTag)[m_Tag].node, TagListNode());
}

// ---- Component list ----

Component* GameObject::GetComponentAtIndex(int index) const
{
    if (index < 0 || size_t(index) >= m_Component.size())
        return nullptr;
    return m_Component[index].second;
}

// Reads the class ID kept in the entry, and returns -1 for an index out of range.
int GameObject::GetComponentClassIDAtIndex(int index) const
{
    if (index < 0 || size_t(index) >= m_Component.size())
        return -1;
    return m_Component[index].first;
}

// The component must not be null or already listed, as neither is checked. It is linked and given
// the hide flags before its AfterLoad, which can therefore rely on its owner; the mode tells it
// whether that owner is active.
void GameObject::AddComponentInternal(Component* component)
{
    AppendComponentEntry(component);
    component->SetHideFlags(GetHideFlags());
    component->AfterLoad(IsActiveInHierarchy() ? kAfterLoadDidActivate : kAfterLoadDidActivateInactive);
    SetSupportedMessagesDirty();
}

// Links both directions and nothing more: AfterLoad and the message mask are left to the caller.
void GameObject::AppendComponentEntry(Component* component)
{
    m_Component.push_back(ComponentPair(component->GetClassID(), component));
    ComponentListVersion::Advance();
    component->SetGameObjectInternal(this);
}

// The index must be valid. The removed component keeps its back reference, and the message mask is
// not rebuilt.
void GameObject::RemoveEntryAtIndex(int index)
{
    m_Component.erase(m_Component.begin() + index);
    ComponentListVersion::Advance();
}

// Detaches the component without deleting it. It is taken off the list before the message goes
// out, so only the remaining components are told.
void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || size_t(index) >= m_Component.size())
        return;
    Component* removed = m_Component[index].second;
    RemoveEntryAtIndex(index);
    if (removed != nullptr)
    {
        removed->SetGameObjectInternal(nullptr);
        MessageData data = MessageData::With<Object*>(kOnDidRemoveComponent.parameterClassID, removed);
        SendMessageToComponents(kOnDidRemoveComponent, data);
    }
    SetSupportedMessagesDirty();
}

// The others keep their order: moving index 2 of A, B, C gives C, A, B. The mask does not depend
// on the order and needs no rebuild.
void GameObject::MoveComponentEntryToFront(int index)
{
    if (index <= 0 || size_t(index) >= m_Component.size())
        return;
    ComponentPair entry = m_Component[index];
    m_Component.erase(m_Component.begin() + index);
    m_Component.insert(m_Component.begin(), entry);
    ComponentListVersion::Advance();
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].second.Get() == component)
            return int(i);
    return -1;
}

// Subclasses do not match: asking for Component (2) does not find a Transform (4).
Component* GameObject::FindComponentByExactClassID(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (entry.first == classID)
            return entry.second;
    return nullptr;
}

// Leaves out entry 0, which the caller has to test itself.
Component* GameObject::FindTransformAfterFirst() const
{
    for (size_t i = 1; i < m_Component.size(); ++i)
        if (IsTransformClass(m_Component[i].first))
            return m_Component[i].second;
    return nullptr;
}

// Returns the first match in list order, so moving entries can change the answer.
Component* GameObject::FindComponentDerivedFrom(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (Object::IsDerivedFrom(entry.first, classID))
            return entry.second;
    return nullptr;
}

int GameObject::CountComponentsDerivedFrom(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        count += Object::IsDerivedFrom(entry.first, classID) ? 1 : 0;
    return count;
}

void SetConflictingClassesFunction(ConflictingClassesFunction function)
{
    gConflictingClassesFunction = function;
}

// Returns the component already present that stands in the way of adding `classID`, or null if
// there is none.
Component* FindConflictingComponent(GameObject& gameObject, int classID)
{
    const std::vector<int>* conflicting = gConflictingClassesFunction ? gConflictingClassesFunction(classID) : nullptr;
    if (conflicting == nullptr || conflicting->empty())
        return nullptr;
    for (const GameObject::ComponentPair& entry : gameObject.GetComponentList())
        for (int conflictingClassID : *conflicting)
            if (Object::IsDerivedFrom(entry.first, conflictingClassID))
                return entry.second;
    return nullptr;
}

// ---- Properties ----

void GameObject::SetLayer(uint32_t layer)
{
    // An invalid layer is reported and the old one kept, with no message sent.
    if (layer >= kLayerCount)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = uint16_t(layer);
    MessageData none;
    SendMessageToComponents(kOnLayersChanged, none);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // The lists are updated before the message, so a handler that searches by tag already finds
    // the object under its new one.
    UpdateActiveListMembership();
    MessageData none;
    SendMessageToComponents(kOnLayersChanged, none);
}

// Combines the message bits of all components and tells them if the result differs. Masks 1 and 4
// give 5; if it was 5 before, nobody is called. During destruction the mask stays 0.
void GameObject::SetSupportedMessagesDirty()
{
    const uint32_t previous = m_SupportedMessages;
    m_SupportedMessages = 0;
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (const ComponentPair& entry : m_Component)
        if (Component* component = entry.second)
            mask |= component->GetSupportedMessages();
    m_SupportedMessages = mask;
    if (mask == previous)
        return;
    // Walked by index because a component may react by changing the list.
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].second)
            component->SupportedMessagesChanged(mask);
}

void GameObject::WillDestroyGameObject()
{
    // Set first, so that removals made by the calls below no longer rebuild the mask or notify
    // components that are going away.
    m_IsDestroying = true;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].second)
            component->WillDestroyComponent();
}

// Copies plain values only: components and the message mask are not included. The active state is
// left to be computed, since the clone may stand elsewhere in the hierarchy.
void GameObject::CopyValuesForClone(GameObject& destination) const
{
    destination.m_Layer = m_Layer;
    destination.m_Tag = m_Tag;
    destination.m_IsActive = m_IsActive;
    destination.m_Name.Assign(m_Name.c_str(), destination.GetMemoryLabel());
    destination.m_IsActiveCached = kActiveStateNotComputed;
}

// ---- Messages ----

// The list is re-read after every delivery: handlers may add or remove components.
void GameObject::SendMessageToComponents(const MessageIdentifier& message, MessageData& data)
{
    // Without a handler the message is dropped. Receivers share one `data`, so a later one sees
    // what an earlier one wrote there.
    if (!HasMessageHandler())
        return;
    const MessageHandler& handler = GetMessageHandler();
    int messageIndex = message.messageIndex;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        // A load repairs null entries away; one left by a path that did not must not be called.
        int classID = m_Component[i].first;
        Component* component = m_Component[i].second;
        if (component != nullptr && handler.IsSupported(classID, messageIndex))
            handler.Deliver(component, classID, messageIndex, data);
    }
}

// Asks whether at least one component would take the message, without delivering it, and stops at
// the first that says yes.
bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    if (!HasMessageHandler())
        return false;
    const MessageHandler& handler = GetMessageHandler();
    for (const ComponentPair& entry : m_Component)
        if (entry.second != nullptr && handler.IsSupported(entry.first, message.messageIndex) &&
            handler.WillHandleMessage(entry.second, entry.first, message))
            return true;
    return false;
}

// ---- Repair after loading ----

void GameObject::CheckConsistency()
{
    // Repairs in a fixed order: duplicates, entries that cannot be loaded, class IDs, back
    // references, and transforms last. The later steps rely on the entries the earlier ones have
    // left.
    const int selfID = GetInstanceID();

    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        int id = InstanceIDOf(m_Component[i].second);
        // The first entry of a component is kept: IDs 5, 7, 5, 5 become 5, 7. Null entries share
        // ID 0 and shrink to one. After a removal the next entry slides into place j, so j does
        // not advance.
        for (size_t j = i + 1; j < m_Component.size();)
        {
            if (InstanceIDOf(m_Component[j].second) != id)
            {
                ++j;
                continue;
            }
            ErrorStringObject(FormatString("Object %s (named '%s') has multiple entries of the same %s component. "
                                           "Removing it!",
                                           GetClassName(), GetName(), Object::ClassIDToName(m_Component[j].first)),
                              selfID);
            RemoveEntryAtIndex(int(j));
        }
    }

    for (size_t i = 0; i < m_Component.size();)
    {
        int id = InstanceIDOf(m_Component[i].second);
        if (Object::IsObjectAvailable(id))
        {
            ++i;
            continue;
        }
        int classID = m_Component[i].first;
        // Entries stored under this class ID are deleted without an error, as their absence is
        // expected.
        if (classID == kClassIDUnusedStoredComponent)
            DeleteObjectByInstanceID(id);
        else
            ErrorStringObject(FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                                           Object::ClassIDToName(classID)),
                              selfID);
        RemoveEntryAtIndex(int(i));
    }

    // Searches and message delivery go by the class ID in the entry, so it is set to what the
    // loaded object really is.
    for (ComponentPair& entry : m_Component)
        if (Component* component = entry.second)
            entry.first = component->GetClassID();

    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].second;
        // An entry stays if its component points back here. One without an owner is adopted, while
        // a null entry or a component that names another game object is removed.
        if (component != nullptr && component->GetGameObject() == this)
        {
            ++i;
            continue;
        }
        if (component != nullptr && component->GetGameObject() == nullptr)
        {
            ErrorStringObject(FormatString("Component (%s) has a broken GameObject reference. Fixing!",
                                           component->GetClassName()),
                              selfID);
            component->SetGameObjectInternal(this);
            ++i;
            continue;
        }
        const char* className = component ? component->GetClassName() : Object::ClassIDToName(m_Component[i].first);
        ErrorStringObject(FormatString("Failed to load component (%s)! Removing it!", className), selfID);
        if (component != nullptr)
            component->SetHideFlags(kHideFlagsOfDetachedComponent);
        RemoveEntryAtIndex(int(i));
    }

    TransformHierarchyAccess* hierarchy = GetTransformHierarchyAccess();
    // A result above 1 means that several transforms were found; the report differs for prefabs,
    // where they are not merged automatically.
    if (hierarchy != nullptr && hierarchy->EnsureUniqueTransform(*this, false, false) > 1)
    {
        if (IsPersistent())
            ErrorStringObject("Prefab has multiple Transform components! Removing them automatically would not be safe.",
                              selfID);
        else
            ErrorStringObject("GameObject has multiple Transform components! Merged into single one.", selfID);
    }
}
