#pragma once

#include <string>

// Boolean flags kept as the player preference strings "yes" and "no".
bool GetPlayerPrefBool(const char* key, bool defaultValue);
void SetPlayerPrefBool(const char* key, bool value);

// The player preference store belongs to the platform layer, which installs its string
// access here. Until then every key reads as absent ("") and writes are dropped.
using PlayerPrefStringGetter = std::string (*)(const char* key);
using PlayerPrefStringSetter = void (*)(const char* key, const char* value);
void InstallPlayerPrefStringAccess(PlayerPrefStringGetter getter, PlayerPrefStringSetter setter);
