#pragma once

// OrvexEngine.DebugLogHandler: the default handler, which formats a message and hands it to the
// engine's log.

#include "Managed/EngineAPI/Diagnostics/ILogHandler.h"

namespace OrvexEngine
{
struct DebugLogHandler : System::Object
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    // Composite formatting errors reach the caller.
    void LogFormat(LogType logType, OrvexEngine::Object* context, System::String* format,
                   System::SZArray<System::Object*>* args);
    void LogException(System::Exception* exception, OrvexEngine::Object* context);

    static void Internal_Log(LogType level, System::String* message, OrvexEngine::Object* obj);
    static void Internal_LogException(System::Exception* exception, OrvexEngine::Object* obj);
};
}
