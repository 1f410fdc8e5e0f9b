/*
 * Turns a format string and its arguments into one message and passes it to the engine's log, and
 * passes exceptions on unformatted. The virtual methods serve the ILogHandler interface, and each
 * ends in a static Internal_ method that makes the native call. The handler has no fields of its
 * own, so nothing is kept between calls.
 */
#include "Managed/EngineAPI/Diagnostics/DebugLogHandler.h"

#include "Managed/EngineAPI/Diagnostics/DebugInternalCalls.h"
#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_DEBUG_LOG_HANDLER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::DebugLogHandler, OrvexEngine::kEngineImageName, "OrvexEngine", "DebugLogHandler",
                    System::Object)
{
    using OrvexEngine::DebugLogHandler;
    // Callers reach this class through ILogHandler slots, so this entry and the two virtual
    // methods below belong together.
    c.Implements<OrvexEngine::ILogHandler>();
    c.Constructor<&DebugLogHandler::_ctor>();
    c.Virtual<&DebugLogHandler::LogFormat>("LogFormat");
    c.Virtual<&DebugLogHandler::LogException>("LogException");
    c.Method<&DebugLogHandler::Internal_Log>("Internal_Log", kMethodPrivate);
    c.Method<&DebugLogHandler::Internal_LogException>("Internal_LogException", kMethodPrivate);
}

namespace OrvexEngine
{
void DebugLogHandler::LogFormat(LogType logType, OrvexEngine::Object* context, System::String* format,
                                System::SZArray<System::Object*>* args)
{
    // Formatting finishes before the native call starts, so a format that raises an error logs
    // nothing. The context moves from second place to last, as the internal call expects it.
    Internal_Log(logType, TextFormatUtility::Format(format, args), context);
}

void DebugLogHandler::LogException(System::Exception* exception, OrvexEngine::Object* context)
{
    // The exception object itself crosses, not a text made from it.
    Internal_LogException(exception, context);
}

void DebugLogHandler::Internal_Log(LogType level, System::String* message, OrvexEngine::Object* obj)
{
    InternalCalls::DebugLogHandler_Internal_Log::Invoke(level, message, obj);
}

void DebugLogHandler::Internal_LogException(System::Exception* exception, OrvexEngine::Object* obj)
{
    InternalCalls::DebugLogHandler_Internal_LogException::Invoke(exception, obj);
}
}
