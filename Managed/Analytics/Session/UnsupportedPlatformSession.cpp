/*
 * Stands in for the analytics session on a platform without analytics by answering one fixed
 * result code from its operations. No argument is read and no state is kept, so Start does not
 * hold on to the bridge and the calls may come in any order. The folder name is the one answer
 * with content.
 */
#include "Managed/Analytics/Session/UnsupportedPlatformSession.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Session/AnalyticsTexts.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::UnsupportedPlatformSession, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "UnsupportedPlatformSession", System::Object)
{
    using OrvexEngine::Analytics::UnsupportedPlatformSession;
    c.Flags(kTypeAttributePublic);
    // The struct derives from System::Object alone, so this registration is what makes the class
    // an IAnalyticsSession.
    c.Implements<OrvexEngine::Analytics::IAnalyticsSession>();
    c.Constructor<&UnsupportedPlatformSession::_ctor>();
    // The names repeat those of the interface's abstract slots; a rename has to be made in both
    // classes.
    c.Virtual<&UnsupportedPlatformSession::Start>("Start");
    c.Virtual<&UnsupportedPlatformSession::SetUserId>("SetUserId");
    c.Virtual<&UnsupportedPlatformSession::SetUserGender>("SetUserGender");
    c.Virtual<&UnsupportedPlatformSession::SetUserBirthYear>("SetUserBirthYear");
    c.Virtual<&UnsupportedPlatformSession::Transaction>("Transaction");
    c.Virtual<&UnsupportedPlatformSession::CustomEvent>("CustomEvent");
    c.VirtualProperty<&UnsupportedPlatformSession::get_ServiceFolderName>("ServiceFolderName");
}

namespace OrvexEngine::Analytics
{
namespace
{
// The operations below share this constant, so they cannot drift apart in what they answer.
constexpr AnalyticsResultCode kUnsupported = AnalyticsResultCode::PlatformNotSupported;
}

// The same text, "Analytics", that AnalyticsSession answers while it has no bridge.
System::String* UnsupportedPlatformSession::get_ServiceFolderName()
{
    return System::String::FromUtf8(SessionTexts::kServiceFolderName);
}

AnalyticsResultCode UnsupportedPlatformSession::Start(System::String*, Bridge*, System::String*, System::String*)
{
    return kUnsupported;
}
AnalyticsResultCode UnsupportedPlatformSession::SetUserId(System::String*) { return kUnsupported; }
AnalyticsResultCode UnsupportedPlatformSession::SetUserGender(UserGender) { return kUnsupported; }
AnalyticsResultCode UnsupportedPlatformSession::SetUserBirthYear(int32_t) { return kUnsupported; }
AnalyticsResultCode UnsupportedPlatformSession::Transaction(System::String*, System::Decimal, System::String*,
                                                            System::String*, System::String*)
{
    return kUnsupported;
}
AnalyticsResultCode UnsupportedPlatformSession::CustomEvent(System::String*, Parameters*) { return kUnsupported; }
}  // namespace OrvexEngine::Analytics
