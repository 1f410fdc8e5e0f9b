/*
 * Maps archive entry names to folders under "archive:/" and tells serialized files from others,
 * using string tests alone and no stored state.
 */
#include "Runtime/AssetLoading/Bundles/ArchiveMountNames.h"

#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}
}

std::string GetArchiveDirectoryName(const std::string& entryName)
{
    if (StartsWith(entryName, "CustomAssetBundle") || StartsWith(entryName, "CAB"))
        return entryName + "/";
    if (StartsWith(entryName, "BuildPlayer"))
        return RemovePathExtension(GetLastPathComponent(entryName)) + "/";
    return std::string();
}

std::string GetArchiveMountPrefix(const std::string& entryName)
{
    return "archive:/" + GetArchiveDirectoryName(entryName);
}

bool IsSerializedFileName(const std::string& name)
{
    size_t dot = name.rfind('.');
    // A slash after the last dot means the dot belongs to a folder, so "a.b/level0" counts as
    // having no extension and gives true.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
        return true;
    std::string extension = name.substr(dot + 1);
    return extension.empty() || extension == "assets" || extension == "sharedAssets";
}
