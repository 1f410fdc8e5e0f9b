/*
 * Keeps a process-wide switch and a replaceable handler, and passes an escaped managed exception
 * to the handler only while the switch is on.
 */
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"

#include <cstdio>
#include <cstdlib>

namespace
{
bool gForwardScriptExceptions = true;

void EndProcessOnUnhandledScriptException()
{
    std::fputs("Unhandled managed exception, quitting player!\n", stderr);
    std::abort();
}

UnhandledScriptExceptionFunction gUnhandledScriptException = &EndProcessOnUnhandledScriptException;
}  // namespace

void SetForwardScriptExceptions(bool forward)
{
    gForwardScriptExceptions = forward;
}

bool GetForwardScriptExceptions()
{
    return gForwardScriptExceptions;
}

void SetUnhandledScriptExceptionFunction(UnhandledScriptExceptionFunction function)
{
    // Null restores the aborting default, so the pointer is never null and can be called without a
    // check.
    gUnhandledScriptException = function != nullptr ? function : &EndProcessOnUnhandledScriptException;
}

void ForwardEscapedScriptException()
{
    if (gForwardScriptExceptions)
        gUnhandledScriptException();
}
