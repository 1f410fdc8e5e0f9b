#pragma once

#include <functional>
#include <string>

// The archive the player mounts over its data folder.
inline constexpr const char kPlayerDataArchiveName[] = "data.orvex3d";

// Writes the player's start-up files (those of WritePlayerDataFolder) into one archive
// "data.orvex3d" in the folder, each file a serialized-file node in LZ4 chunks, and leaves no
// loose copies behind.
bool WritePlayerDataArchive(const std::string& folder);
// The same for the files another writer puts into the (empty, existing) staging folder it gets.
bool WritePlayerDataArchive(const std::string& folder, const std::function<bool(const std::string&)>& writeFolder);
