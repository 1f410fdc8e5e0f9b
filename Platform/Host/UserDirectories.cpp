/*
 * Answers where the user's folders are, from an override when one is set and otherwise from a
 * per-application tree under the home folder. Overrides live in a static table guarded by one
 * mutex, which the setters, the reset and the lookup all take. A lookup gives one path or an empty
 * list, so callers must check before using the first element.
 */
#include "Platform/Host/UserDirectories.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace
{
// Sizes the override table and bounds the reset loop. Directory values index the table directly,
// so they must stay within 0 to 2.
constexpr int kHostUserDirectoryCount = 3;

struct HostUserDirectoryOverride
{
    bool active = false;
    std::optional<std::string> path;  // empty while active: the host has no such folder
};

std::mutex& HostUserDirectoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The caller must hold HostUserDirectoryMutex for as long as it uses the reference.
HostUserDirectoryOverride& HostUserDirectoryOverrideFor(HostUserDirectory directory)
{
    static HostUserDirectoryOverride overrides[kHostUserDirectoryCount];
    return overrides[static_cast<int>(directory)];
}

std::string HostHomeFolder()
{
    // An empty HOME counts as unset, and the password database is asked instead. getpwuid_r can
    // return 0 without an entry, hence the check of found.
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr && found->pw_dir)
        return found->pw_dir;
    return std::string();
}

// "~" and "~/..." stand for the home folder, as the platform's tilde expansion reads them.
std::string ExpandHostTilde(const std::string& path)
{
    // With home "/home/u", "~/Music" becomes "/home/u/Music"; "~bob/Music" is returned unchanged.
    if (path == "~" || path.rfind("~/", 0) == 0)
        return HostHomeFolder() + path.substr(1);
    return path;
}

const char* HostContainerRelativePath(HostUserDirectory directory)
{
    switch (directory)
    {
    case HostUserDirectory::kDocuments:
        return "/Documents";
    case HostUserDirectory::kLibrary:
        return "/Library";
    case HostUserDirectory::kCaches:
        return "/Library/Caches";
    }
    return "";
}
}

std::vector<std::string> HostSearchUserDirectories(HostUserDirectory directory)
{
    {
        std::lock_guard<std::mutex> lock(HostUserDirectoryMutex());
        const HostUserDirectoryOverride& override = HostUserDirectoryOverrideFor(directory);
        if (override.active)
        {
            if (!override.path)
                return {};
            return {ExpandHostTilde(*override.path)};
        }
    }
    std::string home = HostHomeFolder();
    if (home.empty())
        return {};
    return {home + "/.local/share/OrvexPlayer" + HostContainerRelativePath(directory)};
}

void HostSetUserDirectory(HostUserDirectory directory, const std::string& path)
{
    std::lock_guard<std::mutex> lock(HostUserDirectoryMutex());
    // The path is stored as given; a tilde is expanded at each lookup, so it follows the home
    // folder of that moment.
    HostUserDirectoryOverrideFor(directory) = {true, path};
}

void HostSetUserDirectoryMissing(HostUserDirectory directory)
{
    std::lock_guard<std::mutex> lock(HostUserDirectoryMutex());
    HostUserDirectoryOverrideFor(directory) = {true, std::nullopt};
}

void HostResetUserDirectories()
{
    std::lock_guard<std::mutex> lock(HostUserDirectoryMutex());
    for (int i = 0; i < kHostUserDirectoryCount; ++i)
        HostUserDirectoryOverrideFor(static_cast<HostUserDirectory>(i)) = {};
}
