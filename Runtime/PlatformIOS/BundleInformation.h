#pragma once

#include <cstdint>
#include <string>

// The application's identity as the main bundle states it, cached on first successful use.
// While the bundle gives no value the cache stays empty and each call asks again.
struct PlatformApplicationInfo
{
    std::string bundleIdentifier;
    std::string applicationVersion;
    // How the application was installed (InstallMode.h); 0 until known.
    int32_t installMode = 0;
    bool installModeComputed = false;
};

// The process's record.
PlatformApplicationInfo& GetPlatformApplicationInfo();

// The bundle's "CFBundleIdentifier".
std::string GetBundleIdentifier(PlatformApplicationInfo& info);
// The bundle's "CFBundleVersion" when it has one, else its "CFBundleShortVersionString".
std::string GetApplicationVersion(PlatformApplicationInfo& info);
