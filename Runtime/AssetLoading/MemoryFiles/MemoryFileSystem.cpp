/*
 * Keeps memory files and folders in one flat, sorted map from path key to entry, where an entry
 * without data is a folder. Open looks up the key, wraps the entry's data in a MemoryFile and
 * stores that as the FileEntryData's handle; reads, writes and seeks then go through the handle
 * without m_Mutex until Close deletes it. The mutex guards the map and the entries' open state,
 * which decides who may open a file next. Data is reference counted: the map holds one reference
 * and an open file another, so an entry can leave the map while its bytes are still in use.
 */
#include "Runtime/AssetLoading/MemoryFiles/MemoryFileSystem.h"

#include <cstring>

#include "Runtime/AssetLoading/FileSystem/EnumerateFilterRules.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"
#include "Runtime/AssetLoading/MemoryFiles/MultiBlocksMemoryFileData.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// True for anything below the folder at any depth. For folder "a", key "a/b" passes (3 characters,
// more than 2, with '/' at index 1), while "ab" and "a" itself fail. With the empty root key,
// every key but the root's own is a child.
bool IsMemoryChildKey(const std::string& key, const std::string& folderKey)
{
    if (folderKey.empty())
        return !key.empty();
    return key.size() > folderKey.size() + 1 && key.compare(0, folderKey.size(), folderKey) == 0 &&
           key[folderKey.size()] == '/';
}

// Expects a key that IsMemoryChildKey has accepted. For folder "a" the search starts at index 2:
// "a/b" has no further '/' and is direct, "a/b/c" has one at index 3 and is not.
bool IsDirectMemoryChildKey(const std::string& key, const std::string& folderKey)
{
    size_t restStart = folderKey.empty() ? 0 : folderKey.size() + 1;
    return key.find('/', restStart) == std::string::npos;
}
}

MemoryFileSystem::MemoryFileSystem(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "")
{
    // The prefix is held without its final '/', so "mem:/" becomes "mem:" and joining code can add
    // exactly one slash.
    if (!m_Prefix.empty() && m_Prefix.back() == '/')
        m_Prefix.pop_back();
    // The root folder sits under the empty key, so listing the prefix itself or asking for the
    // parent of a top-level file finds an entry.
    m_Entries[std::string()] = NewLabeled<MemoryFileEntry>(kMemFile);
}

MemoryFileSystem::~MemoryFileSystem()
{
    for (auto& [key, entry] : m_Entries)
        FreeEntry(entry);
}

// Drops just the map's reference on the data; a MemoryFile still open on it keeps the bytes alive.
// The caller has to take the entry out of the map.
void MemoryFileSystem::FreeEntry(MemoryFileEntry* entry)
{
    if (entry->data != nullptr)
        entry->data->Release(entry->data->GetMemoryLabel());
    DeleteLabeled(entry, kMemFile);
}

// With prefix "mem:", "mem:/A/B.bin" becomes "/A/B.bin", then "A/B.bin", then "a/b.bin". A path
// without the prefix gives the same key from "A/B.bin", so both forms reach one entry. Null, the
// bare prefix and "/" all give the empty root key.
std::string MemoryFileSystem::KeyOf(const char* path) const
{
    std::string text(path != nullptr ? path : "");
    // The prefix is searched for anywhere in the text, and whatever stands before it is cut off
    // with it. HandlesPath matches in the same way, so a path it accepts also gets its key from
    // the part after the prefix.
    size_t found = m_Prefix.empty() ? std::string::npos : text.find(m_Prefix);
    if (found != std::string::npos)
        text.erase(0, found + m_Prefix.size());
    size_t firstKept = text.find_first_not_of('/');
    text.erase(0, firstKept == std::string::npos ? text.size() : firstKept);
    if (!text.empty() && text.back() == '/')
        text.pop_back();
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

// Takes no lock itself: callers hold m_Mutex and must go on holding it while they use the returned
// entry.
MemoryFileEntry* MemoryFileSystem::Find(const std::string& key)
{
    EntryMap::iterator found = m_Entries.find(key);
    return found != m_Entries.end() ? found->second : nullptr;
}

// The handle is null before Open succeeds and after Close, which is why the forwarding methods
// below test for null and report failure.
MemoryFile* MemoryFileSystem::OpenFileOf(FileEntryData& entry)
{
    return static_cast<MemoryFile*>(entry.m_Handle);
}

bool MemoryFileSystem::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(entry.m_Path);
    MemoryFileEntry* found = Find(key);
    MemoryFile* file = nullptr;
    if (mode == kFileOpenRead)
    {
        // Several readers may share a file, but none is let in while the entry is marked as open
        // for writing.
        if (found == nullptr || (found->data != nullptr && found->state == MemoryFileEntry::kOpenForWriting))
            return false;
        found->state = MemoryFileEntry::kOpenForReading;
        file = NewLabeled<MemoryFile>(kMemFile, kMemFile, found->data, mode);
    }
    else if (mode == kFileOpenWrite || mode == kFileOpenReadWrite || mode == kFileOpenAppend)
    {
        // A missing file is created for all three writing modes, read-write and append included.
        // Its parent folder is not looked up, so "a/b.bin" can exist without an entry "a".
        if (found == nullptr)
        {
            found = NewLabeled<MemoryFileEntry>(kMemFile);
            found->data = NewLabeled<MultiBlocksMemoryFileData>(kMemFile, kMemFile, kMemoryFileBlockSize);
            m_Entries[key] = found;
        }
        // Folders cannot be opened for writing, and a second writer is turned away while the first
        // one's mark stands.
        if (found->data == nullptr || found->state == MemoryFileEntry::kOpenForWriting)
            return false;
        found->state = MemoryFileEntry::kOpenForWriting;
        file = NewLabeled<MemoryFile>(kMemFile, kMemFile, found->data, mode);
        // Write mode empties the existing contents, append starts at their end, and read-write
        // keeps both the contents and the starting position.
        bool prepared = mode == kFileOpenWrite    ? file->SetLength(0)
                        : mode == kFileOpenAppend ? file->Seek(0, kFileSeekEnd)
                                                  : true;
        if (!prepared)
            file->Close();
    }
    else
    {
        return false;
    }

    if (!file->IsValid())
    {
        DeleteLabeled(file, kMemFile);
        entry.m_Error = kFileSystemErrorFailure;
        return false;
    }
    // The entry is bound and given its handle only once the file is known to be valid, so a failed
    // Open leaves the handle as it was.
    BindEntry(entry);
    entry.m_Handle = file;
    return true;
}

bool MemoryFileSystem::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                              uint64_t* bytesRead)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, bytesRead);
}

bool MemoryFileSystem::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Read(size, buffer, bytesRead);
}

bool MemoryFileSystem::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                               uint64_t* bytesWritten)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->WriteAt(position, size, buffer, bytesWritten);
}

bool MemoryFileSystem::Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Write(size, buffer, bytesWritten);
}

bool MemoryFileSystem::Close(FileEntryData& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    // The file has to go before the count is read below, because its reference on the data goes
    // with it.
    DeleteLabeled(file, kMemFile);
    entry.m_Error = kFileSystemErrorNone;
    entry.m_Handle = nullptr;
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileEntry* found = Find(KeyOf(entry.m_Path));
    // A count of 1 means that only the map still refers to the data. With two readers, the first
    // Close finds 2 and leaves the mark, the second finds 1 and sets the entry idle. The lookup
    // finds nothing if the path was deleted in the meantime.
    if (found != nullptr && (found->data == nullptr || found->data->ReferenceCount() == 1))
        found->state = MemoryFileEntry::kIdle;
    return true;
}

bool MemoryFileSystem::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

int64_t MemoryFileSystem::Position(FileEntryData& entry)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr ? int64_t(file->Position()) : 0;
}

bool MemoryFileSystem::SetLength(FileEntryData& entry, uint64_t size)
{
    MemoryFile* file = OpenFileOf(entry);
    return file != nullptr && file->SetLength(size);
}

// An open handle answers by itself; otherwise the stored data is asked under the lock. A folder
// and a missing path both give 0.
uint64_t MemoryFileSystem::Size(FileEntryData& entry)
{
    if (MemoryFile* file = OpenFileOf(entry))
        return file->Size();
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileEntry* found = Find(KeyOf(entry.m_Path));
    return found != nullptr && found->data != nullptr ? found->data->GetSize() : 0;
}

bool MemoryFileSystem::HandlesPath(const char* path)
{
    return path != nullptr && strstr(path, m_Prefix.c_str()) != nullptr;
}

std::string MemoryFileSystem::ToAbsolutePath(const char* path)
{
    return AppendPathComponent(m_Prefix, path != nullptr ? path : "");
}

// Stricter than HandlesPath: the prefix must stand at the very start, and case counts.
bool MemoryFileSystem::IsAbsolutePath(const char* path)
{
    return path != nullptr && strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

void MemoryFileSystem::ReleaseEntry(FileEntryData& entry)
{
    if (entry.m_Handle != nullptr)
        Close(entry);
}

void MemoryFileSystem::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

// The parent text is filled in even when the result is false; the result tells whether that parent
// has an entry.
bool MemoryFileSystem::GetParentDirectory(const char* path, std::string& parent)
{
    parent = GetParentPath(path != nullptr ? path : "");
    Mutex::AutoLock lock(m_Mutex);
    return Find(KeyOf(parent.c_str())) != nullptr;
}

// Returns a pointer into the given path, so it lives as long as that text. A backslash counts only
// when there is no '/' at all; without either, the whole path is the name. The path must not be
// null.
const char* MemoryFileSystem::GetFileName(const char* path)
{
    const char* slash = strrchr(path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = strrchr(path, '\\');
    return backslash != nullptr ? backslash + 1 : path;
}

bool MemoryFileSystem::IsDirectory(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileEntry* found = Find(KeyOf(entry.m_Path));
    return found != nullptr && found->data == nullptr;
}

DateTime MemoryFileSystem::GetLastModified(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileEntry* found = Find(KeyOf(entry.m_Path));
    return found != nullptr ? found->modified : DateTime();
}

// Only a writer counts as a lock; a file open just for reading reports false.
bool MemoryFileSystem::IsLocked(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    MemoryFileEntry* found = Find(KeyOf(entry.m_Path));
    return found != nullptr && found->data != nullptr && found->state == MemoryFileEntry::kOpenForWriting;
}

bool MemoryFileSystem::CreateFile(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(entry.m_Path);
    // Files and folders share one map, so a folder of the same name also blocks the creation.
    if (Find(key) != nullptr)
        return false;
    MemoryFileEntry* created = NewLabeled<MemoryFileEntry>(kMemFile);
    created->data = NewLabeled<MultiBlocksMemoryFileData>(kMemFile, kMemFile, kMemoryFileBlockSize);
    m_Entries[key] = created;
    return true;
}

bool MemoryFileSystem::CreateDirectory(FileEntryData& entry)
{
    const char* path = entry.m_Path;
    if (path[0] == '/' && path[1] != '/')
        ++path;
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(path);
    if (Find(key) != nullptr)
        return false;
    m_Entries[key] = NewLabeled<MemoryFileEntry>(kMemFile);
    return true;
}

// Files still open on deleted data keep their own references and can go on; only the names vanish.
// A folder with children is refused unless recursive is set.
bool MemoryFileSystem::Delete(FileEntryData& entry, bool recursive)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string key = KeyOf(entry.m_Path);
    // The root must stay, since listing the whole system starts from its entry.
    if (key.empty())
        return false;
    EntryMap::iterator found = m_Entries.find(key);
    if (found == m_Entries.end())
        return false;
    if (found->second->data == nullptr)
    {
        // Starting at "a/" skips siblings such as "a-b", which sort before it, and lands on the
        // first child if there is one.
        EntryMap::iterator child = m_Entries.lower_bound(key + "/");
        bool hasChildren = child != m_Entries.end() && IsMemoryChildKey(child->first, key);
        if (hasChildren && !recursive)
            return false;
        // Children are contiguous in the map, so the loop ends at the first key outside the
        // folder. Erasing them leaves the iterator to the folder itself valid, as std::map
        // guarantees.
        while (child != m_Entries.end() && IsMemoryChildKey(child->first, key))
        {
            FreeEntry(child->second);
            child = m_Entries.erase(child);
        }
    }
    FreeEntry(found->second);
    m_Entries.erase(found);
    return true;
}

// Moves a file by handing its data reference to the target entry; no bytes are copied. Folders are
// refused.
bool MemoryFileSystem::Move(FileEntryData& source, FileEntryData& destination)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string sourceKey = KeyOf(source.m_Path);
    std::string targetKey = KeyOf(destination.m_Path);
    EntryMap::iterator from = m_Entries.find(sourceKey);
    // Equal keys must be refused: "A.bin" and "a.bin" are one entry, and going on would release
    // the very data that is to be moved.
    if (from == m_Entries.end() || from->second->data == nullptr || sourceKey == targetKey)
        return false;
    MemoryFileEntry* target = Find(targetKey);
    if (target != nullptr)
    {
        if (target->data == nullptr || target->state == MemoryFileEntry::kOpenForWriting)
            return false;
        // Replaces an existing file: the map gives up the old contents, while readers of them keep
        // their own references.
        target->data->Release(target->data->GetMemoryLabel());
    }
    else
    {
        target = NewLabeled<MemoryFileEntry>(kMemFile);
        m_Entries[targetKey] = target;
    }
    target->data = from->second->data;
    // The reference now belongs to the target, so the source entry is deleted directly and not
    // through FreeEntry, which would release it.
    from->second->data = nullptr;
    DeleteLabeled(from->second, kMemFile);
    m_Entries.erase(from);
    return true;
}

bool MemoryFileSystem::Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void*,
                                 uint32_t filter)
{
    Mutex::AutoLock lock(m_Mutex);
    std::string folderKey = KeyOf(entry.m_Path);
    EntryMap::iterator folder = m_Entries.find(folderKey);
    if (folder == m_Entries.end())
        return false;
    // Results take the form of the question: asked with "mem:/a" the list holds "mem:/a/b.bin",
    // asked with "a" it holds "a/b.bin". Names come out in lower case because they are built from
    // keys.
    bool withPrefix = IsAbsolutePath(entry.m_Path);
    // Children sort together after "<folder>/"; "a-b" sorts between "a" and "a/b" and is no child.
    EntryMap::iterator first = folderKey.empty() ? std::next(folder) : m_Entries.lower_bound(folderKey + "/");
    for (EntryMap::iterator item = first; item != m_Entries.end() && IsMemoryChildKey(item->first, folderKey); ++item)
    {
        if (!recursive && !IsDirectMemoryChildKey(item->first, folderKey))
            continue;
        FileEntryInfo info;
        std::string path = withPrefix ? m_Prefix + "/" + item->first : item->first;
        // An item whose path cannot be copied is left out; the rest of the listing goes on.
        if (!CopyPathText(info.path, path.c_str()))
            continue;
        info.modified = item->second->modified;
        info.isDirectory = item->second->data == nullptr;
        if (IsDroppedByEnumerateFilter(info, GetLastPathComponent(item->first).c_str(), filter))
            continue;
        list.push_back(info);
    }
    return true;
}

bool MemoryFileSystem::Exists(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    return Find(KeyOf(entry.m_Path)) != nullptr;
}
