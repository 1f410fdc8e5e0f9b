/*
 * Ties a path to the handler and adapter that serve it, then passes each request on to them. Set
 * stores the path, converts its separators and has the handler found by the file system bind the
 * entry. An entry that stays unbound is still usable: its queries answer false or zero. The handle
 * belongs to one entry alone and is released through the handler when the entry is destroyed or
 * set again.
 */
#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"

#include <cstring>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

// Copies a path whole or not at all: one that is too long leaves the destination empty and returns
// false, while null counts as an empty path and succeeds.
bool CopyPathText(char (&destination)[kPathBufferSize], const char* source)
{
    // The bounded scan reads at most kPathBufferSize characters, however long the source is.
    size_t length = source ? strnlen(source, kPathBufferSize) : 0;
    if (length > kMaxPathLength)
    {
        destination[0] = '\0';
        return false;
    }
    memcpy(destination, source ? source : "", length);
    destination[length] = '\0';
    return true;
}

FileEntryData::FileEntryData()
{
    m_Path[0] = '\0';
}

FileEntryData::FileEntryData(const char* path)
{
    m_Path[0] = '\0';
    Set(path);
}

FileEntryData::~FileEntryData()
{
    if (m_Handler != nullptr)
        m_Handler->ReleaseEntry(*this);
}

void FileEntryData::Reset()
{
    m_Path[0] = '\0';
    m_Handler = nullptr;
    m_Adapter = nullptr;
    m_Handle = nullptr;
    m_Error = kFileSystemErrorNone;
}

bool FileEntryData::StorePath(const char* path)
{
    if (CopyPathText(m_Path, path))
        return true;
    // A cut path would name another file (even a parent folder of a recursive delete).
    std::string shown(path, 64);
    ErrorString(FormatString("File path is longer than %d characters and was refused: %s...", int(kMaxPathLength),
                             shown.c_str()));
    m_Error = kFileSystemErrorFailure;
    return false;
}

bool FileEntryData::Set(const char* path)
{
    // A stream still held here (a kept lock) would leak when the entry is reused.
    if (m_Handler != nullptr && m_Handle != nullptr)
        m_Handler->ReleaseEntry(*this);
    // Has to come before StorePath, whose error it would otherwise wipe out.
    Reset();
    if (!StorePath(path))
        return false;
    for (char* c = m_Path; *c != '\0'; ++c)
        if (*c == '\\')
            *c = '/';
    FileSystem* fileSystem = GetFileSystem();
    if (fileSystem == nullptr)
        return false;
    // The handler is chosen with the path as given, before the separators were converted.
    FileSystemHandler* handler = fileSystem->FindHandler(path);
    if (handler == nullptr)
        return false;
    handler->BindEntry(*this);
    // Finding a handler is not enough; success depends on what BindEntry set up.
    return IsBound();
}

void FileEntryData::CopyFrom(const FileEntryData& other)
{
    memcpy(m_Path, other.m_Path, sizeof(m_Path));
    m_Handler = other.m_Handler;
    m_Adapter = other.m_Adapter;
    // The open stream stays with the other entry; sharing it would have both destructors release
    // the same handle.
    m_Handle = nullptr;
    m_Error = kFileSystemErrorNone;
    // Binding again lets the handler set up this copy for itself.
    if (m_Handler != nullptr)
        m_Handler->BindEntry(*this);
}

const char* FileEntryData::GetFileName() const
{
    // "a/b/c.txt" gives "c.txt", and a path ending in a slash gives an empty name. The result
    // points into m_Path, so it changes with the next Set.
    const char* slash = strrchr(m_Path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = strrchr(m_Path, '\\');
    return backslash != nullptr ? backslash + 1 : m_Path;
}

bool FileEntryData::Exists()
{
    // False can also mean that no handler was found, so it does not prove the file is absent.
    return m_Handler != nullptr && m_Handler->Exists(*this);
}

bool FileEntryData::IsDirectory()
{
    return m_Handler != nullptr && m_Handler->IsDirectory(*this);
}

bool FileEntryData::IsExistingDirectory()
{
    // A true IsDirectory is not taken as proof that the folder exists.
    return IsDirectory() && Exists();
}

bool FileEntryData::CreateDirectory()
{
    return m_Handler != nullptr && m_Handler->CreateDirectory(*this);
}

bool FileEntryData::Delete(bool recursive)
{
    return m_Handler != nullptr && m_Handler->Delete(*this, recursive);
}

bool FileEntryData::CreateFile()
{
    return m_Handler != nullptr && m_Handler->CreateFile(*this);
}

bool FileEntryData::SetFlags(uint32_t mask, uint32_t flags)
{
    return m_Handler != nullptr && m_Handler->SetFlags(*this, mask, flags);
}

bool FileEntryData::IsLocked()
{
    return m_Handler != nullptr && m_Handler->IsLocked(*this);
}

uint64_t FileEntryData::Size()
{
    // Asks the adapter, unlike the calls above that go to the handler; zero also stands for an
    // entry without one.
    return m_Adapter != nullptr ? m_Adapter->Size(*this) : 0;
}

bool FileEntryData::Lock(FileLockType lockType)
{
    // A stream kept for the lock lives in m_Handle, so this entry must outlive the need for the
    // lock and not be set to another path meanwhile.
    return m_Handler != nullptr && m_Handler->Lock(*this, lockType);
}
