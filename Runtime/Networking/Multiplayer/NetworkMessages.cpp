/*
 * Wraps each multiplayer notification in message data, either an int32 under the shared parameter
 * class or nothing, and hands it to the active game objects.
 */
#include "Runtime/Networking/Multiplayer/NetworkMessages.h"

#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"

void SendNetworkMessageWithInt(const MessageIdentifier& message, int32_t value)
{
    MessageData data = MessageData::With(kNetworkMessageParameterClass, value);
    SendMessageToActiveGameObjects(message, data);
}

void SendNetworkMessage(const MessageIdentifier& message)
{
    MessageData data;
    SendMessageToActiveGameObjects(message, data);
}
