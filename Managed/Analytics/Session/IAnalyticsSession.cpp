/*
 * Registers the managed interface IAnalyticsSession and gives its operations native bodies that do
 * nothing but raise. The class definition ties each method pointer to an abstract slot under its
 * managed name, and the bodies exist so that those pointers have a function to refer to. Real
 * behaviour comes from a class that implements the interface, such as UnsupportedPlatformSession.
 */
#include "Managed/Analytics/Session/IAnalyticsSession.h"

#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/InterfaceDefaults.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Analytics::IAnalyticsSession, OrvexEngine::kAnalyticsImageName,
                    "OrvexEngine.Analytics", "IAnalyticsSession", void)
{
    using OrvexEngine::Analytics::IAnalyticsSession;
    c.Interface().Flags(kTypeAttributePublic);
    // UnsupportedPlatformSession registers the same names in the same order, so an operation added
    // here needs a body and a registration there as well.
    c.Abstract<&IAnalyticsSession::Start>("Start");
    c.Abstract<&IAnalyticsSession::SetUserId>("SetUserId");
    c.Abstract<&IAnalyticsSession::SetUserGender>("SetUserGender");
    c.Abstract<&IAnalyticsSession::SetUserBirthYear>("SetUserBirthYear");
    c.Abstract<&IAnalyticsSession::Transaction>("Transaction");
    c.Abstract<&IAnalyticsSession::CustomEvent>("CustomEvent");
    c.AbstractProperty<&IAnalyticsSession::get_ServiceFolderName>("ServiceFolderName");
}

namespace OrvexEngine::Analytics
{
// These bodies have return types but no return statement, so they rely on the raise never coming
// back.
System::String* IAnalyticsSession::get_ServiceFolderName() { RaiseInterfaceSlotNotImplemented(); }
AnalyticsResultCode IAnalyticsSession::Start(System::String*, Bridge*, System::String*, System::String*)
{
    RaiseInterfaceSlotNotImplemented();
}
AnalyticsResultCode IAnalyticsSession::SetUserId(System::String*) { RaiseInterfaceSlotNotImplemented(); }
AnalyticsResultCode IAnalyticsSession::SetUserGender(UserGender) { RaiseInterfaceSlotNotImplemented(); }
AnalyticsResultCode IAnalyticsSession::SetUserBirthYear(int32_t) { RaiseInterfaceSlotNotImplemented(); }
AnalyticsResultCode IAnalyticsSession::Transaction(System::String*, System::Decimal, System::String*, System::String*,
                                                   System::String*)
{
    RaiseInterfaceSlotNotImplemented();
}
AnalyticsResultCode IAnalyticsSession::CustomEvent(System::String*, Parameters*) { RaiseInterfaceSlotNotImplemented(); }
}  // namespace OrvexEngine::Analytics
