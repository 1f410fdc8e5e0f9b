// orvex-databuilder <out folder>: writes a player data folder.
#include <cstdio>
#include <string>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orvex-databuilder <out folder>\n");
        return 2;
    }
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    std::string folder = ToAbsolutePath(argv[1]);
    bool written = IsDirectoryCreated(folder) || CreateDirectoryAtPath(folder);
    written = written && WritePlayerDataFolder(folder);
    if (!written)
        std::fprintf(stderr, "orvex-databuilder: could not write the data folder '%s'\n", argv[1]);
    RuntimeCleanup();
    return written ? 0 : 1;
}
