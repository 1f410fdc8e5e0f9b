// The analytics manager's identity queries and the connect settings' getters as scripts reach
// them, through the list's own wrappers.

#include <string>

#include <gtest/gtest.h>

#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Managed/Analytics/OrvexAnalyticsManager.h"
#include "Managed/Analytics/OrvexAnalyticsSettings.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace ManagedAnalyticsCalls
{
// Expanding the call list with the wrapper macro gives the names the tests below call Invoke() on,
// such as OrvexAnalyticsManager_get_orvexAdsId. The tests therefore go through the same list that
// names the calls, rather than through copies declared here.
ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using namespace ManagedAnalyticsCalls;

// A null result is recorded as a failure but still turned into an empty string, so the test
// carries on. Without that check a null would pass wherever the expected text is "".
std::string TextOf(System::String* text)
{
    EXPECT_NE(text, nullptr) << "an empty string, never null";
    return text != nullptr ? ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(text)) : std::string();
}

// The device identity is reached by reference and outlives a test, so the fixture copies it on
// construction and puts it back on destruction. Tests may then replace its callbacks freely.
class CloudServiceBindingTest : public BindingTest
{
protected:
    CloudServiceBindingTest() : m_SavedIdentity(GetCloudDeviceIdentity()) {}
    ~CloudServiceBindingTest() override
    {
        GetCloudDeviceIdentity() = m_SavedIdentity;
        // The tests register objects that live on their own stack, so both slots are emptied
        // before another test can read a pointer to one.
        SetManagerInContext(kOrvexConnectSettings, nullptr);
        SetManagerInContext(kOrvexAdsSettings, nullptr);
    }

    CloudDeviceIdentity m_SavedIdentity;
};

TEST_F(CloudServiceBindingTest, WithoutAnAdsSettingsManagerTheAdsAnswersAreEmptyAndFalse)
{
    // Both callbacks have something to report, so the empty and false answers below come from the
    // missing manager and not from a silent platform.
    GetCloudDeviceIdentity().advertisingIdentifier = [] { return std::string("ad-id"); };
    GetCloudDeviceIdentity().advertisingTrackingEnabled = [] { return true; };
    EXPECT_EQ(TextOf(OrvexAnalyticsManager_get_orvexAdsId::Invoke()), "");
    EXPECT_FALSE(OrvexAnalyticsManager_get_orvexAdsTrackingEnabled::Invoke());
}

TEST_F(CloudServiceBindingTest, AnEnabledAdsSettingsManagerLetsThePlatformAnswer)
{
    OrvexConnectSettings standIn(kMemBaseObject, kCreateObjectDefault);  // any manager object will do
    SetManagerInContext(kOrvexAdsSettings, &standIn);
    // The callback ignores the object it is handed, which is why a connect settings object can
    // fill the ads slot.
    GetCloudDeviceIdentity().adsSettingsEnabled = [](const Object&) { return true; };
    GetCloudDeviceIdentity().advertisingIdentifier = [] { return std::string("ad-id"); };
    GetCloudDeviceIdentity().advertisingTrackingEnabled = [] { return true; };
    GetCloudDeviceIdentity().vendorIdentifier = [] { return std::string("vendor"); };
    EXPECT_EQ(TextOf(OrvexAnalyticsManager_get_orvexAdsId::Invoke()), "ad-id");
    EXPECT_TRUE(OrvexAnalyticsManager_get_orvexAdsTrackingEnabled::Invoke());
    EXPECT_EQ(TextOf(OrvexAnalyticsManager_get_deviceUniqueIdentifier::Invoke()), "vendor");
    // The manager stays registered and the identifier callback still returns "ad-id"; only the
    // enabled answer changes. The empty text shows that this answer is asked for on each call and
    // not remembered from the first.
    GetCloudDeviceIdentity().adsSettingsEnabled = [](const Object&) { return false; };
    EXPECT_EQ(TextOf(OrvexAnalyticsManager_get_orvexAdsId::Invoke()), "") << "a disabled ads manager";
}

TEST_F(CloudServiceBindingTest, TheSettingsGettersAnswerTheStoredValues)
{
    // No connect settings are registered yet, so the getters have to answer with false and an
    // empty text instead of reading an object.
    EXPECT_FALSE(OrvexAnalyticsSettings_get_enabled::Invoke()) << "no settings loaded";
    EXPECT_EQ(TextOf(OrvexAnalyticsSettings_get_testEventUrl::Invoke()), "");
    OrvexConnectSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.m_AnalyticsSettings.m_Enabled = true;
    settings.m_AnalyticsSettings.m_TestMode = true;
    settings.m_AnalyticsSettings.m_TestEventUrl = "http://127.0.0.1/events";
    settings.m_AnalyticsSettings.m_TestConfigUrl = "http://127.0.0.1/config";
    SetManagerInContext(kOrvexConnectSettings, &settings);
    EXPECT_TRUE(OrvexAnalyticsSettings_get_enabled::Invoke());
    EXPECT_TRUE(OrvexAnalyticsSettings_get_testMode::Invoke());
    EXPECT_EQ(TextOf(OrvexAnalyticsSettings_get_testEventUrl::Invoke()), "http://127.0.0.1/events");
    EXPECT_EQ(TextOf(OrvexAnalyticsSettings_get_testConfigUrl::Invoke()), "http://127.0.0.1/config");
}
// These calls use the static methods of the managed classes, one step above the wrappers used in
// the other tests.
TEST_F(CloudServiceBindingTest, TheManagedClassesAnswerThroughTheirCalls)
{
    using OrvexEngine::Analytics::OrvexAnalyticsManager;
    using OrvexEngine::Connect::OrvexAnalyticsSettings;
    OrvexConnectSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.m_AnalyticsSettings.m_Enabled = true;
    // Enabled is true while test mode is false, and only the config URL is set while the event URL
    // stays empty. A getter wired to its neighbour's field would give the wrong answer in either
    // pair.
    settings.m_AnalyticsSettings.m_TestMode = false;
    settings.m_AnalyticsSettings.m_TestConfigUrl = "http://127.0.0.1/config";
    SetManagerInContext(kOrvexConnectSettings, &settings);
    GetCloudDeviceIdentity().vendorIdentifier = [] { return std::string("vendor-1"); };
    EXPECT_TRUE(OrvexAnalyticsSettings::get_enabled());
    EXPECT_FALSE(OrvexAnalyticsSettings::get_testMode());
    EXPECT_EQ(TextOf(OrvexAnalyticsSettings::get_testEventUrl()), "");
    EXPECT_EQ(TextOf(OrvexAnalyticsSettings::get_testConfigUrl()), "http://127.0.0.1/config");
    EXPECT_EQ(TextOf(OrvexAnalyticsManager::get_deviceUniqueIdentifier()), "vendor-1");
    EXPECT_EQ(TextOf(OrvexAnalyticsManager::get_orvexAdsId()), "") << "no ads settings manager";
    EXPECT_FALSE(OrvexAnalyticsManager::get_orvexAdsTrackingEnabled());
}
}  // namespace
