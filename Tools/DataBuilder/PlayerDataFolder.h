#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SerializedFileBuilder;

// The one scene of the build settings written for the player.
inline constexpr const char kPlayerFirstScenePath[] = "Assets/Scenes/Main.scene";

// The file that holds the preload data and the game's script assets, script i at path ID
// kFirstScriptPathID + i.
inline constexpr const char kManagerAssetsFile[] = "globalgamemanagers.assets";
inline constexpr int64_t kFirstScriptPathID = 2;

// A script class of a managed library other than the game's (the UI's, for example).
struct PlayerLibraryScript
{
    std::string assemblyName;
    std::string namespaceName;
    std::string className;
};

// Writes "globalgamemanagers" (one object per global manager slot whose class exists; the build
// settings list kPlayerFirstScenePath and the renderer codes the player may choose, in order;
// the scripting manager the given game scripts, then the library scripts, and opens the
// libraries' assemblies before the game's) and kManagerAssetsFile with the preload data and
// those scripts' assets: game script i at kFirstScriptPathID + i, library script j right after
// the game's, at kFirstScriptPathID + scriptClasses.size() + j.
bool WritePlayerManagerFiles(const std::string& folder, const std::vector<std::string>& scriptClasses,
                             const std::vector<int32_t>& graphicsAPIs = {},
                             const std::vector<PlayerLibraryScript>& libraryScripts = {});

// The same with everything a build may give: its scene list, the assemblies to open (after the
// analytics client's, in order, then the library scripts' others, all before the game's), and the
// managers it fills itself.
struct PlayerManagerFiles
{
    std::vector<std::string> scriptClasses;
    std::vector<int32_t> graphicsAPIs;
    std::vector<PlayerLibraryScript> libraryScripts;
    std::vector<std::string> scenes{kPlayerFirstScenePath};
    std::vector<std::string> assemblies;
    // Adds the manager of the slot at pathID and answers true, or answers false to leave the
    // slot to the default (an empty manager for most).
    std::function<bool(SerializedFileBuilder& managers, int slot, int64_t pathID, int classID, const char* className)> writeManager;
};
bool WritePlayerManagerFiles(const std::string& folder, const PlayerManagerFiles& files);

// Writes the smallest data folder the player starts from: "globalgamemanagers" with one object
// per global manager slot whose class exists (the build settings listing kPlayerFirstScenePath),
// "globalgamemanagers.assets" with the preload data and the game's script asset, the first scene
// "level0" whose root game objects each carry that script, an empty "sharedassets0.assets" and
// the built-in resource file (BuiltinResourceFile.h).
bool WritePlayerDataFolder(const std::string& folder);
