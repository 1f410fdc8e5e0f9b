/*
 * Checks the keyword registry, the 128-bit keyword mask and the conversion between masks and
 * space-separated text. The registry turns names into indices, a mask stores those indices as
 * bits, and parsing and formatting translate between the two through the registry shared by the
 * process. The index and limit tests build a registry of their own and so start from the 32
 * built-ins, while the list tests add names to the shared one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Tests/Support/LogCapture.h"

namespace
{
TEST(ShaderKeywordRegistry, BuiltinsKeepTheirIndicesAndNewKeywordsFollow)
{
    ShaderKeywordRegistry registry;
    const char* const kExpected[] = {"SPOT", "SHADOWS_OFF", "SHADOWS_SINGLE_CASCADE", "FOG_EXP2", "_EMISSION",
                                     "SOFTPARTICLES_ON", "ETC1_EXTERNAL_ALPHA"};
    const int kIndices[] = {0, 5, 12, 22, 23, 25, 31};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(registry.LookupOrAdd(kExpected[i]), kIndices[i]);
        EXPECT_STREQ(registry.GetText(kIndices[i]), kExpected[i]);
    }
    // Looking up built-ins adds nothing, so the count is still 32 and the next new name gets index
    // 32.
    EXPECT_EQ(registry.Count(), 32);
    EXPECT_EQ(registry.LookupOrAdd("ORVEX_COLORSPACE_GAMMA"), 32);
    EXPECT_EQ(registry.LookupOrAdd("ORVEX_COLORSPACE_GAMMA"), 32);
    EXPECT_EQ(registry.LookupOrAdd("BILLBOARD_FACE_CAMERA_POS"), 33);
    EXPECT_STREQ(registry.GetText(33), "BILLBOARD_FACE_CAMERA_POS");
    // An index that no keyword holds, a negative one included, gives an empty string and not null.
    EXPECT_STREQ(registry.GetText(34), "");
    EXPECT_STREQ(registry.GetText(-1), "");
}

TEST(ShaderKeywordRegistry, TheLimitRefusesNewKeywordsWithOneMessage)
{
    // The log-once record is not part of a registry, so it is emptied here and again at the end;
    // an entry left over could suppress a message that is counted below.
    ClearLogOnceEntries();
    LogCapture log;
    ShaderKeywordRegistry registry;
    // Fills indices 32 to 127, the 96 places left after the built-ins.
    for (int i = 32; i < kMaxShaderKeywords; ++i)
        ASSERT_EQ(registry.LookupOrAdd(("KEYWORD_" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(log.Count(), 0u);

    // A refusal returns 127, the last index, and leaves the count at 128; the second identical
    // call logs nothing more.
    EXPECT_EQ(registry.LookupOrAdd("ONE_TOO_MANY"), 127);
    EXPECT_EQ(registry.LookupOrAdd("ONE_TOO_MANY"), 127);
    EXPECT_EQ(registry.Count(), 128);
    ASSERT_EQ(log.Count(), 1u);
    const std::string& message = log.Entries()[0].message;
    EXPECT_EQ(log.Entries()[0].type, kLogTypeError);
    EXPECT_EQ(message.rfind("Maximum number (128) of shader keywords exceeded, keyword ONE_TOO_MANY will be ignored.\n"
                            "You will have to delete some shaders or make them use less keywords.\n"
                            "Keywords used in project now: DIRECTIONAL DIRECTIONAL_COOKIE",
                            0),
              0u);
    EXPECT_NE(message.find(" KEYWORD_127"), std::string::npos);
    // The first line of the message names the refused text at offset 58, so the search starts at
    // 80 to look only behind it.
    EXPECT_EQ(message.find("ONE_TOO_MANY", 80), std::string::npos);  // the refused text is not listed

    EXPECT_EQ(registry.LookupOrAdd("ANOTHER_ONE"), 127);
    EXPECT_EQ(log.Count(), 2u);  // another text is another message
    EXPECT_EQ(registry.LookupOrAdd("FOG_EXP"), 21);  // known keywords still resolve
    ClearLogOnceEntries();
}

TEST(ShaderKeywordMask, IndicesOutsideTheMaskAreIgnored)
{
    ShaderKeywordMask mask;
    mask.Enable(-1);
    mask.Enable(128);
    mask.Enable(1000);
    EXPECT_TRUE(mask.IsEmpty());
    EXPECT_FALSE(mask.IsEnabled(128));
    mask.Enable(0);
    mask.Enable(63);
    mask.Enable(64);
    mask.Enable(127);
    EXPECT_EQ(mask.Count(), 4);
    // Bits 0 and 63 of each word are set: index 64 is bit 0 of the second word and index 127 its
    // bit 63.
    EXPECT_EQ(mask.words[0], 0x8000000000000001ull);
    EXPECT_EQ(mask.words[1], 0x8000000000000001ull);
    mask.Disable(63);
    mask.Disable(-5);
    EXPECT_FALSE(mask.IsEnabled(63));
    EXPECT_EQ(mask.Count(), 3);
    ShaderKeywordMask other;
    other.Enable(5);
    EXPECT_EQ((mask | other).Count(), 4);
}

TEST(ShaderKeywordList, ParsingSkipsEmptyPiecesAndRegistersNewKeywords)
{
    ShaderKeywordMask mask;
    // Starts with an unrelated bit to show that parsing replaces the mask's content and does not
    // add to it.
    mask.Enable(3);
    ParseShaderKeywordList("  FOG_LINEAR   _EMISSION ", mask);
    ShaderKeywordMask expected;
    expected.Enable(kKeywordFogLinear);
    expected.Enable(kKeywordEmission);
    EXPECT_EQ(mask, expected);

    ParseShaderKeywordList("", mask);
    EXPECT_TRUE(mask.IsEmpty());

    ParseShaderKeywordList("LIST_TEST_NEW_KEYWORD\tTAB", mask);  // only spaces separate
    EXPECT_EQ(mask.Count(), 1);
    // The tab belongs to the name, so a single bit is set; the lambda scans for its index to
    // compare it with the registry's answer.
    EXPECT_EQ(LookupOrAddShaderKeyword("LIST_TEST_NEW_KEYWORD\tTAB"), [&] {
        for (int i = 0; i < kMaxShaderKeywords; ++i)
            if (mask.IsEnabled(i))
                return i;
        return -1;
    }());

    // A text too long for the stack scratch buffer.
    std::string longText(3000, ' ');
    longText += "SHADOWS_SOFT";
    longText += std::string(100, ' ');
    ParseShaderKeywordList(longText.c_str(), mask);
    EXPECT_EQ(mask.Count(), 1);
    EXPECT_TRUE(mask.IsEnabled(kKeywordShadowsSoft));
}

TEST(ShaderKeywordList, FormattingSortsByByteOrderAndParsesBack)
{
    ShaderKeywordMask mask;
    mask.Enable(kKeywordEmission);
    mask.Enable(kKeywordDirectional);
    std::string text;
    FormatShaderKeywordList(mask, text);
    EXPECT_EQ(text, "DIRECTIONAL _EMISSION");  // upper-case letters sort before the underscore

    mask.Enable(kKeywordDirectionalCookie);
    mask.Enable(LookupOrAddShaderKeyword("A_FORMAT_TEST_KEYWORD"));
    std::vector<std::string> names;
    ListShaderKeywordNames(mask, names);
    EXPECT_EQ(names, (std::vector<std::string>{"A_FORMAT_TEST_KEYWORD", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "_EMISSION"}));
    FormatShaderKeywordList(mask, text);
    ShaderKeywordMask parsed;
    ParseShaderKeywordList(text.c_str(), parsed);
    EXPECT_EQ(parsed, mask);

    FormatShaderKeywordList(ShaderKeywordMask(), text);
    EXPECT_EQ(text, "");
}

TEST(ShaderKeywordRegistry, TextLookupCreatesTheProcessRegistryOnDemand)
{
    // Drops the keywords that other tests registered in the shared registry; without this the
    // count of 32 and the new index 32 below would depend on which tests ran before.
    DestroyShaderKeywordRegistry();
    EXPECT_EQ(GetShaderKeywordRegistry(), nullptr);
    EXPECT_STREQ(GetShaderKeywordText(kKeywordFogExp2), "FOG_EXP2");
    ASSERT_NE(GetShaderKeywordRegistry(), nullptr);
    EXPECT_EQ(GetShaderKeywordRegistry()->Count(), 32);
    EXPECT_STREQ(GetShaderKeywordText(100), "");
    EXPECT_EQ(LookupOrAddShaderKeyword("FOG_EXP2"), 22);
    EXPECT_EQ(LookupOrAddShaderKeyword("ON_DEMAND_KEYWORD"), 32);
}
}
