#include "Runtime/AssetLoading/FileSystem/IFileEntryHandler.h"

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

bool IFileEntryHandler::Close(FileEntryData& entry)
{
    entry.m_Handle = nullptr;
    return true;
}
