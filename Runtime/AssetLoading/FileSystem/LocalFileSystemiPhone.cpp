#include "Runtime/AssetLoading/FileSystem/LocalFileSystemiPhone.h"

#include <sys/xattr.h>

const char* const kExcludeFromBackupAttributeName = "user.com.apple.MobileBackup";

namespace
{
bool WriteExcludeFromBackupAttribute(const char* path, bool exclude)
{
    if (exclude)
    {
        const unsigned char value = 1;
        return setxattr(path, kExcludeFromBackupAttributeName, &value, 1, 0) == 0;
    }
    return removexattr(path, kExcludeFromBackupAttributeName) == 0;
}
}

bool LocalFileSystemiPhone::SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags)
{
    LocalFileSystemPosix::SetFlags(entry, mask, flags);
    const uint32_t backupBits = kFileFlagTemporary | kFileFlagExcludeFromBackup;
    if ((mask & backupBits) == 0)
        return true;
    if ((mask & kFileFlagExcludeFromBackup) || (flags & backupBits))
        return WriteExcludeFromBackupAttribute(entry.m_Path, (flags & backupBits) != 0);
    return true;
}
