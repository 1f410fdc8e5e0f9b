#pragma once

#include "Runtime/AssetLoading/FileSystem/LocalFileSystemPosix.h"

// The local handler the file system creates: the POSIX handler plus the device-backup
// exclusion of SetFlags.
class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    // Bits 1 (temporary) and 8 (exclude from backup) keep the item out of the device backup.
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags) override;
};
