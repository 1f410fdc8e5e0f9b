#pragma once

#include <string>
#include <vector>

class SerializedFileBuilder;

// The game script every scripted game object of the player's first scene carries.
inline constexpr const char kPlayerScriptAssembly[] = "GameScripts.dll";
inline constexpr const char kPlayerScriptNamespace[] = "GameScripts";
inline constexpr const char kPlayerScriptClass[] = "FrameReporter";

// The names of the first scene's root game objects, each with a transform and a script component.
std::vector<std::string> PlayerScriptedGameObjectNames();

// Adds the script asset of a game script class at `pathID` of the file that holds it.
void AddPlayerScriptAsset(SerializedFileBuilder& file, int64_t pathID, const std::string& className = kPlayerScriptClass);
// Adds the scripted game objects to the level file; its script is (scriptFileID, scriptPathID).
void AddPlayerScriptedGameObjects(SerializedFileBuilder& level, int32_t scriptFileID, int64_t scriptPathID);
