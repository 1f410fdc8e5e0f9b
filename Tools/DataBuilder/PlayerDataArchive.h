#pragma once

#include <string>

// The archive the player mounts over its data folder.
inline constexpr const char kPlayerDataArchiveName[] = "data.orvex3d";

// Writes the player's start-up files (those of WritePlayerDataFolder) into one archive
// "data.orvex3d" in the folder, each file a serialized-file node in LZ4 chunks, and leaves no
// loose copies behind.
bool WritePlayerDataArchive(const std::string& folder);
