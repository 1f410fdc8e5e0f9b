#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/PreferredLanguages.h"
#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/DeviceGeneration.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"

namespace
{
FirstPositiveCountCache gShellProcessorCount;
FirstTextAnswerCache gShellPreferredLanguage;
FirstTextAnswerCache gShellDeviceModel;
FirstTextAnswerCache gShellSystemName;
FirstTextAnswerCache gShellSystemVersion;
FirstPositiveCountCache gShellDeviceGeneration;
FirstAnswerCache<float> gShellScreenDPI;

std::optional<std::string> NonEmpty(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return text;
}

int ReadHardwareProcessorCount()
{
    int name[2] = {CTL_HW, HW_NCPU};
    int count = 0;
    size_t length = sizeof(count);
    if (sysctl(name, 2, &count, &length, nullptr, 0) != 0)
        return 0;
    return count;
}

std::optional<std::string> ReadPreferredLanguage()
{
    std::vector<std::string> languages = HostGetPreferredLanguages();
    if (languages.empty())
        return std::nullopt;
    return languages.front();
}
}

int ShellGetProcessorCount()
{
    return gShellProcessorCount.Get(ReadHardwareProcessorCount);
}

const char* ShellGetPreferredLanguage()
{
    return gShellPreferredLanguage.Get(ReadPreferredLanguage);
}

const char* ShellGetDeviceModel()
{
    return gShellDeviceModel.Get([] { return NonEmpty(HostGetHardwareModel()); });
}

const char* ShellGetSystemName()
{
    return gShellSystemName.Get([] { return NonEmpty(HostGetSystemName()); });
}

const char* ShellGetSystemVersion()
{
    return gShellSystemVersion.Get([] { return NonEmpty(HostGetSystemVersion()); });
}

int ShellGetDeviceGeneration()
{
    return gShellDeviceGeneration.Get([] { return DeviceGenerationFromModel(ShellGetDeviceModel()); });
}

bool ShellHasStylusSupport()
{
    int generation = ShellGetDeviceGeneration();
    return generation == 27 || generation == 30;
}

float ShellGetScreenDPI()
{
    return gShellScreenDPI.Get([] { return ScreenDPIForDeviceGeneration(ShellGetDeviceGeneration()); });
}

void ForgetShellDeviceIdentity()
{
    gShellDeviceModel.Forget();
    gShellSystemName.Forget();
    gShellSystemVersion.Forget();
    gShellDeviceGeneration.Forget();
    gShellScreenDPI.Forget();
    gShellProcessorCount.Forget();
    gShellPreferredLanguage.Forget();
}
