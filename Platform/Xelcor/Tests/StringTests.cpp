/*
 * Checks managed strings from their UTF-16 storage up to formatting, parsing and StringBuilder.
 * Most tests pass text in through Utf8 and read it through Back, so expectations are plain byte
 * literals; tests about exact units look at m_firstChar or View instead. Expected failures are
 * compared by exception class name through RaisedClassOf. Tables of cases drive the number
 * formatting, the parse failures and the UTF-8 comparison, where each row is also checked against
 * the real conversion.
 */
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Text/StringBuilder.h"
#include "Platform/Xelcor/TextEncoding.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorStringTest = XelcorTest;

namespace
{
// The pointer carries no length, so text with a zero byte inside has to go through the FromUtf8
// overload that takes a size.
System::String* Utf8(const char* text)
{
    return System::String::FromUtf8(text);
}

// Null comes back as an empty string, so an expectation of "" cannot tell a null result from an
// empty one.
std::string Back(System::String* text)
{
    return System::String::ToUtf8(text);
}
}

TEST_F(XelcorStringTest, Utf8AndUtf16ConversionKeepsSurrogatePairsAndMarksBadInput)
{
    // The four bytes encode U+1F600. Less 0x10000 that is 0xF600, whose upper ten bits give 0xD83D
    // and lower ten 0xDE00. The length counts units, so with the letter it is 3.
    System::String* emoji = Utf8("a\xF0\x9F\x98\x80");
    ASSERT_EQ(emoji->m_length, 3);
    EXPECT_EQ(emoji->m_firstChar[1], 0xD83D);
    EXPECT_EQ(emoji->m_firstChar[2], 0xDE00);
    EXPECT_EQ(Back(emoji), "a\xF0\x9F\x98\x80");

    // A surrogate without its partner is written as its own three-byte sequence instead of being
    // replaced, so the unit's value survives in the output.
    const char16_t lone[] = {u'x', 0xDC00};
    EXPECT_EQ(Back(System::String::New(lone, 2)), "x\xED\xB0\x80");
    const char16_t highLast[] = {0xD800};
    EXPECT_EQ(Back(System::String::New(highLast, 1)), "\xED\xA0\x80");

    // 0xC3 needs a continuation byte, and the bracket is none: the lead becomes U+FFFD and the
    // bracket is kept. The cut-off 0xE2 0x82 at the end gives one U+FFFD per byte, hence four
    // units.
    System::String* broken = Utf8("\xC3(\xE2\x82");
    ASSERT_EQ(broken->m_length, 4);
    EXPECT_EQ(broken->m_firstChar[0], 0xFFFD);
    EXPECT_EQ(broken->m_firstChar[1], u'(');
    EXPECT_EQ(Back(nullptr), "");
    XelcorString* counted = xelcor_api_string_new_len("abcdef", 3);
    EXPECT_EQ(xelcor_api_string_length(counted), 3);
}

// Plain ASCII is converted a word at a time: a non-ASCII or broken byte on either side of a word
// boundary, and a zero byte inside the stored length, must come out as from the byte-wise path.
TEST_F(XelcorStringTest, Utf8ConversionAroundAsciiRunsMatchesByteWiseRules)
{
    // The positions lie around multiples of eight. At 7 the lead byte is the last of the first
    // eight bytes and its continuation is the first of the next eight.
    for (size_t position : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u})
    {
        std::string text(position, 'a');
        std::u16string expected(position, u'a');
        text += "\xC3\xA9z";  // e-acute, then ASCII again
        expected += u"\u00E9z";
        System::String* converted = System::String::FromUtf8(text);
        EXPECT_EQ(converted->View(), expected) << "two-byte sequence at " << position;

        std::string broken(position, 'b');
        // 0xFF cannot occur in valid UTF-8. The nine letters after it leave room for a full
        // eight-byte run once decoding has recovered.
        broken += "\xFF";
        broken += std::string(9, 'c');
        std::u16string brokenExpected = std::u16string(position, u'b') + u'\xFFFD' + std::u16string(9, u'c');
        EXPECT_EQ(System::String::FromUtf8(broken)->View(), brokenExpected) << "bad byte at " << position;
    }
    const char withZero[] = "abc\0defghijk";
    // The size drops the literal's closing zero, which leaves 3 + 1 + 8 = 12 bytes with the inner
    // zero counted.
    System::String* zero = System::String::FromUtf8(withZero, sizeof(withZero) - 1);
    ASSERT_EQ(zero->m_length, 12);
    EXPECT_EQ(zero->m_firstChar[3], 0);
    EXPECT_EQ(zero->m_firstChar[11], u'k');
    // The terminating unit sits just behind the counted ones and is not part of the length.
    EXPECT_EQ(zero->m_firstChar[12], 0);
    EXPECT_EQ(System::String::FromUtf8("", 0)->m_length, 0);
}

TEST_F(XelcorStringTest, OrdinalOperationsAndBounds)
{
    // Two spaces at each end make 16 units, and the indices below count the leading ones: H is at
    // 2, the first o at 6, W at 9 and the last o at 10.
    System::String* text = Utf8("  Hello, World  ");
    EXPECT_EQ(Back(text->Trim()), "Hello, World");
    EXPECT_EQ(Back(text->Trim()->ToUpperInvariant()), "HELLO, WORLD");
    // Case mapping reaches beyond ASCII: 0xC3 0x89 is the capital form of 0xC3 0xA9.
    EXPECT_EQ(Back(Utf8("\xC3\x89t\xC3\xA9")->ToLowerInvariant()), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(text->IndexOf(u'o'), 6);
    EXPECT_EQ(text->IndexOf(Utf8("World")), 9);
    EXPECT_EQ(text->LastIndexOf(u'o'), 10);
    EXPECT_TRUE(text->Trim()->StartsWith(Utf8("Hell")));
    EXPECT_TRUE(text->Trim()->EndsWith(Utf8("World")));
    EXPECT_EQ(Back(text->Trim()->Substring(7)), "World");
    EXPECT_EQ(Back(Utf8("a-b-c")->Replace(Utf8("-"), Utf8("--"))), "a--b--c");
    EXPECT_EQ(Back(Utf8("a-b-c")->Replace(u'-', u'+')), "a+b+c");
    EXPECT_TRUE(System::String::Equals(Utf8("same"), Utf8("same")));
    // These are two separate objects, so the hash must come from the text and not from the
    // address.
    EXPECT_EQ(Utf8("same")->GetHashCode(), Utf8("same")->GetHashCode());
    // Ordinal order compares unit values: B is 0x42 and a is 0x61, although a dictionary would put
    // a first.
    EXPECT_LT(System::String::CompareOrdinal(Utf8("B"), Utf8("a")), 0);
    EXPECT_TRUE(System::String::IsNullOrEmpty(nullptr));

    // Nothing between two separators still counts as a part, which lets Join rebuild the same
    // sequence.
    auto* parts = Utf8("x,,y")->Split(u',');
    ASSERT_EQ(parts->Length(), 3);
    EXPECT_EQ(Back(parts->Get(1)), "");
    EXPECT_EQ(Back(System::String::Join(Utf8("|"), parts)), "x||y");

    EXPECT_EQ(RaisedClassOf([&] { text->Substring(20); }), "ArgumentOutOfRangeException");
    // The start alone is valid, but 3 + 14 = 17 runs past the 16 units.
    EXPECT_EQ(RaisedClassOf([&] { text->Substring(3, 14); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->get_Chars(-1); }), "IndexOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->IndexOf(static_cast<System::String*>(nullptr)); }), "NullReferenceException");
}

TEST_F(XelcorStringTest, CompositeFormattingUsesAlignmentAndSpecifiers)
{
    using System::String;
    // A positive width pads on the left and a negative one on the right: 42 in width 5 gets three
    // spaces in front, ab in width 4 gets two behind.
    EXPECT_EQ(Back(String::Format(Utf8("{0,5}|{1,-4}|{2:F1}"), System::Boxed(42), Utf8("ab"), System::Boxed(3.14159))),
              "   42|ab  |3.1");
    // Doubled braces stand for one literal brace, and a null argument prints as nothing.
    EXPECT_EQ(Back(String::Format(Utf8("{{literal}} {0}"), static_cast<System::Object*>(nullptr))), "{literal} ");
    // One argument may be used several times, each with its own specifier; X4 and D6 pad with
    // zeros to that many digits.
    EXPECT_EQ(Back(String::Format(Utf8("{0:X4}-{0:D6}"), System::Boxed(255))), "00FF-000255");
    EXPECT_EQ(Back(String::Format(Utf8("{0}/{1}"), System::Boxed(true), System::Boxed(u'z'))), "True/z");
    EXPECT_EQ(RaisedClassOf([&] { String::Format(Utf8("{0"), static_cast<System::Object*>(nullptr)); }), "FormatException");
    // Only argument 0 is supplied, so index 1 is a format error.
    EXPECT_EQ(RaisedClassOf([&] { String::Format(Utf8("{1}"), static_cast<System::Object*>(nullptr)); }), "FormatException");
    EXPECT_EQ(RaisedClassOf([&] { String::Format(Utf8("}"), static_cast<System::Object*>(nullptr)); }), "FormatException");
    EXPECT_EQ(RaisedClassOf([&] { String::Format(nullptr, static_cast<System::Object*>(nullptr)); }), "ArgumentNullException");
    // The cast selects the overload taking an argument array. A null array is refused, whereas a
    // null object in the lines above is just one argument with no text.
    EXPECT_EQ(RaisedClassOf([&] { String::Format(Utf8("{0}"), static_cast<System::SZArray<System::Object*>*>(nullptr)); }),
              "ArgumentNullException");
    EXPECT_EQ(Back(String::Concat(Utf8("a"), nullptr, Utf8("c"))), "ac");
}

TEST_F(XelcorStringTest, NumbersFormatWithTheInvariantCulture)
{
    struct Case
    {
        double value;
        // Selects System::Single, whose default form keeps 7 significant digits where Double keeps
        // 15. The switch to exponents differs as well: 1e7 as a single already prints as 1E+07,
        // while the double 123456789 stays plain and 1e15 does not.
        bool single;
        const char* format;
        // Rounding works on decimal digits: 2.675 is stored just below the half, yet F2 gives
        // 2.68. A negative value whose shown digits are all zero loses its sign, so -0.0001 gives
        // 0.00.
        const char* expected;
    };
    // Outputs of the core library's invariant formatting.
    const Case kCases[] = {
        {0.1, true, "", "0.1"},
        {0.0, false, "", "0"},
        {1.0 / 3.0, true, "", "0.3333333"},
        {2.0 / 3.0, false, "", "0.666666666666667"},
        {1e7, true, "", "1E+07"},
        {1234567, true, "", "1234567"},
        {0.0001, false, "", "0.0001"},
        {0.00001, false, "", "1E-05"},
        {123456789.0, false, "", "123456789"},
        {1e15, false, "", "1E+15"},
        {-1.5, true, "", "-1.5"},
        {1234.5678, false, "F2", "1234.57"},
        {2.675, false, "F2", "2.68"},
        {-0.0001, false, "F2", "0.00"},
        {1234.5678, false, "N2", "1,234.57"},
        {1234567, false, "N0", "1,234,567"},
        {0.5, false, "P", "50.00 %"},
        {12345.6789, false, "E2", "1.23E+004"},
        {3.14159, false, "0.00", "3.14"},
        {1234.56, false, "#,##0.0", "1,234.6"},
        {2.5, false, "0.##", "2.5"},
        {7, false, "000", "007"},
        {0.1f, true, "R", "0.1"},
        {1.0 / 0.0, false, "", "Infinity"},
        {-1.0 / 0.0, true, "F2", "-Infinity"},
        {0.0 / 0.0, false, "", "NaN"},
    };
    for (const Case& c : kCases)
    {
        // A row without a format passes null, which selects the default form.
        System::String* format = c.format[0] != '\0' ? Utf8(c.format) : nullptr;
        System::String* text = c.single ? System::Single{static_cast<float>(c.value)}.ToString(format)
                                        : System::Double{c.value}.ToString(format);
        EXPECT_EQ(Back(text), c.expected) << c.value << " " << c.format;
    }
    // Hexadecimal shows the two's complement bits, so -1 fills all eight digits of an Int32.
    EXPECT_EQ(Back(System::Int32{-1}.ToString(Utf8("X"))), "FFFFFFFF");
    // The precision counts digits only; the minus sign comes on top.
    EXPECT_EQ(Back(System::Int32{-5}.ToString(Utf8("D3"))), "-005");
    // The magnitude of INT64_MIN does not fit an int64_t, so it cannot be printed by negating
    // first.
    EXPECT_EQ(Back(System::Int64{INT64_MIN}.ToString()), "-9223372036854775808");
    EXPECT_EQ(Back(System::Byte{200}.ToString(Utf8("x"))), "c8");
    EXPECT_EQ(RaisedClassOf([&] { System::Int32{1}.ToString(Utf8("Q5")); }), "FormatException");
}

// Precisions up to 99 print every digit asked for, and percentages of values near the top of
// the range are scaled by moving the point rather than by overflowing to infinity.
TEST_F(XelcorStringTest, LongPrecisionsAndHugePercentagesFormatInFull)
{
    EXPECT_EQ(Back(System::Single{0.0f}.ToString(Utf8("G64"))), "0");
    // This is the exact value of the float nearest to 0.1. G drops trailing zeros, so fewer than
    // 64 digits appear.
    EXPECT_EQ(Back(System::Single{0.1f}.ToString(Utf8("G64"))), "0.100000001490116119384765625");
    EXPECT_EQ(Back(System::Double{0.1}.ToString(Utf8("G99"))), "0.1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(Back(System::Double{1e-5}.ToString(Utf8("G60"))),
              "1.0000000000000000818030539140313095458623138256371021270752E-05");
    // The 99 decimals are the 5 and 98 zeros.
    EXPECT_EQ(Back(System::Double{-2.5}.ToString(Utf8("F99"))), "-2.5" + std::string(98, '0'));

    // 1e307 as a percentage is 1 followed by 309 zeros.
    std::string hundredfold = "1" + std::string(309, '0');
    std::string grouped;
    for (size_t i = 0; i < hundredfold.size(); ++i)
    {
        // A comma goes in wherever the digits still to come are a multiple of three. With 310
        // digits the first one falls after the leading 1, as 309 remain.
        if (i > 0 && (hundredfold.size() - i) % 3 == 0)
            grouped += ',';
        grouped += hundredfold[i];
    }
    // 1e309 is beyond the largest double, about 1.8e308. The expected digits are zeros, not the
    // exact binary value of 1e307.
    EXPECT_EQ(Back(System::Double{1e307}.ToString(Utf8("P"))), grouped + ".00 %");
    EXPECT_EQ(Back(System::Double{-1e307}.ToString(Utf8("0%"))), "-" + hundredfold + "%");
    // Infinity and NaN take no percent sign.
    EXPECT_EQ(Back(System::Double{1.0 / 0.0}.ToString(Utf8("P"))), "Infinity");
    EXPECT_EQ(Back(System::Double{0.0 / 0.0}.ToString(Utf8("0.0%"))), "NaN");
}

TEST_F(XelcorStringTest, NumbersParseWithTheInvariantCulture)
{
    EXPECT_EQ(System::Int32::Parse(Utf8(" -42 ")), -42);
    EXPECT_EQ(System::Int32::Parse(Utf8("+2147483647")), INT32_MAX);
    // The magnitude is one more than INT32_MAX, so a parser that collects the digits as a positive
    // int32_t would reject a valid number.
    EXPECT_EQ(System::Int32::Parse(Utf8("-2147483648")), INT32_MIN);
    EXPECT_EQ(System::Byte::Parse(Utf8("255")), 255);
    EXPECT_EQ(System::Single::Parse(Utf8("1.5e3")), 1500.0f);
    // Double accepts group commas.
    EXPECT_EQ(System::Double::Parse(Utf8("1,000.5")), 1000.5);
    EXPECT_EQ(System::Double::Parse(Utf8("-Infinity")), -1.0 / 0.0);
    EXPECT_TRUE(System::Boolean::Parse(Utf8(" TRUE ")));

    // Well-formed digits outside the range are an overflow; anything malformed, including a
    // decimal point or a space between digits, is a format error.
    struct Failure
    {
        const char* text;
        const char* exception;
    };
    const Failure kFailures[] = {
        {"2147483648", "OverflowException"}, {"12a", "FormatException"}, {"", "FormatException"},
        {"-", "FormatException"},            {"1.5", "FormatException"}, {" 4 2", "FormatException"},
    };
    for (const Failure& f : kFailures)
        EXPECT_EQ(RaisedClassOf([&] { System::Int32::Parse(Utf8(f.text)); }), f.exception) << f.text;
    EXPECT_EQ(RaisedClassOf([&] { System::Byte::Parse(Utf8("256")); }), "OverflowException");
    // The largest float is about 3.4e38, so 1e39 raises instead of turning into infinity.
    EXPECT_EQ(RaisedClassOf([&] { System::Single::Parse(Utf8("1e39")); }), "OverflowException");
    EXPECT_EQ(RaisedClassOf([&] { System::Double::Parse(Utf8("1.2.3")); }), "FormatException");
    EXPECT_EQ(RaisedClassOf([&] { System::Int32::Parse(nullptr); }), "ArgumentNullException");
    // Starts at a value other than 0 to show that a failed TryParse overwrites the output.
    int32_t parsed = 5;
    EXPECT_FALSE(System::Int32::TryParse(Utf8("x"), &parsed));
    EXPECT_EQ(parsed, 0);
}

TEST_F(XelcorStringTest, StringBuilderAppendsInsertsAndRemoves)
{
    auto* builder = xelcor::New<System::Text::StringBuilder>(Utf8("score: "));
    builder->Append(42)->Append(u' ')->Append(0.5f)->AppendLine();
    builder->AppendFormat(Utf8("{0}!"), Utf8("go"));
    EXPECT_EQ(Back(builder->ToString()), "score: 42 0.5\ngo!");
    // Insert runs first, so the seven characters from index 3 are exactly "score: ", behind the
    // new prefix.
    builder->Insert(0, Utf8(">> "))->Remove(3, 7);
    EXPECT_EQ(Back(builder->ToString()), ">> 42 0.5\ngo!");
    builder->set_Length(2);
    EXPECT_EQ(Back(builder->ToString()), ">>");
    for (int i = 0; i < 100; ++i)
        builder->Append(Utf8("0123456789"));
    // Two characters were left, and 100 times 10 were added. Removing 3 from index 1000 would need
    // 1003, one too many.
    EXPECT_EQ(builder->get_Length(), 1002);
    EXPECT_EQ(builder->get_Chars(1001), u'9');
    EXPECT_EQ(RaisedClassOf([&] { builder->Remove(1000, 3); }), "ArgumentOutOfRangeException");
}

// One row of the comparison test: stored holds UTF-8 bytes, current holds UTF-16 units. Both are
// sized strings because some rows contain a zero, which would end a plain C string.
struct Utf8ComparisonCase
{
    const char* name;
    std::string stored;
    std::u16string current;
    bool equal;
};

// The comparison must agree with what the conversion would build, or a reader that keeps an
// "equal" string would keep the wrong text.
TEST_F(XelcorStringTest, Utf8ComparisonAgreesWithConversionWithoutAllocating)
{
    const Utf8ComparisonCase kCases[] = {
        {"same ascii", "captain", u"captain", true},
        {"one unit differs", "captain", u"captaim", false},
        {"current is longer", "cap", u"captain", false},
        {"current is a prefix", "captain", u"cap", false},
        {"both empty", "", u"", true},
        {"stored empty", "", u"a", false},
        {"two-byte sequence", "caf\xC3\xA9", u"caf\u00E9", true},
        {"two-byte sequence against its bytes widened", "caf\xC3\xA9", u"caf\u00C3\u00A9", false},
        {"surrogate pair", "a\xF0\x9F\x98\x80", u"a\U0001F600", true},
        {"surrogate pair, other low half", "a\xF0\x9F\x98\x80", u"a\U0001F601", false},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
        {"embedded zero against the text before it", std::string("a\0b", 3), u"a", false},
        {"bad byte decodes to the replacement", "x\xFFy", u"x\uFFFDy", true},
        {"truncated sequence at the end", "x\xE2\x82", u"x\uFFFD\uFFFD", true},
    };
    for (const Utf8ComparisonCase& c : kCases)
    {
        // Each row is checked three ways: the raw comparison, the conversion as the reference, and
        // the API on a real managed string.
        EXPECT_EQ(xelcor::Utf8EqualsUtf16(c.stored.data(), c.stored.size(), c.current.data(), c.current.size()), c.equal) << c.name;
        // Equal exactly when the string the bytes convert to has the same units.
        EXPECT_EQ(System::String::FromUtf8(c.stored.data(), c.stored.size())->View() == c.current, c.equal) << c.name;
        auto* current = reinterpret_cast<XelcorString*>(System::String::New(c.current.data(), static_cast<int32_t>(c.current.size())));
        EXPECT_EQ(xelcor_api_string_equals_utf8(current, c.stored.data(), static_cast<uint32_t>(c.stored.size())), c.equal) << c.name;
    }
    EXPECT_FALSE(xelcor_api_string_equals_utf8(nullptr, "", 0)) << "null holds no text, not even the empty one";

    // Words are compared several bytes at a time with an overlapping last word: a difference
    // must be found wherever it sits relative to those words, past several whole words too.
    for (size_t length = 1; length <= 40; ++length)
    {
        const std::string text(length, 'q');
        const std::u16string same(length, u'q');
        EXPECT_TRUE(xelcor::Utf8EqualsUtf16(text.data(), length, same.data(), length)) << length;
        for (size_t position = 0; position < length; ++position)
        {
            std::u16string other = same;
            other[position] = u'r';
            EXPECT_FALSE(xelcor::Utf8EqualsUtf16(text.data(), length, other.data(), length)) << length << " at " << position;
            // A lead byte above ASCII against a unit of the same value is no match.
            std::string high = text;
            // With no continuation byte after it, 0xC3 decodes to U+FFFD. A comparison that merely
            // widened the bytes would see 0x00C3 on both sides and wrongly report a match.
            high[position] = '\xC3';
            std::u16string widened = same;
            widened[position] = u'\u00C3';
            EXPECT_FALSE(xelcor::Utf8EqualsUtf16(high.data(), length, widened.data(), length)) << length << " at " << position;
        }
    }
}

// New strings skip clearing their memory, which the collector hands out again with the old bytes
// in it: the header, the length and the terminating unit must still come out right.
TEST_F(XelcorStringTest, StringsMadeInReusedMemoryAreTerminatedAndUnlocked)
{
    // The 23 units cover indices 0 to 22, so index 22, where a 22-unit string needs its
    // terminator, holds 0xFFFF in the old memory.
    const std::u16string filler(23, u'\xFFFF');
    for (int i = 0; i < 20000; ++i)
    {
        System::String* garbage = System::String::New(filler);
        garbage->monitor = garbage;  // a stale monitor word
    }
    // The fillers are no longer referenced, so this collection can free them. Without it the
    // strings below might land in fresh memory and prove nothing about reuse.
    xelcor_api_gc_collect(-1);
    for (int i = 0; i < 2000; ++i)
    {
        // Three ways of making a string are covered: converting bytes, copying units and
        // allocating without text.
        System::String* ascii = System::String::FromUtf8("twenty-two ascii chars", 22);
        System::String* copied = System::String::New(u"twenty-two utf16 units", 22);
        System::String* zeroed = System::String::Allocate(22);
        for (System::String* text : {ascii, copied, zeroed})
        {
            ASSERT_EQ(text->m_length, 22);
            ASSERT_EQ(text->m_firstChar[22], 0);
            ASSERT_EQ(text->monitor, nullptr);
        }
        // Allocate gets no text to write over the old units, so it must clear them itself.
        ASSERT_EQ(zeroed->View(), std::u16string(22, u'\0'));
        ASSERT_EQ(Back(ascii), "twenty-two ascii chars");
    }
}
