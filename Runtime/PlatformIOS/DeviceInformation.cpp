#include "Runtime/PlatformIOS/DeviceInformation.h"

#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"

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
