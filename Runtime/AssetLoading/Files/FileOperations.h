#pragma once

#include <string>

// Path operations over the engine file system. They report failure by answering false; only
// CreateUniqueTemporaryDirectory posts log entries. Relative paths are resolved against the engine's
// current directory once, so the checks and the change act on the same entry.

// An existing path succeeds only when it is a directory; otherwise creates it, with its
// missing parents when recursive.
bool CreateDirectorySafe(const std::string& path, bool recursive);
// Creates the directory and every missing parent. An empty path and an existing directory
// succeed; a file in the way fails. A path whose parent is empty (the root of a mounted
// file system such as "mem:") is taken as existing.
bool CreateDirectoryRecursive(const std::string& path);
// An existing path succeeds only when it is not a directory; otherwise creates an empty file.
bool CreateEmptyFileIfMissing(const std::string& path);
// False when nothing is at the path; otherwise the file system's delete.
bool DeletePathIfExists(const std::string& path, bool recursive);
// Moves a file or directory; an existing destination file is replaced (kept aside until the
// move succeeds), an existing destination directory is refused unless it is the source
// itself spelled in another letter case.
bool MovePath(const std::string& source, const std::string& destination);
// Creates base + 32 hexadecimal digits of a new GUID, trying up to attempts names; the
// created path, or the empty string when every attempt failed.
std::string CreateUniqueTemporaryDirectory(const std::string& basePath, int attempts);
