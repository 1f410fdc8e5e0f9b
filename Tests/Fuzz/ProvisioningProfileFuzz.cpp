// Links: PlatformIOS Host
// Any bytes as the bundle's provisioning profile: the reader gives a property list or nothing,
// the install mode is one of its five values, and no entity, depth or size crashes either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Runtime/PlatformIOS/InstallMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const HostObjectRef profile = ParseProvisioningProfile(reinterpret_cast<const char*>(data), size);
    const int32_t mode = InstallModeFromProfile(profile);
    if (mode < kInstallModeUnknown || mode > kInstallModeEnterprise)
        abort();
    if ((profile == nullptr) != (mode == kInstallModeUnknown))
        abort();
    return 0;
}
