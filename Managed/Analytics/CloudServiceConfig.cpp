#include "Managed/Analytics/CloudServiceConfig.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Cloud::Service::CloudServiceConfig, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Cloud.Service", "CloudServiceConfig", System::Object)
{
    using OrvexEngine::Cloud::Service::CloudServiceConfig;
    c.Flags(kTypeAttributePublic);
    c.Field<&CloudServiceConfig::m_MaxEventsPerRequest>("m_MaxEventsPerRequest", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_MaxEventAgeSeconds>("m_MaxEventAgeSeconds", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_MaxContinuousRequests>("m_MaxContinuousRequests", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_ContinuousRequestPauseSeconds>("m_ContinuousRequestPauseSeconds", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_SessionHeaderKey>("m_SessionHeaderKey", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_EventsKey>("m_EventsKey", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_EventUrl>("m_EventUrl", kFieldPrivate);
    c.Field<&CloudServiceConfig::m_NetworkRetryDelays>("m_NetworkRetryDelays", kFieldPrivate);
    c.Constructor<&CloudServiceConfig::_ctor>();
    c.Method<&CloudServiceConfig::set_maxEventsPerRequest>("set_maxEventsPerRequest");
    c.Method<&CloudServiceConfig::set_maxEventAgeSeconds>("set_maxEventAgeSeconds");
    c.Method<&CloudServiceConfig::set_maxContinuousRequests>("set_maxContinuousRequests");
    c.Method<&CloudServiceConfig::set_continuousRequestPauseSeconds>("set_continuousRequestPauseSeconds");
    c.Method<&CloudServiceConfig::set_sessionHeaderKey>("set_sessionHeaderKey");
    c.Method<&CloudServiceConfig::set_eventsKey>("set_eventsKey");
    c.Method<&CloudServiceConfig::set_eventUrl>("set_eventUrl");
    c.Method<&CloudServiceConfig::set_networkRetryDelays>("set_networkRetryDelays");
    c.Property("maxEventsPerRequest", nullptr, "set_maxEventsPerRequest");
    c.Property("maxEventAgeSeconds", nullptr, "set_maxEventAgeSeconds");
    c.Property("maxContinuousRequests", nullptr, "set_maxContinuousRequests");
    c.Property("continuousRequestPauseSeconds", nullptr, "set_continuousRequestPauseSeconds");
    c.Property("sessionHeaderKey", nullptr, "set_sessionHeaderKey");
    c.Property("eventsKey", nullptr, "set_eventsKey");
    c.Property("eventUrl", nullptr, "set_eventUrl");
    c.Property("networkRetryDelays", nullptr, "set_networkRetryDelays");
}
