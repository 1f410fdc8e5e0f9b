/*
 * Exercises the search that picks a shader variant for a set of requested keywords. The tests
 * build masks from index lists, pass them on as plain arrays with counts, and check the index
 * returned, where -1 means that nothing could be chosen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/ShaderProperties/ShaderKeywordMatch.h"

namespace
{
ShaderKeywordMask Keywords(std::initializer_list<int> indices)
{
    ShaderKeywordMask mask;
    for (int index : indices)
        mask.Enable(index);
    return mask;
}
}  // namespace

// Score: +1 per requested keyword present, -16 per keyword present but not requested.
TEST(ShaderKeywordMatch, TheBestScoreWinsAndTheEarliestBreaksTies)
{
    struct Case
    {
        std::vector<ShaderKeywordMask> variants;
        ShaderKeywordMask requested;
        int expected;
    };
    // The first row scores 0, 1 and 1 - 16 = -15, so index 1 wins. The third row scores -16 twice
    // and still yields index 0, as a negative score does not rule a variant out.
    const Case cases[] = {
        {{Keywords({}), Keywords({1}), Keywords({1, 2})}, Keywords({1}), 1},
        {{Keywords({1}), Keywords({3})}, Keywords({1, 3}), 0},
        {{Keywords({1}), Keywords({2})}, Keywords({}), 0},
        {{Keywords({1}), Keywords({2}), Keywords({})}, Keywords({}), 2},
        {{Keywords({100}), Keywords({})}, Keywords({100}), 0},  // keywords of the second word count too
        {{}, Keywords({1}), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindBestKeywordMatch(c.requested, c.variants.data(), c.variants.size(), nullptr, 0), c.expected);
}

TEST(ShaderKeywordMatch, ExcludedSetsAreNeverChosen)
{
    const std::vector<ShaderKeywordMask> variants = {Keywords({1}), Keywords({})};
    const ShaderKeywordMask excluded[] = {Keywords({1})};
    // Variant 0 would score 1, but its exclusion leaves the empty variant with 0.
    EXPECT_EQ(FindBestKeywordMatch(Keywords({1}), variants.data(), variants.size(), excluded, 1), 1);
    const ShaderKeywordMask both[] = {Keywords({1}), Keywords({})};
    EXPECT_EQ(FindBestKeywordMatch(Keywords({1}), variants.data(), variants.size(), both, 2), -1);
}
