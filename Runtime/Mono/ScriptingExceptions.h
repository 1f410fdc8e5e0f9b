#pragma once

// Managed exceptions in both directions: raising one from an internal call with a formatted
// message, and turning one that native code caught into a log entry with the managed stack
// trace. Also the log hook that adds the managed call stack to entries posted from managed code.

#include <cstdarg>
#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// Messages longer than this are cut to one byte less.
constexpr int kScriptingExceptionMessageBufferSize = 5120;

[[noreturn]] void ScriptingRaiseExceptionV(const char* namespaze, const char* className, const char* format, va_list arguments);
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseInvalidOperationException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// OrvexEngine.OrvexException from the engine assembly.
[[noreturn]] void RaiseOrvexException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A NullReferenceException with an empty message; the wrapper is not used.
[[noreturn]] void RaiseNullObjectException(ScriptingObjectPtr wrapper);

template <typename T>
T* ReturnIfNotNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("(null)");
    return pointer;
}

struct ScriptingExceptionInfo
{
    std::string message;
    std::string strippedStackTrace;
    std::string stackTrace;
    int32_t errorNumber = 0;
    std::string file;
    int32_t line = 0;
};

// The managed engine's account of the exception; left empty when that account itself fails.
void ExtractExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info);
// The trace cleaned for display; the output is left as it was when the cleaner is missing or fails.
void PostprocessStackTrace(const char* rawStackTrace, std::string& strippedStackTrace);
// Broadcasts the exception as an exception entry; the prefix goes directly before the message.
void LogScriptingException(ScriptingExceptionPtr exception, int32_t contextInstanceID, const char* prefix);

// The log preprocess hook installed while the engine assembly is loaded.
int ExtractStackTraceForLog(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                            int errorNumber, std::string& file, int& line, LogMode mode, int instanceID);

// Tests start each case with the project folder not yet handed to the managed side.
void ResetStackTraceProjectFolderForTests();
