#pragma once

#include <string>
#include <vector>

// The application's own folders in the user domain. The host emulates an application
// container below the user's home ("<home>/.local/share/OrvexPlayer"), holding "Documents",
// "Library" and "Library/Caches". The folders are named, not created.
enum class HostUserDirectory
{
    kDocuments,
    kLibrary,
    kCaches,
};

// The matching folders, first one first, as absolute paths (a leading "~" already expanded);
// empty when the host has none.
std::vector<std::string> HostSearchUserDirectories(HostUserDirectory directory);

// Injection for tests: a fixed folder, no folder at all, or back to the container's.
void HostSetUserDirectory(HostUserDirectory directory, const std::string& path);
void HostSetUserDirectoryMissing(HostUserDirectory directory);
void HostResetUserDirectories();
