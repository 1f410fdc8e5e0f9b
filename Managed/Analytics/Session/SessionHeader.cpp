/*
 * Builds the header that identifies a session's events and writes it as JSON. The constructor
 * takes the application, user and platform texts and leaves the session number at 0, so
 * set_sessionId has to run before ToJson for another number to appear. The SDK version comes from
 * a static text that all headers share.
 */
#include "Managed/Analytics/Session/SessionHeader.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::SessionHeader, OrvexEngine::kAnalyticsImageName, "OrvexEngine.Analytics",
                    "SessionHeader", System::Object)
{
    using OrvexEngine::Analytics::SessionHeader;
    c.Flags(kTypeAttributePublic);
    c.Field<&SessionHeader::m_AppId>("m_AppId", kFieldPrivate);
    c.Field<&SessionHeader::m_UserId>("m_UserId", kFieldPrivate);
    c.Field<&SessionHeader::m_SessionId>("m_SessionId", kFieldPrivate);
    c.Field<&SessionHeader::m_SdkVersion>("m_SdkVersion", kFieldPrivate);
    c.Field<&SessionHeader::m_DebugDevice>("m_DebugDevice", kFieldPrivate);
    c.Field<&SessionHeader::m_Platform>("m_Platform", kFieldPrivate);
    c.StaticField<&SessionHeader::s_SdkVersion>("s_SdkVersion", kFieldPrivate);
    c.Constructor<&SessionHeader::_ctor>();
    c.Method<&SessionHeader::ToJson>("ToJson");
    c.Property<&SessionHeader::get_sessionId, &SessionHeader::set_sessionId>("sessionId");
    c.Property<&SessionHeader::get_sdkVersion>("sdkVersion");
}

namespace OrvexEngine::Analytics
{
System::String* SessionHeader::s_SdkVersion = nullptr;

System::String* SessionHeader::SdkVersion()
{
    // The text is made on the first call and kept. With engine version "5.0.1test" it is
    // "orvexengine-5.0.1test".
    if (s_SdkVersion == nullptr)
        s_SdkVersion = System::String::Concat(System::String::FromUtf8(SessionTexts::kSdkVersionPrefix),
                                              Application::get_orvexVersion());
    return s_SdkVersion;
}

void SessionHeader::_ctor(System::String* appId, System::String* userId, System::String* platform)
{
    m_AppId = appId;
    m_UserId = userId;
    m_SessionId = 0;
    m_SdkVersion = SdkVersion();
    m_DebugDevice = false;
    m_Platform = platform;
}

System::String* SessionHeader::ToJson()
{
    using namespace SessionTexts;
    using Members = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
    Members* members = Members::New();
    // The dictionary holds object references, so texts go in as they are while the number and the
    // flag have to be boxed.
    auto put = [members](const char* key, System::Object* value) { members->set_Item(System::String::FromUtf8(key), value); };
    // The session tests compare the member order of the written header with the order of these
    // calls, so moving a line changes what they see.
    put(kHeaderAppIdKey, m_AppId);
    put(kHeaderUserIdKey, m_UserId);
    put(kHeaderSessionIdKey, static_cast<System::Object*>(xelcor::Box(m_SessionId)));
    put(kHeaderPlatformKey, m_Platform);
    put(kHeaderSdkVersionKey, m_SdkVersion);
    // The constructor's false leaves the member out, and the header then ends with the SDK
    // version.
    if (m_DebugDevice)
        put(kHeaderDebugKey, static_cast<System::Object*>(xelcor::Box(true)));
    return Json::JsonCodec::Serialize(members);
}
}  // namespace OrvexEngine::Analytics
