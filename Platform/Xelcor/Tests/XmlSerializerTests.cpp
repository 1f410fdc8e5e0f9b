// The class library's XML serializer over its string writer and reader: the indented document
// it writes, read back by it and by tinyxml2 as an independent parser, the forms it accepts,
// and its refusal of everything that is no such document.
#include <cmath>
#include <limits>
#include <string>

#include <tinyxml2.h>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

namespace XmlFixture
{
constexpr const char* kImageName = "XmlFixture.dll";

// One list for each element type the documents spell differently: <boolean>, <float> and <string>.
// The constructor creates the lists, so a test can add to a new object at once.
struct Readings : System::Object
{
    System::Collections::Generic::List<bool>* flags;
    System::Collections::Generic::List<float>* levels;
    System::Collections::Generic::List<System::String*>* names;
    XELCOR_MANAGED_CLASS();
    void _ctor()
    {
        flags = System::Collections::Generic::List<bool>::New();
        levels = System::Collections::Generic::List<float>::New();
        names = System::Collections::Generic::List<System::String*>::New();
    }
};

// Differs from Readings in two ways: its field is a plain int instead of a list, and it registers
// no constructor. The tests use it as a class for which no serializer can be made.
struct Counter : System::Object
{
    int32_t count;
    XELCOR_MANAGED_CLASS();
};
}

// These names are what the expected documents contain: the class name is the root element and each
// field name the element around its list. The lists are written in the order the fields are
// registered here, so renaming or reordering changes the written text.
XELCOR_DEFINE_CLASS(XmlFixture::Readings, XmlFixture::kImageName, "XmlFixture", "Readings", System::Object)
{
    using XmlFixture::Readings;
    c.Field<&Readings::flags>("flags");
    c.Field<&Readings::levels>("levels");
    c.Field<&Readings::names>("names");
    c.Constructor<&Readings::_ctor>();
}

XELCOR_DEFINE_CLASS(XmlFixture::Counter, XmlFixture::kImageName, "XmlFixture", "Counter", System::Object)
{
    c.Field<&XmlFixture::Counter::count>("count");
}

namespace
{
using System::String;
using XmlFixture::Readings;
using Serializer = System::Xml::Serialization::XmlSerializer;

// Static storage: the collector scans it.
Readings* gReadings = nullptr;

class XmlSerializerTest : public XelcorTest
{
protected:
    // This hides the base class's function of the same name, and GoogleTest calls the one found on
    // the fixture. The base version must therefore be called explicitly, and first, so that the
    // runtime is started before the assembly is registered.
    static void SetUpTestSuite()
    {
        XelcorTest::SetUpTestSuite();
        // The initializer of a function-local static runs once per process, so the assembly is not
        // registered again if the suite is set up repeatedly.
        static const bool registered = [] {
            xelcor::RegisterAssembly(XmlFixture::kImageName, {&Readings::Class, &XmlFixture::Counter::Class});
            return true;
        }();
        (void)registered;
    }

    void SetUp() override { gReadings = xelcor::New<Readings>(); }
    void TearDown() override { gReadings = nullptr; }

    // Uses a new text and writer each time, so results of separate calls can be compared directly.
    // The serializer is made for Readings whatever object is passed.
    static std::string Written(System::Object* o, System::Xml::Formatting formatting)
    {
        auto* text = xelcor::New<System::IO::StringWriter>();
        auto* writer = xelcor::New<System::Xml::XmlTextWriter>(text);
        writer->set_Formatting(formatting);
        xelcor::New<Serializer>(System::Type::Of<Readings>())->Serialize(writer, o);
        return String::ToUtf8(text->ToString());
    }

    static Readings* Read(const std::string& text)
    {
        auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(String::FromUtf8(text)));
        // The cast checks nothing. It relies on the serializer having been made for Readings, and
        // a caller must not reuse it for another type.
        return reinterpret_cast<Readings*>(xelcor::New<Serializer>(System::Type::Of<Readings>())->Deserialize(reader));
    }
};

TEST_F(XmlSerializerTest, WritesAnIndentedDocumentThatAnIndependentParserReads)
{
    gReadings->flags->Add(true);
    gReadings->flags->Add(false);
    gReadings->levels->Add(1.5f);
    gReadings->levels->Add(-std::numeric_limits<float>::infinity());
    gReadings->names->Add(String::FromUtf8("a<b & \"c\""));
    // A null entry is kept as a nil element instead of being left out, so the list still has two
    // entries when read back.
    gReadings->names->Add(nullptr);

    const std::string written = Written(gReadings, System::Xml::Formatting::Indented);

    EXPECT_EQ(written,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Readings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <flags>\n"
              "    <boolean>true</boolean>\n"
              "    <boolean>false</boolean>\n"
              "  </flags>\n"
              "  <levels>\n"
              "    <float>1.5</float>\n"
              "    <float>-INF</float>\n"
              "  </levels>\n"
              "  <names>\n"
              "    <string>a&lt;b &amp; \"c\"</string>\n"
              "    <string xsi:nil=\"true\" />\n"
              "  </names>\n"
              "</Readings>");
    tinyxml2::XMLDocument independent;
    ASSERT_EQ(independent.Parse(written.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* names = independent.FirstChildElement("Readings")->FirstChildElement("names");
    EXPECT_STREQ(names->FirstChildElement("string")->GetText(), "a<b & \"c\"");
    // tinyxml2 does not resolve namespaces, so the attribute is looked up by its prefixed name.
    EXPECT_TRUE(names->LastChildElement("string")->BoolAttribute("xsi:nil"));

    Readings* back = Read(written);
    ASSERT_EQ(back->names->get_Count(), 2);
    EXPECT_EQ(back->names->get_Item(1), nullptr);
    // Writing the object read back and comparing texts covers all three lists at once, including
    // the infinity and the null.
    EXPECT_EQ(Written(back, System::Xml::Formatting::Indented), written);
    EXPECT_EQ(Written(back, System::Xml::Formatting::None).find('\n'), std::string::npos) << "no formatting, no line breaks";
}

TEST_F(XmlSerializerTest, ReadsTheFormsXmlAllows)
{
    // The 9 lies under an element that is no field of Readings and is skipped with its content, so
    // it does not end up in levels. Numbers and booleans may have white space around them, while
    // in a string it belongs to the value. The lists also come in another order than they are
    // written in.
    Readings* read = Read("<Readings><unknown><float>9</float></unknown>"
                          "<levels><float> 1e3 </float><float>NaN</float></levels>"
                          "<flags><boolean>1</boolean><boolean> false </boolean></flags>"
                          "<levels><float>-0.25</float></levels>"
                          "<names><string>  </string><string><![CDATA[x<y]]></string><string/></names></Readings>");

    ASSERT_EQ(read->flags->get_Count(), 2);
    EXPECT_TRUE(read->flags->get_Item(0));
    EXPECT_FALSE(read->flags->get_Item(1));
    ASSERT_EQ(read->levels->get_Count(), 3) << "a repeated list appends";
    EXPECT_EQ(read->levels->get_Item(0), 1000.0f);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(read->levels->get_Item(1)));
    EXPECT_EQ(read->levels->get_Item(2), -0.25f);
    ASSERT_EQ(read->names->get_Count(), 3);
    EXPECT_EQ(String::ToUtf8(read->names->get_Item(0)), "  ");
    EXPECT_EQ(String::ToUtf8(read->names->get_Item(1)), "x<y");
    // <string/> without a nil mark is an empty string, not null.
    EXPECT_EQ(String::ToUtf8(read->names->get_Item(2)), "");
}

TEST_F(XmlSerializerTest, RefusesWhatIsNoSuchDocument)
{
    std::string deep;
    // Wraps from the inside out. With the root around them, the 65 elements make a document 66
    // deep.
    for (int i = 0; i < 65; ++i)
        deep = "<x>" + deep + "</x>";
    // The first six are not exactly one Readings root: empty, blank, unclosed, wrongly named,
    // doubled, or preceded by text. The next two carry a document type declaration, one with an
    // entity and one naming an external file. Then come values in a wrong spelling: booleans are
    // case-sensitive, and "inf" and "0x10" are forms that C's strtof would accept. The last is
    // nested too deeply.
    const std::string kRefused[] = {
        "",
        "   ",
        "<Readings>",
        "<Other/>",
        "<Readings/><Readings/>",
        "text<Readings/>",
        "<!DOCTYPE Readings [<!ENTITY big \"xxxxxxxx\">]><Readings><names><string>&big;</string></names></Readings>",
        "<!DOCTYPE Readings SYSTEM \"file:///etc/passwd\"><Readings/>",
        "<Readings><flags><boolean>True</boolean></flags></Readings>",
        "<Readings><levels><float>inf</float></levels></Readings>",
        "<Readings><levels><float>0x10</float></levels></Readings>",
        "<Readings><levels><float>1,5</float></levels></Readings>",
        "<Readings>" + deep + "</Readings>",
    };
    for (const std::string& text : kRefused)
        EXPECT_EQ(RaisedClassOf([&] { Read(text); }), "InvalidOperationException") << text;
    // Nested 64 deep (the root and 63 below) is still read.
    std::string allowed;
    // The <x> elements are unknown to Readings and would be skipped, yet they count towards the
    // depth.
    for (int i = 0; i < 63; ++i)
        allowed = "<x>" + allowed + "</x>";
    EXPECT_EQ(RaisedClassOf([&] { Read("<Readings>" + allowed + "</Readings>"); }), "(nothing raised)");
}

TEST_F(XmlSerializerTest, RefusesClassesAndTextsItCannotWrite)
{
    // The refusal comes from the constructor, before there is any object to write.
    EXPECT_EQ(RaisedClassOf([] { xelcor::New<Serializer>(System::Type::Of<XmlFixture::Counter>()); }),
              "InvalidOperationException");
    // U+0007 is not a character XML 1.0 allows, not even as a character reference, so escaping
    // could not help.
    gReadings->names->Add(String::FromUtf8("bell\x07"));
    EXPECT_EQ(RaisedClassOf([] { Written(gReadings, System::Xml::Formatting::Indented); }), "ArgumentException");
    const char16_t lone[] = {u'a', char16_t(0xD800)};
    // Replaces the bell text instead of adding a second entry. With the bell still in the list,
    // the same exception would be raised without the surrogate being reached.
    gReadings->names->set_Item(0, String::New(lone, 2));
    EXPECT_EQ(RaisedClassOf([] { Written(gReadings, System::Xml::Formatting::Indented); }), "ArgumentException");
}
}

namespace
{
using System::String;

// Unlike Written, this takes the type from the caller and leaves the formatting at its default, so
// the declaration and the root share one line.
String* WrittenDocumentOf(System::Type* type, System::Object* o)
{
    auto* text = xelcor::New<System::IO::StringWriter>();
    xelcor::New<Serializer>(type)->Serialize(xelcor::New<System::Xml::XmlTextWriter>(text), o);
    return text->ToString();
}

System::Object* ReadDocumentOf(System::Type* type, const std::string& text)
{
    auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(String::FromUtf8(text)));
    return xelcor::New<Serializer>(type)->Deserialize(reader);
}

TEST_F(XmlSerializerTest, StringsAndIntsAreDocumentsOfTheirOwnElement)
{
    System::Type* textType = System::Type::Of<String*>();
    System::Type* numberType = System::Type::Of<int32_t>();
    EXPECT_EQ(String::ToUtf8(WrittenDocumentOf(textType, String::FromUtf8("<a>"))),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><string>&lt;a&gt;</string>");
    // The smallest int is spelled as a difference because 2147483648 does not fit an int and C++
    // has no negative literals.
    EXPECT_EQ(String::ToUtf8(WrittenDocumentOf(numberType, System::Boxed(int32_t(-2147483647 - 1)))),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><int>-2147483648</int>");
    EXPECT_EQ(String::ToUtf8(reinterpret_cast<String*>(ReadDocumentOf(textType, "<string> x </string>"))), " x ");
    EXPECT_EQ(ReadDocumentOf(textType, String::ToUtf8(WrittenDocumentOf(textType, nullptr))), nullptr)
        << "a null string is written nil and read back null";
    EXPECT_EQ(String::ToUtf8(reinterpret_cast<String*>(ReadDocumentOf(textType, "<string/>"))), "");
    // Holds a pair, a lone carriage return and a lone line feed. Each carriage return is written
    // as &#xD; and each line feed as it is, so "\r\n" becomes "&#xD;\n".
    const std::string returns = String::ToUtf8(WrittenDocumentOf(textType, String::FromUtf8("a\r\nb\rc\n")));
    EXPECT_EQ(returns, "<?xml version=\"1.0\" encoding=\"utf-8\"?><string>a&#xD;\nb&#xD;c\n</string>");
    EXPECT_EQ(String::ToUtf8(reinterpret_cast<String*>(ReadDocumentOf(textType, returns))), "a\r\nb\rc\n")
        << "a carriage return written as it is would be read as a line feed";

    struct IntText
    {
        const char* text;
        int32_t value;
    };
    // Surrounding white space, a plus sign and leading zeros are accepted, and "007" is decimal 7.
    for (const IntText& read : {IntText{" +5 ", 5}, IntText{"-0", 0}, IntText{"2147483647", 2147483647}, IntText{"007", 7}})
        EXPECT_EQ(xelcor::Unbox<int32_t>(ReadDocumentOf(numberType, std::string("<int>") + read.text + "</int>")), read.value)
            << read.text;
    // Includes the values one past either end of the range, which must be refused and not wrapped
    // or clamped, as well as doubled or lone signs, a fraction, hexadecimal and two numbers in one
    // element.
    for (const char* refused : {"", "2147483648", "-2147483649", "1.0", "+-1", "--1", "0x1", "-", "1 2", "one"})
        EXPECT_EQ(RaisedClassOf([&] { ReadDocumentOf(numberType, std::string("<int>") + refused + "</int>"); }),
                  "InvalidOperationException")
            << refused;
    EXPECT_EQ(RaisedClassOf([&] { ReadDocumentOf(numberType, "<string>1</string>"); }), "InvalidOperationException");
    // The object must match the serializer's type: a string holding "1" is not converted. Null is
    // refused with a different exception, since an int, unlike a string, is not written as nil.
    EXPECT_EQ(RaisedClassOf([&] { WrittenDocumentOf(numberType, String::FromUtf8("1")); }), "InvalidOperationException");
    EXPECT_EQ(RaisedClassOf([&] { WrittenDocumentOf(numberType, nullptr); }), "ArgumentNullException");
}

TEST_F(XmlSerializerTest, ReadingInsideADocumentTakesOneElementAndLeavesTheReaderPastIt)
{
    auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(
        String::FromUtf8("<save><Readings><flags><boolean>true</boolean></flags></Readings><int>4</int><after/></save>")));
    // Steps inside <save>, so each Deserialize below starts on the element it is to read and does
    // not expect a document of its own.
    reader->ReadStartElement(String::FromUtf8("save"));

    auto* readings = reinterpret_cast<Readings*>(xelcor::New<Serializer>(System::Type::Of<Readings>())->Deserialize(reader));
    ASSERT_EQ(readings->flags->get_Count(), 1);
    // Works without any move in between, because reading Readings left the reader on <int>.
    // Reading the 4 in turn leaves it on <after>.
    EXPECT_EQ(xelcor::Unbox<int32_t>(xelcor::New<Serializer>(System::Type::Of<int32_t>())->Deserialize(reader)), 4);
    EXPECT_EQ(String::ToUtf8(reader->get_Name()), "after");

    EXPECT_EQ(RaisedClassOf([&] { xelcor::New<Serializer>(System::Type::Of<int32_t>())->Deserialize(reader); }),
              "InvalidOperationException")
        << "<after> is no int";
    // Passes the empty <after/>, which leaves </save> as the current node for the last check.
    reader->Skip();
    EXPECT_EQ(RaisedClassOf([&] { xelcor::New<Serializer>(System::Type::Of<int32_t>())->Deserialize(reader); }),
              "InvalidOperationException")
        << "an end element is no int";
}
}
