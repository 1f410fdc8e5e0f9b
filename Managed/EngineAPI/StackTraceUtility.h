#pragma once

// Managed stack traces as text, for log entries and for exceptions the engine caught.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
struct Exception;
}

namespace OrvexEngine
{
struct StackTraceUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static System::String* s_ProjectFolder;

    // The managed call stack of the caller, innermost frame first.
    static System::String* ExtractStackTrace();
    // Drops the frames of this utility and ends every line with a line feed.
    static System::String* PostprocessStacktrace(System::String* stackTrace, bool stripEngineInternalInformation);
    // The innermost exception's "Class: message" and the chained stack traces; a null argument or
    // one that is no exception raises ArgumentException.
    static void ExtractStringFromExceptionInternal(System::Object* exception, System::String*& message,
                                                   System::String*& stackTrace);
    static void SetProjectFolder(System::String* folder);
};
}
