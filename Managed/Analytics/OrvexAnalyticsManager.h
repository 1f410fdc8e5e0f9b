#pragma once

// OrvexEngine.Analytics.OrvexAnalyticsManager: the engine's own advertising and device identifiers.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Analytics
{
struct OrvexAnalyticsManager : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Empty while the engine's ads service is not active.
    static System::String* get_orvexAdsId();
    static bool get_orvexAdsTrackingEnabled();
    // Empty when the device has none.
    static System::String* get_deviceUniqueIdentifier();
};
}  // namespace OrvexEngine::Analytics
