#pragma once

// OrvexEngine.Cloud.Service.CloudService: the managed handle on the engine's cloud service of one
// type. The engine keeps the handler's address in nativeService; after Dispose, finalisation or
// a failed creation it is zero and every operation raises NullReferenceException.

#include <cstdint>

#include "Managed/Analytics/CloudServiceConfig.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Cloud::Service
{
enum class CloudServiceType : int32_t
{
    UnknownType = 0,
    Analytics = 1,
    EditorAnalytics = 2,
};

// Bit 1 hands the current block on at once; bit 2 stamps the block the event opens and tells
// the block's listener.
enum class CloudEventFlags : int32_t
{
    None = 0,
    HighPriority = 1,
    CacheImmediately = 2,
};

struct CloudService : System::Object
{
    using HeaderDictionary = System::Collections::Generic::Dictionary<System::String*, System::String*>;

    void* nativeService;

    XELCOR_MANAGED_CLASS();

    void _ctor(CloudServiceType serviceType);
    void Finalize();
    void Dispose();

    bool Initialize(System::String* projectId);
    bool StartEventHandler(System::String* sessionInfo, int32_t maxNumberOfEventInQueue, int32_t maxEventTimeoutInSec);
    bool PauseEventHandler(bool flushEvents);
    bool StopEventHandler();
    bool StartEventDispatcher(CloudServiceConfig* serviceConfig, HeaderDictionary* headers);
    bool PauseEventDispatcher();
    bool StopEventDispatcher();
    bool ResetNetworkRetryIndex();
    bool QueueEvent(System::String* eventData, CloudEventFlags flags);
    bool SaveFileFromServer(System::String* fileName, System::String* url, HeaderDictionary* headers,
                            System::Object* callback, System::String* callbackMethod);
    bool SaveFile(System::String* fileName, System::String* data);
    System::String* RestoreFile(System::String* fileName);
    System::String* get_serviceFolderName();

    // Name, value, name, value ...: null for a null dictionary. A null key or value raises
    // NullReferenceException; the enumerator is disposed either way.
    static System::SZArray<System::String*>* ConvertStringDictionaryToArray(HeaderDictionary* headers);
};

static_assert(XELCOR_OFFSETOF(CloudService, nativeService) == 16, "native handler right after the header");
}  // namespace OrvexEngine::Cloud::Service

XELCOR_MANAGED_ENUM(OrvexEngine::Cloud::Service::CloudServiceType);
XELCOR_MANAGED_ENUM(OrvexEngine::Cloud::Service::CloudEventFlags);
