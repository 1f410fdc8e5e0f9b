#pragma once

// System.Environment: the managed stack trace of the calling thread, the line end, the
// millisecond tick count and the process's environment variables.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Environment : Object
{
    XELCOR_MANAGED_CLASS();
    static String* get_StackTrace();
    static String* get_NewLine();
    static int32_t get_TickCount();
    // Sets the process's variable; a null or empty value removes it. ArgumentNullException for a
    // null name, ArgumentException for an empty one or one holding '=' or a null character.
    static void SetEnvironmentVariable(String* variable, String* value);
};
}
