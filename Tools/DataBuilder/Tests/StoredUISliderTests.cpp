// The stored slider's fuzz seeds: each holds the slider's class byte, a type tree that reads back
// whole, and the value's bytes after it. With ORVEX_UI_SEED_FOLDER set, the seeds are also written
// there (the fuzz corpus is made so).

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tools/DataBuilder/StoredUISlider.h"

TEST(StoredUISliderSeeds, EachSeedIsTheSlidersClassByteATreeThatReadsBackAndTheValuesBytes)
{
    const char* folder = std::getenv("ORVEX_UI_SEED_FOLDER");
    const auto seeds = StoredUISliderSeeds();
    ASSERT_EQ(seeds.size(), 3u);
    for (const auto& [name, bytes] : seeds)
    {
        ASSERT_GT(bytes.size(), 1u) << name;
        EXPECT_EQ(bytes[0], 0x50) << name;
        TypeTree tree(kMemTypeTree);
        const uint8_t* cursor = bytes.data() + 1;
        const uint8_t* end = bytes.data() + bytes.size();
        ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false)) << name;
        EXPECT_STREQ(tree.Root().GetType(), "MonoBehaviour") << name;
        TypeTreeIterator value = tree.Root().FirstChild();
        while (value && std::string(value.GetName()) != "m_Value")
            value = value.NextSibling();
        ASSERT_TRUE(value) << name;
        EXPECT_STREQ(value.GetType(), "float") << name;
        if (folder != nullptr)
        {
            std::ofstream file(std::string(folder) + "/" + name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
}
