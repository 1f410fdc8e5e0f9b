/*
 * Turns an asset name into a read-only memory mapping of a file below the asset folder. WithName
 * checks system version and name, then opens and maps the file; the object it returns owns the
 * mapping and unmaps it on destruction. The folder setting is shared between threads under one
 * mutex.
 */
#include "Platform/Host/DataAsset.h"

#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/MainBundleInfo.h"

namespace
{
std::mutex& FolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& FolderSetting()
{
    static std::string folder;
    return folder;
}

// Checks the name piece by piece between slashes. "a/" is refused too: after "a", start is 2,
// equal to the size, and the <= lets the loop see the empty last piece.
bool StaysInFolder(const std::string& name)
{
    // A NUL inside the string would end the path early at open(), which takes a C string.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

bool HostDataAsset::ClassExists()
{
    return HostCompareNumeric(HostGetSystemVersion(), "9.0") >= 0;
}

std::shared_ptr<HostDataAsset> HostDataAsset::WithName(const std::string& name)
{
    if (!ClassExists() || !StaysInFolder(name))
        return nullptr;
    const std::string path = HostGetDataAssetFolder() + "/" + name;
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(descriptor);
        return nullptr;
    }
    const uint64_t length = uint64_t(status.st_size);
    // mmap refuses a length of zero, so an empty file points at this static byte instead: Data()
    // stays non-null, and m_Mapped is false so the destructor unmaps nothing.
    static const uint8_t kNoBytes[1] = {0};
    const uint8_t* bytes = kNoBytes;
    if (length > 0)
    {
        void* mapped = mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED)
        {
            close(descriptor);
            return nullptr;
        }
        bytes = static_cast<const uint8_t*>(mapped);
    }
    // The mapping outlives its descriptor.
    close(descriptor);
    return std::shared_ptr<HostDataAsset>(new HostDataAsset(bytes, length, length > 0));
}

HostDataAsset::HostDataAsset(const uint8_t* bytes, uint64_t length, bool mapped)
    : m_Bytes(bytes), m_Length(length), m_Mapped(mapped)
{
}

HostDataAsset::~HostDataAsset()
{
    if (m_Mapped)
        munmap(const_cast<uint8_t*>(m_Bytes), size_t(m_Length));
}

void HostSetDataAssetFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    FolderSetting() = folder;
}

std::string HostGetDataAssetFolder()
{
    {
        // The lock ends with this block, before the bundle path is asked for.
        std::lock_guard<std::mutex> lock(FolderMutex());
        if (!FolderSetting().empty())
            return FolderSetting();
    }
    return HostGetMainBundlePath() + "/Assets";
}
