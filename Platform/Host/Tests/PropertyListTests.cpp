#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Host/PlatformString.h"
#include "Platform/Host/PropertyList.h"

namespace
{
std::optional<HostPropertyDictionary> ParseDictionary(const std::string& text)
{
    return HostParsePropertyList(text.data(), text.size());
}

std::string InPlist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}
}  // namespace

TEST(HostPropertyList, ReadsStringsNumbersAndBooleans)
{
    std::optional<HostPropertyDictionary> read =
        ParseDictionary(InPlist("<key>s</key><string>a &amp; b</string><key>i</key><integer> -42 </integer>"
                      "<key>r</key><real>2.5</real><key>t</key><true/><key>f</key><false/>"
                      "<key>e</key><string/>"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->at("s"), HostPropertyValue::String("a & b"));
    EXPECT_EQ(read->at("i"), HostPropertyValue::Integer(-42));
    EXPECT_EQ(read->at("r"), HostPropertyValue::Real(2.5));
    EXPECT_EQ(read->at("t"), HostPropertyValue::Boolean(true));
    EXPECT_EQ(read->at("f"), HostPropertyValue::Boolean(false));
    EXPECT_EQ(read->at("e"), HostPropertyValue::String(""));
}

TEST(HostPropertyList, RefusesWhatIsNoWholeDictionaryOfValues)
{
    const char* kRefused[] = {
        "",
        "<plist>",
        "<plist><array/></plist>",
        "<other><dict/></other>",
        "<plist><dict/><dict/></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><key>a</key><key>b</key><string/></dict></plist>",
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
        "<plist><dict><key>a</key><integer></integer></dict></plist>",
        "<plist><dict><key>a</key><real>one</real></dict></plist>",
        "<plist><dict><key>a</key><string><b/></string></dict></plist>",
        "<plist><dict><key>a</key><string>\xFF</string></dict></plist>",
        "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict><key>a</key><string>&e;</string></dict></plist>",
    };
    for (const char* text : kRefused)
        EXPECT_FALSE(ParseDictionary(text).has_value()) << text;
}

TEST(HostPropertyList, WritingThenReadingGivesTheSameDictionary)
{
    HostPropertyDictionary dictionary;
    dictionary["text"] = HostPropertyValue::String("tab\t, return\r, line\n, <&> \"q\" \xE2\x82\xAC \xF0\x9F\x98\x80");
    dictionary["k<&>"] = HostPropertyValue::Integer(INT64_MIN);
    dictionary["big"] = HostPropertyValue::Integer(INT64_MAX);
    dictionary["real"] = HostPropertyValue::Real(0.1);
    dictionary["yes"] = HostPropertyValue::Boolean(true);
    HostPropertyValue kept;
    kept.kind = HostPropertyValue::Kind::kOther;
    kept.text = "<data>AAEC</data>";
    dictionary["data"] = kept;
    const std::string written = HostWritePropertyList(dictionary);
    std::optional<HostPropertyDictionary> read = ParseDictionary(written);
    ASSERT_TRUE(read.has_value()) << written;
    EXPECT_EQ(*read, dictionary);
}

TEST(HostPropertyList, CharactersXMLCannotCarryBecomeTheReplacementCharacter)
{
    HostPropertyDictionary dictionary;
    dictionary["k"] = HostPropertyValue::String(std::string("a\x01\x1F") + "\xEF\xBF\xBE" + "\xC0\xAF" + "z");
    std::optional<HostPropertyDictionary> read = ParseDictionary(HostWritePropertyList(dictionary));
    ASSERT_TRUE(read.has_value());
    const std::string r = "\xEF\xBF\xBD";
    // The non-character U+FFFE is three bytes replaced one by one, as is the overlong pair.
    EXPECT_EQ(read->at("k").text, "a" + r + r + r + r + r + r + r + "z");
}

TEST(HostPlatformString, OnlyWellFormedUTF8MakesAString)
{
    struct Case
    {
        const char* bytes;
        bool wellFormed;
    };
    const Case kCases[] = {
        {"", true},           {"plain", true},       {"\xC3\xA9", true},     {"\xF0\x9F\x98\x80", true},
        {"\xC0\xAF", false},  {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false},
        {"\x80", false},      {"\xFF", false},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(HostIsWellFormedUTF8(c.bytes, strlen(c.bytes)), c.wellFormed) << c.bytes;
        EXPECT_EQ(HostStringWithUTF8(c.bytes).has_value(), c.wellFormed) << c.bytes;
    }
    EXPECT_FALSE(HostStringWithUTF8(nullptr).has_value());
}
