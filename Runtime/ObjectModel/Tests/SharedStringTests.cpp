#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/SharedString.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

TEST(SharedString, CommonTextsAreSharedWithoutCounting)
{
    SharedString name("Transform", kMemDefault);
    EXPECT_EQ(name.c_str(), kTypeTreeCommonStringsBuffer + 884);
    EXPECT_EQ(name.GetReferenceCount(), 0u);
    SharedString copy(name);
    EXPECT_EQ(copy.c_str(), name.c_str());

    SharedString empty;
    EXPECT_EQ(empty.c_str(), kCommonStringEmpty);
    empty.AssignCString("", kMemDefault);
    EXPECT_EQ(empty.c_str(), kCommonStringEmpty);
}

TEST(SharedString, OtherTextsAreCountedBlocks)
{
    SharedString first("Player One", kMemString);
    EXPECT_STREQ(first.c_str(), "Player One");
    EXPECT_EQ(first.GetReferenceCount(), 1u);
    uint32_t header = 0;
    std::memcpy(&header, first.c_str() - 4, 4);
    EXPECT_EQ(header >> 16, static_cast<uint32_t>(kMemString));
    {
        SharedString second;
        second.Assign(first);
        EXPECT_EQ(second.c_str(), first.c_str());
        EXPECT_EQ(first.GetReferenceCount(), 2u);
        SharedString third = second;
        EXPECT_EQ(first.GetReferenceCount(), 3u);
        third.Clear();
        EXPECT_EQ(third.c_str(), kCommonStringEmpty);
        EXPECT_EQ(first.GetReferenceCount(), 2u);
    }
    EXPECT_EQ(first.GetReferenceCount(), 1u);

    // Reassigning from its own text keeps the text valid.
    first.AssignCString(first.c_str(), kMemString);
    EXPECT_STREQ(first.c_str(), "Player One");
    EXPECT_EQ(first.GetReferenceCount(), 1u);
}

TEST(SharedString, ACountAtItsLimitCopiesInsteadOfOverflowing)
{
    SharedString original("Crowded", kMemString);
    std::vector<SharedString> holders(65534);
    for (SharedString& holder : holders)
        holder.Assign(original);
    EXPECT_EQ(original.GetReferenceCount(), 65535u);

    SharedString extra;
    extra.Assign(original);
    EXPECT_NE(extra.c_str(), original.c_str());
    EXPECT_STREQ(extra.c_str(), "Crowded");
    EXPECT_EQ(extra.GetReferenceCount(), 1u);
    EXPECT_EQ(original.GetReferenceCount(), 65535u);
    holders.clear();
    EXPECT_EQ(original.GetReferenceCount(), 1u);
}
