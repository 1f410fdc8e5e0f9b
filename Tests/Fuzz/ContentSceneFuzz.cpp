// Links: ContentBuilder ContentTestScripts
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentTestAssembly.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The engine file system's hooks go in before the runtime starts.
const bool gContentSceneFuzzFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();
}  // namespace

// The input is a scene description the data builder builds over the project's content folder,
// with the content tests' assembly described beside the game's band: its objects, their
// components, UI lines and script fields are made, the references between them resolved, and
// the shared assets and the level written in memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        static const ContentExtraAssembly testAssembly{ContentTests::kContentTestAssemblyName, &RegisterContentTestAssembly};
        StartContentBuilderClasses(&testAssembly);
        return true;
    }();
    (void)started;
    (void)gContentSceneFuzzFileSystemHooks;

    const std::string text(reinterpret_cast<const char*>(data), size);
    ContentDescription description;
    std::string error;
    if (!ParseContentDescription(text, "fuzz.scene", description, error))
        return 0;
    ContentBuilder builder(ORVEX_CONTENT_FOLDER, description);
    if (!builder.Build())
        return 0;
    SerializedFileBuilder sharedAssets;
    builder.WriteAssets(sharedAssets);
    SerializedFileBuilder level;
    builder.WriteScene(level, "sharedassets0.assets", "globalgamemanagers.assets", 2);
    (void)sharedAssets.Build();
    (void)level.Build();
    return 0;
}
