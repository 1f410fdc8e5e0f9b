#pragma once

// OrvexEngine.Analytics.AnalyticsConfig: the session's switches and limits, their defaults, and
// the remote configuration applied over them (each member read with the current value as its
// default).

#include <cstdint>

#include "Managed/Analytics/DictionaryStore.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::Analytics
{
struct AnalyticsConfig : System::Object
{
    bool m_Enabled;
    System::String* m_EventUrl;
    System::String* m_ConfigUrl;
    System::Collections::Generic::List<System::String*>* m_Platforms;
    int32_t m_MaxEventsPerRequest;
    int32_t m_HandlerValueA;
    int32_t m_EventsPerBlock;
    int32_t m_MaxEventAgeSeconds;
    int32_t m_MaxContinuousRequests;
    int32_t m_ContinuousRequestPauseSeconds;
    int64_t m_SessionResumeTimeoutMs;
    System::SZArray<int32_t>* m_NetworkRetryDelays;
    int32_t m_MaxAppIdLength;
    int32_t m_MaxUserIdLength;
    int32_t m_MaxCurrencyLength;
    int32_t m_MaxProductIdLength;
    int32_t m_MaxCustomEventNameLength;
    int32_t m_MaxCustomEventsPerHour;
    int32_t m_MaxParameters;
    int32_t m_MaxParametersTextLength;

    XELCOR_MANAGED_CLASS();

    // The defaults, with the URLs given to the session's Start where they are not null or empty.
    void _ctor(System::String* configUrl, System::String* eventUrl);

    // The configuration's root member over these values. Raises what the typed getters raise
    // (OverflowException for an integer out of range).
    void Apply(DictionaryStore* root, System::String* platformName);

    bool get_enabled() { return m_Enabled; }
    System::String* get_eventUrl() { return m_EventUrl; }
    System::String* get_configUrl() { return m_ConfigUrl; }
    System::Collections::Generic::List<System::String*>* get_platforms() { return m_Platforms; }
    int32_t get_maxEventsPerRequest() { return m_MaxEventsPerRequest; }
    int32_t get_handlerValueA() { return m_HandlerValueA; }
    int32_t get_eventsPerBlock() { return m_EventsPerBlock; }
    int32_t get_maxEventAgeSeconds() { return m_MaxEventAgeSeconds; }
    int32_t get_maxContinuousRequests() { return m_MaxContinuousRequests; }
    int32_t get_continuousRequestPauseSeconds() { return m_ContinuousRequestPauseSeconds; }
    int64_t get_sessionResumeTimeoutMs() { return m_SessionResumeTimeoutMs; }
    System::SZArray<int32_t>* get_networkRetryDelays() { return m_NetworkRetryDelays; }
    int32_t get_maxAppIdLength() { return m_MaxAppIdLength; }
    int32_t get_maxUserIdLength() { return m_MaxUserIdLength; }
    int32_t get_maxCurrencyLength() { return m_MaxCurrencyLength; }
    int32_t get_maxProductIdLength() { return m_MaxProductIdLength; }
    int32_t get_maxCustomEventNameLength() { return m_MaxCustomEventNameLength; }
    int32_t get_maxCustomEventsPerHour() { return m_MaxCustomEventsPerHour; }
    int32_t get_maxParameters() { return m_MaxParameters; }
    int32_t get_maxParametersTextLength() { return m_MaxParametersTextLength; }

    // The endpoint receives the device and advertising identifiers and purchase receipts: a
    // remote configuration may move it only to an https URL, or to the loopback host.
    static bool IsAcceptableEventUrl(System::String* url);

private:
    void ApplySwitches(DictionaryStore* root, System::String* platformName);
    void ApplyLimits(DictionaryStore* limits);
    void ApplyDispatch(DictionaryStore* dispatch);
    void ApplyCustomEventLimits(DictionaryStore* customEvents);
};
}  // namespace OrvexEngine::Analytics
