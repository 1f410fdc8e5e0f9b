// orvex-databuilder <out folder> [-archive] [-content <folder>] [-generated <folder>]: builds the
// player data folder from the project's content (the source tree's Content folder unless another
// is named) and the generated files of the second folder, its files loose or packed into the one
// archive the player mounts. A content fault prints the message naming the file and writes nothing.
#include <cstdio>
#include <string>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tools/DataBuilder/Command/DataBuilderExtraAssembly.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/PlayerDataArchive.h"

namespace
{
struct Arguments
{
    std::string folder;
    std::string content = ORVEX_CONTENT_FOLDER;
    std::string generated;
    bool archive = false;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "-archive")
            arguments.archive = true;
        else if (argument == "-content" && i + 1 < argc)
            arguments.content = argv[++i];
        else if (argument == "-generated" && i + 1 < argc)
            arguments.generated = argv[++i];
        else if (arguments.folder.empty() && !argument.empty() && argument[0] != '-')
            arguments.folder = argument;
        else
            return false;
    }
    return !arguments.folder.empty();
}
}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments))
    {
        std::fprintf(stderr, "usage: orvex-databuilder <out folder> [-archive] [-content <folder>] [-generated <folder>]\n");
        return 2;
    }
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    StartContentBuilderClasses(DataBuilderExtraAssembly());

    const std::string folder = ToAbsolutePath(arguments.folder);
    const std::string content = ToAbsolutePath(arguments.content);
    const std::string generated = arguments.generated.empty() ? "" : ToAbsolutePath(arguments.generated);
    std::string error;
    const bool written = arguments.archive
                             ? WritePlayerDataArchive(folder, [&](const std::string& staging) {
                                   return WriteContentDataFolder(content, generated, staging, error);
                               })
                             : WriteContentDataFolder(content, generated, folder, error);
    if (!written)
        std::fprintf(stderr, "orvex-databuilder: %s\n",
                     error.empty() ? ("could not write the data folder '" + arguments.folder + "'").c_str()
                                   : error.c_str());
    StopContentBuilderClasses();
    RuntimeCleanup();
    return written ? 0 : 1;
}
