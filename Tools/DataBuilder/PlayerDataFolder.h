#pragma once

#include <string>

// The one scene of the build settings written for the player.
inline constexpr const char kPlayerFirstScenePath[] = "Assets/Scenes/Main.scene";

// Writes the smallest data folder the player starts from: "globalgamemanagers" with one object
// per global manager slot whose class exists (the build settings listing kPlayerFirstScenePath),
// "globalgamemanagers.assets" with the preload data and the game's script asset, the first scene
// "level0" whose root game objects each carry that script, an empty "sharedassets0.assets" and
// the built-in resource file (BuiltinResourceFile.h).
bool WritePlayerDataFolder(const std::string& folder);
