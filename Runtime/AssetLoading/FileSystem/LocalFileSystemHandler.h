#pragma once

#include <cstdint>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

// The handler of the device's own files, with the queries for the application's folders.
class LocalFileSystemHandler : public FileSystemHandler
{
public:
    virtual std::string GetApplicationPath() = 0;
    virtual std::string GetApplicationFolder() = 0;
    virtual std::string GetManagedFolder() = 0;
    virtual std::string GetDataFolder() = 0;
    virtual std::string GetCachesFolder() = 0;
    virtual std::string GetUserAppDataFolder() = 0;
    // The home folder joined with ".config/orvex3d", created with mode 0700 when missing.
    virtual std::string GetUserConfigFolder() = 0;
    virtual std::string GetLastErrorDescription() = 0;
    virtual bool GetAvailableDiskSpace(const char* path, uint64_t& bytes) = 0;
};

// errno of a failed call as the error stored in an entry.
FileSystemError FileSystemErrorFromErrno(int error);
