/*
 * Tests the parsing of XML property lists into trees of HostObject, and the changing and copying
 * of such trees. Parse hands text to the parser and Wrap puts the XML header and plist element
 * around a fragment, so a test writes only the value it is about. Null from the parser means the
 * text was refused.
 */
#include <string>

#include <gtest/gtest.h>

#include "Platform/Host/PlatformObject.h"

namespace
{
HostObjectRef Parse(const std::string& text)
{
    return HostParsePropertyListObject(text.data(), text.size());
}

std::string Wrap(const std::string& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + inner + "\n</plist>\n";
}

TEST(PropertyListObject, ReadsEveryValueKindInDocumentOrder)
{
    // Written by python3's plistlib: {"b": [1, 2.5, True, False], "a": {"s": "x&y"},
    // "d": b"\x01\x02", "t": datetime(2001, 1, 2, 0, 0, 1)} with sort_keys=False.
    const HostObjectRef root = Parse(Wrap(
        "<dict>\n\t<key>b</key>\n\t<array>\n\t\t<integer>1</integer>\n\t\t<real>2.5</real>\n\t\t<true/>\n\t\t<false/>\n"
        "\t</array>\n\t<key>a</key>\n\t<dict>\n\t\t<key>s</key>\n\t\t<string>x&amp;y</string>\n\t</dict>\n"
        "\t<key>d</key>\n\t<data>\n\tAQI=\n\t</data>\n\t<key>t</key>\n\t<date>2001-01-02T00:00:01Z</date>\n</dict>"));
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->Is(HostObject::Kind::kDictionary));
    // The order is that of the text, b before a, so a store that sorted its keys would fail here.
    ASSERT_EQ(root->entries.size(), 4u);
    EXPECT_EQ(root->entries[0].first->text, "b");
    EXPECT_EQ(root->entries[1].first->text, "a");

    const HostObjectRef array = root->Find("b");
    ASSERT_EQ(array->elements.size(), 4u);
    // The type code tells numbers apart by origin: q for an integer, d for a real and c for a
    // boolean.
    EXPECT_EQ(array->elements[0]->typeCode, "q");
    EXPECT_EQ(array->elements[0]->integer, 1);
    EXPECT_EQ(array->elements[1]->typeCode, "d");
    EXPECT_EQ(array->elements[1]->real, 2.5);
    EXPECT_EQ(array->elements[2]->typeCode, "c");
    EXPECT_TRUE(array->elements[2]->BoolValue());
    EXPECT_FALSE(array->elements[3]->BoolValue());
    EXPECT_EQ(root->Find("a")->Find("s")->text, "x&y");
    EXPECT_EQ(root->Find("d")->bytes, (std::vector<uint8_t>{1, 2}));
    // One day and one second after the reference date.
    EXPECT_EQ(root->Find("t")->seconds, 86401.0);
}

TEST(PropertyListObject, RefusesEntitiesMalformedTextAndDeepNesting)
{
    // As many arrays as the limit allows, placed inside the plist element, must be refused. The
    // shallow text has two fewer and must parse, which shows that the depth is the reason and not
    // nesting as such.
    std::string deep;
    for (int i = 0; i < kHostPropertyListMaximumDepth; ++i)
        deep += "<array>";
    for (int i = 0; i < kHostPropertyListMaximumDepth; ++i)
        deep += "</array>";
    std::string shallow;
    for (int i = 0; i < kHostPropertyListMaximumDepth - 2; ++i)
        shallow += "<array>";
    for (int i = 0; i < kHostPropertyListMaximumDepth - 2; ++i)
        shallow += "</array>";
    EXPECT_NE(Parse(Wrap(shallow)), nullptr);

    // The two entity texts declare their entity properly, one with inline text and one naming a
    // local file, so they are refused for using entities and not for being malformed. The others
    // each break a rule of structure or of a value's format.
    const std::string kBad[] = {
        Wrap(deep),
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x \"boom\">]><plist><string>&x;</string></plist>",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
        "<plist><string>&x;</string></plist>",
        Wrap("<dict><key>a</key></dict>"),               // key without value
        Wrap("<dict><string>v</string></dict>"),         // value without key
        Wrap("<integer>12x</integer>"),
        Wrap("<date>2001-13-01T00:00:00Z</date>"),
        Wrap("<data>AQ*I</data>"),
        Wrap("<true/><false/>"),                         // two roots
        Wrap("<unknown/>"),
        Wrap("<string>cut"),
        "<dict/>",                                        // no plist element
    };
    // The text is printed on failure because the entries have no names of their own.
    for (const std::string& text : kBad)
        EXPECT_EQ(Parse(text), nullptr) << text;
}

TEST(PlatformObject, DictionarySetReplacesAnEqualKeyInPlace)
{
    HostObjectRef dictionary = HostObject::Dictionary();
    dictionary->Set("a", HostObject::Integer(1));
    dictionary->Set("b", HostObject::Integer(2));
    // The key is a new string equal to the first, so keys match by content. The value at position
    // 0 turns from 1 to 3 and the count stays 2.
    dictionary->Set("a", HostObject::Integer(3));
    ASSERT_EQ(dictionary->entries.size(), 2u);
    EXPECT_EQ(dictionary->entries[0].first->text, "a");
    EXPECT_EQ(dictionary->entries[0].second->integer, 3);

    const HostObjectRef copy = HostObjectDeepCopy(dictionary);
    // The original is changed after the copy was made; a copy that shared its values would show 9
    // below instead of 2.
    dictionary->Find("b")->integer = 9;
    EXPECT_EQ(copy->Find("b")->integer, 2);
}
}  // namespace
