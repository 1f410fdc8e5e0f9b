#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"

#include "Runtime/PlatformIOS/ShellFileLocations.h"

bool LocalFileSystemiPhone::SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags)
{
    LocalFileSystemPosix::SetFlags(entry, mask, flags);
    const uint32_t backupBits = kFileFlagTemporary | kFileFlagExcludeFromBackup;
    if ((mask & backupBits) == 0)
        return true;
    if ((mask & kFileFlagExcludeFromBackup) || (flags & backupBits))
        return ShellSetExcludedFromBackup(entry.m_Path, (flags & backupBits) != 0);
    return true;
}
