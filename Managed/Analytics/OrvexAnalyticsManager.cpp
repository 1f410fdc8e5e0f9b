#include "Managed/Analytics/OrvexAnalyticsManager.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::Analytics::ManagerCalls
{
ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::OrvexAnalyticsManager, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "OrvexAnalyticsManager", System::Object)
{
    using OrvexEngine::Analytics::OrvexAnalyticsManager;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Property<&OrvexAnalyticsManager::get_orvexAdsId>("orvexAdsId");
    c.Property<&OrvexAnalyticsManager::get_orvexAdsTrackingEnabled>("orvexAdsTrackingEnabled");
    c.Property<&OrvexAnalyticsManager::get_deviceUniqueIdentifier>("deviceUniqueIdentifier");
}

namespace OrvexEngine::Analytics
{
using namespace ManagerCalls;

System::String* OrvexAnalyticsManager::get_orvexAdsId() { return OrvexAnalyticsManager_get_orvexAdsId::Invoke(); }
bool OrvexAnalyticsManager::get_orvexAdsTrackingEnabled()
{
    return OrvexAnalyticsManager_get_orvexAdsTrackingEnabled::Invoke();
}
System::String* OrvexAnalyticsManager::get_deviceUniqueIdentifier()
{
    return OrvexAnalyticsManager_get_deviceUniqueIdentifier::Invoke();
}
}  // namespace OrvexEngine::Analytics
