#pragma once

#include <string>
#include <vector>

// String-array values of the main bundle's information dictionary
// ("UISupportedInterfaceOrientations", ...); empty until the player or a test sets one.
std::vector<std::string> HostMainBundleInfoArray(const std::string& key);
// Sets a value; an empty array removes it.
void HostSetMainBundleInfoArray(const std::string& key, const std::vector<std::string>& values);
