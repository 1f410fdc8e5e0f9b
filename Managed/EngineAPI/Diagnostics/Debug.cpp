/*
 * Sends script log calls to one shared logger through interface dispatch. The static constructor
 * builds a DebugLogHandler and wraps it in a Logger; get_logger makes sure this has happened
 * before it returns the logger, and the logging methods fetch it there. Messages go to the
 * logger's Log overloads with a severity, while exceptions go to its LogException.
 */
#include "Managed/EngineAPI/Diagnostics/Debug.h"

#include "Managed/EngineAPI/Diagnostics/DebugInternalCalls.h"
#include "Managed/EngineAPI/Diagnostics/DebugLogHandler.h"
#include "Managed/EngineAPI/Diagnostics/Logger.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_DEBUG_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Debug, OrvexEngine::kEngineImageName, "OrvexEngine", "Debug", System::Object)
{
    using OrvexEngine::Debug;
    using OrvexEngine::Object;
    using Message = void (*)(System::Object*);
    using MessageWithContext = void (*)(System::Object*, Object*);
    using Exception = void (*)(System::Exception*);
    using ExceptionWithContext = void (*)(System::Exception*, Object*);
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.StaticField<&Debug::s_Logger>("s_Logger", kFieldPrivate);
    c.StaticConstructor(&Debug::StaticConstructor);
    c.Method<&Debug::Log>("Log");
    // Overloaded methods need the cast to choose which address is registered; both overloads then
    // share one managed name and differ by signature.
    c.Method<static_cast<Message>(&Debug::LogWarning)>("LogWarning");
    c.Method<static_cast<MessageWithContext>(&Debug::LogWarning)>("LogWarning");
    c.Method<static_cast<Message>(&Debug::LogError)>("LogError");
    c.Method<static_cast<MessageWithContext>(&Debug::LogError)>("LogError");
    c.Method<static_cast<Exception>(&Debug::LogException)>("LogException");
    c.Method<static_cast<ExceptionWithContext>(&Debug::LogException)>("LogException");
    c.Property<&Debug::get_logger>("logger");
    c.Property<&Debug::get_isDebugBuild>("isDebugBuild");
}

namespace OrvexEngine
{
// Null until the static constructor has run, so read it through get_logger.
ILogger* Debug::s_Logger = nullptr;

void Debug::StaticConstructor()
{
    // The casts are needed because the managed interfaces are not C++ bases: DebugLogHandler
    // derives from System::Object and implements ILogHandler only through its class registration.
    // The compiler therefore does not check that the interface is really implemented.
    s_Logger = reinterpret_cast<ILogger*>(xelcor::New<Logger>(
        reinterpret_cast<ILogHandler*>(xelcor::New<DebugLogHandler>())));
}

ILogger* Debug::get_logger()
{
    // Must precede the read of s_Logger. The first call runs the static constructor, and later
    // calls return the same logger.
    xelcor::EnsureInitialized<Debug>();
    return s_Logger;
}

namespace
{
// Shared by the warning and error overloads that carry a context object.
void LogThroughDefaultLogger(LogType logType, System::Object* message, OrvexEngine::Object* context)
{
    xelcor::CallVirtual<static_cast<LogWithContext>(&ILogger::Log)>(Debug::get_logger(), logType, message, context);
}
}

void Debug::Log(System::Object* message)
{
    // Uses the overload without a context instead of passing a null one, so a logger can tell the
    // two cases apart.
    xelcor::CallVirtual<static_cast<LogWithoutContext>(&ILogger::Log)>(get_logger(), LogType::Log, message);
}

void Debug::LogWarning(System::Object* message)
{
    xelcor::CallVirtual<static_cast<LogWithoutContext>(&ILogger::Log)>(get_logger(), LogType::Warning, message);
}

void Debug::LogWarning(System::Object* message, OrvexEngine::Object* context)
{
    LogThroughDefaultLogger(LogType::Warning, message, context);
}

void Debug::LogError(System::Object* message)
{
    xelcor::CallVirtual<static_cast<LogWithoutContext>(&ILogger::Log)>(get_logger(), LogType::Error, message);
}

void Debug::LogError(System::Object* message, OrvexEngine::Object* context)
{
    LogThroughDefaultLogger(LogType::Error, message, context);
}

// Here the short form does pass a null context, since LogException has no form without one.
void Debug::LogException(System::Exception* exception) { LogException(exception, nullptr); }

void Debug::LogException(System::Exception* exception, OrvexEngine::Object* context)
{
    // The slot belongs to ILogHandler, which ILogger includes, so the logger can be called through
    // it directly.
    xelcor::CallVirtual<&ILogHandler::LogException>(get_logger(), exception, context);
}

// Asks the engine each time and does not need the logger to exist.
bool Debug::get_isDebugBuild() { return InternalCalls::Debug_get_isDebugBuild::Invoke(); }
}
