/*
 * Serves mounted archive nodes as files through one sorted map from full name to reader and node.
 * Mounting fills the map, and path lookups strip the prefix and search it under m_Mutex. Open
 * turns a found node into an ArchiveReadFile stored in the entry's handle; reads, seeks and Close
 * then work on that handle without the map or the lock.
 */
#include "Runtime/AssetLoading/Archive/ArchiveFileSystem.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveReadFile.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/FileSystem/EnumerateFilterRules.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Gives null while the entry holds no open file, which the callers test before use. The cast
// relies on the handle having been set by Open of this class.
ArchiveReadFile* ArchiveReadFileOf(FileEntryData& entry)
{
    return static_cast<ArchiveReadFile*>(entry.m_Handle);
}
}

ArchiveFileSystem::ArchiveFileSystem(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "")
{
    // "data/" is kept as "data", because Enumerate puts its own '/' between prefix and name.
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
}

ArchiveFileSystem::~ArchiveFileSystem()
{
    // Only readers created by MountArchive are in this map. Those passed to MountReader stay with
    // their caller and are not released here.
    for (auto& [path, reader] : m_ArchivePaths)
        reader->Release(kMemFile);
}

bool ArchiveFileSystem::MountArchive(const char* archivePath, const char* mountPoint)
{
    ArchiveStorageReader* reader = NewLabeled<ArchiveStorageReader>(kMemFile);
    if (reader->ReadHeader(archivePath, 0) != kArchiveReadOk)
    {
        reader->Release(kMemFile);
        return false;
    }
    // Must come before mounting, since the mount point becomes the start of the names put into the
    // map.
    reader->SetMountPoint(mountPoint != nullptr ? mountPoint : "");
    Mutex::AutoLock lock(m_Mutex);
    // A path already present keeps its first reader. The new one is closed and released before any
    // of its nodes reach the map.
    if (!m_ArchivePaths.emplace(archivePath, reader).second)
    {
        reader->Close();
        reader->Release(kMemFile);
        return false;
    }
    MountReaderLocked(reader);
    // The file is opened again on demand when a node is read.
    reader->Close();
    return true;
}

bool ArchiveFileSystem::MountReader(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Mutex);
    MountReaderLocked(reader);
    return true;
}

// The caller holds m_Mutex. The map keeps pointers to the reader's own nodes, so the reader and
// its node list must stay in place while mounted. Assigning through the index operator is what
// lets a later mount take over an existing name.
void ArchiveFileSystem::MountReaderLocked(ArchiveStorageReader* reader)
{
    m_MountedReaders.push_back(reader);
    for (const ArchiveNode& node : reader->GetNodes())
        m_Nodes[reader->GetMountPoint() + node.path] = NodeLocation(reader, &node);
}

// The names are built again from mount point and node path, so the mount point must still be the
// one used when mounting. A reader that is not mounted changes nothing.
bool ArchiveFileSystem::UnmountReader(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<ArchiveStorageReader*>::iterator found =
        std::find(m_MountedReaders.begin(), m_MountedReaders.end(), reader);
    if (found == m_MountedReaders.end())
        return true;
    for (const ArchiveNode& node : reader->GetNodes())
        m_Nodes.erase(reader->GetMountPoint() + node.path);
    m_MountedReaders.erase(found);
    return true;
}

bool ArchiveFileSystem::HasMountedArchives()
{
    Mutex::AutoLock lock(m_Mutex);
    return !m_MountedReaders.empty();
}

// With the prefix "data", both "data/a/b" and "/a/b" give "a/b", while the prefix alone gives the
// empty name that stands for the root. Needs no lock, as m_Prefix is not changed after
// construction.
std::string ArchiveFileSystem::GetRelativePath(const char* path) const
{
    std::string text(path != nullptr ? path : "");
    if (text.compare(0, m_Prefix.size(), m_Prefix) == 0)
        text.erase(0, m_Prefix.size());
    if (!text.empty() && text[0] == '/')
        text.erase(0, 1);
    return text;
}

// The caller holds m_Mutex and must keep it while using the result, which points into the map and
// dies with its element.
const ArchiveFileSystem::NodeLocation* ArchiveFileSystem::FindLocked(const std::string& name) const
{
    std::map<std::string, NodeLocation>::const_iterator found = m_Nodes.find(name);
    return found != m_Nodes.end() ? &found->second : nullptr;
}

bool ArchiveFileSystem::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    if (mode != kFileOpenRead)
        return false;
    ArchiveReadFile* file = nullptr;
    {
        // The lock covers both the lookup and the construction, so the location cannot be
        // unmounted before the new file has taken its reference on the reader.
        Mutex::AutoLock lock(m_Mutex);
        const NodeLocation* location = FindLocked(GetRelativePath(entry.m_Path));
        if (location == nullptr)
            return false;
        file = NewLabeled<ArchiveReadFile>(kMemFile, location->first, location->second);
    }
    if (!file->IsValid())
    {
        DeleteLabeled(file, kMemFile);
        entry.m_Error = kFileSystemErrorFailure;
        return false;
    }
    BindEntry(entry);
    entry.m_Handle = file;
    return true;
}

bool ArchiveFileSystem::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                               uint64_t* bytesRead)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
}

bool ArchiveFileSystem::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    return file != nullptr && file->Read(size, buffer, bytesRead);
}

bool ArchiveFileSystem::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                                uint64_t* bytesWritten)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    // Writes are passed on like reads, but ArchiveReadFile refuses them, so the result is false
    // either way.
    return file != nullptr && file->WriteAt(position, size, buffer, bytesWritten);
}

bool ArchiveFileSystem::Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    return file != nullptr && file->Write(size, buffer, bytesWritten);
}

bool ArchiveFileSystem::Close(FileEntryData& entry)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    if (file == nullptr)
        return false;
    // Deleting the file also closes the reader once and drops the reference taken at opening.
    // Clearing the handle makes a second Close return false instead of deleting twice.
    DeleteLabeled(file, kMemFile);
    entry.m_Handle = nullptr;
    entry.m_Error = kFileSystemErrorNone;
    return true;
}

bool ArchiveFileSystem::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

int64_t ArchiveFileSystem::Position(FileEntryData& entry)
{
    ArchiveReadFile* file = ArchiveReadFileOf(entry);
    return file != nullptr ? int64_t(file->Position()) : 0;
}

uint64_t ArchiveFileSystem::Size(FileEntryData& entry)
{
    // An open file knows its node, so neither lock nor lookup is needed. Without one, an unknown
    // name gives 0, just like an empty node.
    if (ArchiveReadFile* file = ArchiveReadFileOf(entry))
        return file->Size();
    Mutex::AutoLock lock(m_Mutex);
    const NodeLocation* location = FindLocked(GetRelativePath(entry.m_Path));
    return location != nullptr ? location->second->size : 0;
}

bool ArchiveFileSystem::HandlesPath(const char* path)
{
    // Accepts the prefix anywhere in the path, whereas IsAbsolutePath wants it at the start.
    return path != nullptr && strstr(path, m_Prefix.c_str()) != nullptr;
}

std::string ArchiveFileSystem::ToAbsolutePath(const char* path)
{
    return AppendPathComponent(m_Prefix, path != nullptr ? path : "");
}

bool ArchiveFileSystem::IsAbsolutePath(const char* path)
{
    return path != nullptr && strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

void ArchiveFileSystem::ReleaseEntry(FileEntryData& entry)
{
    if (entry.m_Handle != nullptr)
        Close(entry);
}

void ArchiveFileSystem::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

bool ArchiveFileSystem::GetParentDirectory(const char* path, std::string& parent)
{
    // The parent text is filled in even when the result is false; the result only tells whether
    // that parent is itself a mounted name.
    parent = GetParentPath(path != nullptr ? path : "");
    Mutex::AutoLock lock(m_Mutex);
    return FindLocked(GetRelativePath(parent.c_str())) != nullptr;
}

bool ArchiveFileSystem::IsDirectory(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    const NodeLocation* location = FindLocked(GetRelativePath(entry.m_Path));
    return location != nullptr && (location->second->flags & kArchiveNodeDirectory) != 0;
}

bool ArchiveFileSystem::Exists(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    return FindLocked(GetRelativePath(entry.m_Path)) != nullptr;
}

bool ArchiveFileSystem::Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void*,
                                  uint32_t filter)
{
    std::string directory = GetRelativePath(entry.m_Path);
    if (!directory.empty() && directory.back() == '/')
        directory.pop_back();
    // Results take the form of the request: a path with the prefix lists names with it, a relative
    // one lists bare names.
    bool absolute = IsAbsolutePath(entry.m_Path);

    Mutex::AutoLock lock(m_Mutex);
    // The root needs no node of its own, but another directory must be a mounted name.
    if (!directory.empty() && FindLocked(directory) == nullptr)
        return false;
    std::string childPrefix = directory.empty() ? std::string() : directory + "/";
    // Names sharing a prefix are neighbours in the sorted map. For directory "a" the prefix is
    // "a/": among "a", "a/b", "a/b/c" and "ab" the loop starts at "a/b" and stops at "ab".
    for (std::map<std::string, NodeLocation>::const_iterator item = m_Nodes.lower_bound(childPrefix);
         item != m_Nodes.end() && item->first.compare(0, childPrefix.size(), childPrefix) == 0; ++item)
    {
        const std::string& key = item->first;
        if (key.size() == childPrefix.size())
            continue;
        // Another '/' after the prefix means a deeper level, so "a/b/c" is left out of a plain
        // listing of "a".
        if (!recursive && key.find('/', childPrefix.size()) != std::string::npos)
            continue;
        FileEntryInfo info;
        std::string path = absolute ? m_Prefix + "/" + key : key;
        // A path that cannot be copied into the entry is left out without ending the listing.
        if (!CopyPathText(info.path, path.c_str()))
            continue;
        info.isDirectory = (item->second.second->flags & kArchiveNodeDirectory) != 0;
        if (IsDroppedByEnumerateFilter(info, GetLastPathComponent(path).c_str(), filter))
            continue;
        list.push_back(info);
    }
    return true;
}
