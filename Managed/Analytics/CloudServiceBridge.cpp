#include "Managed/Analytics/CloudServiceBridge.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Cloud::Service::CloudServiceBridge, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Cloud.Service", "CloudServiceBridge", System::Object)
{
    using OrvexEngine::Cloud::Service::CloudServiceBridge;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::Cloud::Service::ICloudServiceBridge>();
    c.Field<&CloudServiceBridge::m_CloudService>("m_CloudService", kFieldPrivate);
    c.Constructor<&CloudServiceBridge::_ctor>();
    c.Virtual<&CloudServiceBridge::Initialize>("Initialize");
    c.Virtual<&CloudServiceBridge::StartEventHandler>("StartEventHandler");
    c.Virtual<&CloudServiceBridge::PauseEventHandler>("PauseEventHandler");
    c.Virtual<&CloudServiceBridge::StopEventHandler>("StopEventHandler");
    c.Virtual<&CloudServiceBridge::StartEventDispatcher>("StartEventDispatcher");
    c.Virtual<&CloudServiceBridge::PauseEventDispatcher>("PauseEventDispatcher");
    c.Virtual<&CloudServiceBridge::StopEventDispatcher>("StopEventDispatcher");
    c.Virtual<&CloudServiceBridge::ResetNetworkRetryIndex>("ResetNetworkRetryIndex");
    c.Virtual<&CloudServiceBridge::QueueEvent>("QueueEvent");
    c.Virtual<&CloudServiceBridge::SaveFileFromServer>("SaveFileFromServer");
    c.Virtual<&CloudServiceBridge::SaveFile>("SaveFile");
    c.Virtual<&CloudServiceBridge::RestoreFile>("RestoreFile");
    c.VirtualProperty<&CloudServiceBridge::get_serviceFolderName>("serviceFolderName");
}

namespace OrvexEngine::Cloud::Service
{
void CloudServiceBridge::_ctor() { m_CloudService = xelcor::New<CloudService>(CloudServiceType::Analytics); }

CloudService* CloudServiceBridge::Service() { return xelcor::NullCheck(m_CloudService); }

bool CloudServiceBridge::Initialize(System::String* projectId) { return Service()->Initialize(projectId); }

bool CloudServiceBridge::StartEventHandler(System::String* sessionInfo, int32_t maxNumberOfEventInQueue,
                                           int32_t maxEventTimeoutInSec)
{
    return Service()->StartEventHandler(sessionInfo, maxNumberOfEventInQueue, maxEventTimeoutInSec);
}

bool CloudServiceBridge::PauseEventHandler(bool flushEvents) { return Service()->PauseEventHandler(flushEvents); }
bool CloudServiceBridge::StopEventHandler() { return Service()->StopEventHandler(); }

bool CloudServiceBridge::StartEventDispatcher(CloudServiceConfig* serviceConfig,
                                              CloudService::HeaderDictionary* headers)
{
    return Service()->StartEventDispatcher(serviceConfig, headers);
}

bool CloudServiceBridge::PauseEventDispatcher() { return Service()->PauseEventDispatcher(); }
bool CloudServiceBridge::StopEventDispatcher() { return Service()->StopEventDispatcher(); }
bool CloudServiceBridge::ResetNetworkRetryIndex() { return Service()->ResetNetworkRetryIndex(); }

bool CloudServiceBridge::QueueEvent(System::String* eventData, CloudEventFlags flags)
{
    return Service()->QueueEvent(eventData, flags);
}

bool CloudServiceBridge::SaveFileFromServer(System::String* fileName, System::String* url,
                                            CloudService::HeaderDictionary* headers, System::Object* callback)
{
    return Service()->SaveFileFromServer(fileName, url, headers, callback,
                                         System::String::FromUtf8(kDownloadCallbackMethod));
}

bool CloudServiceBridge::SaveFile(System::String* fileName, System::String* data)
{
    return Service()->SaveFile(fileName, data);
}
System::String* CloudServiceBridge::RestoreFile(System::String* fileName) { return Service()->RestoreFile(fileName); }
System::String* CloudServiceBridge::get_serviceFolderName() { return Service()->get_serviceFolderName(); }
} // namespace OrvexEngine::Cloud::Service
