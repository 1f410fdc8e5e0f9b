#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/EditorExtension.h"
#include "Runtime/ObjectModel/ImmediatePtr.h"

class GameObject;
struct MessageIdentifier;
struct MessageData;

// Anything attached to a game object; knows its owner.
class Component : public EditorExtension
{
    ORVEX_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2)
public:
    Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Bits of the messages this component reacts to through its game object's mask.
    virtual uint32_t GetSupportedMessages() { return 0; }
    // The game object's new combined mask.
    virtual void SupportedMessagesChanged(uint32_t mask) {}
    // Before the component or its game object is destroyed.
    virtual void WillDestroyComponent() {}
    // The game object stopped being active in hierarchy.
    virtual void Deactivate(int mode) {}

    void AfterLoad(int mode) override {}
    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    GameObject* GetGameObject() const { return m_GameObject.Get(); }
    // Sets the back reference only; the game object's list is the caller's business.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    void SendMessageToComponents(const MessageIdentifier& message, MessageData& data);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    ImmediatePtr<GameObject> m_GameObject;
};

// Delivers a message to one component when its class handles it.
void SendMessageToComponent(Component& component, const MessageIdentifier& message, MessageData& data);
