/*
 * Keeps the storyboard name from the first request on. A missing name is kept as null too, and a
 * found one is copied to lasting text because the string read here dies on return.
 */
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
    return KeepTextForProcessLifetime(*name);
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
