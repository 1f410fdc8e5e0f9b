#include "Runtime/AssetLoading/FileSystem/IFileAdapter.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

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

void CreateFileEntryForFile(FileEntryData& entry, MemoryLabel label, IFile* file, bool ownsFile)
{
    entry.m_Handler = nullptr;
    entry.m_Handle = nullptr;
    entry.m_Error = kFileSystemErrorNone;
    entry.m_Adapter = NewLabeled<IFileAdapter>(label, file, label, ownsFile);
}
