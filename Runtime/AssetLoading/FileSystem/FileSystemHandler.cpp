#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

bool FileSystemHandler::NotSupported(FileEntryData& entry)
{
    entry.m_Error = kFileSystemErrorNotSupported;
    return false;
}

bool FileSystemHandler::IsSymbolicLink(FileEntryData& entry)
{
    return NotSupported(entry);
}

DateTime FileSystemHandler::GetLastModified(FileEntryData& entry)
{
    NotSupported(entry);
    return DateTime();
}

bool FileSystemHandler::IsLocked(FileEntryData& entry)
{
    return NotSupported(entry);
}

bool FileSystemHandler::ForceDelete(FileEntryData& entry)
{
    Delete(entry, true);
    return true;
}

bool FileSystemHandler::ResolveLink(FileEntryData& entry, FileEntryData&)
{
    return NotSupported(entry);
}

bool FileSystemHandler::Lock(FileEntryData& entry, FileLockType)
{
    return NotSupported(entry);
}

bool FileSystemHandler::Copy(FileEntryData& source, FileEntryData&)
{
    return NotSupported(source);
}

bool FileSystemHandler::Move(FileEntryData& source, FileEntryData&)
{
    return NotSupported(source);
}

bool FileSystemHandler::CheckAccess(FileEntryData& entry, uint32_t)
{
    return NotSupported(entry);
}
