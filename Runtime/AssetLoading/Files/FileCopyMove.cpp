/*
 * Copies and moves files or directory trees between entries whose handlers may differ. A copy
 * takes one of three routes: a directory is rebuilt item by item, a file within one handler goes
 * to that handler's own Copy, and any other file is streamed through a buffer. A move tries the
 * handler's rename first and turns to copying and then deleting the source only where a rename is
 * unavailable. Failure is answered as false, and the m_Error left in the source entry decides
 * whether that fallback is tried.
 */
#include "Runtime/AssetLoading/Files/FileCopyMove.h"

#include <algorithm>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
const uint64_t kCopyStreamBufferSize = 65536;

// The adapter has to match too: one handler working over two adapters counts as two places, so
// neither its Copy nor its Move is used between them.
bool HaveSameHandler(const FileEntryData& a, const FileEntryData& b)
{
    return a.m_Handler == b.m_Handler && a.m_Adapter == b.m_Adapter;
}

// These two errors mean that a rename cannot be done between the two places, so copying may still
// work; after any other error the move gives up.
bool IsRenameUnavailable(uint32_t error)
{
    return error == kFileSystemErrorCrossDevice || error == kFileSystemErrorNotSupported;
}

// Recurses through CopyFileOrDirectory, one directory level per call: copying "a" to "b" sends the
// item "a/x.txt" to "b/x.txt". The first failing item ends the copy and leaves the earlier ones in
// place; MoveByCopying then deletes the partial tree.
bool CopyDirectoryItems(FileEntryData& source, FileEntryData& destination)
{
    destination.m_Handler->CreateDirectory(destination);
    FileEntryInfoList items;
    source.m_Handler->Enumerate(source, items, false, nullptr, kEnumerateKeepAll);
    for (const FileEntryInfo& item : items)
    {
        FileEntryData itemSource(item.path);
        FileEntryData itemDestination((std::string(destination.GetPath()) + "/" + itemSource.GetFileName()).c_str());
        // Each item replaces whatever has its name in the destination, whichever flags the outer
        // call had. Entries found only in the destination stay unless the caller had it deleted
        // first.
        if (!CopyFileOrDirectory(itemSource, itemDestination, kCopyDeleteDestinationFirst))
            return false;
    }
    return true;
}

void LogCleanupFailure(const FileEntryData& source, const FileEntryData& destination)
{
    ErrorString(FormatString("Unable to cleanup copied data after failed file move operation from '%s' to '%s'.",
                             source.GetPath(), destination.GetPath()));
}

void LogRollbackFailure(const FileEntryData& source, const FileEntryData& destination, const char* backupPath)
{
    PostLogEntry(FormatString("Error while rolling data back after failed file move operation from '%s' to '%s'. "
                              "Backup is located at '%s'",
                              source.GetPath(), destination.GetPath(), backupPath)
                     .c_str(),
                 0, "", __LINE__, kLogModeLimitError);
}

// Runs once the whole tree has been copied. Renaming the source to "<source>.tmp" before deleting
// takes the tree away from its old path as a whole, so a delete that stops halfway does not leave
// a half-empty directory under the source's name.
bool RemoveMovedDirectorySource(FileEntryData& source, FileEntryData& destination)
{
    FileEntryData temporary(AppendPathExtension(source.GetPath(), "tmp").c_str());
    if (temporary.IsBound() && HaveSameHandler(temporary, source))
    {
        if (!source.m_Handler->Move(source, temporary))
        {
            if (!IsRenameUnavailable(source.m_Error))
            {
                if (!destination.Delete(true))
                    LogCleanupFailure(source, destination);
                return false;
            }
            temporary.CopyFrom(source);
        }
    }
    else
    {
        source.m_Error = kFileSystemErrorCrossDevice;
        temporary.CopyFrom(source);
    }
    if (temporary.Delete(true))
        return true;
    // The temporary entry is local to this function, so its error is handed to the source entry,
    // where the caller can read it.
    source.m_Error = temporary.m_Error;
    // The tree may be partly deleted by now, so it is copied back from the destination. If that
    // fails too, the destination still holds the data and is the path logged as the backup.
    if (!CopyFileOrDirectory(destination, source, 0))
        LogRollbackFailure(source, destination, destination.GetPath());
    return false;
}

bool MoveByCopying(FileEntryData& source, FileEntryData& destination, uint32_t flags)
{
    if (!CopyFileOrDirectory(source, destination, flags))
    {
        if (!destination.Delete(true))
            LogCleanupFailure(source, destination);
        return false;
    }
    if (source.IsDirectory())
        return RemoveMovedDirectorySource(source, destination);
    if (source.Delete(false))
        return true;
    // The source could not be removed, so the new copy is taken away again rather than leaving the
    // file in both places.
    if (!destination.Delete(false))
        LogCleanupFailure(source, destination);
    return false;
}
}

bool CopyFileByStreaming(FileEntryData& source, FileEntryData& destination)
{
    FileAccessor reader;
    FileAccessor writer;
    if (!reader.Open(source, kFileOpenRead) || !writer.Open(destination, kFileOpenWrite))
        return false;
    uint64_t size = reader.Size();
    if (size == 0)
        return true;
    // The buffer is never larger than the file: 1000 bytes get a 1000-byte buffer, while 150000
    // bytes go through in pieces of 65536, 65536 and 18928 when each read is filled.
    uint64_t bufferSize = std::min(size, kCopyStreamBufferSize);
    void* buffer = ORVEX_MALLOC(kMemTempAlloc, size_t(bufferSize));
    uint64_t total = 0;
    bool failed = false;
    while (total < size)
    {
        uint64_t read = 0;
        // A successful read of zero bytes also ends the loop; total would otherwise stop growing,
        // for example when the file shrank after its size was taken.
        if (!reader.Read(bufferSize, buffer, &read) || read == 0)
        {
            writer.Close();
            failed = true;
            break;
        }
        uint64_t written = 0;
        if (!writer.Write(read, buffer, &written) || written != read)
        {
            failed = true;
            break;
        }
        total += written;
    }
    ORVEX_FREE(kMemTempAlloc, buffer);
    if (failed)
        return false;
    return writer.Close();
}

bool CopyFileOrDirectory(FileEntryData& source, FileEntryData& destination, uint32_t flags)
{
    if (!source.IsBound() || !destination.IsBound())
        return false;
    if (flags & kCopyDeleteDestinationFirst)
        destination.m_Handler->Delete(destination, true);
    if (source.m_Handler->IsDirectory(source))
        return CopyDirectoryItems(source, destination);
    if (HaveSameHandler(source, destination))
        return source.m_Handler->Copy(source, destination);
    return CopyFileByStreaming(source, destination);
}

bool MoveFileOrDirectory(FileEntryData& source, FileEntryData& destination, uint32_t flags)
{
    if (!source.IsBound() || !destination.IsBound())
        return false;
    if (HaveSameHandler(source, destination))
    {
        // The rename comes before any backup is made, so the backup protects only the copying
        // route below.
        if (source.m_Handler->Move(source, destination))
            return true;
        if (!IsRenameUnavailable(source.m_Error))
            return false;
    }
    else
    {
        source.m_Error = kFileSystemErrorCrossDevice;
    }

    // Flags 2 give 2 and allow a backup; flags 3 give 3 and do not, because the copy then deletes
    // the destination first.
    bool makeBackup = (flags & 3u) == kMoveKeepBackupOfDestination && destination.Exists();
    FileEntryData backup;
    if (makeBackup)
    {
        backup.Set(AppendPathExtension(destination.GetPath(), "bak").c_str());
        if (!backup.IsBound() || !HaveSameHandler(backup, destination))
        {
            destination.m_Error = kFileSystemErrorCrossDevice;
            return false;
        }
        if (!destination.m_Handler->Move(destination, backup))
            return false;
        // The first argument selects the bits to change and the second gives their values:
        // temporary and hidden are set, excluded-from-backup is cleared.
        backup.SetFlags(kFileFlagTemporary | kFileFlagHidden | kFileFlagExcludeFromBackup,
                        kFileFlagTemporary | kFileFlagHidden);
    }

    if (MoveByCopying(source, destination, flags))
    {
        if (makeBackup && !backup.Delete(true))
            ErrorString(FormatString("Unable to delete backup after file move operation from '%s' to '%s'.",
                                     source.GetPath(), destination.GetPath()));
        return true;
    }
    if (makeBackup)
    {
        if (HaveSameHandler(backup, destination))
        {
            // Even a successful restore answers false, since the move itself failed.
            if (backup.m_Handler->Move(backup, destination))
                return false;
        }
        else
        {
            backup.m_Error = kFileSystemErrorCrossDevice;
        }
        LogRollbackFailure(source, destination, backup.GetPath());
    }
    return false;
}
