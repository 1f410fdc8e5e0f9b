#include "Managed/Analytics/CloudService.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/CloudServiceInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::Cloud::Service::InternalCalls
{
ORVEX_CLOUD_SERVICE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::Cloud::Service::CloudServiceType, OrvexEngine::kAnalyticsImageName,
                   "OrvexEngine.Cloud.Service", "CloudServiceType")
{
    c.EnumValue("UnknownType", 0);
    c.EnumValue("Analytics", 1);
    c.EnumValue("EditorAnalytics", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::Cloud::Service::CloudEventFlags, OrvexEngine::kAnalyticsImageName,
                   "OrvexEngine.Cloud.Service", "CloudEventFlags")
{
    c.EnumValue("None", 0);
    c.EnumValue("HighPriority", 1);
    c.EnumValue("CacheImmediately", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Cloud::Service::CloudService, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Cloud.Service", "CloudService", System::Object)
{
    using OrvexEngine::Cloud::Service::CloudService;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Implements<System::IDisposable>();
    c.Field<&CloudService::nativeService>("nativeService", kFieldPrivate);
    c.Constructor<&CloudService::_ctor>();
    c.Virtual<&CloudService::Finalize>("Finalize", kMethodFamily);
    c.Virtual<&CloudService::Dispose>("Dispose");
    c.Method<&CloudService::Initialize>("Initialize");
    c.Method<&CloudService::StartEventHandler>("StartEventHandler");
    c.Method<&CloudService::PauseEventHandler>("PauseEventHandler");
    c.Method<&CloudService::StopEventHandler>("StopEventHandler");
    c.Method<&CloudService::StartEventDispatcher>("StartEventDispatcher");
    c.Method<&CloudService::PauseEventDispatcher>("PauseEventDispatcher");
    c.Method<&CloudService::StopEventDispatcher>("StopEventDispatcher");
    c.Method<&CloudService::ResetNetworkRetryIndex>("ResetNetworkRetryIndex");
    c.Method<&CloudService::QueueEvent>("QueueEvent");
    c.Method<&CloudService::SaveFileFromServer>("SaveFileFromServer");
    c.Method<&CloudService::SaveFile>("SaveFile");
    c.Method<&CloudService::RestoreFile>("RestoreFile");
    c.Method<&CloudService::ConvertStringDictionaryToArray>("ConvertStringDictionaryToArray", kMethodPrivate);
    c.Property<&CloudService::get_serviceFolderName>("serviceFolderName");
}

namespace OrvexEngine::Cloud::Service
{
using namespace InternalCalls;

namespace
{
// Disposes the enumerator also when a null entry raises out of the copy.
class CloudHeaderEnumeratorRelease
{
public:
    explicit CloudHeaderEnumeratorRelease(System::Collections::IEnumerator* enumerator) : m_Enumerator(enumerator) {}
    ~CloudHeaderEnumeratorRelease() noexcept(false)
    {
        if (auto* disposable = xelcor::IsInstance<System::IDisposable>(m_Enumerator))
            xelcor::CallVirtual<&System::IDisposable::Dispose>(disposable);
    }
    CloudHeaderEnumeratorRelease(const CloudHeaderEnumeratorRelease&) = delete;
    CloudHeaderEnumeratorRelease& operator=(const CloudHeaderEnumeratorRelease&) = delete;

private:
    System::Collections::IEnumerator* m_Enumerator;
};

XelcorObject* Receiver(CloudService* service) { return service; }
XelcorArray* AsRawArray(System::SZArray<System::String*>* array) { return reinterpret_cast<XelcorArray*>(array); }
} // namespace

void CloudService::_ctor(CloudServiceType serviceType)
{
    CloudService_InternalCreate::Invoke(this, int32_t(serviceType));
}

void CloudService::Finalize()
{
    struct BaseFinalizer
    {
        CloudService* self;
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{this};
    CloudService_InternalDestroy::Invoke(this);
}

// The runtime has no finaliser suppression; the finaliser's destroy finds the address cleared and
// does nothing.
void CloudService::Dispose() { CloudService_InternalDestroy::Invoke(this); }

bool CloudService::Initialize(System::String* projectId) { return CloudService_Initialize::Invoke(this, projectId); }

bool CloudService::StartEventHandler(System::String* sessionInfo, int32_t maxNumberOfEventInQueue,
                                     int32_t maxEventTimeoutInSec)
{
    return CloudService_StartEventHandler::Invoke(this, sessionInfo, maxNumberOfEventInQueue, maxEventTimeoutInSec);
}

bool CloudService::PauseEventHandler(bool flushEvents)
{
    return CloudService_PauseEventHandler::Invoke(this, flushEvents);
}
bool CloudService::StopEventHandler() { return CloudService_StopEventHandler::Invoke(this); }

bool CloudService::StartEventDispatcher(CloudServiceConfig* serviceConfig, HeaderDictionary* headers)
{
    auto* headerArray = ConvertStringDictionaryToArray(headers);
    return CloudService_InternalStartEventDispatcher::Invoke(this, serviceConfig, AsRawArray(headerArray));
}

bool CloudService::PauseEventDispatcher() { return CloudService_PauseEventDispatcher::Invoke(this); }
bool CloudService::StopEventDispatcher() { return CloudService_StopEventDispatcher::Invoke(this); }

bool CloudService::ResetNetworkRetryIndex()
{
    CloudService_ResetNetworkRetryIndex::Invoke(this);
    return true;
}

bool CloudService::QueueEvent(System::String* eventData, CloudEventFlags flags)
{
    return CloudService_QueueEvent::Invoke(this, eventData, int32_t(flags));
}

bool CloudService::SaveFileFromServer(System::String* fileName, System::String* url, HeaderDictionary* headers,
                                      System::Object* callback, System::String* callbackMethod)
{
    if (callbackMethod == nullptr)
        callbackMethod = System::String::s_Empty;
    auto* headerArray = ConvertStringDictionaryToArray(headers);
    return CloudService_InternalSaveFileFromServer::Invoke(this, fileName, url, AsRawArray(headerArray), callback,
                                                           callbackMethod);
}

bool CloudService::SaveFile(System::String* fileName, System::String* data)
{
    return CloudService_SaveFile::Invoke(this, fileName, data);
}

System::String* CloudService::RestoreFile(System::String* fileName)
{
    return CloudService_RestoreFile::Invoke(this, fileName);
}

System::String* CloudService::get_serviceFolderName()
{
    return CloudService_get_serviceFolderName::Invoke(Receiver(this));
}

System::SZArray<System::String*>* CloudService::ConvertStringDictionaryToArray(HeaderDictionary* headers)
{
    if (headers == nullptr)
        return nullptr;
    auto* pairs = System::SZArray<System::String*>::New(headers->get_Count() * 2);
    System::Collections::IEnumerator* enumerator = headers->GetEnumerator();
    CloudHeaderEnumeratorRelease release(enumerator);
    int32_t index = 0;
    while (enumerator->MoveNextVirtual())
    {
        auto entry = xelcor::Unbox<System::Collections::Generic::KeyValuePair<System::String*, System::String*>>(
            enumerator->CurrentVirtual());
        pairs->Data()[2 * index] = xelcor::NullCheck(entry.key);
        pairs->Data()[2 * index + 1] = xelcor::NullCheck(entry.value);
        ++index;
    }
    return pairs;
}
} // namespace OrvexEngine::Cloud::Service
