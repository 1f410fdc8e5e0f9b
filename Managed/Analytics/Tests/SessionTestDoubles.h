#pragma once

// The analytics session's surroundings for its tests: a bridge that records every call and keeps
// the service's files in memory, platform answers set by the test, a clock stepped by hand, and
// the engine's few internal calls the session reaches answered here. Managed references the
// doubles keep live in static storage, which the collector scans.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Managed/Analytics/ICloudServiceBridge.h"
#include "Managed/Analytics/Platform/IPlatformInfo.h"

namespace SessionDoubles
{
struct QueuedEvent
{
    std::string json;
    int32_t flags;
};

struct ConfigRequest
{
    std::string fileName;
    std::string url;
    bool hasHeaders = false;
    std::map<std::string, std::string> headers;
};

struct DispatcherStart
{
    int32_t maxEventsPerRequest;
    int32_t maxEventAgeSeconds;
    int32_t maxContinuousRequests;
    int32_t continuousRequestPauseSeconds;
    std::string sessionHeaderKey;
    std::string eventsKey;
    std::string eventUrl;
    std::vector<int32_t> retryDelays;
    bool hasHeaders = false;
    std::map<std::string, std::string> headers;
};

// What the recording bridge saw; the files survive Reset unless cleared, as a device's do.
struct BridgeRecord
{
    std::vector<std::string> calls;
    std::vector<QueuedEvent> events;
    std::vector<std::string> handlerStarts;
    std::vector<ConfigRequest> configRequests;
    std::vector<DispatcherStart> dispatcherStarts;
    std::map<std::string, std::string> files;
    int saves = 0;
};
BridgeRecord& Bridge();
// The last configuration callback handed to SaveFileFromServer.
System::Object*& LastConfigCallback();

struct RecordingBridge : System::Object
{
    XELCOR_MANAGED_CLASS();
    bool Initialize(System::String* projectId);
    bool StartEventHandler(System::String* sessionInfo, int32_t maxNumberOfEventInQueue, int32_t maxEventTimeoutInSec);
    bool PauseEventHandler(bool flushEvents);
    bool StopEventHandler();
    bool StartEventDispatcher(OrvexEngine::Cloud::Service::CloudServiceConfig* serviceConfig,
                              OrvexEngine::Cloud::Service::CloudService::HeaderDictionary* headers);
    bool PauseEventDispatcher();
    bool StopEventDispatcher();
    bool ResetNetworkRetryIndex();
    bool QueueEvent(System::String* eventData, OrvexEngine::Cloud::Service::CloudEventFlags flags);
    bool SaveFileFromServer(System::String* fileName, System::String* url,
                            OrvexEngine::Cloud::Service::CloudService::HeaderDictionary* headers,
                            System::Object* callback);
    bool SaveFile(System::String* fileName, System::String* data);
    System::String* RestoreFile(System::String* fileName);
    System::String* get_serviceFolderName();
};

struct PlatformAnswers
{
    std::string platformName = "IPhonePlayer";
    std::string operatingSystem = "Debian 13";
    std::string appVersion = "1.0";
    bool isWebPlayer = false;
    bool isEditor = false;
    bool isPlatformCode11 = false;
    int32_t firstSceneIndex = 0;
    int32_t levelCount = 3;
    std::string firstSceneName = "Arena";
    int32_t installMode = 1;
    int64_t nextSessionId = 1000;
};
PlatformAnswers& Platform();

struct FakePlatformInfo : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_appVersion();
    System::String* get_appBundleIdentifier();
    System::String* get_appInstallMode();
    bool get_isWebPlayer();
    bool get_isEditor();
    bool get_isPlatformCode11();
    int32_t get_levelCount();
    int32_t get_firstLoadedSceneIndex();
    System::String* get_firstLoadedSceneName();
    System::String* get_platformName();
    System::String* get_engineVersion();
    System::String* get_deviceModel();
    System::String* get_deviceUniqueIdentifier();
    System::String* get_operatingSystem();
    System::String* get_processorType();
    int32_t get_systemMemorySize();
    int64_t NewSessionId();
};

// The engine's answers the session reads through internal calls.
struct EngineAnswers
{
    bool isDebugBuild = false;
    std::string adsId;
    bool adsTracking = false;
    int32_t platformCode = 8;
    std::vector<std::string> logged;
};
EngineAnswers& Engine();
void InstallEngineInternalCalls();
// The callback the last advertising-identifier request was given.
System::Object*& LastAdvertisingCallback();

// Now, in milliseconds since 1970 UTC, for the session's clock.
int64_t& Now();
void UseManualClock();
}  // namespace SessionDoubles
