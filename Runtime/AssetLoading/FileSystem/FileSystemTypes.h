#pragma once

#include <cstddef>
#include <cstdint>

// Paths are kept inline in every entry; longer paths are refused, never cut.
constexpr size_t kMaxPathLength = 1039;
constexpr size_t kPathBufferSize = kMaxPathLength + 1;

// The last error an operation on an entry reported.
enum FileSystemError : uint32_t
{
    kFileSystemErrorNone = 0,
    kFileSystemErrorNotFound = 1,
    kFileSystemErrorAccessDenied = 9,
    kFileSystemErrorCrossDevice = 10,
    kFileSystemErrorFailure = 14,
    kFileSystemErrorNotSupported = 15,
};

enum FileOpenMode : uint32_t
{
    kFileOpenRead = 0,
    kFileOpenWrite = 1,
    kFileOpenReadWrite = 2,
    kFileOpenAppend = 3,
};

enum FileSeekOrigin : uint32_t
{
    kFileSeekBegin = 1,
    kFileSeekCurrent = 2,
    kFileSeekEnd = 3,
};

enum FileLockType : uint32_t
{
    kFileLockShared = 1,
    kFileLockExclusive = 2,
    kFileLockUnlock = 8,
};

// Bits of SetFlags.
enum FileFlags : uint32_t
{
    kFileFlagTemporary = 1,
    kFileFlagHidden = 2,
    kFileFlagExcludeFromBackup = 8,
};

// Bits of the filter argument of Enumerate; 0 keeps everything.
enum EnumerateFilter : uint32_t
{
    kEnumerateKeepAll = 0,
    kEnumerateSkipHiddenFiles = 0x02,
    kEnumerateSkipHiddenDirectories = 0x04,
    kEnumerateSkipFiles = 0x08,
    kEnumerateSkipDirectories = 0x10,
    kEnumerateSkipJunk = 0x20,
    kEnumerateSkipTempFiles = 0x40,
};

// 8-byte timestamp: bits 32 to 47 and 0 to 31 of the seconds since 1970; all zero is empty.
struct DateTime
{
    uint16_t highSeconds = 0;
    uint16_t fraction = 0;
    uint32_t lowSeconds = 0;

    static DateTime FromPosixSeconds(int64_t seconds);
    int64_t PosixSeconds() const { return (int64_t(highSeconds) << 32) | lowSeconds; }
    bool IsEmpty() const { return highSeconds == 0 && fraction == 0 && lowSeconds == 0; }
};

// One record of a directory listing.
struct FileEntryInfo
{
    char path[kPathBufferSize] = {};
    DateTime modified;
    bool isDirectory = false;
    bool isLink = false;
    bool isHidden = false;
};
