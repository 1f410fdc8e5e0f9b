/*
 * Holds the single process-wide state and works out the system-version flags by comparing a
 * version with each minimum.
 */
#include "Classes/ShellProcessState.h"

#include <string>

#include "Platform/Host/EmulatedDevice.h"

namespace
{
ShellProcessState gShellProcessState;

bool AtLeast(const std::string& version, const char* minimum)
{
    return HostCompareNumeric(version, minimum) >= 0;
}
}  // namespace

ShellProcessState& GetShellProcessState()
{
    return gShellProcessState;
}

SystemVersionFlags SystemVersionFlagsFor(const char* systemVersion)
{
    // A std::string must not be built from null, so null becomes an empty version.
    std::string version = systemVersion != nullptr ? systemVersion : "";
    SystemVersionFlags flags;
    // The flags are cumulative: "8.4" sets those up to 8.2 and leaves both 9.x flags false.
    flags.atLeast7_0 = AtLeast(version, "7.0");
    flags.atLeast8_0 = AtLeast(version, "8.0");
    flags.atLeast8_1 = AtLeast(version, "8.1");
    flags.atLeast8_2 = AtLeast(version, "8.2");
    flags.atLeast9_0 = AtLeast(version, "9.0");
    flags.atLeast9_1 = AtLeast(version, "9.1");
    return flags;
}
