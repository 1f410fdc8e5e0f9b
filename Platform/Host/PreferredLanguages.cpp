/*
 * Holds one process-wide language list behind a mutex; reading returns a copy and writing replaces
 * the whole list, both under the lock.
 */
#include "Platform/Host/PreferredLanguages.h"

#include <mutex>

namespace
{
std::mutex& HostPreferredLanguagesMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& HostPreferredLanguageList()
{
    static std::vector<std::string> languages{"en"};
    return languages;
}
}

std::vector<std::string> HostGetPreferredLanguages()
{
    std::lock_guard<std::mutex> lock(HostPreferredLanguagesMutex());
    return HostPreferredLanguageList();
}

void HostSetPreferredLanguages(const std::vector<std::string>& languages)
{
    std::lock_guard<std::mutex> lock(HostPreferredLanguagesMutex());
    HostPreferredLanguageList() = languages;
}

void HostResetPreferredLanguages()
{
    // The setter takes the lock itself; the mutex is not recursive, so it must not already be held
    // here.
    HostSetPreferredLanguages({"en"});
}
