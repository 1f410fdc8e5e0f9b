// The native side of the cloud service handle, the analytics manager's identity queries and the
// connect settings' analytics getters.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <string>
#include <vector>

#include "Managed/Analytics/CloudServiceConfig.h"
#include "Managed/Analytics/CloudServiceInternalCalls.h"
#include "Managed/Analytics/OrvexAnalyticsInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Networking/Cloud/CloudEvent.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Cloud/CloudServiceHandler.h"
#include "Runtime/Networking/Cloud/CloudWebServicesManager.h"
#include "Runtime/Networking/Cloud/OrvexAnalyticsManager.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"

namespace
{
// Makes a new managed string from native text. The cast only changes the pointer type, as both
// types stand for the same managed string object. Empty text gives an empty string and not null.
System::String* ManagedText(const std::string& text)
{
    return reinterpret_cast<System::String*>(ScriptingStringNew(text));
}

// Points into the connect settings object, or is null when there is none. The getters below call
// it afresh each time and turn null into false or an empty string, so managed code sees no error
// when the settings are absent.
const OrvexAnalyticsSettings* AnalyticsSettings()
{
    const OrvexConnectSettings* settings = GetOrvexConnectSettingsPtr();
    return settings != nullptr ? &settings->m_AnalyticsSettings : nullptr;
}

System::String* OrvexAnalyticsManager_get_orvexAdsId()
{
    GetOrvexAnalyticsManagerPtr();
    // The identifier is only asked for while the ads settings are enabled. Otherwise managed code
    // receives an empty string.
    return ManagedText(AdsSettingsEnabled() ? CloudAdvertisingIdentifier() : std::string());
}
bool OrvexAnalyticsManager_get_orvexAdsTrackingEnabled()
{
    GetOrvexAnalyticsManagerPtr();
    // With the ads settings disabled the answer is false, and the tracking state is not queried.
    return AdsSettingsEnabled() && CloudAdvertisingTrackingEnabled();
}
System::String* OrvexAnalyticsManager_get_deviceUniqueIdentifier()
{
    GetOrvexAnalyticsManagerPtr();
    // Unlike the advertising identifier, this one does not depend on the ads settings.
    return ManagedText(CloudVendorIdentifier());
}
bool OrvexAnalyticsSettings_get_enabled()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return settings != nullptr && settings->m_Enabled;
}
bool OrvexAnalyticsSettings_get_testMode()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return settings != nullptr && settings->m_TestMode;
}
System::String* OrvexAnalyticsSettings_get_testEventUrl()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return ManagedText(settings != nullptr ? settings->m_TestEventUrl : std::string());
}
System::String* OrvexAnalyticsSettings_get_testConfigUrl()
{
    const OrvexAnalyticsSettings* settings = AnalyticsSettings();
    return ManagedText(settings != nullptr ? settings->m_TestConfigUrl : std::string());
}

using OrvexEngine::CloudWebService::CloudEvent;
using OrvexEngine::CloudWebService::CloudServiceConfig;
using OrvexEngine::CloudWebService::CloudServiceHandler;
using ManagedCloudServiceConfig = OrvexEngine::Cloud::Service::CloudServiceConfig;

// Returns a reference to the pointer stored in the managed object, so that create and destroy can
// replace it and not just read it.
CloudServiceHandler*& CloudHandlerSlot(XelcorObject* self)
{
    return NativeRecordSlot<CloudServiceHandler>(self);
}

// Common entry check of the calls that need a handler. A null self and an empty slot raise the
// same exception, and the slot is empty after InternalDestroy as well as when InternalCreate has
// not succeeded. The returned reference adds no reference count.
CloudServiceHandler& CloudHandlerOrRaise(XelcorObject* self)
{
    CloudServiceHandler* handler = self != nullptr ? CloudHandlerSlot(self) : nullptr;
    if (handler == nullptr)
        RaiseNullReferenceException("CloudServiceHandler has already been destroyed");
    return *handler;
}

// For texts the caller must supply: null raises with the given message, while an empty string is
// accepted and converted.
std::string CloudRequiredText(System::String* text, const char* nullMessage)
{
    if (text == nullptr)
        RaiseNullReferenceException("%s", nullMessage);
    return ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(text));
}

// For optional texts, where null and empty are treated alike.
std::string CloudTextOrEmpty(System::String* text)
{
    return text != nullptr ? ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(text)) : std::string();
}

// Every element in order; null elements read as empty texts. The handler pairs them up.
std::vector<std::string> CloudHeaderPairsOf(XelcorArray* headers)
{
    // Names and values stay in one flat list, so two headers come out as four texts: name, value,
    // name, value.
    std::vector<std::string> pairs;
    const uintptr_t count = GetManagedArrayLength(headers);
    pairs.reserve(count);
    for (uintptr_t i = 0; i < count; ++i)
    {
        ScriptingObjectPtr element = ScriptingArrayGetReference(headers, int32_t(i));
        pairs.push_back(CloudTextOrEmpty(reinterpret_cast<System::String*>(element)));
    }
    return pairs;
}

// Pairs up the flat list, with even positions as names and odd ones as values. When a name occurs
// twice, the later value replaces the earlier.
OrvexEngine::CloudWebService::WWWRestHeaderMap CloudHeaderMapOf(XelcorArray* headers)
{
    OrvexEngine::CloudWebService::WWWRestHeaderMap map;
    const std::vector<std::string> pairs = CloudHeaderPairsOf(headers);
    // Testing i + 1 keeps the value lookup in range and drops a name left without a value: the
    // texts A, 1, B give only A = 1. An empty list yields an empty map.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        map[pairs[i]] = pairs[i + 1];
    return map;
}

// Copies the managed configuration into native form, so the handler receives no pointers into
// managed memory. The argument must not be null, which InternalStartEventDispatcher checks
// beforehand. Null texts become empty ones.
CloudServiceConfig CloudNativeConfigOf(XelcorObject* managed)
{
    auto* source = reinterpret_cast<ManagedCloudServiceConfig*>(managed);
    CloudServiceConfig config;
    config.maxEventsPerRequest = source->m_MaxEventsPerRequest;
    config.archiveMaxAgeSeconds = source->m_MaxEventAgeSeconds;
    config.maxContinuousRequests = source->m_MaxContinuousRequests;
    config.continuousPauseSeconds = source->m_ContinuousRequestPauseSeconds;
    config.headerKey = CloudTextOrEmpty(source->m_SessionHeaderKey);
    config.eventsKey = CloudTextOrEmpty(source->m_EventsKey);
    config.url = CloudTextOrEmpty(source->m_EventUrl);
    // Without a delay array, retryIntervals stays as the CloudServiceConfig constructor left it.
    // An array of length zero makes it empty.
    if (auto* delays = source->m_NetworkRetryDelays)
        config.retryIntervals.assign(delays->Data(), delays->Data() + delays->Length());
    return config;
}

// Binds the managed service to the manager's handler for the given type. On failure it logs an
// error and leaves the slot as it was, so with an empty slot the trouble surfaces as an exception
// from a later call through CloudHandlerOrRaise.
void CloudService_InternalCreate(XelcorObject* self, int32_t type)
{
    CloudWebServicesManager* manager = GetCloudWebServicesManagerPtr();
    CloudServiceHandler* handler = manager != nullptr ? manager->GetOrCreateHandler(type) : nullptr;
    if (handler == nullptr)
    {
        ErrorString("Unable to initialize CloudServiceHandler");
        return;
    }
    // Retained before the old handler is released, because the manager may return the very handler
    // the slot already holds. A count of 1 then goes to 2 and back to 1, where the opposite order
    // would pass through 0.
    handler->Retain();
    CloudServiceHandler*& slot = CloudHandlerSlot(self);
    if (slot != nullptr)
        slot->Release();
    slot = handler;
}

// Gives up the reference taken by InternalCreate. Calling it again does nothing, because the slot
// is empty by then.
void CloudService_InternalDestroy(XelcorObject* self)
{
    CloudServiceHandler*& slot = CloudHandlerSlot(self);
    if (slot == nullptr)
        return;
    CloudServiceHandler* handler = slot;
    // Emptied before the release, so the slot does not point at a handler that the release may
    // have destroyed.
    slot = nullptr;
    handler->Release();
}

bool CloudService_Initialize(XelcorObject* self, System::String* projectId)
{
    // The handler is looked up before the text is checked, so a destroyed service is reported
    // ahead of a null project id. The other calls that take texts keep the same order.
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    return handler.Initialize(CloudRequiredText(projectId, "ProjectId is null"));
}

bool CloudService_StartEventHandler(XelcorObject* self, System::String* sessionInfo, int32_t maxEventsPerBlock,
                                    int32_t flushIntervalSeconds)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    return handler.StartEventHandler(CloudRequiredText(sessionInfo, "sessionInfo is null"), maxEventsPerBlock,
                                     flushIntervalSeconds);
}

bool CloudService_PauseEventHandler(XelcorObject* self, bool flush)
{
    return CloudHandlerOrRaise(self).PauseEventHandler(flush);
}
bool CloudService_StopEventHandler(XelcorObject* self) { return CloudHandlerOrRaise(self).StopEventHandler(); }

bool CloudService_InternalStartEventDispatcher(XelcorObject* self, XelcorObject* serviceConfig, XelcorArray* headers)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    if (serviceConfig == nullptr)
        RaiseNullReferenceException("serviceConfig is null");
    // The headers go along as a flat list here, whereas SaveFileFromServer receives them as a map.
    return handler.StartEventDispatcher(CloudNativeConfigOf(serviceConfig), CloudHeaderPairsOf(headers));
}

bool CloudService_PauseEventDispatcher(XelcorObject* self) { return CloudHandlerOrRaise(self).PauseEventDispatcher(); }
bool CloudService_StopEventDispatcher(XelcorObject* self) { return CloudHandlerOrRaise(self).StopEventDispatcher(); }
void CloudService_ResetNetworkRetryIndex(XelcorObject* self) { CloudHandlerOrRaise(self).ResetNetworkRetryIndex(); }

bool CloudService_QueueEvent(XelcorObject* self, System::String* eventData, int32_t flags)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    // The flags are reinterpreted as unsigned, which keeps their bits.
    CloudEvent* event = CloudEvent::Create(CloudRequiredText(eventData, "eventData is null"), uint32_t(flags));
    if (event == nullptr)
        return false;
    const bool queued = handler.QueueEvent(event);
    // Drops this function's own reference whether or not the event was queued. The queue's answer
    // is saved first, and the event must not be touched after this.
    event->Release();
    return queued;
}

bool CloudService_InternalSaveFileFromServer(XelcorObject* self, System::String* fileName, System::String* url,
                                             XelcorArray* headers, XelcorObject* callbackTarget,
                                             System::String* callbackMethod)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    const std::string name = CloudRequiredText(fileName, "fileName is null");
    // Both required texts are converted before the GC handle is made, so a null file name or url
    // raises without leaving a handle behind.
    const std::string address = CloudRequiredText(url, "url is null");
    // The download holds the target until it leaves the queue; a refused download frees it here.
    const uint32_t target = callbackTarget != nullptr ? ScriptingGCHandleNew(callbackTarget) : 0;
    const bool queued =
        handler.SaveFileFromServer(name, address, CloudHeaderMapOf(headers), target, CloudTextOrEmpty(callbackMethod));
    // Zero stands for no target, in which case there is no handle to free. After a successful
    // queueing the handle must not be freed here, as the download still uses it.
    if (!queued && target != 0)
        ScriptingGCHandleFree(target);
    return queued;
}

bool CloudService_SaveFile(XelcorObject* self, System::String* fileName, System::String* data)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    const std::string name = CloudRequiredText(fileName, "fileName is null");
    return handler.SaveFile(name, CloudRequiredText(data, "data is null"));
}

// Returns null when the restore fails, so managed code can tell that from a file restored with no
// content, which gives an empty string.
System::String* CloudService_RestoreFile(XelcorObject* self, System::String* fileName)
{
    CloudServiceHandler& handler = CloudHandlerOrRaise(self);
    std::string text;
    if (!handler.RestoreFile(CloudRequiredText(fileName, "fileName is null"), text))
        return nullptr;
    return ManagedText(text);
}

System::String* CloudService_get_serviceFolderName(XelcorObject* self)
{
    return ManagedText(CloudHandlerOrRaise(self).GetServiceFolder());
}

const xelcor::InternalCallEntry kCloudServiceCalls[] = {ORVEX_CLOUD_SERVICE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kAnalyticsCalls[] = {ORVEX_ANALYTICS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// Called through the table in EngineBindings.cpp. It adds the call tables for both the service
// handle and the analytics getters.
void AddCloudServiceBindings()
{
    AddInternalCallTable(kCloudServiceCalls);
    AddInternalCallTable(kAnalyticsCalls);
}
