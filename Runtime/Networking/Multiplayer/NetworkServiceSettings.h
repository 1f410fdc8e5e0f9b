#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "Platform/RakNet/RakNetTypes.h"

// Where the outside services of the multiplayer layer are reached, and the address the local
// address lookup probes. Host names are empty by default: nothing leaves the machine unless
// configured.
struct NetworkServiceSettings
{
    std::string masterServerHost;
    uint16_t masterServerPort = 23466;
    std::string facilitatorHost;
    uint16_t facilitatorPort = 50005;
    std::string connectionTesterHost;
    uint16_t connectionTesterPort = 10737;
    std::string proxyHost;
    uint16_t proxyPort = 10746;
    // A public IPv4 address reached through the default route; empty skips the probe.
    std::string localAddressProbe;
};

NetworkServiceSettings& GetNetworkServiceSettings();

// An address whose IPv4 part is 0.0.0.0 stands for the service's host setting: resolved into
// the address here. An address already set is kept. A host that is empty or cannot be
// resolved posts `message` as an error and leaves the address as it is; false then.
bool ResolveServiceAddress(SystemAddress& address, const std::string& host, const char* message);

// The calendar seconds the manager, the master-server client and the connection tester
// compare; tests install their own source.
using NetworkCalendarTimeSource = time_t (*)();
time_t GetNetworkCalendarTime();
void SetNetworkCalendarTimeSource(NetworkCalendarTimeSource source);
