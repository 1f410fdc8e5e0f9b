#include "Runtime/PlatformIOS/ShellFileLocations.h"

#include <vector>

#include "Platform/Host/FileExtendedAttributes.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/UserDirectories.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"

namespace
{
constexpr const char* kBackupAttributeName = "com.apple.MobileBackup";
FirstTextAnswerCache gShellBundlePath;
FirstTextAnswerCache gShellDocumentsPath;
FirstTextAnswerCache gShellLibraryPath;
FirstTextAnswerCache gShellCachesPath;

std::optional<std::string> FirstUserDirectory(HostUserDirectory directory)
{
    std::vector<std::string> found = HostSearchUserDirectories(directory);
    if (found.empty())
        return std::nullopt;
    return found.front();
}
}

const char* ShellGetBundlePath()
{
    return gShellBundlePath.Get([]() -> std::optional<std::string> {
        std::string path = HostGetMainBundlePath();
        if (path.empty())
            return std::nullopt;
        return path;
    });
}

const char* ShellGetDocumentsPath()
{
    return gShellDocumentsPath.Get([] { return FirstUserDirectory(HostUserDirectory::kDocuments); });
}

const char* ShellGetLibraryPath()
{
    return gShellLibraryPath.Get([] { return FirstUserDirectory(HostUserDirectory::kLibrary); });
}

const char* ShellGetCachesPath()
{
    return gShellCachesPath.Get([] { return FirstUserDirectory(HostUserDirectory::kCaches); });
}

const char* const* ShellGetFallbackFontTable()
{
    return GetPlatformFallbackFontNames();
}

bool ShellSetExcludedFromBackup(const char* path, bool excluded)
{
    if (path == nullptr)
        return false;
    if (!excluded)
        return HostRemoveFileExtendedAttribute(path, kBackupAttributeName) == 0;
    const unsigned char kExcludedValue = 1;
    return HostSetFileExtendedAttribute(path, kBackupAttributeName, &kExcludedValue, 1) == 0;
}

void ForgetShellFileLocations()
{
    gShellBundlePath.Forget();
    gShellDocumentsPath.Forget();
    gShellLibraryPath.Forget();
    gShellCachesPath.Forget();
}
