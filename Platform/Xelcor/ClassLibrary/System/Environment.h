#pragma once

// System.Environment: the managed stack trace of the calling thread, the line end and the
// millisecond tick count.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Environment : Object
{
    XELCOR_MANAGED_CLASS();
    static String* get_StackTrace();
    static String* get_NewLine();
    static int32_t get_TickCount();
};
}
