#pragma once

#include "Runtime/AssetLoading/FileSystem/IFileForwarding.h"

// Lets file-entry code (accessors, archive readers) read and write an IFile that no path names,
// such as a memory file fed by a download. The handler claims no path; BindEntry makes an
// entry that reaches the file. The file is not owned and must outlive every such entry.
class IFileEntryHandler : public IFileForwarding<FileSystemHandler>
{
public:
    explicit IFileEntryHandler(IFile* file) : m_File(file) {}

    // Binds the entry to the file; the name only shows in messages.
    void BindEntryToFile(FileEntryData& entry, const char* name);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    // The file stays open: its owner closes it.
    bool Close(FileEntryData& entry) override;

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
    IFile* m_File;
};
