/*
 * Implements the path-level create, delete and move operations on top of FileEntryData, the file
 * utilities and MoveFileOrDirectory. The public functions first resolve their paths with
 * ToAbsolutePath, then look at what exists there, and only then change anything. The checks and
 * the change are separate steps, so another thread or process can alter the path between them; the
 * result of the final operation is what counts.
 */
#include "Runtime/AssetLoading/Files/FileOperations.h"

#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/Files/FileCopyMove.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/CoreServices/Utilities/GUID.h"

namespace
{
bool FileOperationsPathExists(const std::string& absolutePath)
{
    FileEntryData entry(absolutePath.c_str());
    return entry.Exists();
}

// Climbs until it meets an existing directory, then creates on the way back. With only "/a"
// present, "/a/b/c" recurses to "/a/b", creates it below "/a", and then creates "/a/b/c".
bool CreateDirectoryRecursiveAtAbsolutePath(const std::string& absolutePath)
{
    if (absolutePath.empty() || IsDirectoryCreated(absolutePath))
        return true;
    std::string parent = GetParentPath(absolutePath);
    if (IsDirectoryCreated(parent))
    {
        // The path is known not to be a directory here, so anything that exists is a file in the
        // way.
        if (FileOperationsPathExists(absolutePath))
            return false;
        return CreateDirectoryAtPath(absolutePath);
    }
    if (parent.empty())
        return true;
    // Creating the path below a parent that could not be made would only fail later, less clearly.
    return CreateDirectoryRecursiveAtAbsolutePath(parent) && CreateDirectoryAtPath(absolutePath);
}

// Identical strings answer false, so MovePath refuses to move a directory onto its own exact path,
// while "Save" to "save" is let through.
bool DifferOnlyInLetterCase(const std::string& a, const std::string& b)
{
    return a != b && CompareIgnoreCase(a.c_str(), b.c_str()) == 0;
}
}

bool CreateDirectorySafe(const std::string& path, bool recursive)
{
    std::string absolutePath = ToAbsolutePath(path);
    // An existing path is settled here for both modes, so a file of that name fails before any
    // parent is considered.
    if (FileOperationsPathExists(absolutePath))
        return IsDirectoryCreated(absolutePath);
    if (recursive)
        return CreateDirectoryRecursiveAtAbsolutePath(absolutePath);
    return CreateDirectoryAtPath(absolutePath);
}

bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.empty())
        return true;
    return CreateDirectoryRecursiveAtAbsolutePath(ToAbsolutePath(path));
}

bool CreateEmptyFileIfMissing(const std::string& path)
{
    FileEntryData entry(ToAbsolutePath(path).c_str());
    if (entry.Exists())
        return !entry.IsDirectory();
    return entry.CreateFile();
}

bool DeletePathIfExists(const std::string& path, bool recursive)
{
    std::string absolutePath = ToAbsolutePath(path);
    FileSystem* fileSystem = GetFileSystem();
    if (fileSystem == nullptr || !FileOperationsPathExists(absolutePath))
        return false;
    return fileSystem->Delete(absolutePath.c_str(), recursive);
}

bool MovePath(const std::string& source, const std::string& destination)
{
    std::string absoluteSource = ToAbsolutePath(source);
    std::string absoluteDestination = ToAbsolutePath(destination);
    std::string destinationParent = GetParentPath(absoluteDestination);
    // Missing parents are not created; the caller has to make the destination's directory first.
    if (!destinationParent.empty() && !IsDirectoryCreated(destinationParent))
        return false;
    // On a case-insensitive volume the destination "exists" as the source itself.
    if (!DifferOnlyInLetterCase(absoluteSource, absoluteDestination) && IsDirectoryCreated(absoluteDestination))
        return false;
    FileEntryData sourceEntry(absoluteSource.c_str());
    FileEntryData destinationEntry(absoluteDestination.c_str());
    return MoveFileOrDirectory(sourceEntry, destinationEntry, kMoveKeepBackupOfDestination);
}

std::string CreateUniqueTemporaryDirectory(const std::string& basePath, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        // The digits are appended without a separator, so a base of "cache/" creates a directory
        // inside it while "cache" creates a sibling whose name starts with "cache".
        std::string path = basePath + GUIDToHexString(NewGUID());
        if (FileOperationsPathExists(ToAbsolutePath(path)))
        {
            WarningString(FormatString("Temporary cache directory '%s' exists", path.c_str()));
            continue;
        }
        // The entry's own creation fails when the name was taken meanwhile, unlike
        // CreateDirectoryAtPath, which accepts an existing directory.
        FileEntryData entry(ToAbsolutePath(path).c_str());
        if (!entry.CreateDirectory())
        {
            WarningString(FormatString("Failed to create temporary cache directory '%s'", path.c_str()));
            continue;
        }
        // The path is answered as built from basePath, not in its absolute form, so a relative
        // base gives a path that depends on the current directory. With attempts at zero or below
        // the loop is skipped and the result is empty.
        return path;
    }
    return std::string();
}
