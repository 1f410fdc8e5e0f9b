/*
 * Answers two hardware queries, physical memory and processor count, from sysconf. The checks in
 * sysctl run in a fixed order: writes, then the name, then an injected failure, and last the
 * caller's buffer in ReadValue. The injected values are atomics, so they can be set while another
 * thread queries.
 */
#include "Platform/Host/SystemControl.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace
{
std::atomic<int> gHostProcessorCountOverride{0};
std::atomic<bool> gHostProcessorCountFails{false};
std::atomic<bool> gHostPhysicalMemoryFails{false};

uint64_t HostPhysicalMemoryBytes()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // A failing sysconf gives -1, so both signs are checked before the casts to unsigned; the
    // total is then 0.
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

int HostProcessorCount()
{
    int overridden = gHostProcessorCountOverride.load();
    if (overridden > 0)
        return overridden;
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

// Copies a value of the query's own width out, as the system call does.
template <typename Value>
int ReadValue(Value value, void* oldValue, size_t* oldLength)
{
    if (oldLength == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    // A null buffer asks for the size alone, so the length passed in is not compared.
    if (oldValue == nullptr)
    {
        *oldLength = sizeof(Value);
        return 0;
    }
    // A short buffer leaves both the value and the length as the caller had them.
    if (*oldLength < sizeof(Value))
    {
        errno = ENOMEM;
        return -1;
    }
    std::memcpy(oldValue, &value, sizeof(Value));
    *oldLength = sizeof(Value);
    return 0;
}
}

int sysctl(const int* name, unsigned int nameLength, void* oldValue, size_t* oldLength, const void* newValue,
           size_t newLength)
{
    // Tested before the name, so a write to an unknown name gives EPERM and not ENOTDIR.
    if (newValue != nullptr || newLength != 0)
    {
        errno = EPERM;
        return -1;
    }
    if (name != nullptr && nameLength == 2 && name[0] == CTL_HW && name[1] == HW_MEMSIZE)
    {
        if (gHostPhysicalMemoryFails.load())
        {
            errno = EIO;
            return -1;
        }
        return ReadValue<uint64_t>(HostPhysicalMemoryBytes(), oldValue, oldLength);
    }
    if (name == nullptr || nameLength != 2 || name[0] != CTL_HW || name[1] != HW_NCPU)
    {
        errno = ENOTDIR;
        return -1;
    }
    if (gHostProcessorCountFails.load())
    {
        errno = EIO;
        return -1;
    }
    return ReadValue<int>(HostProcessorCount(), oldValue, oldLength);
}

void HostSetProcessorCount(int count)
{
    // A negative count becomes 0, which HostProcessorCount reads as no override.
    gHostProcessorCountOverride.store(count > 0 ? count : 0);
}

void HostSetProcessorCountQueryFails(bool fails)
{
    gHostProcessorCountFails.store(fails);
}

void HostSetPhysicalMemoryQueryFails(bool fails)
{
    gHostPhysicalMemoryFails.store(fails);
}
