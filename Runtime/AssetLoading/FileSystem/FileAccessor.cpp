/*
 * Forwards file operations to the adapter of a privately held entry, which carries the open handle
 * between calls. Open or OpenPath has to come first, as they fill in that entry. Without an
 * adapter, operations fail or answer zero instead of crashing, so a caller may go on after a
 * failed open.
 */
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"

#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"

// Close leaves the flag set, so an adapter can be asked to close the same entry twice.
FileAccessor::~FileAccessor()
{
    if (m_IsOpen && m_Entry.m_Adapter != nullptr)
        m_Entry.m_Adapter->Close(m_Entry);
}

bool FileAccessor::Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags)
{
    // A handle still open from an earlier Open would leak when the entry is replaced.
    if (m_IsOpen && m_Entry.m_Handle != nullptr && m_Entry.m_Adapter != nullptr)
        m_Entry.m_Adapter->Close(m_Entry);
    // Reopening the accessor's own entry skips the copy, which would have the same memory as
    // source and target.
    if (&entry != &m_Entry)
        m_Entry.CopyFrom(entry);
    // Needed for that reopening case, where no copy has cleared the handle closed above.
    m_Entry.m_Handle = nullptr;
    m_IsOpen = true;
    if (m_Entry.m_Adapter == nullptr)
        return false;
    return m_Entry.m_Adapter->Open(m_Entry, mode, flags);
}

bool FileAccessor::OpenPath(const char* path, FileOpenMode mode, uint32_t flags)
{
    FileEntryData entry(path);
    if (!entry.IsBound())
    {
        m_Entry.CopyFrom(entry);
        // CopyFrom clears the error, so the reason for the failure is put back afterwards.
        m_Entry.m_Error = entry.m_Error;
        m_IsOpen = true;
        return false;
    }
    return Open(entry, mode, flags);
}

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    // An accessor that was opened without an adapter answers false here, unlike one never opened.
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->Close(m_Entry);
}

bool FileAccessor::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    // Without an adapter bytesRead is not written, so it means nothing after such a failure.
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->Read(m_Entry, size, buffer, bytesRead);
}

bool FileAccessor::Write(uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->Write(m_Entry, size, buffer, bytesWritten);
}

bool FileAccessor::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->ReadAt(m_Entry, position, size, buffer, bytesRead);
}

bool FileAccessor::WriteAt(uint64_t position, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    return m_Entry.m_Adapter != nullptr &&
           m_Entry.m_Adapter->WriteAt(m_Entry, position, size, buffer, bytesWritten);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->Seek(m_Entry, offset, origin);
}

bool FileAccessor::SetLength(uint64_t size)
{
    return m_Entry.m_Adapter != nullptr && m_Entry.m_Adapter->SetLength(m_Entry, size);
}

int64_t FileAccessor::Position()
{
    return m_Entry.m_Adapter != nullptr ? m_Entry.m_Adapter->Position(m_Entry) : 0;
}

uint64_t FileAccessor::Size()
{
    // Zero can mean an empty file or a missing adapter.
    return m_Entry.m_Adapter != nullptr ? m_Entry.m_Adapter->Size(m_Entry) : 0;
}
