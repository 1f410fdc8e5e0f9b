/*
 * Reduces a flag mask and its values to a single yes or no for the shell's backup marking.
 */
#include "Runtime/PlatformIOS/FileBackupExclusion.h"

#include "Runtime/PlatformIOS/ShellFileLocations.h"

bool SetFileBackupExclusion(const char* path, uint32_t mask, uint32_t values)
{
    constexpr uint32_t kBackupFlags = kFileFlagDontBackup | kFileFlagExcludeFromBackup;
    uint32_t backupMask = mask & kBackupFlags;
    bool valuesExclude = (values & kBackupFlags) != 0;
    if (backupMask == 0)
        return true;
    // Removing the marking needs the second flag in the mask: mask 8 with values 0 goes on to the
    // shell.
    if (backupMask == kFileFlagDontBackup && !valuesExclude)
        return true;
    return ShellSetExcludedFromBackup(path, valuesExclude);
}
