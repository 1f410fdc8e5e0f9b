#include "Runtime/PlatformIOS/ShellFileLocations.h"

#include <vector>

#include "Platform/Host/FileExtendedAttributes.h"
#include "Platform/Host/UserDirectories.h"
#include "Runtime/PlatformIOS/FirstAnswerCache.h"

namespace
{
constexpr const char* kBackupAttributeName = "com.apple.MobileBackup";
FirstTextAnswerCache gShellDocumentsPath;

std::optional<std::string> FirstUserDirectory(HostUserDirectory directory)
{
    std::vector<std::string> found = HostSearchUserDirectories(directory);
    if (found.empty())
        return std::nullopt;
    return found.front();
}
}

const char* ShellGetDocumentsPath()
{
    return gShellDocumentsPath.Get([] { return FirstUserDirectory(HostUserDirectory::kDocuments); });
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
    gShellDocumentsPath.Forget();
}
