/*
 * Resets the platform caches one by one, not as a single step, so a concurrent reader could mix
 * old and new answers.
 */
#include "Runtime/PlatformIOS/PlatformCaches.h"

#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/PlatformIOS/LaunchStoryboard.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"

void ForgetPlatformCaches()
{
    ForgetShellDeviceIdentity();
    ForgetShellFileLocations();
    ForgetCachedSystemLanguage();
    ForgetLaunchStoryboardName();
    ForgetPhysicalMemory();
}
