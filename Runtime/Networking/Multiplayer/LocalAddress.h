#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The device's IPv4 addresses, asked of the system directly (main thread; the calls block).

constexpr int kInterfaceAddressSlots = 10;
constexpr int kInterfaceAddressSlotSize = 16;

// The address the system would send from towards the probe address setting, in dotted form;
// without a probe, or when the probe fails, the first interface address; "0.0.0.0" when none.
std::string GetLocalIP();
// Up to 10 addresses of interfaces that are up, 16 characters a slot, loopback left out.
// 0 when the interfaces cannot be listed.
int GetInterfaceAddresses(char (&addresses)[kInterfaceAddressSlots][kInterfaceAddressSlotSize]);
// RFC 1071 over the bytes as 16-bit words in memory order; stored in the same order.
uint16_t InternetChecksum(const uint8_t* bytes, size_t length);
