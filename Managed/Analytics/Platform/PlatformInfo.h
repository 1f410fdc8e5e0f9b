#pragma once

// OrvexEngine.Analytics.PlatformInfo: the engine's answers for the analytics client, and the
// source of its session numbers (a generator seeded from the tick count when made).

#include <cstdint>

#include "Managed/Analytics/Platform/IPlatformInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Random.h"

namespace OrvexEngine::Analytics
{
struct PlatformInfo : System::Object
{
    System::Random* m_Random;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    System::String* get_appVersion();
    System::String* get_appBundleIdentifier();
    System::String* get_appInstallMode();
    bool get_isWebPlayer();
    bool get_isEditor();
    bool get_isPlatformCode11();
    int32_t get_levelCount();
    int32_t get_firstLoadedSceneIndex();
    System::String* get_firstLoadedSceneName();
    System::String* get_platformName();
    System::String* get_engineVersion();
    System::String* get_deviceModel();
    System::String* get_deviceUniqueIdentifier();
    System::String* get_operatingSystem();
    System::String* get_processorType();
    int32_t get_systemMemorySize();
    // Eight random bytes as a little-endian int64 with the top bit cleared: never negative.
    int64_t NewSessionId();

    // Codes 1 to 5 have a text; every other code gives null.
    static System::String* InstallModeText(int32_t code);
};
}  // namespace OrvexEngine::Analytics
