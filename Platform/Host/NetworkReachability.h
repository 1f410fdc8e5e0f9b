#pragma once

#include <cstdint>

struct sockaddr;

// Network reachability of an address. On this host the answer for any address is "reachable
// through the local network" when a non-loopback interface is up with an address, and "not
// reachable" otherwise; there is no carrier network.
using SCNetworkReachabilityFlags = uint32_t;
constexpr SCNetworkReachabilityFlags kSCNetworkReachabilityFlagsTransientConnection = 1u << 0;
constexpr SCNetworkReachabilityFlags kSCNetworkReachabilityFlagsReachable = 1u << 1;
constexpr SCNetworkReachabilityFlags kSCNetworkReachabilityFlagsConnectionRequired = 1u << 2;
constexpr SCNetworkReachabilityFlags kSCNetworkReachabilityFlagsIsWWAN = 1u << 18;

struct HostNetworkReachability;
using SCNetworkReachabilityRef = HostNetworkReachability*;

// Null for a null address. The allocator argument is accepted and ignored.
SCNetworkReachabilityRef SCNetworkReachabilityCreateWithAddress(const void* allocator, const sockaddr* address);
// False when the flags cannot be read.
bool SCNetworkReachabilityGetFlags(SCNetworkReachabilityRef target, SCNetworkReachabilityFlags* flags);
// Releases what SCNetworkReachabilityCreateWithAddress returned; null is ignored.
void SCNetworkReachabilityRelease(SCNetworkReachabilityRef target);

// Injection for tests: fixed flags, flags that cannot be read, or back to the host's answer.
void HostSetReachabilityFlags(SCNetworkReachabilityFlags flags);
void HostSetReachabilityFlagsUnreadable();
void HostResetReachability();
