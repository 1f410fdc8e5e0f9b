// content-test-databuilder <content folder> <data folder>: the data builder with the content
// tests' assembly described beside the game's band, for the tests that play what it builds.
#include <cstdio>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentTestAssembly.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: content-test-databuilder <content folder> <data folder>\n");
        return 2;
    }
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    const ContentExtraAssembly testAssembly{ContentTests::kContentTestAssemblyName, &RegisterContentTestAssembly};
    StartContentBuilderClasses(&testAssembly);
    std::string error;
    const bool written = WriteContentDataFolder(argv[1], argv[2], error);
    if (!written)
        std::fprintf(stderr, "content-test-databuilder: %s\n", error.c_str());
    StopContentBuilderClasses();
    RuntimeCleanup();
    return written ? 0 : 1;
}
