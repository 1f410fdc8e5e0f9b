/*
 * Keeps one settings object and one replaceable clock for the whole process, and turns a
 * configured host name into the IPv4 part of an address. The lookup goes through the system
 * resolver and blocks the calling thread until it answers. The port of the address is left as it
 * came.
 */
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "Runtime/Networking/Multiplayer/NetworkLog.h"

namespace
{
NetworkCalendarTimeSource gCalendarTimeSource = nullptr;

bool ResolveIPv4(const std::string& host, uint32_t& binaryAddress)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    // The first result is used, in the network byte order the resolver gives, and is copied out
    // before the list that holds it is freed.
    binaryAddress = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}
}  // namespace

NetworkServiceSettings& GetNetworkServiceSettings()
{
    static NetworkServiceSettings settings;
    return settings;
}

bool ResolveServiceAddress(SystemAddress& address, const std::string& host, const char* message)
{
    if (address.binaryAddress != 0)
        return true;
    uint32_t binary = 0;
    // The empty test comes first, so a service without a host causes no lookup.
    if (host.empty() || !ResolveIPv4(host, binary))
    {
        NetworkLog(NetworkLogLevel::kAlwaysError, 0, 0, "%s", message);
        return false;
    }
    address.binaryAddress = binary;
    return true;
}

time_t GetNetworkCalendarTime()
{
    return gCalendarTimeSource != nullptr ? gCalendarTimeSource() : time(nullptr);
}

void SetNetworkCalendarTimeSource(NetworkCalendarTimeSource source)
{
    gCalendarTimeSource = source;
}
