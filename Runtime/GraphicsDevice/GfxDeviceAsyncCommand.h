#pragma once

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"

// Work the render loops hand to GfxDevice::ExecuteAsync: a function and its argument record, a
// reference-counted object shared between the thread that issues it and the one that draws. The
// last reference goes through GfxDevice::ReleaseAsyncCommandArg (memory label TempJobAlloc).
struct GfxDeviceAsyncCommand
{
    class Arg : public ThreadSharedObject
    {
    };
    using Function = void (*)(Arg* argument);
};
