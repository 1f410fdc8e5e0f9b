#pragma once

// What the analytics client reads of the device and the application, in slot order, so that its
// tests can answer in the engine's place. The C++ bodies only run when a class fails to implement
// the interface.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Analytics
{
struct IPlatformInfo : System::Object
{
    XELCOR_MANAGED_CLASS();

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
    int64_t NewSessionId();
};
}  // namespace OrvexEngine::Analytics
