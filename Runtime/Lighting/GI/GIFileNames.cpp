/*
 * Builds the relative names of precomputed GI files from a hash and a tag, turns them into paths
 * and opens them. Names carry a platform suffix only for the tags whose data depends on the
 * platform, and opening falls back from an archive's own folder to a shared one before it reports
 * a failure.
 */
#include "Runtime/Lighting/GI/GIFileNames.h"

#include <cstring>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/CoreServices/Strings/PathNames.h"

namespace
{
// Index of the platform whose files are opened; it selects the suffix that GetGIFileName appends.
constexpr int32_t kOpenedPlatform = -1;
const char kArchivePrefix[] = "archive:/";

bool HasPlatformSuffix(const char* tag)
{
    return std::strcmp(tag, "iws") == 0 || std::strcmp(tag, "rsc") == 0 || std::strcmp(tag, "rpc") == 0;
}

bool OpenForReading(FileAccessor& file, const std::string& path)
{
    return file.OpenPath(path.c_str(), kFileOpenRead, 0);
}
}  // namespace

const char* GetGIPlatformName(int32_t index)
{
    switch (index)
    {
        case -1:
        case 5: return "neo";
        case 0: return "ref";
        case 1: return "sse";
        case 3: return "ps3";
        default: return "nil";
    }
}

// A null object gives the same answer as stored index 0, so the name alone does not show that an
// object exists.
const char* GetInputWorkspacePlatformName(const Enlighten::InputWorkspace* workspace)
{
    return workspace != nullptr ? GetGIPlatformName(workspace->platform) : "ref";
}

const char* GetRadSystemCorePlatformName(const Enlighten::RadSystemCore* core)
{
    return core != nullptr ? GetGIPlatformName(core->platform) : "ref";
}

const char* GetRadProbeSetCorePlatformName(const Enlighten::RadProbeSetCore* core)
{
    return core != nullptr ? GetGIPlatformName(core->platform) : "ref";
}

// A hash whose text starts with "ab12" gives "ab/ab12....iws.neo" for the tag "iws", with the dots
// standing for the other digits; a tag without a platform suffix ends after the tag.
std::string GetGIFileName(const Hash128& hash, const char* tag)
{
    const std::string text = Hash128ToHexString(hash.bytes);
    std::string name = AppendPathExtension(AppendPathComponent(text.substr(0, 2), text), tag);
    const char* platform = GetGIPlatformName(kOpenedPlatform);
    if (HasPlatformSuffix(tag) && platform[0] != '\0')
        name = AppendPathExtension(name, platform);
    return name;
}

std::string MakeGIFilePath(const std::string& folder, const std::string& fileName)
{
    const std::string path = AppendPathComponent(folder, fileName);
    FileSystem* fileSystem = GetFileSystem();
    // Without a file system the joined path is returned as it is.
    if (fileSystem == nullptr || fileSystem->IsAbsolutePath(folder.c_str()))
        return path;
    return fileSystem->ToAbsolutePath(path.c_str());
}

bool OpenGIFile(FileAccessor& file, const std::string& folder, const std::string& fileName, uint32_t flags)
{
    if (OpenForReading(file, MakeGIFilePath(folder, fileName)))
        return true;
    // The length leaves out the literal's terminator. A folder shorter than the prefix simply
    // compares unequal.
    if (folder.compare(0, sizeof(kArchivePrefix) - 1, kArchivePrefix) == 0)
    {
        // For "archive:/x/a/b" this looks in "archive:/x/Lightmaps", under the same file name.
        const std::string lightmaps = AppendPathComponent(GetParentPath(GetParentPath(folder)), "Lightmaps");
        if (OpenForReading(file, MakeGIFilePath(lightmaps, fileName)))
            return true;
    }
    if ((flags & kOpenGIFileQuiet) == 0)
        ErrorString(FormatString("Failed opening GI file: '%s'.\n", fileName.c_str()));
    return false;
}
