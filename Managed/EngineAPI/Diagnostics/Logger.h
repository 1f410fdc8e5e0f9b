#pragma once

// OrvexEngine.Logger: filters messages by log type and passes those that pass to its handler. A
// subclass may override the accessors and the filter test; every use goes through them.

#include "Managed/EngineAPI/Diagnostics/ILogHandler.h"

namespace OrvexEngine
{
struct Logger : System::Object
{
    ILogHandler* logHandler;
    bool logEnabled;
    LogType filterLogType;

    XELCOR_MANAGED_CLASS();

    // Through the virtual setters: the handler, enabled, and the filter at Log.
    void _ctor(ILogHandler* handler);

    ILogHandler* get_logHandler() { return logHandler; }
    void set_logHandler(ILogHandler* value) { logHandler = value; }
    bool get_logEnabled() { return logEnabled; }
    void set_logEnabled(bool value) { logEnabled = value; }
    LogType get_filterLogType() { return filterLogType; }
    void set_filterLogType(LogType value) { filterLogType = value; }
    // Enabled, and the type at most as mild as the filter; exceptions always pass the filter.
    bool IsLogTypeAllowed(LogType logType);

    void Log(LogType logType, System::Object* message);
    void Log(LogType logType, System::Object* message, OrvexEngine::Object* context);
    void LogFormat(LogType logType, OrvexEngine::Object* context, System::String* format, System::SZArray<System::Object*>* args);
    // Only the enabled switch applies: the type filter never drops an exception.
    void LogException(System::Exception* exception, OrvexEngine::Object* context);

    // A fixed text for null, else the message's ToString().
    static System::String* GetString(System::Object* message);

private:
    bool IsLogTypeAllowedVirtual(LogType logType);
    ILogHandler* LogHandlerVirtual();
    void LogMessage(LogType logType, System::Object* message, OrvexEngine::Object* context);
};
}
