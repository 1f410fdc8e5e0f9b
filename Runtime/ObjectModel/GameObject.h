#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/InlineDynamicArray.h"
#include "Runtime/ObjectModel/EditorExtension.h"
#include "Runtime/ObjectModel/GameObjectList.h"
#include "Runtime/ObjectModel/GameObjectName.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"

class AfterLoadQueue;
class CacheStreamReader;
class Component;
struct MessageIdentifier;
struct MessageData;

// A named, tagged, layered object that owns an ordered list of components and can be active or
// inactive. The active-list link is a base rather than a member so that a list finds the game
// object from its link without storing a pointer back in every game object.
class GameObject : public EditorExtension, private GameObjectListNode, private GameObjectTagListNode
{
    ORVEX_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1)
public:
    // (class ID, component); the class ID is kept equal to the component's by CheckConsistency.
    using ComponentPair = std::pair<int32_t, ImmediatePtr<Component>>;
    // Most game objects carry a transform and one or two more components: those live inside
    // the game object, and only longer lists take a block under the game object's label.
    static constexpr size_t kInlineComponentCount = 2;
    using ComponentList = InlineDynamicArray<ComponentPair, kInlineComponentCount>;

    static constexpr uint8_t kActiveStateNotComputed = 255;
    static constexpr uint32_t kLayerCount = 32;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(uint32_t flags) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Activation.
    bool IsActive() const { return m_IsActive; }
    // The cached answer inline: the parent of every game object of a loaded scene is asked.
    bool IsActiveInHierarchy()
    {
        return m_IsActiveCached != kActiveStateNotComputed ? m_IsActiveCached != 0 : ComputeActiveInHierarchy();
    }
    void Activate();
    void Deactivate(int mode);
    void SetActive(bool active);
    void RefreshActivation();
    void ActivateAwakeRecursively(int mode);

    // Component list.
    int GetComponentCount() const { return int(m_Component.size()); }
    Component* GetComponentAtIndex(int index) const;
    int GetComponentClassIDAtIndex(int index) const;
    const ComponentList& GetComponentList() const { return m_Component; }
    void AddComponentInternal(Component* component);
    void AppendComponentEntry(Component* component);
    void RemoveComponentAtIndex(int index);
    int GetComponentIndex(const Component* component) const;
    Component* FindComponentByExactClassID(int classID) const;
    // The transform repair keeps the transform first: the search is for lists it has not seen.
    Component* GetTransform() const
    {
        if (!m_Component.empty())
        {
            const ComponentPair& first = m_Component[0];
            if (IsTransformClass(first.first))
                return first.second;
        }
        return FindTransformAfterFirst();
    }
    Component* FindComponentDerivedFrom(int classID) const;
    int CountComponentsDerivedFrom(int classID) const;
    // Moves entry `from` to the front, the others keeping their order (transform repair).
    void MoveComponentEntryToFront(int index);

    // Properties.
    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void SetSupportedMessagesDirty();
    bool IsDestroying() const { return m_IsDestroying; }
    // Set while this game object's activation state is being changed (the transform hierarchy tests it).
    bool IsActivating() const { return m_IsActivating; }
    void WillDestroyGameObject();
    void CopyValuesForClone(GameObject& destination) const;

    // Messages.
    void SendMessageToComponents(const MessageIdentifier& message, MessageData& data);
    bool WillHandleMessage(const MessageIdentifier& message);

    static void InitializeClass();
    static void CleanupClass();

private:
    friend struct GameObjectListNode;
    friend struct GameObjectTagListNode;

    GameObjectListNode& ActiveListNode() { return *this; }
    GameObjectTagListNode& TagListNode() { return *this; }
    // Out of both the active list and its tag's list.
    void UnlinkFromActiveLists();
    template <class TransferFunction>
    void TransferLayer(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferName(TransferFunction& transfer);
    bool ReadNameInPlace(CacheStreamReader& stream);
    void ActivateAwakeRecursivelyInternal(int mode, AfterLoadQueue& queue);
    static bool IsTransformClass(int classID) { return classID == kClassIDTransform || classID == kClassIDRectTransform; }
    bool ComputeActiveInHierarchy();
    Component* FindTransformAfterFirst() const;
    void UpdateActiveListMembership();
    void RemoveEntryAtIndex(int index);

    // Ordered so that the fields after the component list fill its tail padding: a layer takes
    // two bytes (valid layers are below 32).
    [[no_unique_address]] ComponentList m_Component;
    uint32_t m_SupportedMessages;
    uint16_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    uint8_t m_IsActiveCached;
    bool m_IsDestroying;
    bool m_IsActivating;
    GameObjectName m_Name;
};

// Components conflicting with a class on one game object come from the component rules, which
// live above the object model; without them nothing conflicts.
using ConflictingClassesFunction = const std::vector<int>* (*)(int classID);
void SetConflictingClassesFunction(ConflictingClassesFunction function);
Component* FindConflictingComponent(GameObject& gameObject, int classID);

// True in the player from start-up on.
bool IsGamePlaying();
