// The stored input field's fuzz seeds: each holds the class byte, a type tree that reads back
// whole, and the value's bytes after it. With ORVEX_UI_SEED_FOLDER set, the seeds are also
// written there (the fuzz corpus is made so).

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tools/DataBuilder/StoredUIInputField.h"

TEST(StoredUIInputFieldSeeds, EachSeedIsTheClassByteATreeThatReadsBackAndTheValuesBytes)
{
    const char* folder = std::getenv("ORVEX_UI_SEED_FOLDER");
    const auto seeds = StoredUIInputFieldSeeds();
    ASSERT_EQ(seeds.size(), 3u);
    for (const auto& [name, bytes] : seeds)
    {
        ASSERT_GT(bytes.size(), 1u) << name;
        EXPECT_EQ(bytes[0], 0x53) << name;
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
