/*
 * Fills the identifier and version of the caller's record from the main bundle and returns copies,
 * with an empty field meaning "ask again".
 */
#include "Runtime/PlatformIOS/BundleInformation.h"

#include "Platform/Host/MainBundleInfo.h"

PlatformApplicationInfo& GetPlatformApplicationInfo()
{
    static PlatformApplicationInfo info;
    return info;
}

std::string GetBundleIdentifier(PlatformApplicationInfo& info)
{
    if (info.bundleIdentifier.empty())
        info.bundleIdentifier = HostMainBundleInfoString("CFBundleIdentifier").value_or(std::string());
    return info.bundleIdentifier;
}

std::string GetApplicationVersion(PlatformApplicationInfo& info)
{
    if (info.applicationVersion.empty())
    {
        std::optional<std::string> version = HostMainBundleInfoString("CFBundleVersion");
        // Only an absent first key leads to the second; a value that is present but empty is taken
        // as the answer.
        if (!version)
            version = HostMainBundleInfoString("CFBundleShortVersionString");
        info.applicationVersion = version.value_or(std::string());
    }
    return info.applicationVersion;
}
