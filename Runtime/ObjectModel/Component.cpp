/*
 * Implements what a component does through its owning game object: storing the back reference,
 * sharing the owner's name, passing messages on and repairing a link that the owner does not
 * return. Most calls forward to the game object and fall back to something harmless when there is
 * none.
 */
#include "Runtime/ObjectModel/Component.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

// With the skip option set the back reference is left out of the data, in step with
// GameObject::Transfer, which leaves out its component list.
template <class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.GetFlags() & kTransferOptionSkipHierarchyReferences)
        return;
    transfer.Transfer(m_GameObject, "m_GameObject", kHierarchyReferenceMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Component)

void Component::CheckConsistency()
{
    // Nothing to repair without an owner, or when the owner already lists this component.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->GetComponentIndex(this) != -1)
        return;
    ErrorStringObject(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                   GetClassName()),
                      gameObject->GetInstanceID());
    // A load checks components before their game objects: the game object is repaired first (its
    // component list, its transform), so that the component's AfterLoad finds it whole.
    gameObject->CheckConsistency();
    gameObject->AddComponentInternal(this);
}

// A component has no name of its own: it shows its owner's, or its class name while unattached.
const char* Component::GetName() const
{
    return GetGameObject() ? GetGameObject()->GetName() : GetClassName();
}

// Renames the owner, and with it the sibling components; ignored while unattached.
void Component::SetName(const char* name)
{
    if (GetGameObject() != nullptr)
        GetGameObject()->SetName(name);
}

void Component::SendMessageToComponents(const MessageIdentifier& message, MessageData& data)
{
    if (GetGameObject() != nullptr)
        GetGameObject()->SendMessageToComponents(message, data);
}

// Silently drops a message that the component's class has no handler for.
void SendMessageToComponent(Component& component, const MessageIdentifier& message, MessageData& data)
{
    if (!HasMessageHandler())
        return;
    const MessageHandler& handler = GetMessageHandler();
    int classID = component.GetClassID();
    if (handler.IsSupported(classID, message.messageIndex))
        handler.Deliver(&component, classID, message.messageIndex, data);
}
