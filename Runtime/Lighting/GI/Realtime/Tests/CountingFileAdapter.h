/*
 * Wraps the adapter of an open file for a test: it puts itself into the file entry, forwards each
 * call to the adapter it found there, and gives that adapter back when destroyed. Only ReadAt
 * leaves a record.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

// Sits between an open accessor and its adapter and records every positioned read, so tests see
// which reads reached the file. Installed on an accessor that is already open.
class CountingFileAdapter : public FileAccessorHandler
{
public:
    struct ReadRecord
    {
        uint64_t position;
        uint64_t size;
    };

    // The old adapter is saved in the initialiser list, before the body overwrites the entry; the
    // other order would make this object forward to itself.
    explicit CountingFileAdapter(FileAccessor& file) : m_File(file), m_Inner(file.GetEntry().m_Adapter)
    {
        file.GetEntry().m_Adapter = this;
    }
    // Needs the accessor to be still alive. If several are stacked on one file, they must be
    // destroyed in reverse order, or a dead adapter is put back.
    ~CountingFileAdapter() override { m_File.GetEntry().m_Adapter = m_Inner; }

    const std::vector<ReadRecord>& Reads() const { return m_Reads; }
    void ClearReads() { m_Reads.clear(); }

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override { return m_Inner->Open(entry, mode, flags); }
    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        // Recorded before forwarding, so failed and short reads count too, with the size asked
        // for.
        m_Reads.push_back({position, size});
        return m_Inner->ReadAt(entry, position, size, buffer, bytesRead);
    }
    // Sequential reads are passed on without a record.
    bool Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead) override
    {
        return m_Inner->Read(entry, size, buffer, bytesRead);
    }
    bool WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer, uint64_t* written) override
    {
        return m_Inner->WriteAt(entry, position, size, buffer, written);
    }
    bool Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* written) override
    {
        return m_Inner->Write(entry, size, buffer, written);
    }
    bool Close(FileEntryData& entry) override { return m_Inner->Close(entry); }
    bool Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin) override { return m_Inner->Seek(entry, offset, origin); }
    int64_t Position(FileEntryData& entry) override { return m_Inner->Position(entry); }
    bool SetLength(FileEntryData& entry, uint64_t size) override { return m_Inner->SetLength(entry, size); }
    uint64_t Size(FileEntryData& entry) override { return m_Inner->Size(entry); }

private:
    FileAccessor& m_File;
    // Not owned; it is only borrowed from the entry.
    FileAccessorHandler* m_Inner;
    std::vector<ReadRecord> m_Reads;
};
