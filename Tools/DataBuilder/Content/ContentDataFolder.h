#pragma once

#include <string>

#include "Tools/DataBuilder/Content/ContentBuildList.h"
#include "Tools/DataBuilder/Content/ContentScripting.h"

// Builds the player data folder from a content folder: each scene of the build list (or
// "Scenes/Main.scene" alone) into "level<i>" with its assets in "sharedassets<i>.assets" and its
// sounds in "sharedassets<i>.resource", the resource table's assets into "resources.assets", the
// managers listing the scenes and the scripts they use, and the built-in resources. Everything is
// written into a staging folder beside `folder` and moved into place only when complete, so a
// failure leaves no partial data folder (an existing one is replaced only by a complete one).
// False with the message, which names the content file at fault.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& folder, std::string& error);
// The same with a folder of generated files beside the content folder (empty: none); the
// description names its files as it names the content folder's, and one found in both is a fault.
bool WriteContentDataFolder(const std::string& contentFolder, const std::string& generatedFolder,
                            const std::string& folder, std::string& error);

// Registers and initialises the classes the builder makes (after RuntimeInitialize) and starts
// the managed runtime with the game's band and the extra assembly (ContentScripting.h), and
// cleans them up again.
void StartContentBuilderClasses(const ContentExtraAssembly* extra = nullptr);
void StopContentBuilderClasses();
