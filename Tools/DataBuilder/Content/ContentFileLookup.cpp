/*
 * Resolves a relative file name to one existing file in the content folder or the optional
 * generated folder, and reads it whole. Find settles the name and the place, and Read builds on
 * it, adding a size limit before anything is loaded. Neither changes the lookup, so calls may come
 * in any order.
 */
#include "Tools/DataBuilder/Content/ContentFileLookup.h"

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
// Works on the text alone, without resolving the path, so a harmless "a..b.png" is refused too.
bool IsInsideFolder(const std::string& relativePath)
{
    return !relativePath.empty() && relativePath[0] != '/' && relativePath.find("..") == std::string::npos;
}
}  // namespace

bool ContentFileLookup::Find(const std::string& relativePath, std::string& path, std::string& cause) const
{
    const bool withGenerated = !m_GeneratedFolder.empty();
    if (!IsInsideFolder(relativePath))
    {
        cause = "'" + relativePath + "' is not a path inside the content folder" +
                (withGenerated ? " or the generated folder" : "");
        return false;
    }
    const std::string inContent = AppendPathComponent(m_ContentFolder, relativePath);
    const bool contentHasIt = FileExists(inContent);
    if (!withGenerated)
    {
        // With one folder the path is set even when the file is missing; with two it is set only
        // on success.
        path = inContent;
        if (!contentHasIt)
            cause = "the file '" + inContent + "' is missing";
        return contentHasIt;
    }
    const std::string inGenerated = AppendPathComponent(m_GeneratedFolder, relativePath);
    const bool generatedHasIt = FileExists(inGenerated);
    // A name found in both folders is an error, since preferring one would silently hide the
    // other.
    if (contentHasIt && generatedHasIt)
    {
        cause = "'" + relativePath + "' is both in the content folder and in the generated folder '" +
                m_GeneratedFolder + "'";
        return false;
    }
    if (!contentHasIt && !generatedHasIt)
    {
        cause = "the file '" + relativePath + "' is missing from the content folder '" + m_ContentFolder +
                "' and the generated folder '" + m_GeneratedFolder + "'";
        return false;
    }
    path = contentHasIt ? inContent : inGenerated;
    return true;
}

bool ContentFileLookup::Read(const std::string& relativePath, uint64_t maxSize, std::string& bytes, std::string& path,
                             std::string& cause) const
{
    if (!Find(relativePath, path, cause))
        return false;
    // A file of exactly maxSize passes. The path is already set here, so it stays filled when the
    // size or the reading fails.
    if (GetFileLength(path) > maxSize)
    {
        cause = "the file '" + path + "' is too large";
        return false;
    }
    if (!ReadStringFromFile(bytes, path))
    {
        cause = "the file '" + path + "' cannot be read";
        return false;
    }
    return true;
}
