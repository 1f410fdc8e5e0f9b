/*
 * Checks conversion between UTF-8 and UTF-16 at three levels. Two helpers wrap the buffer
 * converters, which report success and a count, and feed the case tables and a comparison with
 * iconv. The core converters are called directly, because only they show where in the source and
 * target a conversion stopped. The last test follows a string object through owning, borrowing and
 * copying its characters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/UTF16String.h"
#include "Runtime/CoreServices/Strings/UTFConversion.h"

namespace
{
std::vector<UTF16Char> Utf16Of(const std::string& utf8, bool* ok = nullptr)
{
    // A UTF-8 byte never yields more than one UTF-16 unit, so this is always enough room; the
    // extra unit keeps the buffer non-empty for empty text.
    std::vector<UTF16Char> units(utf8.size() + 1, 0xBEEF);
    // A deliberately wrong start value: the converter has to overwrite it even when it fails, or
    // the resize below would return 12345 units.
    size_t count = 12345;
    bool result = ConvertUTF8toUTF16(utf8.data(), utf8.size(), units.data(), count);
    if (ok)
        *ok = result;
    units.resize(count);
    return units;
}

std::string Utf8Of(const std::vector<UTF16Char>& units, bool* ok = nullptr)
{
    // One unit needs at most three bytes, and a surrogate pair four for its two units, so four per
    // unit is ample.
    std::string bytes(4 * units.size() + 1, '\0');
    size_t count = 12345;
    bool result = ConvertUTF16toUTF8(units.data(), units.size(), bytes.data(), count);
    if (ok)
        *ok = result;
    bytes.resize(count);
    return bytes;
}

// The C library's converter as the outside reference for valid text.
std::vector<UTF16Char> Utf16OfWithIconv(const std::string& utf8)
{
    // Naming the byte order keeps iconv from writing a byte order mark, which would show up as an
    // extra first unit. The memcpy below relies on a little-endian host.
    iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    std::string input = utf8;
    std::vector<char> output(4 * utf8.size() + 4);
    char* in = input.data();
    size_t inLeft = input.size();
    char* out = output.data();
    size_t outLeft = output.size();
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // outLeft is what iconv did not use, so the difference is the number of bytes written, two per
    // unit.
    std::vector<UTF16Char> units((output.size() - outLeft) / 2);
    memcpy(units.data(), output.data(), units.size() * 2);
    return units;
}
}

TEST(UtfConversion, Utf8ToUtf16Cases)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        bool ok;
        std::vector<UTF16Char> expected;
    };
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00. Illegal input discards the whole result, so "a\x80" yields nothing,
    // while a sequence cut off at the end keeps the text before it and still succeeds.
    const Case kCases[] = {
        {"ascii", "Ab", true, {0x41, 0x62}},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", true, {0xE9, 0x20AC}},
        {"supplementary character keeps a surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"highest code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"encoded surrogate is illegal", "\xED\xA0\x80", false, {}},
        {"trailing incomplete sequence is dropped", "a\xE2\x82", true, {0x61}},
        {"stray continuation byte is illegal", "a\x80", false, {}},
        {"overlong form is illegal", "\xC0\xAF", false, {}},
        {"beyond U+10FFFF is illegal", "\xF4\x90\x80\x80", false, {}},
        {"five-byte form is illegal", "\xF8\x88\x80\x80\x80", false, {}},
        {"empty", "", true, {}},
    };
    for (const Case& c : kCases)
    {
        bool ok = !c.ok;
        EXPECT_EQ(Utf16Of(c.utf8, &ok), c.expected) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
}

TEST(UtfConversion, AgreesWithIconvOnValidText)
{
    // The literal is split before the "e" because a hex escape would otherwise take it in as
    // another digit.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE \xF0\x90\x8D\x88!";
    const std::vector<UTF16Char> reference = Utf16OfWithIconv(text);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(Utf16Of(text), reference);
    EXPECT_EQ(Utf8Of(reference), text);
}

TEST(UtfConversion, Utf16ToUtf8Cases)
{
    struct Case
    {
        const char* name;
        std::vector<UTF16Char> units;
        std::string expected;
    };
    // This wrapper is lenient: a lone surrogate is written as a three-byte sequence and the call
    // still succeeds. The boundary case steps over each change of length, 0x7F to 0x80 and 0x7FF
    // to 0x800.
    const Case kCases[] = {
        {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"boundaries", {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF}, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {"lone high surrogate before a letter", {0xD800, 0x41}, "\xED\xA0\x80" "A"},
        {"lone low surrogate", {0xDC00}, "\xED\xB0\x80"},
        {"high surrogate as last unit", {0x41, 0xDBFF}, "A\xED\xAF\xBF"},
    };
    for (const Case& c : kCases)
    {
        bool ok = false;
        EXPECT_EQ(Utf8Of(c.units, &ok), c.expected) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(UtfConversion, CoreConvertersReportWhereTheyStop)
{
    // Strict UTF-16: an unpaired high surrogate stops on it.
    const UTF16Char units[] = {0x41, 0xD800, 0x42};
    const UTF16Char* source = units;
    uint8_t bytes[16];
    uint8_t* target = bytes;
    // The last argument selects lenient mode; false is strict. 0x42 is no low surrogate, so only
    // the "A" before 0xD800 is consumed and written.
    EXPECT_EQ(ConvertUTF16toUTF8Core(&source, units + 3, &target, bytes + 16, false), kConversionSourceIllegal);
    EXPECT_EQ(source, units + 1);
    EXPECT_EQ(target, bytes + 1);

    // A target too small for the next character stops before it.
    const UTF16Char euro[] = {0x41, 0x20AC};
    source = euro;
    target = bytes;
    // The "A" takes one of the three bytes, leaving two for a character that needs three.
    EXPECT_EQ(ConvertUTF16toUTF8Core(&source, euro + 2, &target, bytes + 3, true), kConversionTargetExhausted);
    EXPECT_EQ(source, euro + 1);
    EXPECT_EQ(target, bytes + 1);

    // Strict UTF-8: an encoded surrogate is illegal; lenient also stops on malformed bytes.
    const uint8_t surrogate[] = {0x41, 0xED, 0xA0, 0x80};
    const uint8_t* in = surrogate;
    UTF16Char out[8];
    UTF16Char* outPosition = out;
    EXPECT_EQ(ConvertUTF8toUTF16Core(&in, surrogate + 4, &outPosition, out + 8, false), kConversionSourceIllegal);
    EXPECT_EQ(in, surrogate + 1);

    const uint8_t incomplete[] = {0x41, 0xF0, 0x9F};
    in = incomplete;
    outPosition = out;
    // 0xF0 announces four bytes and only two are there, so the source stays on the lead byte and a
    // caller can resume once more input arrives.
    EXPECT_EQ(ConvertUTF8toUTF16Core(&in, incomplete + 3, &outPosition, out + 8, true), kConversionSourceExhausted);
    EXPECT_EQ(in, incomplete + 1);
    EXPECT_EQ(outPosition, out + 1);

    // A supplementary character needs two units of room.
    const uint8_t emoji[] = {0xF0, 0x9F, 0x98, 0x80};
    in = emoji;
    outPosition = out;
    EXPECT_EQ(ConvertUTF8toUTF16Core(&in, emoji + 4, &outPosition, out + 1, true), kConversionTargetExhausted);
    EXPECT_EQ(in, emoji);
}

TEST(UTF16String, OwnsConvertedTextAndBorrowsManagedText)
{
    UTF16String empty("");
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_FALSE(empty.IsOwned());

    UTF16String text("h\xC3\xA9\xF0\x9F\x98\x80");
    // Seven bytes become four units: one for each of the first two characters and a pair for the
    // last.
    ASSERT_EQ(text.Length(), 4);
    EXPECT_TRUE(text.IsOwned());
    const UTF16Char expected[] = {0x68, 0xE9, 0xD83D, 0xDE00};
    EXPECT_EQ(memcmp(text.Characters(), expected, sizeof(expected)), 0);

    UTF16String copy(text);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(copy.Characters(), text.Characters());
    EXPECT_EQ(memcmp(copy.Characters(), expected, sizeof(expected)), 0);

    const UTF16Char managed[] = {0x61, 0x62};
    copy.BorrowManagedCharacters(managed, 2);
    EXPECT_FALSE(copy.IsOwned());
    // The pointer is kept as it is, so the borrowed array has to outlive its use here.
    EXPECT_EQ(copy.Characters(), managed);
    EXPECT_EQ(copy.Length(), 2);

    UTF16String copyOfBorrowed(copy);
    EXPECT_TRUE(copyOfBorrowed.IsOwned());
    // A null pointer gives length 0 whatever count is passed.
    copy.BorrowManagedCharacters(nullptr, 5);
    EXPECT_EQ(copy.Length(), 0);
    EXPECT_EQ(copy.Characters(), nullptr);

    // The copy still has its two units after its source was emptied, so it does not share the
    // borrowed pointer.
    text = copyOfBorrowed;
    EXPECT_EQ(text.Length(), 2);
}
