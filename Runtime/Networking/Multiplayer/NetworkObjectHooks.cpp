/*
 * Keeps one table of each hook kind, created empty on first use and shared by reference.
 */
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"

NetworkViewOperations& GetNetworkViewOperations()
{
    static NetworkViewOperations operations;
    return operations;
}

NetworkRemoteCallOperations& GetNetworkRemoteCallOperations()
{
    static NetworkRemoteCallOperations operations;
    return operations;
}
