#pragma once

// OrvexEngine.UnixTimeUtility: dates as milliseconds since the Unix epoch, for event stamps.

#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace OrvexEngine
{
struct UnixTimeUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    static System::DateTime epoch;  // 1970-01-01 00:00:00 UTC
    static void StaticConstructor();

    // The date in universal time, minus the epoch, in whole milliseconds rounded half to even;
    // OverflowException when that does not fit in 64 bits.
    static int64_t ToUnixTimeMilliseconds(System::DateTime date);
};
}
