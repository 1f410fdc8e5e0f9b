#include "Platform/Host/MainBundleInfo.h"

#include <map>
#include <mutex>

namespace
{
std::mutex& HostMainBundleInfoMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::string>& HostMainBundleInfoValues()
{
    static std::map<std::string, std::string> values;
    return values;
}
}

std::optional<std::string> HostMainBundleInfoString(const std::string& key)
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoMutex());
    auto found = HostMainBundleInfoValues().find(key);
    if (found == HostMainBundleInfoValues().end())
        return std::nullopt;
    return found->second;
}

void HostSetMainBundleInfoString(const std::string& key, const std::optional<std::string>& value)
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoMutex());
    if (value)
        HostMainBundleInfoValues()[key] = *value;
    else
        HostMainBundleInfoValues().erase(key);
}
