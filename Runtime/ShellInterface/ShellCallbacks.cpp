/*
 * Holds the one callback table, zero-initialised so every entry starts null.
 */
#include "Runtime/ShellInterface/ShellCallbacks.h"

namespace
{
ShellCallbacks gShellCallbacks = {};
}

ShellCallbacks& GetShellCallbacks()
{
    return gShellCallbacks;
}
