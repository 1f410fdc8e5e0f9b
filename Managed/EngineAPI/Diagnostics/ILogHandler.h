#pragma once

// OrvexEngine.ILogHandler and ILogger: the two small interfaces the log chain is built from. A
// logger filters and hands each message to a handler; a script may put its own handler in place.
// Their C++ bodies only run when a class fails to implement them.

#include "Managed/EngineAPI/Diagnostics/LogType.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
struct Exception;
}

namespace OrvexEngine
{
struct Object;

struct ILogHandler : System::Object
{
    XELCOR_MANAGED_CLASS();

    void LogFormat(LogType logType, OrvexEngine::Object* context, System::String* format, System::SZArray<System::Object*>* args);
    void LogException(System::Exception* exception, OrvexEngine::Object* context);
};

struct ILogger : ILogHandler
{
    XELCOR_MANAGED_CLASS();

    void Log(LogType logType, System::Object* message);
    void Log(LogType logType, System::Object* message, OrvexEngine::Object* context);
};

// The members as function pointers, for descriptions and interface calls.
using LogWithoutContext = void (ILogger::*)(LogType, System::Object*);
using LogWithContext = void (ILogger::*)(LogType, System::Object*, OrvexEngine::Object*);
}
