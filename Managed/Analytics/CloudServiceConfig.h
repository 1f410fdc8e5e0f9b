#pragma once

// OrvexEngine.Cloud.Service.CloudServiceConfig: how the native dispatcher posts a service's events.
// The engine reads the fields in this order (four int32, three texts, an int32 list), so the
// layout is fixed. Null texts read as empty and a null list as no retry delays.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Cloud::Service
{
struct CloudServiceConfig : System::Object
{
    int32_t m_MaxEventsPerRequest;
    int32_t m_MaxEventAgeSeconds;
    int32_t m_MaxContinuousRequests;
    int32_t m_ContinuousRequestPauseSeconds;
    System::String* m_SessionHeaderKey;
    System::String* m_EventsKey;
    System::String* m_EventUrl;
    System::SZArray<int32_t>* m_NetworkRetryDelays;

    XELCOR_MANAGED_CLASS();

    // Sets nothing: a field left alone reads as zero or null.
    void _ctor() {}
    void set_maxEventsPerRequest(int32_t value) { m_MaxEventsPerRequest = value; }
    void set_maxEventAgeSeconds(int32_t value) { m_MaxEventAgeSeconds = value; }
    void set_maxContinuousRequests(int32_t value) { m_MaxContinuousRequests = value; }
    void set_continuousRequestPauseSeconds(int32_t value) { m_ContinuousRequestPauseSeconds = value; }
    void set_sessionHeaderKey(System::String* value) { m_SessionHeaderKey = value; }
    void set_eventsKey(System::String* value) { m_EventsKey = value; }
    void set_eventUrl(System::String* value) { m_EventUrl = value; }
    void set_networkRetryDelays(System::SZArray<int32_t>* value) { m_NetworkRetryDelays = value; }
};

static_assert(XELCOR_OFFSETOF(CloudServiceConfig, m_MaxEventsPerRequest) == 16, "the counts right after the header");
static_assert(XELCOR_OFFSETOF(CloudServiceConfig, m_SessionHeaderKey) == 32, "the texts after the four counts");
static_assert(XELCOR_OFFSETOF(CloudServiceConfig, m_NetworkRetryDelays) == 56, "the delays after the three texts");
}  // namespace OrvexEngine::Cloud::Service
