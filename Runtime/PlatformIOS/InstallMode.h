#pragma once

#include <cstdint>

#include "Platform/Host/PlatformObject.h"

struct PlatformApplicationInfo;

// How the application came onto the device, read from the provisioning profile the build
// carries ("embedded.mobileprovision" in the main bundle).
enum InstallModeValue : int32_t
{
    kInstallModeUnknown = 0,      // no profile could be read
    kInstallModeStore = 1,
    kInstallModeDevelopment = 2,  // listed devices, "get-task-allow" true
    kInstallModeAdHoc = 3,        // listed devices, "get-task-allow" false or absent
    kInstallModeEnterprise = 4,   // "ProvisionsAllDevices" true
};

// The property list inside the profile's signed wrapper: the text from "<plist" up to
// "</plist>", parsed without entities and with bounded nesting. Null when the file is missing,
// has no such text, or the text is no property list.
HostObjectRef ReadProvisioningProfile();
// The same for bytes already read (the whole profile file).
HostObjectRef ParseProvisioningProfile(const char* bytes, size_t size);
// The mode a profile gives; null gives 0.
int32_t InstallModeFromProfile(const HostObjectRef& profile);
// The record's mode, computed from the profile on the first call and kept.
int32_t GetInstallMode(PlatformApplicationInfo& info);
