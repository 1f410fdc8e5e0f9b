/*
 * Answers reachability queries from one process-wide mode: a scan of the network interfaces, fixed
 * flags, or a failed read. Targets are heap objects that the caller creates and must release; the
 * answer does not depend on which target is asked. Mode and flags are atomics, so setters and
 * queries may run on different threads.
 */
#include "Platform/Host/NetworkReachability.h"

#include <atomic>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

struct HostNetworkReachability
{
    int family;
};

namespace
{
enum class HostReachabilityMode
{
    kFromInterfaces,
    kFixed,
    kUnreadable,
};
std::atomic<HostReachabilityMode> gHostReachabilityMode{HostReachabilityMode::kFromInterfaces};
std::atomic<SCNetworkReachabilityFlags> gHostReachabilityFlags{0};

// Stops at the first entry that is up, running, not loopback and has an IPv4 or IPv6 address.
bool HasUsableNetworkInterface()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool usable = false;
    for (ifaddrs* entry = interfaces; entry != nullptr && !usable; entry = entry->ifa_next)
    {
        // getifaddrs can list an interface without an address, so null is skipped before the
        // family is read.
        if (entry->ifa_addr == nullptr)
            continue;
        int family = entry->ifa_addr->sa_family;
        bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        usable = up && !loopback && (family == AF_INET || family == AF_INET6);
    }
    // getifaddrs allocated the list, so this must be reached after the loop; that is why a hit
    // ends the loop by its condition and not by a return.
    freeifaddrs(interfaces);
    return usable;
}
}

SCNetworkReachabilityRef SCNetworkReachabilityCreateWithAddress(const void*, const sockaddr* address)
{
    if (address == nullptr)
        return nullptr;
    return new HostNetworkReachability{address->sa_family};
}

bool SCNetworkReachabilityGetFlags(SCNetworkReachabilityRef target, SCNetworkReachabilityFlags* flags)
{
    if (target == nullptr || flags == nullptr)
        return false;
    switch (gHostReachabilityMode.load())
    {
    case HostReachabilityMode::kUnreadable:
        return false;
    case HostReachabilityMode::kFixed:
        *flags = gHostReachabilityFlags.load();
        return true;
    case HostReachabilityMode::kFromInterfaces:
        break;
    }
    *flags = HasUsableNetworkInterface() ? kSCNetworkReachabilityFlagsReachable : 0;
    return true;
}

void SCNetworkReachabilityRelease(SCNetworkReachabilityRef target)
{
    delete target;
}

void HostSetReachabilityFlags(SCNetworkReachabilityFlags flags)
{
    // The flags go first, so a query that sees this switch to fixed mode does not read older
    // flags.
    gHostReachabilityFlags.store(flags);
    gHostReachabilityMode.store(HostReachabilityMode::kFixed);
}

void HostSetReachabilityFlagsUnreadable()
{
    gHostReachabilityMode.store(HostReachabilityMode::kUnreadable);
}

void HostResetReachability()
{
    gHostReachabilityMode.store(HostReachabilityMode::kFromInterfaces);
}
