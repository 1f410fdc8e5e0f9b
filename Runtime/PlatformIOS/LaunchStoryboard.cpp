#include "Runtime/PlatformIOS/LaunchStoryboard.h"

#include "Platform/Host/MainBundleInfo.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"

namespace
{
FirstAnswerCache<const char*> gLaunchStoryboardName;

const char* ReadLaunchStoryboardName()
{
    std::optional<std::string> name = HostMainBundleInfoString("UILaunchStoryboardName");
    if (!name)
        return nullptr;
    char* copy = new char[name->size() + 1];  // kept for the process lifetime
    name->copy(copy, name->size());
    copy[name->size()] = '\0';
    return copy;
}
}

const char* GetLaunchStoryboardName()
{
    return gLaunchStoryboardName.Get(ReadLaunchStoryboardName);
}

void ForgetLaunchStoryboardName()
{
    gLaunchStoryboardName.Forget();
}
