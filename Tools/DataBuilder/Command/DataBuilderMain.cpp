// orvex-databuilder <out folder> [-archive]: writes a player data folder, its files loose or
// packed into the one archive the player mounts.
#include <cstdio>
#include <string>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tools/DataBuilder/PlayerDataArchive.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

int main(int argc, char** argv)
{
    bool asArchive = argc == 3 && std::string(argv[2]) == "-archive";
    if (argc != 2 && !asArchive)
    {
        std::fprintf(stderr, "usage: orvex-databuilder <out folder> [-archive]\n");
        return 2;
    }
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    std::string folder = ToAbsolutePath(argv[1]);
    bool written = IsDirectoryCreated(folder) || CreateDirectoryAtPath(folder);
    written = written && (asArchive ? WritePlayerDataArchive(folder) : WritePlayerDataFolder(folder));
    if (!written)
        std::fprintf(stderr, "orvex-databuilder: could not write the data folder '%s'\n", argv[1]);
    RuntimeCleanup();
    return written ? 0 : 1;
}
