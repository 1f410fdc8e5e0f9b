/*
 * Decides whether a directory listing leaves an item out, testing its kind and hidden state first
 * and its name afterwards.
 */
#include "Runtime/AssetLoading/FileSystem/EnumerateFilterRules.h"

#include <string>

#include "Runtime/CoreServices/Strings/StringComparison.h"

namespace
{
bool IsJunkName(const std::string& name)
{
    // The leading dot also covers "." and "..", while "cvs" must be the whole name, in either
    // case.
    return (!name.empty() && name[0] == '.') || CompareIgnoreCase(name.c_str(), "cvs") == 0 ||
           (!name.empty() && name.back() == '~');
}
}

bool IsDroppedByEnumerateFilter(const FileEntryInfo& item, const char* name, uint32_t filter)
{
    if (filter == 0)
        return false;
    if (item.isDirectory)
    {
        // A hidden item is tested against the hidden flag alone, not against the general one as
        // well.
        if (item.isHidden ? (filter & kEnumerateSkipHiddenDirectories) : (filter & kEnumerateSkipDirectories))
            return true;
    }
    else
    {
        if (item.isHidden ? (filter & kEnumerateSkipHiddenFiles) : (filter & kEnumerateSkipFiles))
            return true;
    }
    std::string itemName(name);
    if ((filter & kEnumerateSkipJunk) && IsJunkName(itemName))
        return true;
    // A directory whose name ends in ".tmp" is kept.
    if ((filter & kEnumerateSkipTempFiles) && !item.isDirectory && EndsWithIgnoreCase(itemName.data(), itemName.size(), ".tmp", 4))
        return true;
    return false;
}
