#pragma once

#include <optional>
#include <string>

// String values of the main bundle's information dictionary ("UILaunchStoryboardName", ...).
// The host's bundle starts with an empty dictionary; the player or a test fills it.
std::optional<std::string> HostMainBundleInfoString(const std::string& key);
// Sets a value, or removes it when value is empty (std::nullopt).
void HostSetMainBundleInfoString(const std::string& key, const std::optional<std::string>& value);

// The main bundle's folder: the folder that holds the executable unless the player sets one.
std::string HostGetMainBundlePath();
void HostSetMainBundlePath(const std::string& path);
