// The remote configuration: requested at start, cached in the service's folder, and applied over
// the defaults; its arrival starts the dispatcher.

#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

namespace OrvexEngine::Analytics
{
namespace
{
using Bridge = AnalyticsSession::Bridge;
using RequestHeaders = Cloud::Service::CloudService::HeaderDictionary;

// The platform whose configuration requests go without headers, as the web players' do.
constexpr int32_t kPlatformWithoutRequestHeaders = 17;
constexpr int32_t kStatusOk = 200;

System::String* ConfigText(const char* text) { return System::String::FromUtf8(text); }
}  // namespace

void AnalyticsSession::RequestRemoteConfig()
{
    using namespace SessionTexts;
    RequestHeaders* headers = RequestHeaders::New();
    headers->set_Item(ConfigText(kPlatformHeader), m_Header->m_Platform);
    headers->set_Item(ConfigText(kSdkVersionHeader), m_Header->m_SdkVersion);
    headers->set_Item(ConfigText(kUserHeader), m_UserId);
    System::String* entityTag = m_Store->GetString(ConfigText(StoredKeys::kConfigEntityTag), nullptr);
    if (!System::String::IsNullOrEmpty(entityTag))
        headers->set_Item(ConfigText(kEntityTagHeader), entityTag);
    if (xelcor::CallVirtual<&IPlatformInfo::get_isWebPlayer>(m_PlatformInfo) ||
        int32_t(Application::get_platform()) == kPlatformWithoutRequestHeaders)
        headers = nullptr;
    System::String* url = System::String::Concat(
        System::String::Concat(m_Config->m_ConfigUrl, ConfigText(kConfigUrlSeparator)), m_AppId,
        ConfigText(kConfigUrlSuffix));
    xelcor::CallVirtual<&Bridge::SaveFileFromServer>(
        m_Bridge, ConfigText(kConfigFileName), url, headers,
        ConfigFetchedCallback::Create<&AnalyticsSession::OnConfigFetched>(this));
}

// Only a fresh configuration (200) replaces the stored tag and the applied values: a 304 keeps
// the cached file, and a failed fetch must not drop the tag of the file still held. Events go
// out with the configuration held whatever the status.
void AnalyticsSession::OnConfigFetched(System::String*, System::String* entityTag, bool updated, int32_t status)
{
    const bool fresh = status == kStatusOk;
    if (fresh && !System::String::IsNullOrEmpty(entityTag))
        m_Store->Set(ConfigText(StoredKeys::kConfigEntityTag), entityTag, true);
    if (!m_Config->m_Enabled)
        return;
    if (fresh && updated)
        ParseConfig(xelcor::CallVirtual<&Bridge::RestoreFile>(m_Bridge, ConfigText(SessionTexts::kConfigFileName)));
    StartDispatcher();
}

void AnalyticsSession::StartDispatcher()
{
    RequestHeaders* headers = nullptr;
    if (xelcor::CallVirtual<&IPlatformInfo::get_isEditor>(m_PlatformInfo) || Debug::get_isDebugBuild())
    {
        headers = RequestHeaders::New();
        headers->set_Item(ConfigText(SessionTexts::kDebugHeader), ConfigText("true"));
    }
    auto* dispatcher = xelcor::New<Cloud::Service::CloudServiceConfig>();
    dispatcher->set_sessionHeaderKey(ConfigText(SessionTexts::kSessionHeaderKey));
    dispatcher->set_eventsKey(ConfigText(SessionTexts::kEventsKey));
    dispatcher->set_eventUrl(m_Config->m_EventUrl);
    dispatcher->set_maxEventsPerRequest(m_Config->m_MaxEventsPerRequest);
    dispatcher->set_maxEventAgeSeconds(m_Config->m_MaxEventAgeSeconds);
    dispatcher->set_maxContinuousRequests(m_Config->m_MaxContinuousRequests);
    dispatcher->set_continuousRequestPauseSeconds(m_Config->m_ContinuousRequestPauseSeconds);
    dispatcher->set_networkRetryDelays(m_Config->m_NetworkRetryDelays);
    m_DispatcherConfig = dispatcher;
    xelcor::CallVirtual<&Bridge::StartEventDispatcher>(m_Bridge, dispatcher, headers);
}

bool AnalyticsSession::ParseConfig(System::String* text)
{
    if (System::String::IsNullOrEmpty(text))
        return false;
    // Applied to a copy, so that a value that does not fit leaves every other one as it was.
    auto* applied = static_cast<AnalyticsConfig*>(m_Config->MemberwiseClone());
    try
    {
        DictionaryStore* root = xelcor::New<DictionaryStore>(text)->GetStore(ConfigText(ConfigKeys::kRoot));
        if (root == nullptr)
            return false;
        applied->Apply(root, m_Header->m_Platform);
    }
    catch (const xelcor::ManagedException&)
    {
        return false;
    }
    m_Config = applied;
    return true;
}
}  // namespace OrvexEngine::Analytics
