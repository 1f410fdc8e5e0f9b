#include "Runtime/AssetLoading/Files/File.h"

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/Thread.h"

namespace
{
const int kFileOpenAttemptsWithRetry = 5;
const double kFileOpenRetryWaitSeconds = 0.2;

FileRetrySleepFunction gFileRetrySleep = &Thread::SleepSeconds;
}

void SetFileOpenRetrySleep(FileRetrySleepFunction sleep)
{
    gFileRetrySleep = sleep != nullptr ? sleep : &Thread::SleepSeconds;
}

File::~File()
{
    Close();
}

void File::Release()
{
    DeleteLabeled(m_Entry, kMemResource);
    m_Entry = nullptr;
    DeleteLabeled(m_Accessor, kMemResource);
    m_Accessor = nullptr;
}

bool File::Open(const FileEntryData& entry, FileOpenMode mode, uint32_t flags)
{
    if (m_Accessor != nullptr)
        m_Accessor->Close();
    Release();
    m_Position = 0;

    m_Entry = NewLabeled<FileEntryData>(kMemResource);
    m_Entry->CopyFrom(entry);
    m_Accessor = NewLabeled<FileAccessor>(kMemResource);

    int attempts = (flags & kFileOpenRetry) ? kFileOpenAttemptsWithRetry : 1;
    if (m_Accessor->Open(*m_Entry, mode, 0))
        return true;
    for (int attempt = 1; attempt < attempts; ++attempt)
    {
        gFileRetrySleep(kFileOpenRetryWaitSeconds);
        if (m_Accessor->Open(*m_Entry, mode, 0))
            return true;
    }
    Close();
    return false;
}

bool File::OpenPath(const char* path, FileOpenMode mode, uint32_t flags)
{
    FileEntryData entry(path);
    if (!entry.IsBound())
    {
        Close();
        m_Position = 0;
        return false;
    }
    return Open(entry, mode, flags);
}

bool File::Close()
{
    bool result = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        ErrorString(std::string("Closing file ") + (m_Entry != nullptr ? m_Entry->GetPath() : ""));
        result = false;
    }
    Release();
    return result;
}

uint64_t File::ReadAt(uint64_t position, void* buffer, uint64_t size)
{
    if (!IsOpen())
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->ReadAt(position, size, buffer, &bytesRead);
    m_Position = int64_t(position + bytesRead);
    return bytesRead;
}

uint64_t File::Read(void* buffer, uint64_t size)
{
    if (!IsOpen())
        return 0;
    uint64_t bytesRead = 0;
    m_Accessor->Read(size, buffer, &bytesRead);
    m_Position += int64_t(bytesRead);
    return bytesRead;
}

bool File::Write(const void* buffer, uint64_t size)
{
    if (!IsOpen())
        return false;
    uint64_t bytesWritten = 0;
    bool succeeded = m_Accessor->Write(size, buffer, &bytesWritten);
    m_Position += int64_t(bytesWritten);
    return succeeded && bytesWritten == size;
}

uint64_t File::GetFileLength()
{
    return m_Entry != nullptr ? m_Entry->Size() : 0;
}

bool File::Lock(FileLockType lockType)
{
    return m_Entry != nullptr && m_Entry->Lock(lockType);
}

const char* File::GetPath() const
{
    return m_Entry != nullptr ? m_Entry->GetPath() : "";
}
