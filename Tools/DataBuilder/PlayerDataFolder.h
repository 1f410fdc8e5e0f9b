#pragma once

#include <string>

// Writes the smallest data folder the player starts from: "globalgamemanagers" with one object
// per global manager slot whose class exists, "globalgamemanagers.assets" with the preload
// data, an empty first scene "level0" and an empty "sharedassets0.assets".
bool WritePlayerDataFolder(const std::string& folder);
