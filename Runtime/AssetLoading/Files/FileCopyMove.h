#pragma once

#include <cstdint>

class FileEntryData;

// Bits of the flags of CopyFileOrDirectory and MoveFileOrDirectory.
enum FileCopyMoveFlags : uint32_t
{
    kCopyDeleteDestinationFirst = 1,
    // Move only: an existing destination is moved aside to "<destination>.bak" first and
    // restored when the move fails.
    kMoveKeepBackupOfDestination = 2,
};

// Copies a file or a directory tree between any two handlers. Both entries must be bound.
bool CopyFileOrDirectory(FileEntryData& source, FileEntryData& destination, uint32_t flags);
// Renames within one handler when it can, otherwise copies and removes the source. The error
// of a failed handler operation stays in the entry it was given.
bool MoveFileOrDirectory(FileEntryData& source, FileEntryData& destination, uint32_t flags);
// Copies one file's bytes through two accessors; the writer is closed and its result returned.
bool CopyFileByStreaming(FileEntryData& source, FileEntryData& destination);
