/*
 * Calls the string helpers on literal input and compares exact results, with tables where one
 * function has many edge cases. The cases centre on the limits: empty text, input shorter than
 * what is sought, characters that stop a parse and output that fills its buffer. No state passes
 * between the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/CoreServices/Strings/NumberText.h"
#include "Runtime/CoreServices/Strings/StringComparison.h"
#include "Runtime/CoreServices/Strings/StringComposition.h"
#include "Runtime/CoreServices/Strings/VersionNumber.h"

TEST(StringComparison, PrefixesSuffixesAndByteOrder)
{
    EXPECT_TRUE(BeginsWith("Assets/x", "Assets/"));
    EXPECT_FALSE(BeginsWith("Ass", "Assets/"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_TRUE(EndsWith("file.PNG", 8, ".PNG", 4));
    EXPECT_FALSE(EndsWith("file.PNG", 8, ".png", 4));
    EXPECT_TRUE(EndsWithIgnoreCase("file.PNG", 8, ".png", 4));
    // The suffix is longer than the text, so the answer must come without reading before the
    // text's start.
    EXPECT_FALSE(EndsWithIgnoreCase("png", 3, ".png", 4));

    EXPECT_EQ(CompareBytes("abc", "abc"), 0);
    EXPECT_EQ(CompareBytes("abc", "abd"), 'c' - 'd');
    // The first difference is the terminator against 'c', so the result is 0 - 'c'.
    EXPECT_EQ(CompareBytes("ab", "abc"), -'c');
    EXPECT_EQ(CompareBytes("\xE9", "a"), 0xE9 - 'a');  // bytes are unsigned
    EXPECT_EQ(CompareIgnoreCase("HeLLo", "hello"), 0);
    EXPECT_EQ(CompareIgnoreCase("B", "a"), 'b' - 'a');
    // '[' comes right after 'Z' and must stay as it is: the result is 91 - 97 = -6.
    EXPECT_EQ(CompareIgnoreCase("[", "a"), '[' - 'a');  // only A-Z fold
}

TEST(StringComposition, JoinSplitTrimConcat)
{
    EXPECT_EQ(JoinWithSeparator("a", "/", "b"), "a/b");
    EXPECT_EQ(JoinWithSeparator("", "/", "b"), "b");
    EXPECT_EQ(JoinWithSeparator("a", "/", ""), "a");

    struct SplitCase
    {
        const char* text;
        int maxParts;
        std::vector<std::string> expected;
    };
    // Empty pieces are dropped and do not count towards maxParts. For "a,,b,c" with 2, "a" is the
    // first piece and the rest, past both commas, is the last: "b,c". Zero or a negative limit
    // means no limit.
    const SplitCase kSplits[] = {
        {"a,,b,c", 2, {"a", "b,c"}},
        {"a,,b,c", 0, {"a", "b", "c"}},
        {"a,,b,c", -1, {"a", "b", "c"}},
        {",a,b", 1, {"a,b"}},
        {"a,b", 5, {"a", "b"}},
        {",,,", 0, {}},
        {"", 2, {}},
    };
    for (const SplitCase& c : kSplits)
    {
        std::vector<std::string> pieces;
        SplitString(c.text, ',', pieces, c.maxParts);
        EXPECT_EQ(pieces, c.expected) << c.text << " max " << c.maxParts;
    }

    EXPECT_EQ(TrimCharacters("  \tvalue \n", " \t\n"), "value");
    EXPECT_EQ(TrimCharacters("xxxx", "x"), "");
    EXPECT_EQ(TrimCharacters(" a ", ""), " a ");
    EXPECT_EQ(ConcatCStrings("ab", "cd"), "abcd");
    EXPECT_EQ(ConcatStrings(std::string("ab"), "cd"), "abcd");
}

TEST(NumberText, ParsesAndFormats)
{
    EXPECT_EQ(StringToLong("  -42abc"), -42L);
    // The most negative int has no positive counterpart, so it cannot be formatted by negating it
    // first. It is written as a subtraction because 2147483648 does not fit in an int.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");

    struct FloatCase
    {
        const char* text;
        float expected;
        int consumed;
    };
    // consumed counts the characters used, sign and point included: "-12.5x" gives 5. Exponents
    // are not read, so "1e5" stops at the 'e' with value 1. A count of 0 tells text without a
    // number from a real zero.
    const FloatCase kCases[] = {
        {"-12.5x", -12.5f, 5}, {"7.", 7.0f, 2}, {"+3.25", 3.25f, 5}, {"1e5", 1.0f, 1},
        {"abc", 0.0f, 0},      {".5", 0.5f, 2}, {"0.1", 0.1f, 3},
    };
    for (const FloatCase& c : kCases)
    {
        // Starts at -1 so that a count left unwritten is noticed even where 0 is expected.
        int consumed = -1;
        EXPECT_FLOAT_EQ(StringToFloat(c.text, &consumed), c.expected) << c.text;
        EXPECT_EQ(consumed, c.consumed) << c.text;
    }
    EXPECT_FLOAT_EQ(StringToFloat("2.5", nullptr), 2.5f);
}

TEST(FormatString, CutsOutputAtTheFixedBuffer)
{
    std::string tooLong(20000, 'b');
    // 10239 characters and a terminator fill 10240 bytes, so text of exactly that length passes
    // whole and longer text is cut.
    EXPECT_EQ(FormatString("%s", tooLong.c_str()), std::string(10239, 'b'));
    EXPECT_EQ(FormatString("%s", std::string(10239, 'c').c_str()), std::string(10239, 'c'));
}

TEST(HexText, RoundTripsBytes)
{
    const uint8_t bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(BytesToHexString(bytes, 4), "000fa5ff");
    uint8_t decoded[4] = {};
    // The 4 counts decoded bytes, so eight digits are read, in either case.
    HexStringToBytes("000FA5fF", 4, decoded);
    EXPECT_EQ(memcmp(decoded, bytes, 4), 0);
    char out[9] = "zzzzzzzz";
    // Two bytes give four digits and no terminator, so the remaining z's survive.
    BytesToHex(bytes, 2, out);
    EXPECT_STREQ(out, "000fzzzz");

    const uint8_t hash[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xf0};
    EXPECT_EQ(Hash128ToHexString(hash), "0102030405060708090a0b0c0d0e0ff0");
}

TEST(VersionNumber, PacksFieldsFromTheTopDown)
{
    // Each field takes four bits. "1.2.3b12" gives 0, 1, 2, 3, then 6 for b, then 0, 1, 2, that is
    // 0x01236012. A version without a type, such as "1.2", packs the same 8 as f, while empty text
    // packs to 0.
    struct Case
    {
        const char* text;
        uint32_t expected;
    };
    // Fields: major tens, major units, minor, fix, type, release hundreds, tens, units.
    const Case kCases[] = {
        {"1.2", 0x01208000u},
        {"1.2.3b12", 0x01236012u},
        {"1.2.3p4", 0x0123A004u},
        {"5.3.4f1", 0x05348001u},
        {"10.1.0a7", 0x10104007u},
        {"19.2.1r3", 0x19218003u},  // a second major digit 9 counts as a digit
        {"2.0.0x5", 0x02000005u},   // unknown release type packs as 0
        {"1.2.3d", 0x01232000u},
        {"", 0u},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PackVersionNumber(c.text), c.expected) << c.text;
    // The type codes rise from a (4) through b (6) and f (8) to p (10), so plain integer
    // comparison puts releases in order.
    EXPECT_LT(PackVersionNumber("5.3.4b2"), PackVersionNumber("5.3.4f1"));
    EXPECT_LT(PackVersionNumber("5.3.4f1"), PackVersionNumber("5.3.4p1"));
    EXPECT_EQ(PackVersionNumber("1.2.3R4"), PackVersionNumber("1.2.3r4"));
}
