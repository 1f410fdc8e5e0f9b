#pragma once

#include <cstdint>

// File flags that concern backup: either one set in the values marks the file as not to be
// backed up.
constexpr uint32_t kFileFlagDontBackup = 1u << 0;
constexpr uint32_t kFileFlagExcludeFromBackup = 1u << 3;

// Applies the backup flags among mask to the file or folder at path. A mask without backup
// flags, or with only the first one and values that set neither, changes nothing and
// succeeds. Otherwise true when the file's backup marking could be set or removed.
bool SetFileBackupExclusion(const char* path, uint32_t mask, uint32_t values);
