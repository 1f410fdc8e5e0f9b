/*
 * Provides short-lived path helpers: each call builds its own FileEntryData, File or FileAccessor,
 * or asks the global FileSystem, and keeps nothing afterwards. The directory and file checks and
 * CreateDirectoryAtPath resolve the path through ToAbsolutePath first, while the other helpers
 * pass it on as given. Those that go through GetFileSystem cope with a null result, so they can be
 * called when no file system is present.
 */
#include "Runtime/AssetLoading/Files/FileUtilities.h"

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/AssetLoading/Files/File.h"

bool IsDirectoryCreated(const std::string& path)
{
    FileEntryData entry(ToAbsolutePath(path).c_str());
    return entry.IsBound() && entry.IsDirectory() && entry.Exists();
}

bool FileExists(const std::string& path)
{
    FileEntryData entry(ToAbsolutePath(path).c_str());
    return entry.IsBound() && entry.Exists() && !entry.IsDirectory();
}

// Accepts either kind of entry, so use IsDirectoryCreated or FileExists where the kind matters.
bool IsFileOrDirectoryCreated(const std::string& path)
{
    FileEntryData entry(path.c_str());
    return entry.Exists();
}

bool IsAbsoluteFilePath(const std::string& path)
{
    FileSystem* fileSystem = GetFileSystem();
    return fileSystem != nullptr && fileSystem->IsAbsolutePath(path.c_str());
}

// Without a file system the path comes back unchanged, so the result may still be relative.
std::string ToAbsolutePath(const std::string& path)
{
    FileSystem* fileSystem = GetFileSystem();
    return fileSystem != nullptr ? fileSystem->ToAbsolutePath(path.c_str()) : path;
}

bool CreateDirectoryAtPath(const std::string& path)
{
    std::string absolute = ToAbsolutePath(path);
    FileEntryData entry(absolute.c_str());
    if (!entry.IsBound())
        return false;
    // An existing directory counts as success, so a true result does not tell the caller that this
    // call created it. Code that needs a fresh directory has to use the entry's own
    // CreateDirectory.
    if (entry.Exists())
        return entry.IsDirectory();
    if (entry.CreateDirectory())
        return true;
    FileSystem* fileSystem = GetFileSystem();
    // The description is of the file system's last error, so it is fetched before any other file
    // operation could replace it.
    std::string description = fileSystem != nullptr ? fileSystem->GetLastErrorDescription() : std::string();
    PrintConsole("CreateDirectory '%s' failed: %s\n", absolute.c_str(), description.c_str());
    return false;
}

// Passes true for the recursive argument, so a directory goes together with its contents.
bool DeleteFileOrDirectory(const std::string& path)
{
    FileSystem* fileSystem = GetFileSystem();
    return fileSystem != nullptr && fileSystem->Delete(path.c_str(), true);
}

bool GetFolderContentsAtPath(const std::string& path, uint32_t filter, std::set<std::string>& paths)
{
    FileSystem* fileSystem = GetFileSystem();
    if (fileSystem == nullptr)
        return false;
    FileEntryInfoList items;
    fileSystem->Enumerate(path.c_str(), items, false, filter);
    // The set drops duplicates and keeps the paths in sorted order, not in the order of the
    // listing.
    for (const FileEntryInfo& item : items)
        paths.insert(item.path);
    return true;
}

// The size is taken once before opening, and exactly that many bytes must arrive. If the entry is
// unbound or cannot be opened, text keeps its old contents; after a short or failed read it is
// emptied.
bool ReadStringFromFile(std::string& text, const std::string& path)
{
    FileEntryData entry(path.c_str());
    if (!entry.IsBound())
        return false;
    uint64_t size = entry.Size();
    FileAccessor accessor;
    if (!accessor.Open(entry, kFileOpenRead))
        return false;
    text.resize(size_t(size));
    uint64_t bytesRead = 0;
    // An empty file skips the read and succeeds with empty text.
    bool succeeded = size == 0 || accessor.Read(size, text.data(), &bytesRead);
    accessor.Close();
    if (size == 0 || (succeeded && bytesRead == size))
        return true;
    text.clear();
    return false;
}

bool WriteBytesToFile(const void* data, uint64_t size, const std::string& path)
{
    File file;
    if (!file.OpenPath(path.c_str(), kFileOpenWrite))
        return false;
    // A short write or a failed close (data not on disk) is a failure, not a success.
    bool written = file.Write(data, size);
    // Close runs even after a failed write; calling it inside the return expression after && would
    // skip it in that case.
    bool closed = file.Close();
    return written && closed;
}

bool ReadFromFile(const std::string& path, void* buffer, uint64_t position, uint64_t size)
{
    FileAccessor accessor;
    if (!accessor.OpenPath(path.c_str(), kFileOpenRead))
        return false;
    uint64_t bytesRead = 0;
    bool succeeded = accessor.ReadAt(position, size, buffer, &bytesRead);
    accessor.Close();
    return succeeded;
}

uint64_t GetFileLength(const std::string& path)
{
    FileEntryData entry(path.c_str());
    return entry.Size();
}

bool SetFileFlags(const std::string& path, uint32_t mask, uint32_t flags)
{
    FileEntryData entry(path.c_str());
    return entry.SetFlags(mask, flags);
}

bool IsPathLocked(const std::string& path)
{
    FileEntryData entry(path.c_str());
    return entry.IsLocked();
}

void SetCurrentDirectory(const std::string& path)
{
    FileSystem::SetCurrentDirectory(path.c_str());
}

void ResetCurrentDirectory()
{
    FileSystem::SetCurrentDirectory("");
}
