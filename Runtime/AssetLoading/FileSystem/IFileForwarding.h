#pragma once

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/AssetLoading/FileSystem/IFile.h"

// The I/O of a handler whose open entries carry an IFile as their handle: every operation goes
// to that file, and fails (or answers 0) while the entry has none. Opening and closing stay the
// handler's own.
template <class Handler>
class IFileForwarding : public Handler
{
public:
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
    }
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Read(size, buffer, bytesRead);
    }
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* bytesWritten) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->WriteAt(position, size, buffer, bytesWritten);
    }
    bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Write(size, buffer, bytesWritten);
    }
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->Seek(offset, origin);
    }
    int64_t Position(FileEntryData& entry) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr ? int64_t(file->Position()) : 0;
    }
    bool SetLength(FileEntryData& entry, uint64_t size) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr && file->SetLength(size);
    }
    uint64_t Size(FileEntryData& entry) override
    {
        IFile* file = OpenFileOf(entry);
        return file != nullptr ? file->Size() : 0;
    }

protected:
    static IFile* OpenFileOf(FileEntryData& entry) { return static_cast<IFile*>(entry.m_Handle); }
};
