/*
 * Keeps lists of strings by key behind a mutex of its own. Lookup returns a copy, so the result
 * stays valid after the lock is released.
 */
#include "Platform/Host/MainBundleInfoArrays.h"

#include <map>
#include <mutex>

namespace
{
std::mutex& HostMainBundleInfoArraysMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::vector<std::string>>& HostMainBundleInfoArrays()
{
    static std::map<std::string, std::vector<std::string>> arrays;
    return arrays;
}
}  // namespace

std::vector<std::string> HostMainBundleInfoArray(const std::string& key)
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoArraysMutex());
    auto found = HostMainBundleInfoArrays().find(key);
    return found == HostMainBundleInfoArrays().end() ? std::vector<std::string>() : found->second;
}

void HostSetMainBundleInfoArray(const std::string& key, const std::vector<std::string>& values)
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoArraysMutex());
    // Erasing loses nothing, as a missing key reads back as an empty list too.
    if (values.empty())
        HostMainBundleInfoArrays().erase(key);
    else
        HostMainBundleInfoArrays()[key] = values;
}
