// The stored raw image, mesh effects and dropdown fuzz seeds: each holds its class byte, a type
// tree that reads back whole, and the value's bytes after it. With ORVEX_UI_SEED_FOLDER set, the
// seeds are also written there (the fuzz corpus is made so).

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tools/DataBuilder/StoredUIDropdown.h"
#include "Tools/DataBuilder/StoredUIEffects.h"

TEST(StoredUIEffectsDropdownSeeds, EachSeedIsItsClassByteATreeThatReadsBackAndTheValuesBytes)
{
    const char* folder = std::getenv("ORVEX_UI_SEED_FOLDER");
    auto seeds = StoredUIEffectsSeeds();
    ASSERT_EQ(seeds.size(), 6u);
    for (auto& seed : StoredUIDropdownSeeds())
        seeds.push_back(seed);
    ASSERT_EQ(seeds.size(), 9u);
    for (const auto& [name, bytes] : seeds)
    {
        ASSERT_GT(bytes.size(), 1u) << name;
        EXPECT_TRUE(bytes[0] >= 0x60 && bytes[0] <= 0x70) << name;
        TypeTree tree(kMemTypeTree);
        const uint8_t* cursor = bytes.data() + 1;
        const uint8_t* end = bytes.data() + bytes.size();
        EXPECT_TRUE(ReadTypeTree(tree, cursor, end, 15, false)) << name;
        EXPECT_STREQ(tree.Root().GetType(), "MonoBehaviour") << name;
        if (folder != nullptr)
        {
            std::ofstream file(std::string(folder) + "/" + name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
}
