/*
 * Describes the application class, its enums and its two delegate types to the managed runtime,
 * and implements the members. The property accessors keep no state: each call asks the engine
 * through a wrapper generated from the internal call list, then casts integers to enums or strings
 * to the managed type. Log messages travel the other way, entering at CallLogCallback and going
 * out to the handlers held in two static slots.
 */
#include "Managed/EngineAPI/Application.h"

#include <atomic>

#include "Managed/EngineAPI/ApplicationInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_APPLICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::RuntimePlatformCode, OrvexEngine::kEngineImageName, "OrvexEngine", "RuntimePlatformCode")
{
    // These pairs repeat the enumerators declared in the header, and nothing here checks one
    // against the other, so a change must be made in both places. The numbers skip from 5 to 7; 6
    // has no name.
    c.EnumValue("OSXEditor", 0);
    c.EnumValue("OSXPlayer", 1);
    c.EnumValue("WindowsPlayer", 2);
    c.EnumValue("OSXWebPlayer", 3);
    c.EnumValue("OSXDashboardPlayer", 4);
    c.EnumValue("WindowsWebPlayer", 5);
    c.EnumValue("WindowsEditor", 7);
    c.EnumValue("IPhonePlayer", 8);
}

XELCOR_DEFINE_ENUM(OrvexEngine::InternetReachability, OrvexEngine::kEngineImageName, "OrvexEngine", "InternetReachability")
{
    c.EnumValue("NotReachable", 0);
    c.EnumValue("ReachableViaCarrierDataNetwork", 1);
    c.EnumValue("ReachableViaLocalAreaNetwork", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::InstallMode, OrvexEngine::kEngineImageName, "OrvexEngine", "InstallMode")
{
    c.EnumValue("Store", 0);
    c.EnumValue("DeveloperBuild", 1);
    c.EnumValue("Adhoc", 2);
    c.EnumValue("Enterprise", 3);
    c.EnumValue("Editor", 4);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Application::LogMessageHandler, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "LogMessageHandler", System::MulticastDelegate)
{
    // Nests the delegate inside Application. The internal call list spells its sibling the same
    // way, as OrvexEngine.Application/AdvertisingIdentifierCallback.
    c.DeclaringClass<OrvexEngine::Application>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Application::AdvertisingIdentifierCallback, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "AdvertisingIdentifierCallback", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::Application>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::Application, OrvexEngine::kEngineImageName, "OrvexEngine", "Application", System::Object)
{
    using OrvexEngine::Application;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Managed code knows the slots by these strings, which differ from the C++ member names;
    // renaming the C++ member leaves the managed name as it was.
    c.StaticField<&Application::s_MainThreadLogHandler>("mainThreadLogHandler", kFieldPrivate);
    c.StaticField<&Application::s_ThreadedLogHandler>("threadedLogHandler", kFieldPrivate);
    c.Method<&Application::RequestAdvertisingIdentifierAsync>("RequestAdvertisingIdentifierAsync");
    // Registered as private although it is public in C++: the engine calls it, and managed game
    // code is not meant to.
    c.Method<&Application::CallLogCallback>("CallLogCallback", kMethodPrivate);
    c.Property<&Application::get_isPlaying>("isPlaying");
    c.Property<&Application::get_isEditor>("isEditor");
    c.Property<&Application::get_isWebPlayer>("isWebPlayer");
    c.Property<&Application::get_platform>("platform");
    c.Property<&Application::get_isHumanControllingUs>("isHumanControllingUs");
    c.Property<&Application::get_persistentDataPath>("persistentDataPath");
    c.Property<&Application::get_orvexVersion>("orvexVersion");
    c.Property<&Application::get_version>("version");
    c.Property<&Application::get_bundleIdentifier>("bundleIdentifier");
    c.Property<&Application::get_installMode>("installMode");
    c.Property<&Application::get_cloudProjectId>("cloudProjectId");
    c.Property<&Application::get_internetReachability>("internetReachability");
    // The first template argument is the getter; nullptr there makes the property write-only.
    c.Property<nullptr, &Application::set_targetFrameRate>("targetFrameRate");
}

namespace OrvexEngine
{
using namespace InternalCalls;

Application::LogMessageHandler* Application::s_MainThreadLogHandler = nullptr;
Application::LogMessageHandler* Application::s_ThreadedLogHandler = nullptr;

bool Application::get_isPlaying() { return Application_get_isPlaying::Invoke(); }
bool Application::get_isEditor() { return Application_get_isEditor::Invoke(); }
bool Application::get_isWebPlayer() { return Application_get_isWebPlayer::Invoke(); }
// The engine returns a plain int32_t and the cast does no range check: 8 becomes IPhonePlayer,
// while 6 would pass through as a value without a name. Callers that switch on the result need a
// default case.
RuntimePlatformCode Application::get_platform() { return static_cast<RuntimePlatformCode>(Application_get_platform::Invoke()); }
bool Application::get_isHumanControllingUs() { return Application_get_isHumanControllingUs::Invoke(); }
System::String* Application::get_persistentDataPath() { return ManagedString(Application_get_persistentDataPath::Invoke()); }
System::String* Application::get_orvexVersion() { return ManagedString(Application_get_orvexVersion::Invoke()); }
System::String* Application::get_version() { return ManagedString(Application_get_version::Invoke()); }
System::String* Application::get_bundleIdentifier() { return ManagedString(Application_get_bundleIdentifier::Invoke()); }
// Crosses as an integer too, so the engine's numbering has to match InstallMode: 1 arrives as
// DeveloperBuild.
InstallMode Application::get_installMode() { return static_cast<InstallMode>(Application_get_installMode::Invoke()); }
System::String* Application::get_cloudProjectId() { return ManagedString(Application_get_cloudProjectId::Invoke()); }

InternetReachability Application::get_internetReachability()
{
    return static_cast<InternetReachability>(Application_get_internetReachability::Invoke());
}

void Application::set_targetFrameRate(int32_t value) { Application_set_targetFrameRate::Invoke(value); }

// The returned bool is the engine's immediate answer to the request. The identifier itself comes
// through the callback, as a string, a bool and a second string.
bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback* callback)
{
    return Application_RequestAdvertisingIdentifierAsync::Invoke(callback);
}

// The slots are plain references that any logging thread may read while the main thread writes
// one: each is loaded once, whole, so a handler never sees a half-written slot.
void Application::CallLogCallback(System::String* logString, System::String* stackTrace, LogType type, bool invokedOnMainThread)
{
    // A message logged on the main thread goes to both handlers, the main-thread one first; one
    // logged on another thread skips this block and reaches only the threaded handler. With both
    // slots set, one main-thread message therefore makes two calls.
    if (invokedOnMainThread)
    {
        // The null test and the call must use this local copy. Reading the slot again for the call
        // could find null if the handler was removed in between. Acquire order, paired with a
        // release store by the writer, also makes the delegate's contents visible before it is
        // invoked.
        LogMessageHandler* mainThread = std::atomic_ref(s_MainThreadLogHandler).load(std::memory_order_acquire);
        if (mainThread != nullptr)
            mainThread->Invoke(logString, stackTrace, type);
    }
    LogMessageHandler* threaded = std::atomic_ref(s_ThreadedLogHandler).load(std::memory_order_acquire);
    if (threaded != nullptr)
        threaded->Invoke(logString, stackTrace, type);
}
}
