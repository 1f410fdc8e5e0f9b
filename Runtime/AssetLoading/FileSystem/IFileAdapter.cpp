#include "Runtime/AssetLoading/FileSystem/IFileAdapter.h"

#include "Runtime/AssetLoading/FileSystem/IFile.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
IFile* OpenFileOfEntry(FileEntryData& entry)
{
    return static_cast<IFile*>(entry.m_Handle);
}
}  // namespace

bool IFileAdapter::Open(FileEntryData& entry, FileOpenMode, uint32_t)
{
    if (m_File == nullptr)
    {
        entry.m_Error = kFileSystemErrorNotFound;
        return false;
    }
    entry.m_Handle = m_File;
    return true;
}

bool IFileAdapter::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
}

bool IFileAdapter::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->Read(size, buffer, bytesRead);
}

bool IFileAdapter::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                           uint64_t* bytesWritten)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->WriteAt(position, size, buffer, bytesWritten);
}

bool IFileAdapter::Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->Write(size, buffer, bytesWritten);
}

bool IFileAdapter::Close(FileEntryData& entry)
{
    bool closed = true;
    if (m_OwnsFile && m_File != nullptr)
    {
        closed = m_File->Close();
        DeleteLabeled(m_File, m_Label);
    }
    entry.m_Handle = nullptr;
    entry.m_Adapter = nullptr;
    DeleteLabeled(this, m_Label);
    return closed;
}

bool IFileAdapter::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->Seek(offset, origin);
}

int64_t IFileAdapter::Position(FileEntryData& entry)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr ? int64_t(file->Position()) : 0;
}

bool IFileAdapter::SetLength(FileEntryData& entry, uint64_t size)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr && file->SetLength(size);
}

uint64_t IFileAdapter::Size(FileEntryData& entry)
{
    IFile* file = OpenFileOfEntry(entry);
    return file != nullptr ? file->Size() : 0;
}

void CreateFileEntryForFile(FileEntryData& entry, MemoryLabel label, IFile* file, bool ownsFile)
{
    entry.m_Handler = nullptr;
    entry.m_Handle = nullptr;
    entry.m_Error = kFileSystemErrorNone;
    entry.m_Adapter = NewLabeled<IFileAdapter>(label, file, label, ownsFile);
}
