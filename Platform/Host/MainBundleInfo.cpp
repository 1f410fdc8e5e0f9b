/*
 * Holds the bundle's string values and its folder path behind one mutex. Values are copied out, so
 * a later set does not change what a caller already has. The folder is worked out from the running
 * executable on first request and then cached until another is set.
 */
#include "Platform/Host/MainBundleInfo.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace
{
// The state sits in function-local statics, built on first use, so it is ready even for calls made
// during static initialisation elsewhere.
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

namespace
{
std::string& HostMainBundlePathSetting()
{
    static std::string path;
    return path;
}

std::string ExecutableFolder()
{
    std::error_code error;
    // Linux links this name to the running program; when it cannot be resolved, the current folder
    // stands in.
    std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::string(".") : executable.parent_path().string();
}
}  // namespace

std::string HostGetMainBundlePath()
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoMutex());
    // Empty means not yet known, so setting an empty path makes the next call compute the folder
    // again.
    if (HostMainBundlePathSetting().empty())
        HostMainBundlePathSetting() = ExecutableFolder();
    return HostMainBundlePathSetting();
}

void HostSetMainBundlePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(HostMainBundleInfoMutex());
    HostMainBundlePathSetting() = path;
}
