#include "Runtime/PlatformIOS/ShellDeviceIdentifiers.h"

#include <mutex>
#include <string>

#include "Platform/Host/DeviceIdentifiers.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"

namespace
{
FirstTextAnswerCache gVendorIdentifier;
FirstTextAnswerCache gDeviceIdentifier;

std::mutex gAdvertisingMutex;
std::string gLastAdvertisingIdentifier;
const char* gAdvertisingCopy = nullptr;
}  // namespace

const char* ShellGetAdvertisingIdentifier()
{
    HostAdvertisingManager* manager = HostGetAdvertisingManager();
    if (manager == nullptr)
        return nullptr;
    const std::string identifier = manager->AdvertisingIdentifier();
    std::lock_guard<std::mutex> lock(gAdvertisingMutex);
    // A changed identifier gets a new copy; the earlier one stays valid for whoever holds it.
    if (gAdvertisingCopy == nullptr || identifier != gLastAdvertisingIdentifier)
    {
        gLastAdvertisingIdentifier = identifier;
        gAdvertisingCopy = KeepTextForProcessLifetime(identifier);
    }
    return gAdvertisingCopy;
}

bool ShellIsAdvertisingTrackingEnabled()
{
    HostAdvertisingManager* manager = HostGetAdvertisingManager();
    return manager != nullptr && manager->IsAdvertisingTrackingEnabled();
}

const char* ShellGetVendorIdentifier()
{
    return gVendorIdentifier.Get([] { return HostGetVendorIdentifier(); });
}

const char* ShellGetDeviceIdentifier()
{
    return gDeviceIdentifier.Get([]() -> std::optional<std::string> {
        const char* vendor = ShellGetVendorIdentifier();
        if (vendor == nullptr)
            return std::nullopt;
        return std::string(vendor);
    });
}

void ForgetShellDeviceIdentifiers()
{
    gVendorIdentifier.Forget();
    gDeviceIdentifier.Forget();
    std::lock_guard<std::mutex> lock(gAdvertisingMutex);
    gAdvertisingCopy = nullptr;
    gLastAdvertisingIdentifier.clear();
}
