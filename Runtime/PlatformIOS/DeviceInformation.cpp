/*
 * Answers the engine's device questions by passing them to the shell getters, the kernel or the
 * language cache. Texts returned as std::string turn a null answer into an empty one, while the
 * documents folder keeps its null. Physical memory is the one answer cached in this code.
 */
#include "Runtime/PlatformIOS/DeviceInformation.h"

#include <sys/utsname.h>

#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"

namespace
{
FirstPositiveCountCache gPhysicalMemoryMB;

std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

int ReadPhysicalMemoryMB()
{
    int name[2] = {CTL_HW, HW_MEMSIZE};
    uint64_t bytes = 0;
    size_t length = sizeof(bytes);
    // A failed query gives 0, which the cache does not keep, so the next call asks again.
    if (sysctl(name, 2, &bytes, &length, nullptr, 0) != 0)
        return 0;
    // Whole megabytes, remainder dropped: 4294967296 bytes give 4096.
    return int(bytes / 1048576u);
}
}  // namespace

int GetProcessorCount()
{
    return ShellGetProcessorCount();
}

int GetProcessorCountForJobs()
{
    return ShellGetProcessorCount();
}

const char* GetDocumentsFolder()
{
    return ShellGetDocumentsPath();
}

std::string GetDeviceModelString()
{
    return TextOrEmpty(ShellGetDeviceModel());
}

std::string GetSystemName()
{
    return TextOrEmpty(ShellGetSystemName());
}

std::string GetSystemVersion()
{
    return TextOrEmpty(ShellGetSystemVersion());
}

std::string GetOperatingSystemString()
{
    // The space is added even when a part is empty, so two missing parts give " ".
    return GetSystemName() + " " + GetSystemVersion();
}

std::string GetProcessorTypeString()
{
    utsname system{};
    if (uname(&system) != 0 || system.machine[0] == '\0')
        return "UNKNOWN";
    return system.machine;
}

int GetProcessorFrequency()
{
    return 0;
}

int GetPhysicalMemoryMB()
{
    return gPhysicalMemoryMB.Get(ReadPhysicalMemoryMB);
}

void ForgetPhysicalMemory()
{
    gPhysicalMemoryMB.Forget();
}

int GetSystemLanguage()
{
    return GetCachedSystemLanguage();
}
