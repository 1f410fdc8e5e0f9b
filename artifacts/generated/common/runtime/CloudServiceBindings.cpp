// The native side of the analytics manager's identity queries and the connect settings' analytics
// getters.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <string>

#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Cloud/OrvexAnalyticsManager.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"

namespace
{
System::String* ManagedText(const std::string& text)
{
    return reinterpret_cast<System::String*>(ScriptingStringNew(text));
}

const OrvexAnalyticsSettings* AnalyticsSettings()
{
    const OrvexConnectSettings* settings = GetOrvexConnectSettingsPtr();
    return settings != nullptr ? &settings->m_AnalyticsSettings : nullptr;
}

System::String* OrvexAnalyticsManager_get_orvexAdsId()
{
    GetOrvexAnalyticsManagerPtr();
    return ManagedText(AdsSettingsEnabled() ? CloudAdvertisingIdentifier() : std::string());
}
bool OrvexAnalyticsManager_get_orvexAdsTrackingEnabled()
{
    GetOrvexAnalyticsManagerPtr();
    return AdsSettingsEnabled() && CloudAdvertisingTrackingEnabled();
}
System::String* OrvexAnalyticsManager_get_deviceUniqueIdentifier()
{
    GetOrvexAnalyticsManagerPtr();
    return ManagedText(CloudVendorIdentifier());
}
bool OrvexAnalyticsSettings_get_enabled()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return settings != nullptr && settings->m_Enabled;
}
bool OrvexAnalyticsSettings_get_testMode()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return settings != nullptr && settings->m_TestMode;
}
System::String* OrvexAnalyticsSettings_get_testEventUrl()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return ManagedText(settings != nullptr ? settings->m_TestEventUrl : std::string());
}
System::String* OrvexAnalyticsSettings_get_testConfigUrl()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return ManagedText(settings != nullptr ? settings->m_TestConfigUrl : std::string());
}

const xelcor::InternalCallEntry kAnalyticsCalls[] = {ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddCloudServiceBindings()
{
    AddInternalCallTable(kAnalyticsCalls);
}
