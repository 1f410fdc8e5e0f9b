// The letter categories and simple case mappings of System.Char against the Unicode character
// database, and the string editing members the UI's text entry uses.

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

namespace
{
// One past the last code point that fits a single char16_t; also the length of the table, so a
// code below it is a valid index.
constexpr uint32_t kPlaneSize = 0x10000;

// The defaults describe a code point that the database does not list: unassigned, and its own
// upper and lower case.
struct UnicodeEntry
{
    std::string category = "Cn";  // unlisted code points are unassigned
    uint32_t upper = 0;            // 0: maps to itself
    uint32_t lower = 0;
};

// Empty fields in the middle are kept, but an empty last field is lost because getline finds
// nothing after the final separator. So "a;;b" gives three fields, while "a;b;" gives two.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ';'))
        fields.push_back(field);
    return fields;
}

// A row without a case mapping has an empty field, which becomes the 0 that UnicodeEntry reads as
// mapping to itself. Text that is not hexadecimal makes stoul throw.
uint32_t HexOrZero(const std::string& text)
{
    return text.empty() ? 0 : static_cast<uint32_t>(std::stoul(text, nullptr, 16));
}

// The Basic Multilingual Plane of the database; ranges ("<..., First>" to "<..., Last>") give
// every code point between them the category of their ends.
bool ReadPlane(const char* path, std::vector<UnicodeEntry>& plane)
{
    std::ifstream file(path);
    if (!file)
        return false;
    // Every slot is reset first, so codes without a row stay "Cn" and the table has its full
    // length even for an empty file.
    plane.assign(kPlaneSize, UnicodeEntry{});
    std::string line;
    uint32_t rangeStart = 0;
    while (std::getline(file, line))
    {
        std::vector<std::string> fields = SplitFields(line);
        // The highest field read below is 13. A full row has 15 fields, but splits into 14 when
        // its last one is empty, so 14 must be accepted.
        if (fields.size() < 14)
            continue;
        const uint32_t code = HexOrZero(fields[0]);
        // Codes above the plane have no slot in the table.
        if (code >= kPlaneSize)
            continue;
        const std::string& name = fields[1];
        // A First row fills its own slot and remembers where the range starts; the Last row then
        // fills from there to its own code. With First at 0x100 and Last at 0x103, slots 0x100 to
        // 0x103 get the Last row's data. This needs the Last row to follow its First row before
        // another range begins.
        if (name.ends_with(", First>"))
            rangeStart = code;
        const uint32_t first = name.ends_with(", Last>") ? rangeStart : code;
        // Field 2 is the general category, 12 the simple upper case mapping and 13 the simple
        // lower case mapping.
        for (uint32_t each = first; each <= code; ++each)
            plane[each] = UnicodeEntry{fields[2], HexOrZero(fields[12]), HexOrZero(fields[13])};
    }
    return true;
}

// Title case, modifier and other letters count as letters here although they are neither "Lu" nor
// "Ll".
bool IsLetterCategory(const std::string& category)
{
    return category == "Lu" || category == "Ll" || category == "Lt" || category == "Lm" || category == "Lo";
}

System::String* Utf8(const char* text)
{
    return System::String::FromUtf8(text);
}

std::string Back(System::String* text)
{
    return System::String::ToUtf8(text);
}

// Copies the UTF-16 units unchanged into a new managed array. An empty view gives an array of
// length zero, not null, which the search tests rely on.
System::SZArray<char16_t>* Units(std::u16string_view units)
{
    auto* array = System::SZArray<char16_t>::New(static_cast<int32_t>(units.size()));
    for (size_t i = 0; i < units.size(); ++i)
        array->Data()[i] = units[i];
    return array;
}
}

using XelcorCharUnicodeTest = XelcorTest;

TEST_F(XelcorCharUnicodeTest, EveryPlaneUnitHasTheDatabasesLetterCategoryAndSimpleCaseMapping)
{
    std::vector<UnicodeEntry> plane;
    // Without the database there is nothing to compare with, so the test is skipped and does not
    // fail.
    if (!ReadPlane(ORVEX_UNICODE_DATA_FILE, plane))
        GTEST_SKIP() << ORVEX_UNICODE_DATA_FILE << " is missing: install Debian's unicode-data to run this check";
    int mismatches = 0;
    // Stops after ten mismatches, so that one wrong table does not flood the log with thousands of
    // failures.
    for (uint32_t code = 0; code < kPlaneSize && mismatches < 10; ++code)
    {
        const auto unit = static_cast<char16_t>(code);
        const UnicodeEntry& entry = plane[code];
        // A mapping of 0 or one outside the plane leaves the unit as it is, since a single
        // char16_t cannot hold the latter.
        const char16_t upper = entry.upper != 0 && entry.upper < kPlaneSize ? static_cast<char16_t>(entry.upper) : unit;
        const char16_t lower = entry.lower != 0 && entry.lower < kPlaneSize ? static_cast<char16_t>(entry.lower) : unit;
        const bool fits = System::Char::IsLetter(unit) == IsLetterCategory(entry.category) &&
                          System::Char::IsUpper(unit) == (entry.category == "Lu") &&
                          System::Char::IsLower(unit) == (entry.category == "Ll") && System::Char::ToUpper(unit) == upper &&
                          System::Char::ToLower(unit) == lower;
        if (!fits)
        {
            ++mismatches;
            ADD_FAILURE() << "U+" << std::hex << code << " (" << entry.category << ")";
        }
    }
}

TEST_F(XelcorCharUnicodeTest, LettersOfOtherScriptsAndNonLettersAreToldApart)
{
    // One unit with the expected answers of the three predicates and the two case conversions.
    struct Case
    {
        char16_t unit;
        bool letter, upper, lower;
        char16_t toUpper, toLower;
    };
    const Case cases[] = {
        {u'a', true, false, true, u'A', u'a'},
        {u'Z', true, true, false, u'Z', u'z'},
        {u'\u00DF', true, false, true, u'\u00DF', u'\u00DF'},  // sharp s has no one-unit upper case
        {u'\u01C5', true, false, false, u'\u01C4', u'\u01C6'},  // title case Dz
        {u'\u02B0', true, false, false, u'\u02B0', u'\u02B0'},  // modifier letter
        {u'\u4E2D', true, false, false, u'\u4E2D', u'\u4E2D'},  // other letter
        {u'\u0130', true, true, false, u'\u0130', u'i'},        // dotted capital I
        {u'\u0451', true, false, true, u'\u0401', u'\u0451'},
        {u'5', false, false, false, u'5', u'5'},
        {u'\'', false, false, false, u'\'', u'\''},
        {u' ', false, false, false, u' ', u' '},
        {char16_t(0xD83D), false, false, false, char16_t(0xD83D), char16_t(0xD83D)},  // lone surrogate
    };
    for (const Case& each : cases)
    {
        // The assertions are shared by all rows, so the trace tells which unit failed.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(each.unit));
        EXPECT_EQ(System::Char::IsLetter(each.unit), each.letter);
        EXPECT_EQ(System::Char::IsUpper(each.unit), each.upper);
        EXPECT_EQ(System::Char::IsLower(each.unit), each.lower);
        EXPECT_EQ(System::Char::ToUpper(each.unit), each.toUpper);
        EXPECT_EQ(System::Char::ToLower(each.unit), each.toLower);
    }
    // The literals are split after \x9F because a following e or E would be read as another
    // hexadecimal digit. Sharp s stays as it is, so the length in units does not change.
    EXPECT_EQ(Back(Utf8("stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9")->ToUpperInvariant()), "STRA\xC3\x9F" "E \xC3\x89T\xC3\x89");
}

TEST_F(XelcorCharUnicodeTest, InsertRemoveAndRepeatedUnitsCheckTheirBounds)
{
    // The same string is used for every call and each result starts from "abcdef" again, which
    // also shows that the edits leave the original alone.
    System::String* text = Utf8("abcdef");
    EXPECT_EQ(Back(text->Insert(0, Utf8("-"))), "-abcdef");
    // An index equal to the length is allowed and appends.
    EXPECT_EQ(Back(text->Insert(6, Utf8("!"))), "abcdef!");
    EXPECT_EQ(Back(text->Insert(3, Utf8(""))), "abcdef");
    EXPECT_EQ(Back(text->Remove(4)), "abcd");
    EXPECT_EQ(Back(text->Remove(1, 2)), "adef");
    // The start may equal the length when a count of 0 is given; the form without a count rejects
    // the same start below.
    EXPECT_EQ(Back(text->Remove(6, 0)), "abcdef");
    EXPECT_EQ(Back(System::String::CreateString(u'*', 4)), "****");
    EXPECT_EQ(System::String::CreateString(u'*', 0)->get_Length(), 0);

    EXPECT_EQ(RaisedClassOf([&] { text->Insert(7, Utf8("x")); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->Insert(-1, Utf8("x")); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->Insert(0, nullptr); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([&] { text->Remove(6); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->Remove(-1); }), "ArgumentOutOfRangeException");
    // The start and the count are each in range, but 4 + 3 runs past the length of 6.
    EXPECT_EQ(RaisedClassOf([&] { text->Remove(4, 3); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->Remove(2, -1); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { System::String::CreateString(u'x', -1); }), "ArgumentOutOfRangeException");
}

TEST_F(XelcorCharUnicodeTest, IndexOfAnySearchesForwardAndLastIndexOfAnyBackwardFromTheStart)
{
    // The space is at index 3, the comma at index 7, and the length is 13.
    System::String* text = Utf8("one two,three");
    auto* separators = Units(u" ,");
    EXPECT_EQ(text->IndexOfAny(separators), 3);
    EXPECT_EQ(text->IndexOfAny(separators, 4), 7);
    EXPECT_EQ(text->IndexOfAny(separators, 8), -1);
    // A forward search may start at the length and finds nothing there; 14 is the first start that
    // raises.
    EXPECT_EQ(text->IndexOfAny(separators, 13), -1);
    EXPECT_EQ(text->LastIndexOfAny(separators), 7);
    // Going from index 6 towards 0, the search never sees the comma at 7 and ends at the space.
    EXPECT_EQ(text->LastIndexOfAny(separators, 6), 3);
    EXPECT_EQ(text->LastIndexOfAny(separators, 2), -1);
    EXPECT_EQ(text->IndexOfAny(Units(u"")), -1);
    // An empty text gives -1 whatever the start, even though 5 lies outside it.
    EXPECT_EQ(Utf8("")->LastIndexOfAny(separators, 5), -1);

    EXPECT_EQ(RaisedClassOf([&] { text->IndexOfAny(separators, 14); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->IndexOfAny(separators, -1); }), "ArgumentOutOfRangeException");
    // A backward search must start on an existing unit, so 13 is already out of range here, unlike
    // in the forward search.
    EXPECT_EQ(RaisedClassOf([&] { text->LastIndexOfAny(separators, 13); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->LastIndexOfAny(separators, -1); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([&] { text->IndexOfAny(nullptr); }), "ArgumentNullException");
}
