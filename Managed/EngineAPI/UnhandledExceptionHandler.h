#pragma once

// Catches every exception the runtime reports as unhandled: prints it with its inner exceptions
// and hands over to the engine's native handler, which ends the process on the main thread.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace System
{
struct UnhandledExceptionEventArgs;
}

#define ORVEX_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(X)                                                  \
    X(UnhandledExceptionHandler_NativeUnhandledExceptionHandler, void, (),                                  \
      "OrvexEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler", "()")

namespace OrvexEngine
{
namespace InternalCalls
{
ORVEX_UNHANDLED_EXCEPTION_HANDLER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

struct UnhandledExceptionHandler : System::Object
{
    XELCOR_MANAGED_CLASS();

    static void RegisterUECatcher();
    static void HandleUnhandledException(System::Object* sender, System::UnhandledExceptionEventArgs* args);
};
}
