/*
 * Asks the system for the reachability flags of a general address and sorts them into none,
 * carrier or local network. The target lives for one call and is released before the flags are
 * judged.
 */
#include "Runtime/PlatformIOS/InternetReachability.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include "Platform/Host/NetworkReachability.h"

namespace
{
InternetReachability ReachabilityFromFlags(SCNetworkReachabilityFlags flags)
{
    if ((flags & kSCNetworkReachabilityFlagsReachable) == 0)
        return kNotReachable;
    bool onCarrierNetwork = (flags & kSCNetworkReachabilityFlagsIsWWAN) != 0;
    // A connection that still has to be set up counts as none, except on the carrier network.
    if ((flags & kSCNetworkReachabilityFlagsConnectionRequired) != 0 && !onCarrierNetwork)
        return kNotReachable;
    return onCarrierNetwork ? kReachableViaCarrierDataNetwork : kReachableViaLocalAreaNetwork;
}
}

InternetReachability GetInternetReachability()
{
    // The zero IPv4 address asks about the internet as a whole rather than one host.
    sockaddr_in zeroAddress{};
    static_assert(sizeof(zeroAddress) == 16);
    zeroAddress.sin_family = AF_INET;
    SCNetworkReachabilityRef target =
        SCNetworkReachabilityCreateWithAddress(nullptr, reinterpret_cast<const sockaddr*>(&zeroAddress));
    SCNetworkReachabilityFlags flags = 0;
    // A null target skips the query, so a failed creation and a failed read both end as not
    // reachable.
    bool flagsRead = target != nullptr && SCNetworkReachabilityGetFlags(target, &flags);
    SCNetworkReachabilityRelease(target);
    if (!flagsRead)
        return kNotReachable;
    return ReachabilityFromFlags(flags);
}
