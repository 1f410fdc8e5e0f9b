#pragma once

// The session of a platform without analytics: a fixed folder name, and every operation answers
// PlatformNotSupported and does nothing.

#include "Managed/Analytics/Session/IAnalyticsSession.h"

namespace OrvexEngine::Analytics
{
struct UnsupportedPlatformSession : System::Object
{
    using Parameters = IAnalyticsSession::Parameters;
    using Bridge = IAnalyticsSession::Bridge;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    System::String* get_ServiceFolderName();
    AnalyticsResultCode Start(System::String* appId, Bridge* bridge, System::String* configUrl,
                              System::String* eventUrl);
    AnalyticsResultCode SetUserId(System::String* userId);
    AnalyticsResultCode SetUserGender(UserGender gender);
    AnalyticsResultCode SetUserBirthYear(int32_t birthYear);
    AnalyticsResultCode Transaction(System::String* productId, System::Decimal amount, System::String* currency,
                                    System::String* receiptData, System::String* signature);
    AnalyticsResultCode CustomEvent(System::String* customEventName, Parameters* eventData);
};
}  // namespace OrvexEngine::Analytics
