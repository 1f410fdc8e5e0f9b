#include "Runtime/CoreServices/CommandLine/SystemCopyBuffer.h"

#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
// Function-local so it exists whenever it is first asked for, start-up order aside.
struct SystemCopyBufferState
{
    Mutex mutex;
    std::string text;
};

SystemCopyBufferState& CopyBufferState()
{
    static SystemCopyBufferState state;
    return state;
}
}  // namespace

std::string GetSystemCopyBuffer()
{
    SystemCopyBufferState& state = CopyBufferState();
    Mutex::AutoLock lock(state.mutex);
    return state.text;
}

void SetSystemCopyBuffer(const char* text)
{
    SystemCopyBufferState& state = CopyBufferState();
    Mutex::AutoLock lock(state.mutex);
    state.text = text != nullptr ? text : "";
}
