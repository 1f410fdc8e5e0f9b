#pragma once

#include <cstdint>
#include <set>
#include <string>

// Path utilities over the engine file system. Each binds an entry for the path and answers
// false (or 0) when no handler binds it (also for a path longer than the entry holds).

// The absolute path is an existing directory.
bool IsDirectoryCreated(const std::string& path);
// The absolute path exists and is not a directory.
bool FileExists(const std::string& path);
bool IsFileOrDirectoryCreated(const std::string& path);
bool IsAbsoluteFilePath(const std::string& path);
std::string ToAbsolutePath(const std::string& path);
// Creates one level; true when the directory exists afterwards.
bool CreateDirectoryAtPath(const std::string& path);
bool DeleteFileOrDirectory(const std::string& path);
// Inserts the path of every listed item (no recursion); the set is not cleared first.
bool GetFolderContentsAtPath(const std::string& path, uint32_t filter, std::set<std::string>& paths);
// The whole file; on a short read the text is emptied and false returned.
bool ReadStringFromFile(std::string& text, const std::string& path);
// Replaces the file with the bytes; false unless every byte was written and the close succeeded.
bool WriteBytesToFile(const void* data, uint64_t size, const std::string& path);
// Reads size bytes at position; false unless the read succeeded.
bool ReadFromFile(const std::string& path, void* buffer, uint64_t position, uint64_t size);
uint64_t GetFileLength(const std::string& path);
bool SetFileFlags(const std::string& path, uint32_t mask, uint32_t flags);
bool IsPathLocked(const std::string& path);
void SetCurrentDirectory(const std::string& path);
void ResetCurrentDirectory();
