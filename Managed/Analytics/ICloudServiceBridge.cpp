#include "Managed/Analytics/ICloudServiceBridge.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Cloud::Service::ICloudServiceBridge, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Cloud.Service", "ICloudServiceBridge", void)
{
    using OrvexEngine::Cloud::Service::ICloudServiceBridge;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ICloudServiceBridge::Initialize>("Initialize");
    c.Abstract<&ICloudServiceBridge::StartEventHandler>("StartEventHandler");
    c.Abstract<&ICloudServiceBridge::PauseEventHandler>("PauseEventHandler");
    c.Abstract<&ICloudServiceBridge::StopEventHandler>("StopEventHandler");
    c.Abstract<&ICloudServiceBridge::StartEventDispatcher>("StartEventDispatcher");
    c.Abstract<&ICloudServiceBridge::PauseEventDispatcher>("PauseEventDispatcher");
    c.Abstract<&ICloudServiceBridge::StopEventDispatcher>("StopEventDispatcher");
    c.Abstract<&ICloudServiceBridge::ResetNetworkRetryIndex>("ResetNetworkRetryIndex");
    c.Abstract<&ICloudServiceBridge::QueueEvent>("QueueEvent");
    c.Abstract<&ICloudServiceBridge::SaveFileFromServer>("SaveFileFromServer");
    c.Abstract<&ICloudServiceBridge::SaveFile>("SaveFile");
    c.Abstract<&ICloudServiceBridge::RestoreFile>("RestoreFile");
    c.Abstract<&ICloudServiceBridge::get_serviceFolderName>("get_serviceFolderName");
    c.Property("serviceFolderName", "get_serviceFolderName");
}

namespace OrvexEngine::Cloud::Service
{
namespace
{
[[noreturn]] void RaiseBridgeNotImplemented()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
} // namespace

bool ICloudServiceBridge::Initialize(System::String*) { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::StartEventHandler(System::String*, int32_t, int32_t) { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::PauseEventHandler(bool) { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::StopEventHandler() { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::StartEventDispatcher(CloudServiceConfig*, CloudService::HeaderDictionary*)
{
    RaiseBridgeNotImplemented();
}
bool ICloudServiceBridge::PauseEventDispatcher() { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::StopEventDispatcher() { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::ResetNetworkRetryIndex() { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::QueueEvent(System::String*, CloudEventFlags) { RaiseBridgeNotImplemented(); }
bool ICloudServiceBridge::SaveFileFromServer(System::String*, System::String*, CloudService::HeaderDictionary*,
                                             System::Object*)
{
    RaiseBridgeNotImplemented();
}
bool ICloudServiceBridge::SaveFile(System::String*, System::String*) { RaiseBridgeNotImplemented(); }
System::String* ICloudServiceBridge::RestoreFile(System::String*) { RaiseBridgeNotImplemented(); }
System::String* ICloudServiceBridge::get_serviceFolderName() { RaiseBridgeNotImplemented(); }
} // namespace OrvexEngine::Cloud::Service
