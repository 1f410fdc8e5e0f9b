// The XML-serialisable dictionary written as a member inside a document and read back: empty and
// full dictionaries of three key and value types, the documents read again by xmllint and
// tinyxml2, the reader left past the dictionary's element, and the refusals that keep the entries
// read before them.
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "Game/Gameplay/Collections/XmlDictionary.h"
#include "Game/Tests/GameTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/Runtime.h"
#include "Tests/Support/RaisedManagedException.h"

namespace XmlDictionaryFixture
{
constexpr const char* kImageName = "XmlDictionaryFixture.dll";

// A record of floats, as the XML serializer writes records.
struct Reading : System::Object
{
    System::Collections::Generic::List<float>* levels;
    XELCOR_MANAGED_CLASS();
    void _ctor() { levels = System::Collections::Generic::List<float>::New(); }
};
}

XELCOR_DEFINE_CLASS(XmlDictionaryFixture::Reading, XmlDictionaryFixture::kImageName, "XmlDictionaryFixture", "Reading",
                    System::Object)
{
    c.Field<&XmlDictionaryFixture::Reading::levels>("levels");
    c.Constructor<&XmlDictionaryFixture::Reading::_ctor>();
}

namespace
{
using System::String;
using XmlDictionaryFixture::Reading;
using TextToNumber = Game::XmlDictionary<String*, int32_t>;
using NumberToText = Game::XmlDictionary<int32_t, String*>;
using TextToReading = Game::XmlDictionary<String*, Reading*>;

String* XmlName(const char* text)
{
    return String::FromUtf8(text);
}

std::string EntryText(String* text)
{
    return text == nullptr ? "null" : "'" + String::ToUtf8(text) + "'";
}
std::string EntryText(int32_t number)
{
    return std::to_string(number);
}
std::string EntryText(Reading* reading)
{
    std::string levels;
    for (float level : *reading->levels)
        levels += std::to_string(level) + " ";
    return "[" + levels + "]";
}

// "key=value;" for each entry, in the dictionary's order.
template <typename D>
std::string EntriesOf(D* dictionary)
{
    std::string entries;
    dictionary->ForEachEntry([&](const auto& entry) { entries += EntryText(entry.key) + "=" + EntryText(entry.value) + ";"; });
    return entries;
}

// An element as an independent parser reads it: its name and its text ("nil" for xsi:nil), or
// its child elements the same way.
std::string IndependentlyRead(const tinyxml2::XMLElement* element)
{
    std::string content = std::string(element->Name()) + ":";
    if (element->BoolAttribute("xsi:nil"))
        return content + "nil";
    if (element->FirstChildElement() == nullptr)
        return content + (element->GetText() != nullptr ? element->GetText() : "");
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
        content += "(" + IndependentlyRead(child) + ")";
    return content;
}

// What an independent parser finds inside one key or value element.
std::string IndependentContent(const tinyxml2::XMLElement* holder)
{
    const tinyxml2::XMLElement* element = holder->FirstChildElement();
    if (element == nullptr || element->NextSiblingElement() != nullptr)
        return "(not one element)";
    return IndependentlyRead(element);
}

// The items of the "table" element inside "save", as tinyxml2 reads them.
std::string IndependentItems(const std::string& document)
{
    tinyxml2::XMLDocument independent;
    if (independent.Parse(document.c_str()) != tinyxml2::XML_SUCCESS)
        return "(not parsed)";
    std::string items;
    const tinyxml2::XMLElement* table = independent.RootElement()->FirstChildElement("table");
    for (const tinyxml2::XMLElement* item = table->FirstChildElement(); item != nullptr; item = item->NextSiblingElement())
    {
        const tinyxml2::XMLElement* key = item->FirstChildElement("key");
        const tinyxml2::XMLElement* value = item->FirstChildElement("value");
        if (std::string(item->Name()) != "item" || key == nullptr || value == nullptr || key->NextSiblingElement() != value)
            return "(not an item: " + std::string(item->Name()) + ")";
        items += IndependentContent(key) + "=" + IndependentContent(value) + ";";
    }
    return items;
}

class XmlDictionaryTest : public GameWorldTest
{
protected:
    static void SetUpTestSuite()
    {
        GameWorldTest::SetUpTestSuite();
        static const bool registered = [] {
            xelcor::RegisterAssembly(XmlDictionaryFixture::kImageName, {&Reading::Class});
            return true;
        }();
        (void)registered;
    }

    // The dictionary as the member "table" of a "save" element, an "after" element behind it.
    template <typename D>
    static std::string Saved(D* dictionary)
    {
        auto* text = xelcor::New<System::IO::StringWriter>();
        auto* writer = xelcor::New<System::Xml::XmlTextWriter>(text);
        writer->set_Formatting(System::Xml::Formatting::Indented);
        writer->WriteStartElement(XmlName("save"));
        writer->WriteStartElement(XmlName("table"));
        dictionary->WriteXml(writer);
        writer->WriteEndElement();
        writer->WriteStartElement(XmlName("after"));
        writer->WriteEndElement();
        writer->WriteEndElement();
        return String::ToUtf8(text->ToString());
    }

    // Reads the "table" element inside "save" into the dictionary; the node the reader is on
    // afterwards.
    template <typename D>
    static std::string ReadInto(D* dictionary, const std::string& document)
    {
        auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(String::FromUtf8(document)));
        reader->ReadStartElement(XmlName("save"));
        reader->MoveToContent();
        dictionary->ReadXml(reader);
        return reader->CurrentNodeDescription();
    }

    // Saves, checks the document with xmllint and tinyxml2, reads it into a new dictionary
    // (which must hold the same entries, leave the reader on "after" and save the same document).
    template <typename D>
    void ExpectRoundTrip(D* dictionary, const std::string& independentItems)
    {
        const std::string saved = Saved(dictionary);
        const std::string path = SavePath("dictionary.xml");
        std::ofstream(path) << saved;
        EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0) << saved;
        EXPECT_EQ(IndependentItems(saved), independentItems) << saved;

        D* back = D::New();
        EXPECT_EQ(ReadInto(back, saved), "<after>") << "the dictionary's element is read completely";
        EXPECT_EQ(EntriesOf(back), EntriesOf(dictionary));
        EXPECT_EQ(Saved(back), saved);
    }
};

TEST_F(XmlDictionaryTest, AnEmptyDictionaryIsItsOwnersElementAloneAndReadsBackEmpty)
{
    TextToNumber* empty = TextToNumber::New();
    EXPECT_EQ(Saved(empty), "<save>\n  <table />\n  <after />\n</save>");
    ExpectRoundTrip(empty, "");

    for (const char* table : {"<table/>", "<table></table>", "<table>\n  </table>"})
    {
        TextToNumber* read = TextToNumber::New();
        EXPECT_EQ(ReadInto(read, std::string("<save>") + table + "<after/></save>"), "<after>") << table;
        EXPECT_EQ(read->get_Count(), 0) << table;
    }
}

TEST_F(XmlDictionaryTest, FullDictionariesRoundTripInTheirOrderAndOtherReadersAgree)
{
    TextToNumber* numbers = TextToNumber::New();
    numbers->Add(XmlName("b"), 2);
    numbers->Add(XmlName("a"), -1);
    numbers->Add(XmlName("c & <d>"), 2147483647);
    EXPECT_EQ(Saved(numbers),
              "<save>\n"
              "  <table>\n"
              "    <item>\n"
              "      <key>\n"
              "        <string>b</string>\n"
              "      </key>\n"
              "      <value>\n"
              "        <int>2</int>\n"
              "      </value>\n"
              "    </item>\n"
              "    <item>\n"
              "      <key>\n"
              "        <string>a</string>\n"
              "      </key>\n"
              "      <value>\n"
              "        <int>-1</int>\n"
              "      </value>\n"
              "    </item>\n"
              "    <item>\n"
              "      <key>\n"
              "        <string>c &amp; &lt;d&gt;</string>\n"
              "      </key>\n"
              "      <value>\n"
              "        <int>2147483647</int>\n"
              "      </value>\n"
              "    </item>\n"
              "  </table>\n"
              "  <after />\n"
              "</save>");
    ExpectRoundTrip(numbers, "string:b=int:2;string:a=int:-1;string:c & <d>=int:2147483647;");

    NumberToText* texts = NumberToText::New();
    texts->Add(3, XmlName("three"));
    texts->Add(-4, nullptr);
    texts->Add(0, XmlName(""));
    texts->Add(7, XmlName("  spaced  "));
    ExpectRoundTrip(texts, "int:3=string:three;int:-4=string:nil;int:0=string:;int:7=string:  spaced  ;");
    EXPECT_EQ(EntriesOf(texts), "3='three';-4=null;0='';7='  spaced  ';");

    TextToReading* readings = TextToReading::New();
    Reading* low = xelcor::New<Reading>();
    low->levels->Add(0.5f);
    low->levels->Add(-std::numeric_limits<float>::infinity());
    readings->Add(XmlName("low"), low);
    readings->Add(XmlName("none"), xelcor::New<Reading>());
    ExpectRoundTrip(readings, "string:low=Reading:(levels:(float:0.5)(float:-INF));string:none=Reading:(levels:);");
}

TEST_F(XmlDictionaryTest, ReadingRefusesWhatDoesNotFitAndKeepsTheEntriesReadBefore)
{
    auto item = [](const char* key, const char* value) {
        return std::string("<item><key><string>") + key + "</string></key><value><int>" + value + "</int></value></item>";
    };
    struct Refusal
    {
        std::string table;
        const char* raised;
        const char* entries;  // after z = 9, which the dictionary held before
    };
    const Refusal kRefusals[] = {
        {item("a", "1") + "<entry/>", "InvalidOperationException", "'z'=9;'a'=1;"},
        {"<item><name><string>a</string></name></item>", "InvalidOperationException", "'z'=9;"},
        {"<item><key><int>1</int></key></item>", "InvalidOperationException", "'z'=9;"},
        {"<item><key><string>a</string></key><value><string>1</string></value></item>", "InvalidOperationException", "'z'=9;"},
        {item("a", "1") + item("b", "one"), "InvalidOperationException", "'z'=9;'a'=1;"},
        {"<item><key><string>a</string></key></item>", "InvalidOperationException", "'z'=9;"},
        {"stray text", "InvalidOperationException", "'z'=9;"},
        {item("a", "1") + item("z", "2"), "ArgumentException", "'z'=9;'a'=1;"},
        {item("a", "1") + item("a", "2"), "ArgumentException", "'z'=9;'a'=1;"},
        {"<item><key><string xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/></key>"
         "<value><int>1</int></value></item>",
         "ArgumentNullException", "'z'=9;"},
    };
    for (const Refusal& refusal : kRefusals)
    {
        TextToNumber* read = TextToNumber::New();
        read->Add(XmlName("z"), 9);
        const RaisedException raised = RaisedBy([&] { ReadInto(read, "<save><table>" + refusal.table + "</table></save>"); });
        EXPECT_EQ(raised.className, refusal.raised) << refusal.table;
        if (raised.className == "InvalidOperationException")
            EXPECT_EQ(raised.message.rfind("There is an error in XML document", 0), 0u) << raised.message;
        EXPECT_EQ(EntriesOf(read), refusal.entries) << refusal.table;
    }

    // Text that is no document is refused before any entry is read.
    for (const std::string document : {std::string("<save><table>") + item("a", "1"),
                                       "<!DOCTYPE save [<!ENTITY e \"a\">]><save><table>" + item("&e;", "1") + "</table></save>",
                                       std::string("<save><table>") + item("a", "1") + "</table></save><save/>"})
    {
        TextToNumber* read = TextToNumber::New();
        EXPECT_EQ(RaisedBy([&] { ReadInto(read, document); }).className, "InvalidOperationException") << document;
        EXPECT_EQ(read->get_Count(), 0) << document;
    }
}

TEST_F(XmlDictionaryTest, TheDictionaryIsThePlatformsDictionaryAndKeepsTheSerializableContract)
{
    using System::Xml::Serialization::IXmlSerializable;
    TextToNumber* numbers = TextToNumber::New();
    numbers->Add(XmlName("a"), 1);

    using PlatformDictionary = System::Collections::Generic::Dictionary<String*, int32_t>;
    EXPECT_EQ(TextToNumber::Class()->parent, PlatformDictionary::Class());
    auto* contract = xelcor::IsInstance<IXmlSerializable>(numbers);
    ASSERT_NE(contract, nullptr);
    EXPECT_EQ(xelcor::CallVirtual<&IXmlSerializable::GetSchema>(contract), nullptr);

    auto* text = xelcor::New<System::IO::StringWriter>();
    auto* writer = xelcor::New<System::Xml::XmlTextWriter>(text);
    writer->WriteStartElement(XmlName("table"));
    xelcor::CallVirtual<&IXmlSerializable::WriteXml>(contract, writer);
    writer->WriteEndElement();
    EXPECT_EQ(String::ToUtf8(text->ToString()), "<table><item><key><string>a</string></key><value><int>1</int></value></item></table>");

    TextToNumber* back = TextToNumber::New();
    auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(text->ToString()));
    reader->MoveToContent();
    xelcor::CallVirtual<&IXmlSerializable::ReadXml>(xelcor::IsInstance<IXmlSerializable>(back), reader);
    EXPECT_EQ(EntriesOf(back), "'a'=1;");
    EXPECT_TRUE(reader->get_EOF());
}
}
