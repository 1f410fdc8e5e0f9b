/*
 * Ties the motion's user list to the motion's life: it gets its owner on construction, passes
 * messages on to the linked users and is emptied before destruction.
 */
#include "Runtime/AnimationClips/Clips/Motion.h"

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

Motion::Motion(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    m_Users.SetOwner(this);
}

template <class TransferFunction>
void Motion::Transfer(TransferFunction& transfer)
{
    // A motion stores no fields of its own; the user list exists at run time only.
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Motion)

void Motion::CleanupBeforeDestroy()
{
    // The links go before the base class cleans up, while the motion is still whole.
    m_Users.Clear();
    Super::CleanupBeforeDestroy();
}

void Motion::LinkUser(TwoWayLinkList& userList)
{
    m_Users.AddList(userList);
}

void Motion::NotifyUsers(const MessageIdentifier& message)
{
    MessageData data;
    m_Users.SendMessage(message, data);
}
