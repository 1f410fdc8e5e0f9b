#pragma once

// OrvexEngine.Connect.OrvexAnalyticsSettings: the analytics section of the engine's connect
// settings, read-only for scripts.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Connect
{
struct OrvexAnalyticsSettings : System::Object
{
    XELCOR_MANAGED_CLASS();

    static bool get_enabled();
    static bool get_testMode();
    static System::String* get_testEventUrl();
    static System::String* get_testConfigUrl();
};
}  // namespace OrvexEngine::Connect
