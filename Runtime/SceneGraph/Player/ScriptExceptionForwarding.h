#pragma once

// Whether a managed exception that escapes a script call made by the engine is handed to the
// unhandled-exception path, which ends the process. On by default, as the player ships;
// tests turn it off to watch the frame carry on.
void SetForwardScriptExceptions(bool forward);
bool GetForwardScriptExceptions();

// The unhandled-exception path; the default prints a line and aborts.
using UnhandledScriptExceptionFunction = void (*)();
void SetUnhandledScriptExceptionFunction(UnhandledScriptExceptionFunction function);
// Hands an escaped exception on when forwarding is on; otherwise nothing.
void ForwardEscapedScriptException();
