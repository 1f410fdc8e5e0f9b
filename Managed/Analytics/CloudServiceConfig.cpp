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
    c.Property<nullptr, &CloudServiceConfig::set_maxEventsPerRequest>("maxEventsPerRequest");
    c.Property<nullptr, &CloudServiceConfig::set_maxEventAgeSeconds>("maxEventAgeSeconds");
    c.Property<nullptr, &CloudServiceConfig::set_maxContinuousRequests>("maxContinuousRequests");
    c.Property<nullptr, &CloudServiceConfig::set_continuousRequestPauseSeconds>("continuousRequestPauseSeconds");
    c.Property<nullptr, &CloudServiceConfig::set_sessionHeaderKey>("sessionHeaderKey");
    c.Property<nullptr, &CloudServiceConfig::set_eventsKey>("eventsKey");
    c.Property<nullptr, &CloudServiceConfig::set_eventUrl>("eventUrl");
    c.Property<nullptr, &CloudServiceConfig::set_networkRetryDelays>("networkRetryDelays");
}
