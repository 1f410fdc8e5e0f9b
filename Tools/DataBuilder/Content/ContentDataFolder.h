#pragma once

#include <string>

// The description of the first scene inside a content folder.
inline constexpr const char kContentFirstScene[] = "Scenes/Main.scene";

// Builds the player data folder from a content folder: the first scene's assets into
// "sharedassets0.assets", its objects into "level0", the managers listing the game scripts it
// uses, and the built-in resources. Everything is written into a staging folder beside
// `folder` and moved into place only when complete, so a failure leaves no partial data
// folder (an existing one is replaced only by a complete one). False with the message, which
// names the content file at fault.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& folder, std::string& error);
// The same with a folder of generated files beside the content folder (empty: none); the
// description names its files as it names the content folder's, and one found in both is a fault.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& generatedFolder,
                            const std::string& folder, std::string& error);

// Registers and initialises the classes the builder makes (after RuntimeInitialize), and
// cleans them up again.
void StartContentBuilderClasses();
void StopContentBuilderClasses();
