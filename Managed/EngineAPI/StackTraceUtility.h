#pragma once

// Managed stack traces as text, for log entries and for exceptions the engine caught.

#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

struct XelcorMethod;

namespace System
{
struct String;
struct Exception;
}

namespace OrvexEngine
{
// One frame of a trace: its method, and its file and line where the runtime knows them (an empty
// file when not).
struct StackTraceFrame
{
    const XelcorMethod* method = nullptr;
    std::string file;
    int32_t line = 0;
};

struct StackTraceUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static System::String* s_ProjectFolder;

    // The managed call stack of the caller, innermost frame first, one formatted line per frame.
    static System::String* ExtractStackTrace();
    // Cleans a raw trace for the log: collapses the engine's own frames, drops markers and
    // bracketed origin lines when stripping, and writes locations as " (at file:line)".
    static System::String* PostprocessStacktrace(System::String* stackTrace, bool stripEngineInternalInformation);
    // The innermost exception's "Class: message", and the chained stack traces followed by the
    // caller's; a null argument or one that is no exception raises ArgumentException.
    static void ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                   System::String*& stackTrace);
    static void SetProjectFolder(System::String* folder);
    // Whether a frame line belongs to the engine's logging machinery; a non-string raises
    // InvalidCastException.
    static bool IsCollapsibleFrame(System::Object* line);
    // One line per frame with a method: "Namespace.Type:Method(ParameterTypes)", then the location
    // where the frame has one.
    static System::String* FormatStackTrace(const std::vector<StackTraceFrame>& frames);
};
}
