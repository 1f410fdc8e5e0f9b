#pragma once

#include <optional>
#include <string>

// The main bundle's `pathForResource:ofType:`: the path of "<name>.<type>" in the bundle's
// folder when such a file exists.
std::optional<std::string> HostMainBundlePathForResource(const std::string& name, const std::string& type);
