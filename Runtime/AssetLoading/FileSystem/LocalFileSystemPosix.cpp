#include "Runtime/AssetLoading/FileSystem/LocalFileSystemPosix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "Runtime/AssetLoading/FileSystem/EnumerateFilterRules.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/AssetLoading/Files/FileCopyMove.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

FileSystemError FileSystemErrorFromErrno(int error)
{
    switch (error)
    {
        case 0: return kFileSystemErrorNone;
        case EPERM:
        case EACCES: return kFileSystemErrorAccessDenied;
        case ENOENT: return kFileSystemErrorNotFound;
        case EXDEV: return kFileSystemErrorCrossDevice;
        default: return kFileSystemErrorFailure;
    }
}

namespace
{

// An open file. A read-only stream is read at a position with one system call that leaves the
// stream where it was, instead of a seek and the stream's own reads (two for a block larger than
// its buffer): the place the read ends is kept until the stream's next sequential operation.
struct LocalOpenFile
{
    FILE* stream = nullptr;
    bool readOnly = false;
    int64_t pendingPosition = -1;   // none
};

LocalOpenFile* OpenFileOf(FileEntryData& entry)
{
    return static_cast<LocalOpenFile*>(entry.m_Handle);
}

// The stream as it is, for what does not depend on its position.
FILE* StreamOf(FileEntryData& entry)
{
    LocalOpenFile* file = OpenFileOf(entry);
    return file != nullptr ? file->stream : nullptr;
}

// The stream at the place the last operation on the file left it.
FILE* PositionedStreamOf(FileEntryData& entry)
{
    LocalOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return nullptr;
    if (file->pendingPosition >= 0)
    {
        fseeko(file->stream, off_t(file->pendingPosition), SEEK_SET);
        file->pendingPosition = -1;
    }
    return file->stream;
}

// Takes the open file out of the entry; null when none was open.
FILE* DetachStream(FileEntryData& entry)
{
    LocalOpenFile* file = OpenFileOf(entry);
    entry.m_Handle = nullptr;
    if (file == nullptr)
        return nullptr;
    FILE* stream = file->stream;
    DeleteLabeled(file, kMemFile);
    return stream;
}

// Reads at a position without moving the stream; false with errno set on a failure. Stops short
// only at the end of the file.
bool ReadAtPosition(int descriptor, uint64_t position, uint64_t size, void* buffer, size_t& count)
{
    count = 0;
    while (count < size)
    {
        const ssize_t read = pread(descriptor, static_cast<char*>(buffer) + count, size_t(size - count),
                                   off_t(position + count));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            break;
        count += size_t(read);
    }
    return true;
}

const char* StdioModeOf(FileOpenMode mode)
{
    switch (mode)
    {
        case kFileOpenRead: return "rb";
        case kFileOpenWrite: return "wb";
        case kFileOpenReadWrite: return "r+b";
        case kFileOpenAppend: return "ab";
    }
    return "rb";
}

// Binds an entry for a path of this handler directly; false when the path is too long.
bool BindLocalEntry(FileEntryData& entry, LocalFileSystemPosix& handler, const char* path)
{
    if (!CopyPathText(entry.m_Path, path))
        return false;
    handler.BindEntry(entry);
    return true;
}
}

bool LocalFileSystemPosix::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    FILE* stream = fopen(entry.m_Path, StdioModeOf(mode));
    if (stream == nullptr && mode == kFileOpenReadWrite)
        stream = fopen(entry.m_Path, "w+b");
    int openError = stream == nullptr ? errno : 0;
    if (stream != nullptr && mode == kFileOpenAppend)
        fseeko(stream, 0, SEEK_END);
    if (stream != nullptr)
    {
        LocalOpenFile* file = NewLabeled<LocalOpenFile>(kMemFile);
        if (file == nullptr)
        {
            fclose(stream);
            stream = nullptr;
            openError = ENOMEM;
        }
        else
        {
            file->stream = stream;
            file->readOnly = mode == kFileOpenRead;
        }
        entry.m_Handle = file;
    }
    else
        entry.m_Handle = nullptr;
    BindEntry(entry);
    entry.m_Error = FileSystemErrorFromErrno(openError);
    return entry.m_Error == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                                  uint64_t* bytesRead)
{
    LocalOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    FILE* stream = file->stream;
    clearerr(stream);
    size_t count = 0;
    if (file->readOnly)
    {
        const bool read = ReadAtPosition(fileno(stream), position, size, buffer, count);
        entry.m_Error = read ? kFileSystemErrorNone : FileSystemErrorFromErrno(errno);
        file->pendingPosition = int64_t(position + count);
    }
    else if (fseeko(stream, off_t(position), SEEK_SET) != 0)
        entry.m_Error = FileSystemErrorFromErrno(errno);
    else
    {
        count = fread(buffer, 1, size_t(size), stream);
        entry.m_Error = ferror(stream) ? FileSystemErrorFromErrno(errno) : kFileSystemErrorNone;
    }
    if (bytesRead != nullptr)
        *bytesRead = count;
    return entry.m_Error == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Read(FileEntryData& entry, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    FILE* stream = PositionedStreamOf(entry);
    if (stream == nullptr)
        return false;
    clearerr(stream);
    size_t count = fread(buffer, 1, size_t(size), stream);
    if (bytesRead != nullptr)
        *bytesRead = count;
    if (ferror(stream))
    {
        entry.m_Error = FileSystemErrorFromErrno(errno);
        return false;
    }
    entry.m_Error = kFileSystemErrorNone;
    return count > 0;
}

bool LocalFileSystemPosix::WriteAt(FileEntryData& entry, uint64_t position, uint64_t size, const void* buffer,
                                   uint64_t* bytesWritten)
{
    LocalOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    // The write's own seek sets the place a positioned read left.
    file->pendingPosition = -1;
    FILE* stream = file->stream;
    if (fseeko(stream, off_t(position), SEEK_SET) != 0)
    {
        entry.m_Error = FileSystemErrorFromErrno(errno);
        if (bytesWritten != nullptr)
            *bytesWritten = 0;
        return false;
    }
    return Write(entry, size, buffer, bytesWritten);
}

bool LocalFileSystemPosix::Write(FileEntryData& entry, uint64_t size, const void* buffer, uint64_t* bytesWritten)
{
    FILE* stream = PositionedStreamOf(entry);
    if (stream == nullptr)
        return false;
    clearerr(stream);
    size_t count = size == 0 ? 0 : fwrite(buffer, 1, size_t(size), stream);
    if (bytesWritten != nullptr)
        *bytesWritten = count;
    entry.m_Error = ferror(stream) ? FileSystemErrorFromErrno(errno) : kFileSystemErrorNone;
    return entry.m_Error == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Close(FileEntryData& entry)
{
    FILE* stream = DetachStream(entry);
    if (stream == nullptr)
        return true;
    entry.m_Error = kFileSystemErrorNone;
    if (fclose(stream) != 0)
        entry.m_Error = FileSystemErrorFromErrno(errno);
    return entry.m_Error == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Seek(FileEntryData& entry, int64_t offset, FileSeekOrigin origin)
{
    LocalOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    // Only a seek from the current place needs the place a positioned read left.
    if (origin == kFileSeekCurrent)
        PositionedStreamOf(entry);
    file->pendingPosition = -1;
    FILE* stream = file->stream;
    int whence = origin == kFileSeekCurrent ? SEEK_CUR : origin == kFileSeekEnd ? SEEK_END : SEEK_SET;
    return fseeko(stream, off_t(offset), whence) == 0;
}

int64_t LocalFileSystemPosix::Position(FileEntryData& entry)
{
    LocalOpenFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return 0;
    return file->pendingPosition >= 0 ? file->pendingPosition : int64_t(ftello(file->stream));
}

bool LocalFileSystemPosix::SetLength(FileEntryData& entry, uint64_t size)
{
    if (FILE* stream = StreamOf(entry))
        fflush(stream);
    if (truncate(entry.m_Path, off_t(size)) == 0)
        return true;
    entry.m_Error = FileSystemErrorFromErrno(errno);
    return false;
}

uint64_t LocalFileSystemPosix::Size(FileEntryData& entry)
{
    // Data still buffered in the stream would not show in the size yet.
    if (FILE* stream = StreamOf(entry))
        fflush(stream);
    struct stat status;
    if (stat(entry.m_Path, &status) != 0)
        return 0;
    return uint64_t(status.st_size);
}

std::string LocalFileSystemPosix::HomeDirectory()
{
    Mutex::AutoLock lock(m_HomeMutex);
    if (m_HomeDirectory.empty())
    {
        const char* home = getenv("HOME");
        if (home != nullptr && home[0] != '\0')
            m_HomeDirectory = home;
        else
        {
            struct passwd record;
            struct passwd* found = nullptr;
            char buffer[4096];
            if (getpwuid_r(getuid(), &record, buffer, sizeof(buffer), &found) == 0 && found != nullptr &&
                found->pw_dir != nullptr)
                m_HomeDirectory = found->pw_dir;
        }
    }
    return m_HomeDirectory;
}

std::string LocalFileSystemPosix::ToAbsolutePath(const char* path)
{
    if (IsAbsolutePath(path))
        return path;
    if (path != nullptr && path[0] == '~')
        return HomeDirectory() + (path + 1);
    FileSystem* fileSystem = GetFileSystem();
    std::string current = fileSystem != nullptr ? fileSystem->GetCurrentDirectory() : std::string();
    return AppendPathComponent(current, path != nullptr ? path : "");
}

void LocalFileSystemPosix::BindEntry(FileEntryData& entry)
{
    entry.m_Handler = this;
    entry.m_Adapter = this;
}

void LocalFileSystemPosix::ReleaseEntry(FileEntryData& entry)
{
    if (FILE* stream = DetachStream(entry))
        fclose(stream);
}

bool LocalFileSystemPosix::GetParentDirectory(const char* path, std::string& parent)
{
    std::string text(path != nullptr ? path : "");
    std::replace(text.begin(), text.end(), '\\', '/');
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    parent = text.substr(0, slash);
    return true;
}

const char* LocalFileSystemPosix::GetFileName(const char* path)
{
    const char* slash = strrchr(path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = strrchr(path, '\\');
    return backslash != nullptr ? backslash + 1 : path;
}

bool LocalFileSystemPosix::IsDirectory(FileEntryData& entry)
{
    struct stat status;
    return stat(entry.m_Path, &status) == 0 && S_ISDIR(status.st_mode);
}

bool LocalFileSystemPosix::IsSymbolicLink(FileEntryData& entry)
{
    struct stat status;
    return lstat(entry.m_Path, &status) == 0 && S_ISLNK(status.st_mode);
}

DateTime LocalFileSystemPosix::GetLastModified(FileEntryData& entry)
{
    struct stat status;
    if (stat(entry.m_Path, &status) != 0)
        return DateTime();
    return DateTime::FromPosixSeconds(int64_t(status.st_mtime));
}

bool LocalFileSystemPosix::IsLocked(FileEntryData& entry)
{
    std::string absolute = ToAbsolutePath(entry.m_Path);
    if (IsDirectoryCreated(absolute))
    {
        std::set<std::string> items;
        GetFolderContentsAtPath(absolute, kEnumerateKeepAll, items);
        for (const std::string& item : items)
            if (IsPathLocked(item))
                return true;
        return false;
    }
    if (!FileExists(absolute))
        return false;
    FileEntryData probe;
    probe.CopyFrom(entry);
    if (!Open(probe, kFileOpenRead, 0))
        return true;  // a file that cannot be opened counts as locked
    int descriptor = fileno(StreamOf(probe));
    bool heldElsewhere = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!heldElsewhere)
        flock(descriptor, LOCK_UN | LOCK_NB);
    Close(probe);
    return heldElsewhere;
}

bool LocalFileSystemPosix::CreateFile(FileEntryData& entry)
{
    FILE* stream = fopen(entry.m_Path, "w");
    if (stream == nullptr)
        return false;
    fclose(stream);
    return true;
}

bool LocalFileSystemPosix::CreateDirectory(FileEntryData& entry)
{
    return mkdir(entry.m_Path, 0755) == 0;
}

bool LocalFileSystemPosix::Delete(FileEntryData& entry, bool recursive)
{
    if (IsDirectory(entry))
    {
        bool isLink = IsSymbolicLink(entry);
        if (!isLink)
        {
            if (recursive)
            {
                FileEntryInfoList items;
                Enumerate(entry, items, false, nullptr, kEnumerateKeepAll);
                for (const FileEntryInfo& item : items)
                {
                    FileEntryData child;
                    if (BindLocalEntry(child, *this, item.path))
                        Delete(child, true);
                }
            }
            return rmdir(entry.m_Path) == 0;
        }
    }
    // A file, or a link (also a link to a directory, whose target stays untouched).
    return unlink(entry.m_Path) == 0;
}

bool LocalFileSystemPosix::ResolveLink(FileEntryData& entry, FileEntryData& target)
{
    if (!IsSymbolicLink(entry))
    {
        target.Set(entry.m_Path);
        return true;
    }
    char linkTarget[1024];
    ssize_t length = readlink(entry.m_Path, linkTarget, sizeof(linkTarget));
    if (length < 0 || size_t(length) >= sizeof(linkTarget))
        return false;
    linkTarget[length] = '\0';
    target.Set(linkTarget);
    return true;
}

bool LocalFileSystemPosix::Lock(FileEntryData& entry, FileLockType lockType)
{
    if (lockType == kFileLockUnlock)
    {
        FILE* stream = StreamOf(entry);
        if (stream == nullptr || flock(fileno(stream), LOCK_UN) != 0)
            return false;
        return Close(entry);
    }
    if (lockType != kFileLockShared && lockType != kFileLockExclusive)
        return false;
    if (StreamOf(entry) == nullptr && !Open(entry, kFileOpenReadWrite, 0))
        return false;
    int operation = (lockType == kFileLockShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (flock(fileno(StreamOf(entry)), operation) == 0)
        return true;
    Close(entry);
    return false;
}

bool LocalFileSystemPosix::Copy(FileEntryData& source, FileEntryData& destination)
{
    return CopyFileByStreaming(source, destination);
}

bool LocalFileSystemPosix::Move(FileEntryData& source, FileEntryData& destination)
{
    std::string from = ToAbsolutePath(source.m_Path);
    std::string to = ToAbsolutePath(destination.m_Path);
    int result = rename(from.c_str(), to.c_str());
    source.m_Error = FileSystemErrorFromErrno(result == 0 ? 0 : errno);
    return source.m_Error == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::CheckAccess(FileEntryData& entry, uint32_t accessBits)
{
    if (accessBits & 1u)
        return false;
    return Exists(entry);
}

bool LocalFileSystemPosix::Enumerate(FileEntryData& entry, FileEntryInfoList& list, bool recursive, void* context,
                                     uint32_t filter)
{
    DIR* directory = opendir(entry.m_Path);
    if (directory == nullptr)
        return false;
    std::string prefix = entry.m_Path;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    bool result = true;
    while (struct dirent* item = readdir(directory))
    {
        const char* name = item->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        FileEntryInfo info;
        std::string itemPath = prefix + name;
        if (!CopyPathText(info.path, itemPath.c_str()))
        {
            // Listing a cut path would hand out the name of another file.
            ErrorString(FormatString("Skipped a listed item whose path is longer than %d characters in %s",
                                     int(kMaxPathLength), entry.m_Path));
            continue;
        }
        struct stat status;
        if (stat(info.path, &status) == 0)
        {
            info.isDirectory = S_ISDIR(status.st_mode);
            info.modified = DateTime::FromPosixSeconds(int64_t(status.st_mtime));
        }
        struct stat linkStatus;
        info.isLink = lstat(info.path, &linkStatus) == 0 && S_ISLNK(linkStatus.st_mode);
        info.isHidden = name[0] == '.';
        if (IsDroppedByEnumerateFilter(info, name, filter))
            continue;
        list.push_back(info);
        if (info.isDirectory && recursive)
        {
            FileEntryData child;
            if (BindLocalEntry(child, *this, info.path) && !Enumerate(child, list, recursive, context, filter))
            {
                result = false;
                break;
            }
        }
    }
    closedir(directory);
    return result;
}

bool LocalFileSystemPosix::Exists(FileEntryData& entry)
{
    return access(entry.m_Path, F_OK) == 0;
}

std::string LocalFileSystemPosix::GetApplicationPath()
{
    // Nothing in this program fills the application path of the generic POSIX handler.
    return std::string();
}

std::string LocalFileSystemPosix::GetApplicationFolder()
{
    return GetParentPath(GetApplicationPath());
}

std::string LocalFileSystemPosix::GetManagedFolder()
{
    return AppendPathComponent(GetDataFolder(), "Managed");
}

std::string LocalFileSystemPosix::GetDataFolder()
{
    return AppendPathComponent(GetApplicationFolder(), "Data");
}

std::string LocalFileSystemPosix::GetCachesFolder()
{
    std::string appData = GetUserAppDataFolder();
    if (appData.empty())
        return appData;
    std::string caches = AppendPathComponent(appData, "Caches");
    CreateDirectoryAtPath(caches);
    return caches;
}

std::string LocalFileSystemPosix::GetUserAppDataFolder()
{
    return GetUserConfigFolder();
}

std::string LocalFileSystemPosix::GetUserConfigFolder()
{
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    std::string configParent = AppendPathComponent(home, ".config");
    std::string folder = AppendPathComponent(configParent, "orvex3d");
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
    {
        PrintConsole("Creating user config folder: %s\n", folder.c_str());
        mkdir(configParent.c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

bool LocalFileSystemPosix::GetAvailableDiskSpace(const char* path, uint64_t& bytes)
{
    struct statvfs status;
    if (statvfs(path, &status) != 0)
    {
        PrintConsole("statvfs failed with errno=%d; path was %s\n", errno, path);
        return false;
    }
    bytes = uint64_t(status.f_bavail) * uint64_t(status.f_frsize);
    return true;
}
