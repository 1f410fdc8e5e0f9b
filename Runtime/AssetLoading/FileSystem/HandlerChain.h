#pragma once

#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

// A handler made of child handlers (not owned), asked from the last pushed to the first.
// A child's successful Open binds the entry to that child, so the chain's own I/O does nothing.
class HandlerChain : public FileSystemHandler
{
public:
    void Push(FileSystemHandler* handler);

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntryData&, uint64_t, uint64_t, void*, uint64_t*) override { return false; }
    bool Read(FileEntryData&, uint64_t, void*, uint64_t*) override { return false; }
    bool WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*) override { return false; }
    bool Write(FileEntryData&, uint64_t, const void*, uint64_t*) override { return false; }
    bool Close(FileEntryData&) override { return true; }
    bool Seek(FileEntryData&, int64_t, FileSeekOrigin) override { return false; }
    int64_t Position(FileEntryData&) override { return 0; }
    bool SetLength(FileEntryData&, uint64_t) override { return false; }
    uint64_t Size(FileEntryData& entry) override;

    bool HandlesPath(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void BindEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData&) override {}
    const char* GetName() override { return "Chain"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileName(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool IsSymbolicLink(FileEntryData& entry) override;
    DateTime GetLastModified(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t flags) override;
    bool CreateFile(FileEntryData& entry) override;
    bool CreateDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool ForceDelete(FileEntryData& entry) override;
    bool ResolveLink(FileEntryData& entry, FileEntryData& target) override;
    bool Lock(FileEntryData& entry, FileLockType lockType) override;
    bool Copy(FileEntryData& source, FileEntryData& destination) override;
    bool Move(FileEntryData& source, FileEntryData& destination) override;
    bool CheckAccess(FileEntryData& entry, uint32_t accessBits) override;
    bool Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                   uint32_t filter) override;
    bool Exists(FileEntryData& entry) override;

private:
    // The first child (last pushed first) that has the entry, or null.
    FileSystemHandler* ChildHolding(FileEntryData& entry);
    template <typename Call>
    bool AnyChild(Call call);

    std::vector<FileSystemHandler*> m_Children;
};
