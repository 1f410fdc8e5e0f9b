// Links: ContentBuilder
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/Content/ContentWaveFile.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// The engine file system's hooks go in before the runtime starts.
const bool gContentSceneFuzzFileSystemHooks = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

// The generated folder the inputs' "sound <name> file=Sounds/Fuzz.wav" lines find: a twentieth of a
// second of a tone, made once and removed at exit.
const std::string& GeneratedFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-content-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::filesystem::create_directories(pattern + "/Sounds");
        ContentPcmSound tone;
        tone.rate = 8000;
        for (int frame = 0; frame < 400; ++frame)
            tone.samples.push_back(int16_t(8000.0 * std::sin(frame * 0.3)));
        const std::vector<uint8_t> bytes = WriteContentWave(tone);
        std::ofstream(pattern + "/Sounds/Fuzz.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return pattern;
    }();
    return folder;
}

void RemoveGeneratedFolder()
{
    std::error_code error;
    std::filesystem::remove_all(GeneratedFolder(), error);
}
}  // namespace

// The input is a scene description the data builder builds over the project's content folder and a
// generated folder holding one sound: its assets, objects, their components and UI lines are made,
// the references between them resolved, and the shared assets and the level written in memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        StartContentBuilderClasses();
        GeneratedFolder();
        std::atexit(&RemoveGeneratedFolder);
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
    builder.SetGeneratedFolder(GeneratedFolder());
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
