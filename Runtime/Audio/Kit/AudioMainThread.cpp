#include "Runtime/Audio/Kit/AudioMainThread.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

void CheckAudioMainThread(const char* signature)
{
    if (CurrentThreadIsMainThread())
        return;
    std::string message = FormatString("Function %s may only be called from main thread!", signature);
    ErrorString(message);
    // The log may be buffered or redirected; the reason for stopping must still be seen.
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
}
