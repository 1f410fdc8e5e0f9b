#pragma once

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

class IFile;

// Lets file-entry code (accessors, archive readers) read and write an IFile that no path names,
// such as a memory file fed by a download. The handler claims no path; BindEntry makes an
// entry that reaches the file. The file is not owned and must outlive every such entry.
class IFileEntryHandler : public FileSystemHandler
{
public:
    explicit IFileEntryHandler(IFile* file) : m_File(file) {}

    // Binds the entry to the file; the name only shows in messages.
    void BindEntryToFile(FileEntryData& entry, const char* name);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override;
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                 uint64_t* bytesWritten) override;
    bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten) override;
    // The file stays open: its owner closes it.
    bool Close(FileEntryData& entry) override;
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override;
    int64_t Position(FileEntryData& entry) override;
    bool SetLength(FileEntryData& entry, uint64_t size) override;
    uint64_t Size(FileEntryData& entry) override;

    bool HandlesPath(const char*) override { return false; }
    std::string ToAbsolutePath(const char* path) override { return path != nullptr ? path : ""; }
    bool IsAbsolutePath(const char*) override { return true; }
    void BindEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData&) override {}
    const char* GetName() override { return "IFile"; }
    bool IsDirectory(FileEntryData&) override { return false; }
    bool CreateDirectory(FileEntryData&) override { return false; }
    bool Delete(FileEntryData&, bool) override { return false; }
    bool Enumerate(FileEntryData&, FileEntryInfoList&, bool, void*, uint32_t) override { return false; }
    bool Exists(FileEntryData&) override { return m_File != nullptr; }

private:
    IFile* FileOf(FileEntryData& entry) const;

    IFile* m_File;
};
