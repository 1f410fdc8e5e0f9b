#pragma once

// What the analytics client asks of the cloud service, in slot order, so that its tests can put a
// recording bridge in the service's place. The C++ bodies only run when a class fails to
// implement the interface.

#include <cstdint>

#include "Managed/Analytics/CloudService.h"

namespace OrvexEngine::Cloud::Service
{
struct ICloudServiceBridge : System::Object
{
    XELCOR_MANAGED_CLASS();

    bool Initialize(System::String* projectId);
    bool StartEventHandler(System::String* sessionInfo, int32_t maxNumberOfEventInQueue, int32_t maxEventTimeoutInSec);
    bool PauseEventHandler(bool flushEvents);
    bool StopEventHandler();
    bool StartEventDispatcher(CloudServiceConfig* serviceConfig, CloudService::HeaderDictionary* headers);
    bool PauseEventDispatcher();
    bool StopEventDispatcher();
    bool ResetNetworkRetryIndex();
    bool QueueEvent(System::String* eventData, CloudEventFlags flags);
    bool SaveFileFromServer(System::String* fileName, System::String* url, CloudService::HeaderDictionary* headers,
                            System::Object* callback);
    bool SaveFile(System::String* fileName, System::String* data);
    System::String* RestoreFile(System::String* fileName);
    System::String* get_serviceFolderName();
};
}  // namespace OrvexEngine::Cloud::Service
