/*
 * Ends the process when a main-thread function is called elsewhere, logging the function's name
 * first because abort does not return.
 */
#include "Runtime/Audio/AudioMainThread.h"

#include <cstdlib>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

void CheckAudioMainThread(const char* signature)
{
    if (CurrentThreadIsMainThread())
        return;
    ErrorString(FormatString("Function %s may only be called from main thread!", signature));
    std::abort();
}
