/*
 * Stands in for everything the session code reaches outside itself: the cloud service bridge, the
 * platform information, the engine's internal calls and the clock. Bridge methods write what they
 * receive into one shared record, while the platform and engine doubles answer from shared
 * structures that a test fills in. This state sits in statics and not in the managed objects, so
 * it is the same for every instance and stays until a test resets it. A test installs the internal
 * calls and the manual clock before running code that uses them, then sets answers, drives the
 * session and reads the record.
 */
#include "Managed/Analytics/Tests/SessionTestDoubles.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/CloudServiceConfig.h"
#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/EngineAPI/ApplicationInternalCalls.h"
#include "Managed/EngineAPI/Diagnostics/DebugInternalCalls.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

// Binds the recording methods to the bridge interface. The compiler checks that each method
// pointer exists but not the name string beside it, so a renamed method needs both changed.
XELCOR_DEFINE_CLASS(SessionDoubles::RecordingBridge, OrvexEngine::kAnalyticsImageName, "SessionDoubles",
                    "RecordingBridge", System::Object)
{
    using SessionDoubles::RecordingBridge;
    c.Implements<OrvexEngine::Cloud::Service::ICloudServiceBridge>();
    c.Virtual<&RecordingBridge::Initialize>("Initialize");
    c.Virtual<&RecordingBridge::StartEventHandler>("StartEventHandler");
    c.Virtual<&RecordingBridge::PauseEventHandler>("PauseEventHandler");
    c.Virtual<&RecordingBridge::StopEventHandler>("StopEventHandler");
    c.Virtual<&RecordingBridge::StartEventDispatcher>("StartEventDispatcher");
    c.Virtual<&RecordingBridge::PauseEventDispatcher>("PauseEventDispatcher");
    c.Virtual<&RecordingBridge::StopEventDispatcher>("StopEventDispatcher");
    c.Virtual<&RecordingBridge::ResetNetworkRetryIndex>("ResetNetworkRetryIndex");
    c.Virtual<&RecordingBridge::QueueEvent>("QueueEvent");
    c.Virtual<&RecordingBridge::SaveFileFromServer>("SaveFileFromServer");
    c.Virtual<&RecordingBridge::SaveFile>("SaveFile");
    c.Virtual<&RecordingBridge::RestoreFile>("RestoreFile");
    c.Virtual<&RecordingBridge::get_serviceFolderName>("get_serviceFolderName");
}

// Binds the platform answers in the same way; a getter added to the class also needs its line
// here.
XELCOR_DEFINE_CLASS(SessionDoubles::FakePlatformInfo, OrvexEngine::kAnalyticsImageName, "SessionDoubles",
                    "FakePlatformInfo", System::Object)
{
    using SessionDoubles::FakePlatformInfo;
    c.Implements<OrvexEngine::Analytics::IPlatformInfo>();
    c.Virtual<&FakePlatformInfo::get_appVersion>("get_appVersion");
    c.Virtual<&FakePlatformInfo::get_appBundleIdentifier>("get_appBundleIdentifier");
    c.Virtual<&FakePlatformInfo::get_appInstallMode>("get_appInstallMode");
    c.Virtual<&FakePlatformInfo::get_isWebPlayer>("get_isWebPlayer");
    c.Virtual<&FakePlatformInfo::get_isEditor>("get_isEditor");
    c.Virtual<&FakePlatformInfo::get_isPlatformCode11>("get_isPlatformCode11");
    c.Virtual<&FakePlatformInfo::get_levelCount>("get_levelCount");
    c.Virtual<&FakePlatformInfo::get_firstLoadedSceneIndex>("get_firstLoadedSceneIndex");
    c.Virtual<&FakePlatformInfo::get_firstLoadedSceneName>("get_firstLoadedSceneName");
    c.Virtual<&FakePlatformInfo::get_platformName>("get_platformName");
    c.Virtual<&FakePlatformInfo::get_engineVersion>("get_engineVersion");
    c.Virtual<&FakePlatformInfo::get_deviceModel>("get_deviceModel");
    c.Virtual<&FakePlatformInfo::get_deviceUniqueIdentifier>("get_deviceUniqueIdentifier");
    c.Virtual<&FakePlatformInfo::get_operatingSystem>("get_operatingSystem");
    c.Virtual<&FakePlatformInfo::get_processorType>("get_processorType");
    c.Virtual<&FakePlatformInfo::get_systemMemorySize>("get_systemMemorySize");
    c.Virtual<&FakePlatformInfo::NewSessionId>("NewSessionId");
}

namespace SessionDoubles
{
namespace
{
using OrvexEngine::Cloud::Service::CloudService;

std::string Utf8(System::String* text) { return System::String::ToUtf8(text); }
System::String* Text(const std::string& text) { return System::String::FromUtf8(text); }

// Name, value pairs of the header array the real service makes from the dictionary.
std::map<std::string, std::string> HeadersOf(CloudService::HeaderDictionary* headers)
{
    std::map<std::string, std::string> pairs;
    // Going through the service's own conversion means the record shows the pairs as the service
    // would lay them out.
    System::SZArray<System::String*>* array = CloudService::ConvertStringDictionaryToArray(headers);
    // Names sit at even positions and values right after them: a length of 4 gives the pairs 0-1
    // and 2-3. The i + 1 test keeps an unpaired last name from reading past the end, a null array
    // gives an empty map, and a repeated name keeps its last value.
    for (int32_t i = 0; array != nullptr && i + 1 < array->Length(); i += 2)
        pairs[Utf8(array->Data()[i])] = Utf8(array->Data()[i + 1]);
    return pairs;
}

// Only the latest callback of each kind is kept; a new request overwrites the one before.
System::Object* gLastConfigCallback = nullptr;
System::Object* gLastAdvertisingCallback = nullptr;
int64_t gNow = 0;

// Time stands still until a test writes to gNow, so durations come out exact.
int64_t ManualNow() { return gNow; }

// The internal calls, with the engine's signatures.
XelcorString* FakeOrvexVersion() { return reinterpret_cast<XelcorString*>(Text("5.0.1test")); }
// The answer is read from Engine() at each call, so a test can change it after the doubles are
// installed.
int32_t FakePlatformCode() { return Engine().platformCode; }
bool FakeIsDebugBuild() { return Engine().isDebugBuild; }
System::String* FakeAdsId() { return Text(Engine().adsId); }
bool FakeAdsTracking() { return Engine().adsTracking; }
// Reports the request as accepted but does not run the callback. The test decides when the answer
// arrives, by taking the callback from LastAdvertisingCallback.
bool FakeRequestAdvertisingIdentifier(XelcorObject* callback)
{
    gLastAdvertisingCallback = reinterpret_cast<System::Object*>(callback);
    return true;
}
// An entry is the numeric log type, a colon and the message, so type 2 with "x" is kept as "2:x".
// The context object is not recorded.
void FakeLog(OrvexEngine::LogType type, System::String* message, OrvexEngine::Object*)
{
    Engine().logged.push_back(std::to_string(int32_t(type)) + ":" + Utf8(message));
}

// The slots managed code calls through, from the engine's own lists: a double of any other
// signature does not compile.
ORVEX_APPLICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_DEBUG_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_DEBUG_LOG_HANDLER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)

template <class Slot>
void AddDouble(const char* name, typename Slot::Function function)
{
    // The cast drops the function's type, so the parameter declared as Slot::Function is the last
    // place where the signature is checked. The slot cannot be deduced from that parameter, which
    // is why callers name it.
    xelcor::AddInternalCall(name, reinterpret_cast<const void*>(function));
}
}  // namespace

// The record is made on first use and handed out by reference, so a test can clear it by assigning
// a fresh one.
BridgeRecord& Bridge()
{
    static BridgeRecord record;
    return record;
}

// These return references to the pointers themselves, so a test can also set them back to null.
System::Object*& LastConfigCallback() { return gLastConfigCallback; }
System::Object*& LastAdvertisingCallback() { return gLastAdvertisingCallback; }

// The calls list is shared by the handler, dispatcher, queue and download methods, so a test can
// check their order against each other. Saving, restoring and the folder name leave it alone.
bool RecordingBridge::Initialize(System::String* projectId)
{
    Bridge().calls.push_back("Initialize " + Utf8(projectId));
    return true;
}
bool RecordingBridge::StartEventHandler(System::String* sessionInfo, int32_t eventsPerBlock, int32_t valueA)
{
    // The two numbers become part of the entry, for example "StartEventHandler 50 3". The session
    // text goes to a list of its own, which keeps the entry short enough to compare.
    Bridge().calls.push_back("StartEventHandler " + std::to_string(eventsPerBlock) + " " + std::to_string(valueA));
    Bridge().handlerStarts.push_back(Utf8(sessionInfo));
    return true;
}
bool RecordingBridge::PauseEventHandler(bool flushEvents)
{
    Bridge().calls.push_back(std::string("PauseEventHandler ") + (flushEvents ? "true" : "false"));
    return true;
}
bool RecordingBridge::StopEventHandler()
{
    Bridge().calls.push_back("StopEventHandler");
    return true;
}
bool RecordingBridge::StartEventDispatcher(OrvexEngine::Cloud::Service::CloudServiceConfig* config,
                                           CloudService::HeaderDictionary* headers)
{
    Bridge().calls.push_back("StartEventDispatcher");
    // The settings are copied out now, so later changes to the config object do not alter the
    // record. The values are positional and must follow the member order of DispatcherStart; the
    // empty braces hold the place of the retry delays, filled in below. Whether headers were
    // passed is kept separately, because an empty map alone does not tell.
    DispatcherStart start{config->m_MaxEventsPerRequest,
                          config->m_MaxEventAgeSeconds,
                          config->m_MaxContinuousRequests,
                          config->m_ContinuousRequestPauseSeconds,
                          Utf8(config->m_SessionHeaderKey),
                          Utf8(config->m_EventsKey),
                          Utf8(config->m_EventUrl),
                          {},
                          headers != nullptr,
                          HeadersOf(headers)};
    // A null delay array is recorded as an empty list, so the record does not tell the two apart.
    for (int32_t i = 0; config->m_NetworkRetryDelays != nullptr && i < config->m_NetworkRetryDelays->Length(); ++i)
        start.retryDelays.push_back(config->m_NetworkRetryDelays->Data()[i]);
    // The list stores a copy, so this has to come after the delays are filled in.
    Bridge().dispatcherStarts.push_back(start);
    return true;
}
bool RecordingBridge::PauseEventDispatcher()
{
    Bridge().calls.push_back("PauseEventDispatcher");
    return true;
}
bool RecordingBridge::StopEventDispatcher()
{
    Bridge().calls.push_back("StopEventDispatcher");
    return true;
}
bool RecordingBridge::ResetNetworkRetryIndex()
{
    Bridge().calls.push_back("ResetNetworkRetryIndex");
    return true;
}
bool RecordingBridge::QueueEvent(System::String* eventData, OrvexEngine::Cloud::Service::CloudEventFlags flags)
{
    Bridge().calls.push_back("QueueEvent");
    // The text and flags go to a separate list in the same order as the "QueueEvent" entries, so
    // the second such entry belongs to the second event.
    Bridge().events.push_back({Utf8(eventData), int32_t(flags)});
    return true;
}
bool RecordingBridge::SaveFileFromServer(System::String* fileName, System::String* url,
                                         CloudService::HeaderDictionary* headers, System::Object* callback)
{
    Bridge().calls.push_back("SaveFileFromServer");
    Bridge().configRequests.push_back({Utf8(fileName), Utf8(url), headers != nullptr, HeadersOf(headers)});
    // No download happens, and true only means the request was taken. The test plays the server by
    // using the stored callback when it wants the reply to arrive.
    gLastConfigCallback = callback;
    return true;
}
bool RecordingBridge::SaveFile(System::String* fileName, System::String* data)
{
    // A second save under the same name replaces the text, but the counter rises each time, even
    // when the text is unchanged.
    Bridge().files[Utf8(fileName)] = Utf8(data);
    ++Bridge().saves;
    return true;
}
System::String* RecordingBridge::RestoreFile(System::String* fileName)
{
    // Looking up with find avoids adding an empty entry for a name that was never saved. Only a
    // missing name gives null; a file saved with empty text still takes the other branch.
    auto found = Bridge().files.find(Utf8(fileName));
    return found == Bridge().files.end() ? nullptr : Text(found->second);
}
System::String* RecordingBridge::get_serviceFolderName() { return Text("Orvex/app/Analytics"); }

// One set of answers serves all FakePlatformInfo objects, so a change shows at the next getter
// call.
PlatformAnswers& Platform()
{
    static PlatformAnswers answers;
    return answers;
}

System::String* FakePlatformInfo::get_appVersion() { return Text(Platform().appVersion); }
System::String* FakePlatformInfo::get_appBundleIdentifier() { return Text("org.orvex.game"); }
System::String* FakePlatformInfo::get_appInstallMode()
{
    // Zero stands for an install mode without a text; any other value gives the same fixed one.
    return Platform().installMode == 0 ? nullptr : Text("dev_release");
}
bool FakePlatformInfo::get_isWebPlayer() { return Platform().isWebPlayer; }
bool FakePlatformInfo::get_isEditor() { return Platform().isEditor; }
bool FakePlatformInfo::get_isPlatformCode11() { return Platform().isPlatformCode11; }
int32_t FakePlatformInfo::get_levelCount() { return Platform().levelCount; }
int32_t FakePlatformInfo::get_firstLoadedSceneIndex() { return Platform().firstSceneIndex; }
System::String* FakePlatformInfo::get_firstLoadedSceneName() { return Text(Platform().firstSceneName); }
System::String* FakePlatformInfo::get_platformName() { return Text(Platform().platformName); }
// The same text as the internal call FakeOrvexVersion returns, so both routes to the version
// agree.
System::String* FakePlatformInfo::get_engineVersion() { return Text("5.0.1test"); }
System::String* FakePlatformInfo::get_deviceModel() { return Text("Test Device"); }
System::String* FakePlatformInfo::get_deviceUniqueIdentifier() { return Text("device-1"); }
System::String* FakePlatformInfo::get_operatingSystem() { return Text(Platform().operatingSystem); }
System::String* FakePlatformInfo::get_processorType() { return Text("x86_64"); }
int32_t FakePlatformInfo::get_systemMemorySize() { return 4096; }
// Hands out the current number and then moves on, so with nextSessionId at 7 two sessions get 7
// and 8.
int64_t FakePlatformInfo::NewSessionId() { return Platform().nextSessionId++; }

EngineAnswers& Engine()
{
    static EngineAnswers answers;
    return answers;
}

// Must run before managed code makes one of these calls. Each line pairs a slot type with the full
// managed name; the type guards the signature, but nothing checks that the string names the same
// call, so the two must be kept in step.
void InstallEngineInternalCalls()
{
    AddDouble<Application_get_orvexVersion>("OrvexEngine.Application::get_orvexVersion", &FakeOrvexVersion);
    AddDouble<Application_get_platform>("OrvexEngine.Application::get_platform", &FakePlatformCode);
    AddDouble<Debug_get_isDebugBuild>("OrvexEngine.Debug::get_isDebugBuild", &FakeIsDebugBuild);
    AddDouble<OrvexAnalyticsManager_get_orvexAdsId>("OrvexEngine.Analytics.OrvexAnalyticsManager::get_orvexAdsId",
                                                    &FakeAdsId);
    AddDouble<OrvexAnalyticsManager_get_orvexAdsTrackingEnabled>(
        "OrvexEngine.Analytics.OrvexAnalyticsManager::get_orvexAdsTrackingEnabled", &FakeAdsTracking);
    AddDouble<DebugLogHandler_Internal_Log>("OrvexEngine.DebugLogHandler::Internal_Log", &FakeLog);
    AddDouble<Application_RequestAdvertisingIdentifierAsync>(
        "OrvexEngine.Application::RequestAdvertisingIdentifierAsync", &FakeRequestAdvertisingIdentifier);
}

// Returned by reference, so a test moves time by assigning or adding to it.
int64_t& Now() { return gNow; }

// Affects the analytics clock as a whole and not a single session, and nothing here puts the
// earlier clock back.
void UseManualClock() { OrvexEngine::Analytics::SetAnalyticsClock(&ManualNow); }
}  // namespace SessionDoubles
