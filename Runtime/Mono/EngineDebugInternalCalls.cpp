/*
 * Turns managed log messages and exceptions into engine log entries. A message is converted to
 * UTF-8, its log type is mapped to an engine mode and its context object to an instance ID before
 * it is posted; an exception takes its own logging function but shares the context lookup.
 */
#include "Runtime/Mono/EngineDebugInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/Diagnostics/DebugInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

namespace
{
// Where entries posted from managed code say they come from.
constexpr const char* kDebugBindingsFile = "artifacts/generated/common/runtime/OrvexEngineDebugBindings.gen";
constexpr int kDebugBindingsLine = 37;

// Indexed by the numeric value of the managed log type, so the order of the rows matters.
constexpr LogMode kManagedLogModes[] = {
    0x4100,    // Error
    0x204000,  // Assert
    0x4200,    // Warning
    0x4400,    // Log
    0x24000,   // Exception
};

LogMode LogModeOfManagedLogType(OrvexEngine::LogType logType)
{
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295, fails the
    // bound and gets the Assert mode, as 5 does.
    const auto index = static_cast<uint32_t>(logType);
    return index < std::size(kManagedLogModes) ? kManagedLogModes[index] : kManagedLogModes[1];
}

// Neither a missing nor a destroyed context is an error: the entry then names no object.
int32_t ContextInstanceID(OrvexEngine::Object* context)
{
    ScriptingObjectPtr wrapper = reinterpret_cast<ScriptingObjectPtr>(context);
    return GetNativePointerFromManagedObject(wrapper) != nullptr ? GetInstanceIDFromManagedObject(wrapper) : 0;
}

bool Debug_get_isDebugBuild()
{
    // Until build settings exist, the build reports itself as not a debug build.
    const BuildSettings* settings = FindBuildSettings();
    return settings != nullptr && settings->isDebugBuild;
}

void DebugLogHandler_Internal_Log(OrvexEngine::LogType logType, System::String* message, OrvexEngine::Object* context)
{
    // The local string owns the bytes that PostLogEntry reads through c_str(), so it has to live
    // until that call returns.
    const std::string text = ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(message));
    PostLogEntry(text.c_str(), 0, kDebugBindingsFile, kDebugBindingsLine, LogModeOfManagedLogType(logType),
                 ContextInstanceID(context), 0, 0);
}

void DebugLogHandler_Internal_LogException(System::Exception* exception, OrvexEngine::Object* context)
{
    LogScriptingException(reinterpret_cast<ScriptingExceptionPtr>(exception), ContextInstanceID(context), "");
}

// Two managed classes share this one table, so the count handed out covers both lists.
const xelcor::InternalCallEntry kEngineDebugCalls[] = {
    ORVEX_DEBUG_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
    ORVEX_DEBUG_LOG_HANDLER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)
};
}  // namespace

const xelcor::InternalCallEntry* GetEngineDebugInternalCalls(size_t& count)
{
    count = std::size(kEngineDebugCalls);
    return kEngineDebugCalls;
}
