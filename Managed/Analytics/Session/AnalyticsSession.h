#pragma once

// OrvexEngine.Analytics.AnalyticsSession: the one analytics session of an application run. It
// keeps its identifiers and counters in the persisted store, resumes across short pauses,
// reports the lifecycle events and the game's own, and hands every event to the cloud service
// as JSON text. Main thread only.

#include <cstdint>

#include "Managed/Analytics/CloudServiceConfig.h"
#include "Managed/Analytics/DictionaryStore.h"
#include "Managed/Analytics/Events/AnalyticsEvent.h"
#include "Managed/Analytics/Platform/IPlatformInfo.h"
#include "Managed/Analytics/Session/AnalyticsConfig.h"
#include "Managed/Analytics/Session/IAnalyticsSession.h"
#include "Managed/Analytics/Session/IAppEventListener.h"
#include "Managed/Analytics/Session/SessionHeader.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine::Analytics
{
struct AnalyticsSession : System::Object
{
    using Parameters = IAnalyticsSession::Parameters;
    using Bridge = IAnalyticsSession::Bridge;

    enum State : int32_t
    {
        kNotStarted = 0,
        kRunning = 1,
        kPaused = 2,
    };

    // A finished download of the remote configuration: file name, entity tag, changed, status.
    struct ConfigFetchedCallback
        : System::TypedDelegate<ConfigFetchedCallback, void(System::String*, System::String*, bool, int32_t)>
    {
        XELCOR_MANAGED_CLASS();
    };

    AnalyticsConfig* m_Config;
    DictionaryStore* m_Store;
    IPlatformInfo* m_PlatformInfo;
    Bridge* m_Bridge;
    Cloud::Service::CloudServiceConfig* m_DispatcherConfig;
    SessionHeader* m_Header;
    System::String* m_UserId;
    System::String* m_AppId;
    int64_t m_LastActivityTime;
    int64_t m_LastRunningReportTime;
    int64_t m_RunningSeconds;
    int64_t m_FirstActionCount;
    int64_t m_SecondActionCount;
    int32_t m_State;

    XELCOR_MANAGED_CLASS();

    void _ctor(IPlatformInfo* platformInfo);

    // IAnalyticsSession
    System::String* get_ServiceFolderName();
    AnalyticsResultCode Start(System::String* appId, Bridge* bridge, System::String* configUrl,
                              System::String* eventUrl);
    AnalyticsResultCode SetUserId(System::String* userId);
    AnalyticsResultCode SetUserGender(UserGender gender);
    AnalyticsResultCode SetUserBirthYear(int32_t birthYear);
    AnalyticsResultCode Transaction(System::String* productId, System::Decimal amount, System::String* currency,
                                    System::String* receiptData, System::String* signature);
    AnalyticsResultCode CustomEvent(System::String* customEventName, Parameters* eventData);

    // IAppEventListener
    void OnAppPause();
    void OnAppResume();
    void OnAppQuit();
    void OnUserAction() { ++m_FirstActionCount; }
    void OnOtherAction() { ++m_SecondActionCount; }
    void OnLevelLoaded(int32_t level);

    // The two callbacks the native side calls on the main thread.
    void OnConfigFetched(System::String* fileName, System::String* entityTag, bool updated, int32_t status);
    void OnAdvertisingIdentifier(System::String* advertisingId, bool trackingEnabled, System::String* error);

    // Applies the root member of a configuration text; false, with the configuration unchanged,
    // for a text that holds no such object or whose values do not fit.
    bool ParseConfig(System::String* text);

    AnalyticsConfig* get_config() { return m_Config; }
    SessionHeader* get_header() { return m_Header; }
    int32_t get_state() { return m_State; }

private:
    AnalyticsResultCode Initialize(System::String* configUrl, System::String* eventUrl);
    void StartSession(bool newSession);
    void StartNewSession();
    void ResumeStoredSession();
    bool HasExpired(int64_t now);
    void ReportRunningTime(int64_t since, int64_t now);
    void SendEvent(AnalyticsEvent* event);
    void SaveCounters();
    void LoadCounters();
    int64_t NewStoredSessionId();
    void ReportDeviceInformation();
    void RequestRemoteConfig();
    void StartDispatcher();
    AnalyticsResultCode CheckParameters(Parameters* parameters);
    bool AcceptWithinRateLimit(int64_t now);
};
}  // namespace OrvexEngine::Analytics
