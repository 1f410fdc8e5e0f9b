/*
 * Wraps the system's extended attribute calls, adding the namespace prefix to each name and
 * passing their result and errno through.
 */
#include "Platform/Host/FileExtendedAttributes.h"

#include <cerrno>
#include <string>
#include <sys/xattr.h>

namespace
{
// Unprivileged processes may only keep attributes in the "user." namespace.
std::string HostUserAttributeName(const char* name)
{
    return std::string("user.") + name;
}
}

int HostSetFileExtendedAttribute(const char* path, const char* name, const void* value, size_t size)
{
    // Checked before the prefix is added, since building a std::string from a null pointer is
    // undefined.
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    // Flags of 0 create the attribute or replace an existing one.
    return setxattr(path, HostUserAttributeName(name).c_str(), value, size, 0);
}

int HostRemoveFileExtendedAttribute(const char* path, const char* name)
{
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    return removexattr(path, HostUserAttributeName(name).c_str());
}

ssize_t HostGetFileExtendedAttribute(const char* path, const char* name, void* value, size_t size)
{
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    // A size of 0 copies nothing and answers the value's length, which lets callers size a buffer
    // first.
    return getxattr(path, HostUserAttributeName(name).c_str(), value, size);
}
