#pragma once

// The main save as the published record layouts spell it out, for the game's tests and the
// saved-game fuzz target's seeds: the 53 members of GameSaveData in their order with their types,
// and a file of them built byte by byte.

#include <cstdint>
#include <vector>

namespace MainSaveFixture
{
constexpr const char* kLibrary = "GameScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct Member
{
    const char* name;
    bool isBoolean;
};
extern const Member kMembers[53];

// Distinct values, one per member (booleans 0 or 1); the reserved members are 0 and lastScore is
// above bestScore.
std::vector<int32_t> DistinctValues();
std::vector<uint8_t> File(const std::vector<int32_t>& values);
}
