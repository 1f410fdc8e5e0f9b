/*
 * Maps flags to the strings "yes" and "no" through two installed function pointers, each tested
 * for null before use.
 */
#include "Runtime/CoreServices/CommandLine/PlayerPrefFlags.h"

namespace
{
PlayerPrefStringGetter s_GetPlayerPrefString = nullptr;
PlayerPrefStringSetter s_SetPlayerPrefString = nullptr;
}  // namespace

void InstallPlayerPrefStringAccess(PlayerPrefStringGetter getter, PlayerPrefStringSetter setter)
{
    s_GetPlayerPrefString = getter;
    s_SetPlayerPrefString = setter;
}

bool GetPlayerPrefBool(const char* key, bool defaultValue)
{
    std::string text = s_GetPlayerPrefString != nullptr ? s_GetPlayerPrefString(key) : std::string();
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    // The match is exact, so "Yes", "1" and an absent key all give the default.
    return defaultValue;
}

void SetPlayerPrefBool(const char* key, bool value)
{
    if (s_SetPlayerPrefString != nullptr)
        s_SetPlayerPrefString(key, value ? "yes" : "no");
}
