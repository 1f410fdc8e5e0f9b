/*
 * Joins the bundle folder, name and type into a path, such as "a.txt" from "a" and "txt", and
 * answers it only for an existing regular file.
 */
#include "Platform/Host/MainBundleResources.h"

#include <filesystem>

#include "Platform/Host/MainBundleInfo.h"

std::optional<std::string> HostMainBundlePathForResource(const std::string& name, const std::string& type)
{
    const std::filesystem::path path = std::filesystem::path(HostGetMainBundlePath()) / (name + "." + type);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path.string();
}
