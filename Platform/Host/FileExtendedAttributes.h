#pragma once

#include <cstddef>
#include <sys/types.h>

// Named extended attributes of files and folders, kept in the host file system's "user."
// namespace. Results and errno follow setxattr, removexattr and getxattr: 0 (or the value's
// size) on success, -1 with errno on failure (ENOENT for a missing path, ENODATA for a
// missing attribute, ENOTSUP where the file system keeps none).
int HostSetFileExtendedAttribute(const char* path, const char* name, const void* value, size_t size);
int HostRemoveFileExtendedAttribute(const char* path, const char* name);
ssize_t HostGetFileExtendedAttribute(const char* path, const char* name, void* value, size_t size);
