#pragma once

// The internal calls of Debug and DebugLogHandler. The managed side instantiates the wrappers;
// the engine's native side builds its registration table from the same lists.

#include "Managed/EngineAPI/Diagnostics/LogType.h"

namespace System
{
struct String;
struct Exception;
}

namespace OrvexEngine
{
struct Object;
}

#define ORVEX_DEBUG_INTERNAL_CALLS(X) \
    X(Debug_get_isDebugBuild, bool, (), "OrvexEngine.Debug::get_isDebugBuild", "()")

#define ORVEX_DEBUG_LOG_HANDLER_INTERNAL_CALLS(X)                                                         \
    X(DebugLogHandler_Internal_Log, void, (OrvexEngine::LogType, System::String*, OrvexEngine::Object*),    \
      "OrvexEngine.DebugLogHandler::Internal_Log", "(OrvexEngine.LogType,System.String,OrvexEngine.Object)") \
    X(DebugLogHandler_Internal_LogException, void, (System::Exception*, OrvexEngine::Object*),              \
      "OrvexEngine.DebugLogHandler::Internal_LogException", "(System.Exception,OrvexEngine.Object)")
