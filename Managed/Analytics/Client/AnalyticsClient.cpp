#include "Managed/Analytics/Client/AnalyticsClient.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/CloudServiceBridge.h"
#include "Managed/Analytics/OrvexAnalyticsSettings.h"
#include "Managed/Analytics/Platform/PlatformInfo.h"
#include "Managed/Analytics/Session/AnalyticsActivityTracker.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/Analytics/Session/UnsupportedPlatformSession.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::AnalyticsClient, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "AnalyticsClient", System::Object)
{
    using OrvexEngine::Analytics::AnalyticsClient;
    using Parameters = AnalyticsClient::Parameters;
    using System::Decimal;
    using System::String;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&AnalyticsClient::s_Instance>("s_Instance", kFieldPrivate);
    c.Method<&AnalyticsClient::AutoStart>("AutoStart", kMethodPrivate).Attribute<OrvexEngine::RuntimeInitializeOnLoadAttribute>();
    c.Method<&AnalyticsClient::StartFromSettings>("StartFromSettings", kMethodPrivate);
    c.Method<&AnalyticsClient::StartWithAppId>("StartWithAppId", kMethodPrivate);
    c.Method<&AnalyticsClient::SetUserId>("SetUserId");
    c.Method<&AnalyticsClient::SetUserGender>("SetUserGender");
    c.Method<&AnalyticsClient::SetUserBirthYear>("SetUserBirthYear");
    c.Method<static_cast<OrvexEngine::Analytics::AnalyticsResultCode (*)(String*, Decimal, String*)>(
        &AnalyticsClient::Transaction)>("Transaction");
    c.Method<static_cast<OrvexEngine::Analytics::AnalyticsResultCode (*)(String*, Decimal, String*, String*, String*)>(
        &AnalyticsClient::Transaction)>("Transaction");
    c.Method<&AnalyticsClient::CustomEvent>("CustomEvent");
    c.Method<&AnalyticsClient::StartsByItselfOn>("StartsByItselfOn", kMethodPrivate);
    c.Method<&AnalyticsClient::IsPlatformSupported>("IsPlatformSupported", kMethodPrivate);
    c.Method<&AnalyticsClient::NewSessionFor>("NewSessionFor", kMethodPrivate);
    c.Property<&AnalyticsClient::get_Instance>("Instance", kMethodPrivate);
    c.Property<&AnalyticsClient::get_ServiceFolderName>("ServiceFolderName");
}

namespace OrvexEngine::Analytics
{
namespace
{
constexpr int32_t kPlatformWithoutAutoStart = 28;
constexpr int32_t kPlatformsWithoutAnalytics[] = {3, 5, 9, 10, 24, 25, 26, 27, 30};

IAnalyticsSession* ExistingSession() { return AnalyticsClient::s_Instance; }
}  // namespace

IAnalyticsSession* AnalyticsClient::s_Instance = nullptr;

bool AnalyticsClient::StartsByItselfOn(bool isWebPlayer, int32_t platformCode)
{
    return !isWebPlayer && platformCode != kPlatformWithoutAutoStart;
}

bool AnalyticsClient::IsPlatformSupported(int32_t platformCode)
{
    for (int32_t unsupported : kPlatformsWithoutAnalytics)
        if (platformCode == unsupported)
            return false;
    return true;
}

// The engine calls this at start-up: whatever goes wrong in analytics is logged, never carried
// into the game's start.
void AnalyticsClient::AutoStart()
{
    try
    {
        if (StartsByItselfOn(Application::get_isWebPlayer(), int32_t(Application::get_platform())))
            StartFromSettings(Application::get_cloudProjectId());
    }
    catch (const xelcor::ManagedException& raised)
    {
        Debug::LogException(reinterpret_cast<System::Exception*>(raised.Exception()));
    }
}

AnalyticsResultCode AnalyticsClient::StartFromSettings(System::String* projectId)
{
    using Connect::OrvexAnalyticsSettings;
    System::String* configUrl = nullptr;
    System::String* eventUrl = nullptr;
    bool start = OrvexAnalyticsSettings::get_enabled();
    if (OrvexAnalyticsSettings::get_testMode())
    {
        configUrl = OrvexAnalyticsSettings::get_testConfigUrl();
        eventUrl = OrvexAnalyticsSettings::get_testEventUrl();
    }
    else
    {
        start = start && Application::get_isHumanControllingUs();
    }
    if (!start)
        return AnalyticsResultCode::Disabled;
    auto* bridge = xelcor::New<Cloud::Service::CloudServiceBridge>();
    return StartWithAppId(projectId, reinterpret_cast<Bridge*>(bridge), configUrl, eventUrl);
}

AnalyticsResultCode AnalyticsClient::StartWithAppId(System::String* appId, Bridge* bridge, System::String* configUrl,
                                                    System::String* eventUrl)
{
    return xelcor::CallVirtual<&IAnalyticsSession::Start>(get_Instance(), appId, bridge, configUrl, eventUrl);
}

IAnalyticsSession* AnalyticsClient::NewSessionFor(int32_t platformCode)
{
    if (!IsPlatformSupported(platformCode))
        return reinterpret_cast<IAnalyticsSession*>(xelcor::New<UnsupportedPlatformSession>());
    auto* platformInfo = xelcor::New<PlatformInfo>();
    auto* session = xelcor::New<AnalyticsSession>(reinterpret_cast<IPlatformInfo*>(platformInfo));
    AnalyticsActivityTracker::Create(reinterpret_cast<IPlatformInfo*>(platformInfo),
                                     reinterpret_cast<IAppEventListener*>(session));
    return reinterpret_cast<IAnalyticsSession*>(session);
}

IAnalyticsSession* AnalyticsClient::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = NewSessionFor(int32_t(Application::get_platform()));
    return s_Instance;
}

System::String* AnalyticsClient::get_ServiceFolderName()
{
    if (IAnalyticsSession* session = ExistingSession())
        return xelcor::CallVirtual<&IAnalyticsSession::get_ServiceFolderName>(session);
    return System::String::FromUtf8(SessionTexts::kServiceFolderName);
}

AnalyticsResultCode AnalyticsClient::SetUserId(System::String* userId)
{
    IAnalyticsSession* session = ExistingSession();
    return session != nullptr ? xelcor::CallVirtual<&IAnalyticsSession::SetUserId>(session, userId)
                              : AnalyticsResultCode::NotStarted;
}

AnalyticsResultCode AnalyticsClient::SetUserGender(UserGender gender)
{
    IAnalyticsSession* session = ExistingSession();
    return session != nullptr ? xelcor::CallVirtual<&IAnalyticsSession::SetUserGender>(session, gender)
                              : AnalyticsResultCode::NotStarted;
}

AnalyticsResultCode AnalyticsClient::SetUserBirthYear(int32_t birthYear)
{
    IAnalyticsSession* session = ExistingSession();
    return session != nullptr ? xelcor::CallVirtual<&IAnalyticsSession::SetUserBirthYear>(session, birthYear)
                              : AnalyticsResultCode::NotStarted;
}

AnalyticsResultCode AnalyticsClient::Transaction(System::String* productId, System::Decimal amount,
                                                 System::String* currency)
{
    return Transaction(productId, amount, currency, nullptr, nullptr);
}

AnalyticsResultCode AnalyticsClient::Transaction(System::String* productId, System::Decimal amount,
                                                 System::String* currency, System::String* receiptData,
                                                 System::String* signature)
{
    IAnalyticsSession* session = ExistingSession();
    return session != nullptr ? xelcor::CallVirtual<&IAnalyticsSession::Transaction>(session, productId, amount, currency,
                                                                                       receiptData, signature)
                              : AnalyticsResultCode::NotStarted;
}

AnalyticsResultCode AnalyticsClient::CustomEvent(System::String* customEventName, Parameters* eventData)
{
    IAnalyticsSession* session = ExistingSession();
    return session != nullptr
               ? xelcor::CallVirtual<&IAnalyticsSession::CustomEvent>(session, customEventName, eventData)
               : AnalyticsResultCode::NotStarted;
}
}  // namespace OrvexEngine::Analytics
