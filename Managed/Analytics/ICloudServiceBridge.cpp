#include "Managed/Analytics/ICloudServiceBridge.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/InterfaceDefaults.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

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
    c.AbstractProperty<&ICloudServiceBridge::get_serviceFolderName>("serviceFolderName");
}

namespace OrvexEngine::Cloud::Service
{
bool ICloudServiceBridge::Initialize(System::String*) { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::StartEventHandler(System::String*, int32_t, int32_t) { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::PauseEventHandler(bool) { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::StopEventHandler() { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::StartEventDispatcher(CloudServiceConfig*, CloudService::HeaderDictionary*)
{
    Analytics::RaiseInterfaceSlotNotImplemented();
}
bool ICloudServiceBridge::PauseEventDispatcher() { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::StopEventDispatcher() { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::ResetNetworkRetryIndex() { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::QueueEvent(System::String*, CloudEventFlags) { Analytics::RaiseInterfaceSlotNotImplemented(); }
bool ICloudServiceBridge::SaveFileFromServer(System::String*, System::String*, CloudService::HeaderDictionary*,
                                             System::Object*)
{
    Analytics::RaiseInterfaceSlotNotImplemented();
}
bool ICloudServiceBridge::SaveFile(System::String*, System::String*) { Analytics::RaiseInterfaceSlotNotImplemented(); }
System::String* ICloudServiceBridge::RestoreFile(System::String*) { Analytics::RaiseInterfaceSlotNotImplemented(); }
System::String* ICloudServiceBridge::get_serviceFolderName() { Analytics::RaiseInterfaceSlotNotImplemented(); }
} // namespace OrvexEngine::Cloud::Service
