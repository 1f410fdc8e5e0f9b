#include "Managed/Analytics/OrvexAnalyticsSettings.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::Analytics::InternalCalls
{
ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Connect::OrvexAnalyticsSettings, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Connect", "OrvexAnalyticsSettings", System::Object)
{
    using OrvexEngine::Connect::OrvexAnalyticsSettings;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Property<&OrvexAnalyticsSettings::get_enabled>("enabled");
    c.Property<&OrvexAnalyticsSettings::get_testMode>("testMode");
    c.Property<&OrvexAnalyticsSettings::get_testEventUrl>("testEventUrl");
    c.Property<&OrvexAnalyticsSettings::get_testConfigUrl>("testConfigUrl");
}

namespace OrvexEngine::Connect
{
using namespace OrvexEngine::Analytics::InternalCalls;

bool OrvexAnalyticsSettings::get_enabled() { return OrvexAnalyticsSettings_get_enabled::Invoke(); }
bool OrvexAnalyticsSettings::get_testMode() { return OrvexAnalyticsSettings_get_testMode::Invoke(); }
System::String* OrvexAnalyticsSettings::get_testEventUrl() { return OrvexAnalyticsSettings_get_testEventUrl::Invoke(); }
System::String* OrvexAnalyticsSettings::get_testConfigUrl()
{
    return OrvexAnalyticsSettings_get_testConfigUrl::Invoke();
}
} // namespace OrvexEngine::Connect
