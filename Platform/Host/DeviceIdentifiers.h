#pragma once

#include <optional>
#include <string>

// The device identities the shell answers. The host has no advertising framework: it answers
// none unless a test installs an advertising manager. It stands in for the per-vendor identifier
// with a UUID made once per installation and kept in the application container's Library folder.

class HostAdvertisingManager
{
public:
    virtual ~HostAdvertisingManager() = default;
    virtual std::string AdvertisingIdentifier() = 0;
    virtual bool IsAdvertisingTrackingEnabled() = 0;
};

// The manager stays the caller's; null removes it.
void HostInstallAdvertisingManager(HostAdvertisingManager* manager);
HostAdvertisingManager* HostGetAdvertisingManager();

// Read from "<Library>/VendorIdentifier"; a missing or malformed one is made anew and written
// back. Without a writable container the new identifier serves this run only. None without a
// Library folder at all.
std::optional<std::string> HostGetVendorIdentifier();
// A random UUID in its 36-character text form, and whether a text is one.
std::string HostMakeUUID();
bool HostIsWellFormedUUID(const std::string& text);
