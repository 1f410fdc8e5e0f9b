#pragma once

// The process around the shell: its preparation before the engine starts, the shell's
// assertions, and the end of the process when the engine quits.

// Installs the uncaught-exception handler, records the system-version flags and, when
// standard output is no file (a terminal or a pipe), sends the engine's console to the system log.
void ShellProcessInit();
// Keeps the handler installed before and installs the shell's, which logs
// "Uncaught exception: %s: %s\n%s" and then calls the previous one.
void ShellInstallExceptionHandler();
// The module-registration hook of the managed runtime; this build registers none.
void RegisterManagedModules();

// A broken shell rule: reported through the system log; the shell carries on.
void ShellAssert(bool condition, const char* message);

// The engine has quit: no more frames; the delegate's quit handler runs, or the process
// ends with status 0 without one.
void ShellRequestQuit();
