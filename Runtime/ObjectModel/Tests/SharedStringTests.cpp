/*
 * Checks how text is stored: a name in the common string buffer is pointed at directly and reports
 * a count of 0, while other text lives in a counted block. Comparing c_str() pointers tells
 * sharing from copying, and GetReferenceCount() follows the holders as they come and go. The table
 * tests cover the hash and the lookup from text to the buffer's own address.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/SharedString.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

TEST(SharedString, CommonTextsAreSharedWithoutCounting)
{
    SharedString name("Transform", kMemDefault);
    // Compares addresses, not text, so the offset has to change if the names ahead of this one in
    // the buffer change length.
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
    // The 32-bit word just before the text keeps the memory label in its upper 16 bits.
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
    // With the original, 65534 holders make 65535 references, the largest value 16 bits can hold.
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
    // A count that reached its limit still goes down: 65535 - 65534 leaves the original as sole
    // holder.
    holders.clear();
    EXPECT_EQ(original.GetReferenceCount(), 1u);
}

TEST(CommonStringTable, HashesWithTheElfHash)
{
    struct Case
    {
        const char* text;
        uint32_t expected;
    };
    // Each step shifts the hash left by 4 bits and adds a character: "float" runs 0x66, 0x6CC,
    // 0x6D2F, 0x6D351, 0x6D3584, too short for any folding.
    const Case kCases[] = {
        {"", 0x0u},
        {"printf", 0x077905A6u},                      // the value published with the ELF symbol hash
        {"float", 0x006D3584u},
        {"m_ScriptingClassIdentifier", 0x03761A22u},  // long enough for the top bits to fold back
    };
    for (const Case& c : kCases)
        EXPECT_EQ(CommonStringHash(c.text), c.expected) << c.text;
}

TEST(CommonStringTable, FindsEveryCommonNameFromACopy)
{
    InitializeCommonStringTable();
    // Names lie back to back, each with its terminator, hence the + 1; the walk ends at the empty
    // string.
    for (const char* name = kTypeTreeCommonStringsBuffer; name < kCommonStringEmpty; name += std::strlen(name) + 1)
    {
        // The copy has a different address, so a match can only come from comparing text.
        const std::string copy(name);
        EXPECT_EQ(FindCommonString(copy.c_str()), name) << name;
    }
    EXPECT_EQ(FindCommonString("Floaty"), nullptr);
    EXPECT_EQ(FindCommonString(nullptr), nullptr);
    EXPECT_EQ(FindCommonString(kCommonStringFloat), kCommonStringFloat);

    // A common name costs no block whatever the label asked for.
    SharedString name("float", kMemString);
    EXPECT_EQ(name.c_str(), kCommonStringFloat);
    EXPECT_EQ(name.GetReferenceCount(), 0u);
}

TEST(SharedString, TwoAssignmentsOfOneTextMakeTwoBlocks)
{
    // Even the same source pointer gives separate blocks; only copying or assigning a SharedString
    // shares one.
    const char* text = "Not a common name";
    SharedString first(text, kMemString);
    SharedString second(text, kMemString);
    EXPECT_NE(first.c_str(), second.c_str());
    EXPECT_EQ(first.GetReferenceCount(), 1u);
    second = first;
    EXPECT_EQ(second.c_str(), first.c_str());
    EXPECT_EQ(first.GetReferenceCount(), 2u);
}
