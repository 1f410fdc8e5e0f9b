#pragma once

#include <cstdint>

#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkViewID.h"

class BitStream;
class NetworkManager;
class NetworkView;

// What the manager's connection code asks of the networked objects (views, their state, the
// remote calls and their buffer, network instantiation), which live above it. That layer
// installs these at start-up; an entry left null means there is nothing of its kind: no
// view, an empty call buffer.

// A state message's context: when it was sent (seconds, -1 without a timestamp), by which
// player, for which view.
struct NetworkMessageInfo
{
    double timestamp = -1.0;
    int32_t sender = -1;
    NetworkViewID viewID;
};

struct NetworkViewOperations
{
    NetworkViewID (*getViewID)(const NetworkView& view) = nullptr;
    int32_t (*getGroup)(const NetworkView& view) = nullptr;
    SystemAddress (*getOwnerAddress)(const NetworkView& view) = nullptr;
    int32_t (*getInstanceID)(const NetworkView& view) = nullptr;
    void (*unpack)(NetworkView& view, BitStream& stream, const NetworkMessageInfo& info, int identifier) = nullptr;
    void (*clearInitStateAndOwner)(NetworkView& view) = nullptr;
    void (*setInitState)(NetworkView& view, int32_t slot, bool sent) = nullptr;
    void (*setScope)(NetworkView& view, int32_t slot, bool inScope) = nullptr;
    void (*sendToAllButOwner)(NetworkView& view) = nullptr;
    void (*sendState)(NetworkView& view, const SystemAddress& target, bool initialState) = nullptr;
    // Destroys the view's game object at once.
    void (*destroyGameObject)(NetworkView& view) = nullptr;
};

struct NetworkRemoteCallOperations
{
    void (*sendBufferedRPCs)(NetworkManager& manager, int32_t playerID) = nullptr;
    void (*removeRPCs)(NetworkManager& manager, int32_t playerID, const NetworkViewID& viewID, int32_t groupMask) = nullptr;
    void (*clearBufferedRPCs)(NetworkManager& manager) = nullptr;
    // Network instantiation on the receiving side, from the call's body; false when the sender
    // may not make it, which is then not relayed either.
    bool (*instantiate)(NetworkManager& manager, BitStream& body, const SystemAddress& sender, RakNetTime timestamp) = nullptr;
    void (*performRPCRelay)(NetworkManager& manager, RPCParameters& call, int mode, int32_t group, RakNetTime timestamp,
                            const SystemAddress& sender) = nullptr;
    // The call to every player but `except`, restricted to the group.
    void (*broadcastRPC)(NetworkManager& manager, const char* name, const BitStream& body, const SystemAddress& except,
                         int32_t group) = nullptr;
};

NetworkViewOperations& GetNetworkViewOperations();
NetworkRemoteCallOperations& GetNetworkRemoteCallOperations();
