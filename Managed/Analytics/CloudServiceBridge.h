#pragma once

// The analytics client's bridge to the engine's analytics service (type 1): each operation is the
// owned CloudService's of the same name. Downloads call back the delegate they are given through
// its Invoke.

#include "Managed/Analytics/ICloudServiceBridge.h"

namespace OrvexEngine::Cloud::Service
{
// The method a finished download calls on the callback delegate.
constexpr const char kDownloadCallbackMethod[] = "Invoke";

struct CloudServiceBridge : System::Object
{
    CloudService* m_CloudService;

    XELCOR_MANAGED_CLASS();

    void _ctor();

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

private:
    CloudService* Service();
};
}  // namespace OrvexEngine::Cloud::Service
