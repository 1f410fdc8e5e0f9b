// Links: ContentBuilder ContentTestScripts
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentTestAssembly.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/Content/ContentProject.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The engine file system's hooks go in before the runtime starts.
const bool gContentFolderFuzzFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// The files the input is split into at its zero bytes, in this order; without project settings
// the first scene is the folder's "Scenes/Main.scene".
const char* const kContentFolderFiles[] = {"Project.settings", "Scenes/A.scene",  "Scenes/B.scene",  "Prefabs/P.prefab",
                                           "Prefabs/Q.prefab", "Sounds/Test.sounds", "Texts/Lines.txt"};

const std::string& ContentFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-content-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    return folder;
}

void RemoveContentFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ContentFolder(), ignored);
}

void WriteInputFiles(const uint8_t* data, size_t size)
{
    std::error_code ignored;
    const std::string content = ContentFolder() + "/Content";
    std::filesystem::remove_all(content, ignored);
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0 && parts.size() < std::size(kContentFolderFiles))
            parts.emplace_back();
        else
            parts.back() += char(data[i]);
    }
    for (size_t i = 0; i < parts.size(); ++i)
    {
        std::string file = kContentFolderFiles[i];
        if (i == 0 && parts[0].empty())
            continue;
        if (i == 1 && parts[0].empty())
            file = kContentFirstScene;
        const std::filesystem::path path = content + "/" + file;
        std::filesystem::create_directories(path.parent_path(), ignored);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << parts[i];
    }
}
}  // namespace

// The input is a content folder in parts (kContentFolderFiles), built with the content tests'
// assembly described beside the game's band: the build list read with its parameters, each scene
// built with its prefabs, script fields and resources and its files written in memory, and the
// managers the project settings fill.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        static const ContentExtraAssembly testAssembly{ContentTests::kContentTestAssemblyName, &RegisterContentTestAssembly};
        StartContentBuilderClasses(&testAssembly);
        // Made before the clean-up is registered, so that it outlives it.
        (void)ContentFolder();
        std::atexit(&RemoveContentFolder);
        return true;
    }();
    (void)started;
    (void)gContentFolderFuzzFileSystemHooks;

    WriteInputFiles(data, size);
    ContentProject project(ContentFolder() + "/Content");
    std::vector<ContentDescription> scenes;
    std::string error;
    if (!ReadContentBuildList(project, scenes, error))
        return 0;
    std::vector<std::unique_ptr<ContentBuilder>> builders;
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        builders.push_back(std::make_unique<ContentBuilder>(project, scenes[i], int(i)));
        if (!builders.back()->Build())
            return 0;
    }
    SerializedFileBuilder resources;
    for (size_t i = 0; i < builders.size(); ++i)
    {
        SerializedFileBuilder sharedAssets;
        builders[i]->WriteAssets(sharedAssets);
        SerializedFileBuilder level;
        builders[i]->WriteScene(level, "sharedassets" + std::to_string(i) + ".assets", "globalgamemanagers.assets", 2);
        builders[i]->WriteResources(resources);
        (void)sharedAssets.Build();
        (void)level.Build();
    }
    (void)resources.Build();
    const std::string dataFolder = ContentFolder() + "/Data";
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    (void)WriteContentManagers(project, dataFolder);
    return 0;
}
