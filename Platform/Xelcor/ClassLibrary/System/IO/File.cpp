/*
 * Implements the static file calls on top of POSIX. Create and Open both go through OpenExclusive,
 * which checks the arguments, opens the file, locks it and hands it to a FileStream. Delete and
 * Move work on paths alone and take no lock. Failed system calls become managed exceptions through
 * RaiseFileFault, which chooses the class from the error number.
 */
#include "Platform/Xelcor/ClassLibrary/System/IO/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_ENUM(System::IO::FileMode, xelcor::kCorlibImageName, "System.IO", "FileMode")
{
    c.EnumValue("CreateNew", 1).EnumValue("Create", 2).EnumValue("Open", 3).EnumValue("OpenOrCreate", 4);
    c.EnumValue("Truncate", 5).EnumValue("Append", 6);
}

XELCOR_DEFINE_CLASS(System::IO::File, xelcor::kCorlibImageName, "System.IO", "File", System::Object)
{
    using System::IO::File;
    // Abstract and sealed together are how metadata marks a static class: it can be neither
    // created nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&File::Exists>("Exists");
    c.Method<&File::Create>("Create");
    c.Method<&File::Open>("Open");
    c.Method<&File::Delete>("Delete");
    c.Method<&File::Move>("Move");
}

namespace System::IO
{
namespace
{
// The path as the system takes it; ArgumentNullException or ArgumentException when it is none.
std::string CheckedFilePath(String* path)
{
    if (path == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: path");
    const std::string text = path->ToUtf8();
    // A path of blanks only is refused. So is one with an embedded null, because the system calls
    // take C strings and would stop there: "a\0b" would reach the file "a".
    if (text.find_first_not_of(" \t\r\n") == std::string::npos || text.find('\0') != std::string::npos)
        xelcor::RaiseCorlibException("System", "ArgumentException", "The path is empty or not legal.\nParameter name: path");
    return text;
}

// FileNotFoundException for a missing file, IOException for any other failure of the system call.
[[noreturn]] void RaiseFileFault(const std::string& path, int error)
{
    // The caller passes the error number instead of leaving it to errno, so it can save the value
    // before cleaning up, or pass ENOENT for a case of its own.
    const std::string message = error == ENOENT ? "Could not find file '" + path + "'."
                                                : "The file '" + path + "' cannot be used: " + std::strerror(error);
    xelcor::RaiseCorlibException("System.IO", error == ENOENT ? "FileNotFoundException" : "IOException", message.c_str());
}

[[noreturn]] void RaiseFileInUse(const std::string& path)
{
    xelcor::RaiseCorlibException(
        "System.IO", "IOException",
        ("The process cannot access the file '" + path + "' because it is being used by another process.").c_str());
}

// Opens the file as the mode asks and takes it exclusively; it is emptied only once it is held,
// so a file another stream holds keeps its bytes.
FileStream* OpenExclusive(String* path, FileMode mode)
{
    const std::string name = CheckedFilePath(path);
    // A FileStream here is always opened for reading and writing, which Append does not allow. It
    // is a valid enum value, so it gets its own message ahead of the range check.
    if (mode == FileMode::Append)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Append access can be requested only in write-only mode.");
    if (mode < FileMode::CreateNew || mode > FileMode::Append)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Enum value was out of legal range.\nParameter name: mode");
    // Open and Truncate leave out O_CREAT, so a missing file fails with ENOENT and becomes
    // FileNotFoundException. CreateNew adds O_EXCL, which makes the check for an existing file and
    // the creation one step.
    const bool mayCreate = mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::OpenOrCreate;
    const int flags = O_RDWR | O_CLOEXEC | (mayCreate ? O_CREAT : 0) | (mode == FileMode::CreateNew ? O_EXCL : 0);
    const int descriptor = open(name.c_str(), flags, 0666);
    if (descriptor < 0 && errno == EEXIST)
        xelcor::RaiseCorlibException("System.IO", "IOException", ("The file '" + name + "' already exists.").c_str());
    if (descriptor < 0)
        RaiseFileFault(name, errno);
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this
    // particular opening of the file, so a second opening in the same process is refused as well.
    // It is advisory: programs that do not call flock are not held back.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        close(descriptor);
        RaiseFileInUse(name);
    }
    const bool empty = mode == FileMode::Create || mode == FileMode::Truncate;
    // A failed truncation skips fdopen and leaves file null, so both failures share the cleanup
    // below. "r+b" matches O_RDWR and does not truncate.
    FILE* file = empty && ftruncate(descriptor, 0) != 0 ? nullptr : fdopen(descriptor, "r+b");
    if (file == nullptr)
    {
        // Saved first because close may change errno.
        const int error = errno;
        close(descriptor);
        RaiseFileFault(name, error);
    }
    // From here the stream owns the file, and with it the descriptor and the lock; closing the
    // stream releases all three.
    return FileStream::Adopt(file, path);
}
}

bool File::Exists(String* path)
{
    if (path == nullptr)
        return false;
    const std::string text = path->ToUtf8();
    struct stat status;
    // stat follows symbolic links, so a link to a regular file counts as existing and a link to a
    // folder does not.
    return !text.empty() && text.find('\0') == std::string::npos && stat(text.c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

FileStream* File::Create(String* path)
{
    return OpenExclusive(path, FileMode::Create);
}

FileStream* File::Open(String* path, FileMode mode)
{
    return OpenExclusive(path, mode);
}

void File::Delete(String* path)
{
    const std::string name = CheckedFilePath(path);
    struct stat status;
    if (stat(name.c_str(), &status) != 0)
    {
        // ENOTDIR means that a part of the path before the last is not a folder, so the file
        // cannot exist; like ENOENT it ends the call quietly.
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        RaiseFileFault(name, errno);
    }
    // std::remove would also delete an empty folder, so folders are turned away first.
    if (S_ISDIR(status.st_mode))
        xelcor::RaiseCorlibException("System.IO", "IOException", ("'" + name + "' is a folder, not a file.").c_str());
    if (std::remove(name.c_str()) != 0)
        RaiseFileFault(name, errno);
}

void File::Move(String* sourceFileName, String* destFileName, bool overwrite)
{
    const std::string source = CheckedFilePath(sourceFileName);
    const std::string destination = CheckedFilePath(destFileName);
    struct stat status;
    // A folder or other special file as the source is reported as a missing file too, hence the
    // fixed ENOENT instead of errno.
    if (stat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        RaiseFileFault(source, ENOENT);
    if (stat(destination.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        xelcor::RaiseCorlibException("System.IO", "IOException", ("'" + destination + "' is a folder, not a file.").c_str());
    if (overwrite)
    {
        // rename replaces an existing destination in one step, so other programs see either the
        // old file or the new one under that name.
        if (std::rename(source.c_str(), destination.c_str()) != 0)
            RaiseFileFault(destination, errno);
        return;
    }
    // A link fails when the destination exists, where a rename would replace it.
    if (link(source.c_str(), destination.c_str()) != 0)
    {
        if (errno == EEXIST)
            xelcor::RaiseCorlibException("System.IO", "IOException", ("The file '" + destination + "' already exists.").c_str());
        RaiseFileFault(destination, errno);
    }
    // Until this call the file has both names. If it fails, the exception names the source and the
    // destination stays in place.
    if (unlink(source.c_str()) != 0)
        RaiseFileFault(source, errno);
}
}
