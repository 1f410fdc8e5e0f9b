/*
 * Defines one forwarding function for each entry of the service list, all going through a single
 * registered table.
 */
#include "Runtime/ShellInterface/ShellPlatformServices.h"

namespace
{
const ShellPlatformServices* gServices = nullptr;

// What a call answers before the shell registers: 0, false, an empty text or null.
template <class Result>
Result NoAnswer()
{
    // Also valid for void, so one macro body serves calls with and without a result.
    return Result();
}
}  // namespace

void SetShellPlatformServices(const ShellPlatformServices* services)
{
    // Only the pointer is kept, so the table must stay alive until it is replaced or cleared.
    gServices = services;
}

const ShellPlatformServices* GetShellPlatformServices()
{
    return gServices;
}

namespace ShellServices
{
#define ORVEX_SHELL_SERVICE_FORWARD(result, name, parameters, arguments) \
    result name parameters                                              \
    {                                                                   \
        if (gServices == nullptr || gServices->name == nullptr)         \
            return NoAnswer<result>();                                  \
        return gServices->name arguments;                               \
    }
ORVEX_SHELL_PLATFORM_SERVICES(ORVEX_SHELL_SERVICE_FORWARD)
#undef ORVEX_SHELL_SERVICE_FORWARD
}  // namespace ShellServices
