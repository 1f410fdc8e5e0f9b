#include "Runtime/AssetLoading/FileSystem/IFileEntryHandler.h"

#include "Runtime/AssetLoading/FileSystem/IFile.h"

void IFileEntryHandler::BindEntryToFile(FileEntryData& entry, const char* name)
{
    CopyPathText(entry.m_Path, name);
    entry.m_Handle = nullptr;
    entry.m_Error = kFileSystemErrorNone;
    BindEntry(entry);
}

void IFileEntryHandler::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

IFile* IFileEntryHandler::FileOf(FileEntryData& entry) const
{
    return static_cast<IFile*>(entry.m_Handle);
}

bool IFileEntryHandler::Open(FileEntryData& entry, FileOpenMode, uint32_t)
{
    if (m_File == nullptr || !m_File->IsValid())
    {
        entry.m_Error = kFileSystemErrorNotFound;
        return false;
    }
    entry.m_Handle = m_File;
    return true;
}

bool IFileEntryHandler::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
}

bool IFileEntryHandler::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Read(size, buffer, bytesRead);
}

bool IFileEntryHandler::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                                uint64_t* bytesWritten)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->WriteAt(position, size, buffer, bytesWritten);
}

bool IFileEntryHandler::Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Write(size, buffer, bytesWritten);
}

bool IFileEntryHandler::Close(FileEntryData& entry)
{
    entry.m_Handle = nullptr;
    return true;
}

bool IFileEntryHandler::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

int64_t IFileEntryHandler::Position(FileEntryData& entry)
{
    IFile* file = FileOf(entry);
    return file != nullptr ? int64_t(file->Position()) : 0;
}

bool IFileEntryHandler::SetLength(FileEntryData& entry, uint64_t size)
{
    IFile* file = FileOf(entry);
    return file != nullptr && file->SetLength(size);
}

uint64_t IFileEntryHandler::Size(FileEntryData& entry)
{
    IFile* file = FileOf(entry);
    return file != nullptr ? file->Size() : 0;
}
