#include "Runtime/PlatformIOS/ShellInterface/ShellCallbacks.h"

namespace
{
ShellCallbacks gShellCallbacks = {};
}

ShellCallbacks& GetShellCallbacks()
{
    return gShellCallbacks;
}
