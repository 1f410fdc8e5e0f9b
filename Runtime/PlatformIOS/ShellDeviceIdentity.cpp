#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

#include "Platform/Host/PreferredLanguages.h"
#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"

namespace
{
FirstPositiveCountCache gShellProcessorCount;
FirstTextAnswerCache gShellPreferredLanguage;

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

void ForgetShellDeviceIdentity()
{
    gShellProcessorCount.Forget();
    gShellPreferredLanguage.Forget();
}
