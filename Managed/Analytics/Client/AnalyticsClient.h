#pragma once

// OrvexEngine.Analytics.AnalyticsClient: the game's static analytics facade. It starts by itself
// from the engine's start-up method list, holds the one session of the process, and forwards the
// game's reports to it; before a session exists the reports answer NotStarted.

#include <cstdint>

#include "Managed/Analytics/Session/IAnalyticsSession.h"

namespace OrvexEngine::Analytics
{
struct AnalyticsClient : System::Object
{
    using Parameters = IAnalyticsSession::Parameters;
    using Bridge = IAnalyticsSession::Bridge;

    static IAnalyticsSession* s_Instance;

    XELCOR_MANAGED_CLASS();

    static void AutoStart();
    static AnalyticsResultCode StartFromSettings(System::String* projectId);
    static AnalyticsResultCode StartWithAppId(System::String* appId, Bridge* bridge, System::String* configUrl,
                                              System::String* eventUrl);
    static IAnalyticsSession* get_Instance();
    static System::String* get_ServiceFolderName();

    static AnalyticsResultCode SetUserId(System::String* userId);
    static AnalyticsResultCode SetUserGender(UserGender gender);
    static AnalyticsResultCode SetUserBirthYear(int32_t birthYear);
    static AnalyticsResultCode Transaction(System::String* productId, System::Decimal amount, System::String* currency);
    static AnalyticsResultCode Transaction(System::String* productId, System::Decimal amount, System::String* currency,
                                           System::String* receiptData, System::String* signature);
    static AnalyticsResultCode CustomEvent(System::String* customEventName, Parameters* eventData);

    // Web players and platform code 28 do not start by themselves.
    static bool StartsByItselfOn(bool isWebPlayer, int32_t platformCode);
    static bool IsPlatformSupported(int32_t platformCode);
    // The session a platform of this code gets: the engine's, with its tracker, or the
    // unsupported one.
    static IAnalyticsSession* NewSessionFor(int32_t platformCode);
};
}  // namespace OrvexEngine::Analytics
