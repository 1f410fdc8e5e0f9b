#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// Severity seen by log listeners and console printers.
enum LogType : int
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
    kLogTypePlainText = 5,  // console printers only: text that is no log entry
};

// Flag word of a log entry. Not an enumeration: callers combine bits and consumers test masks.
using LogMode = uint32_t;
constexpr LogMode kLogModeError = 0x1;
constexpr LogMode kLogModeLog = 0x4;
constexpr LogMode kLogModeErrorOnce = 0x100;
constexpr LogMode kLogModeWarning = 0x200;            // always prints file and line
constexpr LogMode kLogModeLimitError = 0x11;          // a broken fixed limit
constexpr LogMode kLogModeFatalError = 0x8011;
constexpr LogMode kLogModeScriptError = 0x804;
constexpr LogMode kLogModeErrorNoStackTrace = 0x40001;
constexpr LogMode kLogModeScriptException = 0x20104;
constexpr LogMode kLogModeFromManaged = 0x4000;
constexpr LogMode kLogModeDontExtractStackTrace = 0x40000;

// The one logging entry point of the engine.
void PostLogEntry(const char* message, int errorNumber, const char* file, int line, LogMode mode,
                  int instanceID = 0, int identifier = 0, int64_t reserved = 0);

// Delivery without the preprocess hook; either stack trace may be null. Order: log listeners,
// print callbacks, console, final hook. An entry posted by a thread that is already delivering
// one is dropped.
void BroadcastLogEntry(const char* message, const char* processedStackTrace, const char* fullStackTrace,
                       int errorNumber, const char* file, int line, LogMode mode, int instanceID,
                       int identifier, int64_t reserved);

// Logs (message, mode, instanceID) once until ClearLogOnceEntries.
void PostLogEntryOnce(const std::string& message, LogMode mode, int instanceID);
void ClearLogOnceEntries();

// A log listener, registered in the global callback list of log messages.
using LogListener = void (*)(const std::string& message, const std::string& stackTrace, LogType type,
                             bool onMainThread);

// Add or remove a listener of the global log-message callback list.
void RegisterLogListener(LogListener listener);
void UnregisterLogListener(LogListener listener);

// Console print hook: a zero result suppresses that console print.
using ConsolePrintHook = int (*)(LogType consoleType, const char* format, va_list arguments);
void SetConsolePrintHook(ConsolePrintHook hook);

// Lets the scripting bridge attach stack traces and redirect file and line; its result is ignored.
using LogPreprocessHook = int (*)(const std::string& message, std::string& processedStackTrace,
                                  std::string& fullStackTrace, int errorNumber, std::string& file, int& line,
                                  LogMode mode, int instanceID);
void SetLogPreprocessHook(LogPreprocessHook hook);

// Last step of every delivery: the message followed by a line feed and the processed stack trace.
using LogFinalHook = void (*)(const char* text, int errorNumber, const char* file, int line, LogMode mode,
                              int instanceID, int identifier, int64_t reserved);
void SetLogFinalHook(LogFinalHook hook);

// 0 "None", 1 "ScriptOnly" (the initial value), 2 "Full". With 0 no stack traces are delivered and
// console lines carry file and line only for modes that force them.
void SetStackTraceLogType(int type);
int GetStackTraceLogType();

// Player clean-up: releases the print-callback list. Logging keeps working afterwards.
void CleanupLogging();

inline const char* LogMessageCStr(const char* text) { return text; }
inline const char* LogMessageCStr(const std::string& text) { return text.c_str(); }

// Engine call sites pass an empty file text; the line identifies them.
#define ErrorString(message) PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeError)
#define ErrorStringObject(message, instanceID) \
    PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeError, (instanceID))
#define WarningString(message) PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeWarning)
#define WarningStringObject(message, instanceID) \
    PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeWarning, (instanceID))
#define LogString(message) PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeLog)
#define LogStringObject(message, instanceID) \
    PostLogEntry(::LogMessageCStr(message), 0, "", __LINE__, kLogModeLog, (instanceID))
