#pragma once

// The internal calls of OrvexEngine.Analytics.OrvexAnalyticsManager and
// OrvexEngine.Connect.OrvexAnalyticsSettings. The managed side instantiates the wrappers; the
// engine builds its registration table from the same list.

#include "Platform/Xelcor/ObjectLayout.h"

namespace System
{
struct String;
}

#define ORVEX_ANALYTICS_INTERNAL_CALLS(X)                                                                             \
    X(OrvexAnalyticsManager_get_orvexAdsId, System::String*, (),                                                      \
      "OrvexEngine.Analytics.OrvexAnalyticsManager::get_orvexAdsId", "()")                                           \
    X(OrvexAnalyticsManager_get_orvexAdsTrackingEnabled, bool, (),                                                    \
      "OrvexEngine.Analytics.OrvexAnalyticsManager::get_orvexAdsTrackingEnabled", "()")                              \
    X(OrvexAnalyticsManager_get_deviceUniqueIdentifier, System::String*, (),                                          \
      "OrvexEngine.Analytics.OrvexAnalyticsManager::get_deviceUniqueIdentifier", "()")                               \
    X(OrvexAnalyticsSettings_get_enabled, bool, (), "OrvexEngine.Connect.OrvexAnalyticsSettings::get_enabled", "()")  \
    X(OrvexAnalyticsSettings_get_testMode, bool, (), "OrvexEngine.Connect.OrvexAnalyticsSettings::get_testMode", "()") \
    X(OrvexAnalyticsSettings_get_testEventUrl, System::String*, (),                                                   \
      "OrvexEngine.Connect.OrvexAnalyticsSettings::get_testEventUrl", "()")                                          \
    X(OrvexAnalyticsSettings_get_testConfigUrl, System::String*, (),                                                  \
      "OrvexEngine.Connect.OrvexAnalyticsSettings::get_testConfigUrl", "()")
