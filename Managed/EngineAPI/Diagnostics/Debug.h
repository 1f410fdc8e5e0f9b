#pragma once

// OrvexEngine.Debug: the static logging facade scripts use. It owns one default logger over the
// engine's log handler, made when Debug is first used.

#include "Managed/EngineAPI/Diagnostics/ILogHandler.h"

namespace OrvexEngine
{
struct Debug : System::Object
{
    XELCOR_MANAGED_CLASS();

    static ILogger* s_Logger;

    static ILogger* get_logger();
    static void Log(System::Object* message);
    static void LogWarning(System::Object* message);
    static void LogWarning(System::Object* message, OrvexEngine::Object* context);
    static void LogError(System::Object* message);
    static void LogError(System::Object* message, OrvexEngine::Object* context);
    static void LogException(System::Exception* exception);
    static void LogException(System::Exception* exception, OrvexEngine::Object* context);
    // Whether the player is a development build.
    static bool get_isDebugBuild();

    // Makes the default logger.
    static void StaticConstructor();
};
}
