/*
 * Finds the device's IPv4 addresses through system socket calls and computes the Internet
 * checksum. GetLocalIP asks the routing table by connecting a UDP socket and reading back its
 * local address; when a step after opening the socket fails, it falls back to the first entry of
 * GetInterfaceAddresses.
 */
#include "Runtime/Networking/Multiplayer/LocalAddress.h"

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/Networking/Multiplayer/NetworkServiceSettings.h"
#include "Runtime/Networking/Multiplayer/NetworkSocketCalls.h"

namespace
{
std::string FirstInterfaceAddress()
{
    char addresses[kInterfaceAddressSlots][kInterfaceAddressSlotSize];
    return GetInterfaceAddresses(addresses) > 0 ? std::string(addresses[0]) : std::string("0.0.0.0");
}
}  // namespace

std::string GetLocalIP()
{
    NetworkSocketCalls& calls = GetNetworkSocketCalls();
    const int fd = calls.socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0)
    {
        calls.printSystemError("GetLocalIP: Error setting socket");
        return "0.0.0.0";
    }
    // Connecting a datagram socket sends nothing: it only makes the system choose a route, and
    // with it the source address that getsockname returns below.
    sockaddr_in probe{};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(80);
    const std::string& probeText = GetNetworkServiceSettings().localAddressProbe;
    // No probe configured: nothing is asked of the route, the interfaces answer.
    if (probeText.empty() || inet_pton(AF_INET, probeText.c_str(), &probe.sin_addr) != 1 ||
        calls.connect(fd, reinterpret_cast<const sockaddr*>(&probe), sizeof(probe)) != 0)
    {
        // An empty setting is a normal case; only a configured probe that fails is reported.
        if (!probeText.empty())
            calls.printSystemError("GetLocalIP: Error during connect");
        std::string result = FirstInterfaceAddress();
        calls.close(fd);
        return result;
    }
    sockaddr_in own{};
    socklen_t length = sizeof(own);
    if (calls.getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) != 0)
    {
        calls.printSystemError("GetLocalIP: Error using getsockname");
        std::string result = FirstInterfaceAddress();
        calls.close(fd);
        return result;
    }
    calls.close(fd);
    char text[INET_ADDRSTRLEN] = "0.0.0.0";
    inet_ntop(AF_INET, &own.sin_addr, text, sizeof(text));
    return text;
}

int GetInterfaceAddresses(char (&addresses)[kInterfaceAddressSlots][kInterfaceAddressSlotSize])
{
    // Slots that are not filled stay empty strings.
    std::memset(addresses, 0, sizeof(addresses));
    NetworkSocketCalls& calls = GetNetworkSocketCalls();
    ifaddrs* list = nullptr;
    if (calls.getifaddrs(&list) != 0)
    {
        calls.printSystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (ifaddrs* entry = list; entry != nullptr && count < kInterfaceAddressSlots; entry = entry->ifa_next)
    {
        // An interface without an address has a null ifa_addr, so that is tested before the family
        // is read.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, addresses[count], kInterfaceAddressSlotSize) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", entry->ifa_name);
            continue;
        }
        if (std::strcmp(addresses[count], "127.0.0.1") == 0)
        {
            std::memset(addresses[count], 0, kInterfaceAddressSlotSize);
            continue;
        }
        ++count;
    }
    calls.freeifaddrs(list);
    return count;
}

uint16_t InternetChecksum(const uint8_t* bytes, size_t length)
{
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 1 < length; i += 2)
    {
        uint16_t word;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    // An odd last byte is taken as a word whose second byte in memory is zero.
    if (i < length)
    {
        uint16_t last = 0;
        std::memcpy(&last, bytes + i, 1);
        sum += last;
    }
    // One fold can carry again: 0x2FFFF becomes 0x10001, then 2, and the result is 0xFFFD. The
    // 32-bit sum holds at most 65537 words of 0xFFFF before it could wrap.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}
