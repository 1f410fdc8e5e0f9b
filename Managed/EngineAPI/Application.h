#pragma once

// OrvexEngine.Application: what the engine reports about the running application, and the entry
// through which the engine's log hands every message to managed log handlers. Only the two
// handler slots live here; everything else is asked of the engine.

#include <cstdint>

#include "Managed/EngineAPI/Diagnostics/LogType.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
enum class RuntimePlatformCode : int32_t
{
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    OSXWebPlayer = 3,
    OSXDashboardPlayer = 4,
    WindowsWebPlayer = 5,
    WindowsEditor = 7,
    IPhonePlayer = 8,
};

enum class InternetReachability : int32_t
{
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

enum class InstallMode : int32_t
{
    Store = 0,
    DeveloperBuild = 1,
    Adhoc = 2,
    Enterprise = 3,
    Editor = 4,
};

struct Application : System::Object
{
    struct LogMessageHandler : System::TypedDelegate<LogMessageHandler, void(System::String*, System::String*, LogType)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct AdvertisingIdentifierCallback
        : System::TypedDelegate<AdvertisingIdentifierCallback, void(System::String*, bool, System::String*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static LogMessageHandler* s_MainThreadLogHandler;
    static LogMessageHandler* s_ThreadedLogHandler;

    static bool get_isPlaying();
    static bool get_isEditor();
    static bool get_isWebPlayer();
    static RuntimePlatformCode get_platform();
    static bool get_isHumanControllingUs();
    static System::String* get_persistentDataPath();
    static System::String* get_orvexVersion();
    static System::String* get_version();
    static System::String* get_bundleIdentifier();
    static InstallMode get_installMode();
    static System::String* get_cloudProjectId();
    static InternetReachability get_internetReachability();
    static void set_targetFrameRate(int32_t value);
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback* callback);
    // Called by the engine for every log message, on the thread that logged it. Each slot is read
    // once; an exception of a handler leaves this call and the threaded handler is then skipped.
    static void CallLogCallback(System::String* logString, System::String* stackTrace, LogType type, bool invokedOnMainThread);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::RuntimePlatformCode);
XELCOR_MANAGED_ENUM(OrvexEngine::InternetReachability);
XELCOR_MANAGED_ENUM(OrvexEngine::InstallMode);
