#include <string>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObjectName.h"

namespace
{
// Lengths around the inline room of 15 characters, each assigned over a short and a long name,
// and from the name's own text (a rename to a part of itself).
TEST(GameObjectName, KeepsEveryLengthAcrossTheInlineBoundary)
{
    const size_t kLengths[] = {0, 1, 14, 15, 16, 17, 40, 300};
    const std::string kPrevious[] = {"short", std::string(64, 'p')};
    for (const std::string& previous : kPrevious)
    {
        for (size_t length : kLengths)
        {
            std::string text(length, 'a');
            for (size_t i = 0; i < length; ++i)
                text[i] = char('a' + i % 26);
            GameObjectName name;
            ASSERT_TRUE(name.Assign(previous.c_str(), kMemBaseObject));
            ASSERT_TRUE(name.Assign(text.data(), text.size(), kMemBaseObject));
            EXPECT_EQ(std::string(name.c_str()), text) << length << " over " << previous.size();
            EXPECT_EQ(name.empty(), length == 0);

            const std::string prefix = text.substr(0, length / 2);
            ASSERT_TRUE(name.Assign(name.c_str(), length / 2, kMemBaseObject));
            EXPECT_EQ(std::string(name.c_str()), prefix) << "own text, " << length;
        }
    }
}

// Bytes past the given length are not part of the name, whether it fits inline or not.
TEST(GameObjectName, TakesExactlyTheGivenBytes)
{
    const char kText[] = "Directional Light with a long tail";
    GameObjectName name;
    ASSERT_TRUE(name.Assign(kText, 11, kMemBaseObject));
    EXPECT_STREQ(name.c_str(), "Directional");
    ASSERT_TRUE(name.Assign(kText, 17, kMemBaseObject));
    EXPECT_STREQ(name.c_str(), "Directional Light");
}
}  // namespace
