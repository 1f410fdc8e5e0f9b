/*
 * Connects the networking classes to the engine: one call registers the three native classes and
 * installs two callbacks in the player's frame services. The callbacks look up the network manager
 * and the master-server client afresh each time and pass over one that does not exist, so they
 * hold no pointer that could go stale.
 */
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"

#include "Runtime/Networking/Multiplayer/MasterServerInterface.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"

namespace
{
void UpdateNetworkManagers()
{
    if (NetworkManager* network = GetNetworkManagerPtr())
        network->NetworkUpdate();
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        masterServer->NetworkUpdate();
}

void ShutDownNetworkOnQuit()
{
    if (NetworkManager* network = GetNetworkManagerPtr())
        network->NetworkOnApplicationQuit();
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        masterServer->NetworkOnApplicationQuit();
}
}  // namespace

void RegisterNetworkingClasses()
{
    RegisterNativeClass<NetworkManager>(nullptr, nullptr, nullptr);
    // NetworkView is the only one of the three with class-level setup and cleanup functions.
    RegisterNativeClass<NetworkView>(&NetworkView::InitializeClass, nullptr, &NetworkView::CleanupClass);
    RegisterNativeClass<MasterServerInterface>(nullptr, nullptr, nullptr);
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.networkUpdate = &UpdateNetworkManagers;
    services.resetNetworkConnections = &ShutDownNetworkOnQuit;
}
