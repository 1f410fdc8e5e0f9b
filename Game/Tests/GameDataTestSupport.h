#pragma once

// Helpers of the game data tests: a manager's fields by name (through the class's own field
// records, not the save code's tables) and the save files' bytes.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/GameDataManager.h"
#include "Platform/Xelcor/Metadata.h"

namespace GameDataTest
{
template <typename T>
T& FieldOf(Game::GameDataManager* manager, const char* name)
{
    const XelcorField* field = xelcor::FindField(Game::GameDataManager::Class(), name);
    EXPECT_NE(field, nullptr) << name;
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(manager) + field->offset);
}

inline std::vector<uint8_t> BytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}
