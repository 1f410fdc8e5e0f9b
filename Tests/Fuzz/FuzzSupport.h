#pragma once

// Start-up shared by the fuzz programs: the runtime core once, with the console silenced, since
// corrupt input logs on almost every run and printing would dominate the time per input.

#include <cstdarg>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

inline int SilenceConsoleForFuzzing(LogType, const char*, va_list)
{
    return 0;
}

inline void StartQuietRuntimeForFuzzing()
{
    RuntimeInitialize();
    SetConsolePrintHook(&SilenceConsoleForFuzzing);
}
