/*
 * Describes Logger to the managed runtime and implements its filtering. Both Log overloads meet in
 * LogMessage, which asks the filter first, then turns the message into text and hands it to the
 * handler as a one-argument LogFormat call. LogFormat passes its own format and arguments on
 * unformatted, and LogException looks at the enabled switch alone. Handler, switch and filter are
 * read through virtual accessors, so an override in a subclass takes effect on every path.
 */
#include "Managed/EngineAPI/Diagnostics/Logger.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
constexpr const char* kNullMessageText = "Null";
// Reproduces the message text unchanged.
constexpr const char* kSingleMessageFormat = "{0}";
}

XELCOR_DEFINE_CLASS(OrvexEngine::Logger, OrvexEngine::kEngineImageName, "OrvexEngine", "Logger", System::Object)
{
    using namespace OrvexEngine;
    using LogWithout = void (Logger::*)(LogType, System::Object*);
    using LogWith = void (Logger::*)(LogType, System::Object*, OrvexEngine::Object*);
    c.Flags(kTypeAttributePublic);
    c.Implements<ILogger>();
    c.Field<&Logger::logHandler>("logHandler", kFieldPrivate);
    c.Field<&Logger::logEnabled>("logEnabled", kFieldPrivate);
    c.Field<&Logger::filterLogType>("filterLogType", kFieldPrivate);
    c.Constructor<&Logger::_ctor>();
    c.Virtual<&Logger::IsLogTypeAllowed>("IsLogTypeAllowed");
    // Two overloads share the managed name "Log"; the cast to a member pointer type picks which
    // one each line describes.
    c.Virtual<static_cast<LogWithout>(&Logger::Log)>("Log");
    c.Virtual<static_cast<LogWith>(&Logger::Log)>("Log");
    c.Virtual<&Logger::LogFormat>("LogFormat");
    c.Virtual<&Logger::LogException>("LogException");
    c.Method<&Logger::GetString>("GetString", kMethodPrivate);
    c.VirtualProperty<&Logger::get_logHandler, &Logger::set_logHandler>("logHandler");
    c.VirtualProperty<&Logger::get_logEnabled, &Logger::set_logEnabled>("logEnabled");
    c.VirtualProperty<&Logger::get_filterLogType, &Logger::set_filterLogType>("filterLogType");
}

namespace OrvexEngine
{
void Logger::_ctor(ILogHandler* handler)
{
    // These are virtual calls, so a subclass that overrides a setter has its override run during
    // construction.
    xelcor::CallVirtual<&Logger::set_logHandler>(this, handler);
    xelcor::CallVirtual<&Logger::set_logEnabled>(this, true);
    xelcor::CallVirtual<&Logger::set_filterLogType>(this, LogType::Log);
}

bool Logger::IsLogTypeAllowed(LogType logType)
{
    // A lower number is more severe. With the filter at Warning (2), Error (0), Assert (1) and
    // Warning pass and Log (3) is dropped. Exception (4) would fail the comparison, so it has a
    // test of its own.
    return xelcor::CallVirtual<&Logger::get_logEnabled>(this) &&
           (logType <= xelcor::CallVirtual<&Logger::get_filterLogType>(this) || logType == LogType::Exception);
}

bool Logger::IsLogTypeAllowedVirtual(LogType logType)
{
    return xelcor::CallVirtual<&Logger::IsLogTypeAllowed>(this, logType);
}

ILogHandler* Logger::LogHandlerVirtual()
{
    return xelcor::CallVirtual<&Logger::get_logHandler>(this);
}

void Logger::LogMessage(LogType logType, System::Object* message, OrvexEngine::Object* context)
{
    // The filter runs before any allocation, so a dropped message never has its ToString() called.
    if (!IsLogTypeAllowedVirtual(logType))
        return;
    // The text travels as an argument and not as the format. Braces in a message, such as "a {1}",
    // therefore stay plain text and cannot refer to a missing argument.
    auto* args = System::SZArray<System::Object*>::New(1);
    args->Set(0, GetString(message));
    xelcor::CallVirtual<&ILogHandler::LogFormat>(LogHandlerVirtual(), logType, context,
                                                 System::String::FromUtf8(kSingleMessageFormat), args);
}

void Logger::Log(LogType logType, System::Object* message) { LogMessage(logType, message, nullptr); }
void Logger::Log(LogType logType, System::Object* message, OrvexEngine::Object* context) { LogMessage(logType, message, context); }

void Logger::LogFormat(LogType logType, OrvexEngine::Object* context, System::String* format, System::SZArray<System::Object*>* args)
{
    if (IsLogTypeAllowedVirtual(logType))
        xelcor::CallVirtual<&ILogHandler::LogFormat>(LogHandlerVirtual(), logType, context, format, args);
}

void Logger::LogException(System::Exception* exception, OrvexEngine::Object* context)
{
    if (xelcor::CallVirtual<&Logger::get_logEnabled>(this))
        xelcor::CallVirtual<&ILogHandler::LogException>(LogHandlerVirtual(), exception, context);
}

System::String* Logger::GetString(System::Object* message)
{
    return message != nullptr ? message->ToStringVirtual() : System::String::FromUtf8(kNullMessageText);
}
}
