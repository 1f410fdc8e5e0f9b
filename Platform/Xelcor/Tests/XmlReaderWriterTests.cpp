// The class library's XML reader and writer one node at a time: the nodes a parsed document
// yields, the moves between them and their refusals, and elements opened and closed by the
// writer with the serializer's values written inside them.
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
using System::String;
using System::Xml::XmlNodeType;
using System::Xml::XmlReader;
using System::Xml::XmlTextWriter;
using Serializer = System::Xml::Serialization::XmlSerializer;

String* XmlText(const char* text)
{
    return String::FromUtf8(text);
}

XmlReader* XmlReaderOf(const std::string& text)
{
    return XmlReader::Create(xelcor::New<System::IO::StringReader>(String::FromUtf8(text)));
}

// The reader's nodes from where it is to the end, one "type depth name value" line each, "/"
// marking an empty element.
std::vector<std::string> XmlNodesRead(XmlReader* reader)
{
    std::vector<std::string> nodes;
    // Read runs before a line is built, so a node the reader already stands on is not listed. A
    // fresh reader stands before its first node and loses nothing. The loop ends on the first
    // false, which leaves the reader at its end.
    while (reader->Read())
    {
        std::string line = std::to_string(int(reader->get_NodeType())) + " " + std::to_string(reader->get_Depth()) + " " +
                           String::ToUtf8(reader->get_Name());
        if (reader->get_IsEmptyElement())
            line += "/";
        // Elements and ends get no value part, so "1 1 c/" contrasts with "3 1 'one'". The quotes
        // keep a value of nothing but white space visible, as in "13 2 '  '".
        if (reader->get_NodeType() != XmlNodeType::Element && reader->get_NodeType() != XmlNodeType::EndElement)
            line += "'" + String::ToUtf8(reader->get_Value()) + "'";
        nodes.push_back(line);
    }
    return nodes;
}

class XmlReaderWriterTest : public XelcorTest
{
protected:
    void SetUp() override
    {
        // Both objects are made anew for each test, so text or open elements of one test do not
        // reach the next.
        gText = xelcor::New<System::IO::StringWriter>();
        gWriter = xelcor::New<XmlTextWriter>(gText);
    }
    void TearDown() override
    {
        // Clearing the static pointers stops them from keeping this test's objects alive.
        gText = nullptr;
        gWriter = nullptr;
    }

    // The text written so far. It is read straight from the string writer with no close or flush
    // of the XML writer, so a test may look at it at any point.
    static std::string Written() { return String::ToUtf8(gText->ToString()); }

    // Static storage: the collector scans it.
    static inline System::IO::StringWriter* gText = nullptr;
    // Being static, it can also be used from the captureless lambdas given to RaisedBy.
    static inline XmlTextWriter* gWriter = nullptr;
};

TEST_F(XmlReaderWriterTest, TheReaderMeetsElementsTheirContentAndTheirEndsInDocumentOrder)
{
    XmlReader* reader = XmlReaderOf("<?xml version=\"1.0\"?>\n<a x=\"1\" y=\"&lt;2\"><b/><c></c>one<![CDATA[<two>]]><d>  </d>"
                                 "<e>\n  <f/>\n</e></a>\n");

    EXPECT_EQ(reader->get_NodeType(), XmlNodeType::None) << "nothing before the first read";
    EXPECT_FALSE(reader->get_EOF());
    // The declaration and the line breaks around the root leave no line. Both <b/> and <c></c>
    // give a single "/" line and no end line (type 15). The two spaces in <d> are its whole
    // content and so appear as type 13 at depth 2, while the white space around <f/> in <e> is
    // dropped because <e> also holds an element.
    const std::vector<std::string> expected = {
        "1 0 a",   "1 1 b/",   "1 1 c/", "3 1 'one'", "4 1 '<two>'", "1 1 d", "13 2 '  '",
        "15 1 d",  "1 1 e",    "1 2 f/", "15 1 e",    "15 0 a",
    };
    EXPECT_EQ(XmlNodesRead(reader), expected) << "an element without content is empty; white space alone is kept as content";
    EXPECT_TRUE(reader->get_EOF());
    EXPECT_FALSE(reader->Read()) << "the end stays the end";
    EXPECT_EQ(reader->get_NodeType(), XmlNodeType::None);

    XmlReader* again = XmlReaderOf("<a x=\"1\" y=\"&lt;2\"/>");
    // MoveToContent works on a fresh reader: it steps from None to the first element without a
    // Read before it.
    EXPECT_EQ(again->MoveToContent(), XmlNodeType::Element);
    // The value comes back with its entity resolved, "&lt;2" as "<2". An attribute that is not
    // there gives null and raises nothing.
    EXPECT_EQ(String::ToUtf8(again->GetAttribute(XmlText("y"))), "<2");
    EXPECT_EQ(again->GetAttribute(XmlText("z")), nullptr);
    EXPECT_TRUE(again->get_IsEmptyElement());
    EXPECT_FALSE(again->Read()) << "attributes are not nodes the reader steps on";
}

TEST_F(XmlReaderWriterTest, TheReaderMovesToContentSkipsWholeElementsAndReadsStartsAndEnds)
{
    XmlReader* reader = XmlReaderOf("<a><b><c>deep</c><c/></b>  <d>x</d></a>");

    // ReadStartElement checks the name and steps past the tag, so the reader already stands on
    // <b>, the first child.
    reader->ReadStartElement(XmlText("a"));
    EXPECT_EQ(String::ToUtf8(reader->get_Name()), "b");
    // Skip on an element passes everything up to and including its end tag: both <c> elements and
    // </b> go in one call.
    reader->Skip();
    EXPECT_EQ(reader->MoveToContent(), XmlNodeType::Element) << "white space between elements is no node";
    EXPECT_EQ(String::ToUtf8(reader->get_Name()), "d");
    reader->ReadStartElement(XmlText("d"));
    EXPECT_EQ(reader->get_NodeType(), XmlNodeType::Text);
    // On a text node Skip passes just that text, so the reader stands on </d>. The two
    // ReadEndElement calls then take </d> and </a>, and the end is reached without a further Read.
    reader->Skip();
    reader->ReadEndElement();
    reader->ReadEndElement();
    EXPECT_TRUE(reader->get_EOF());

    struct Refusal
    {
        const char* document;
        const char* message;
    };
    // The first document is refused by ReadStartElement. The others pass it and are refused by
    // ReadEndElement, for what follows the start tag. For "<b/>" the start call consumes the whole
    // empty element, so the end call finds the end of the document.
    const Refusal kRefusals[] = {
        {"<a/>", "There is an error in XML document. Expected <b>, but found <a>."},
        {"<b>text</b>", "There is an error in XML document. Expected an end element, but found text."},
        {"<b><a/></b>", "There is an error in XML document. Expected an end element, but found <a>."},
        {"<b/>", "There is an error in XML document. Expected an end element, but found the end of the document."},
    };
    for (const Refusal& refusal : kRefusals)
    {
        XmlReader* refusing = XmlReaderOf(refusal.document);
        const RaisedException raised = RaisedBy([refusing] {
            refusing->ReadStartElement(XmlText("b"));
            refusing->ReadEndElement();
        });
        EXPECT_EQ(raised.className, "InvalidOperationException") << refusal.document;
        EXPECT_EQ(raised.message, refusal.message) << refusal.document;
    }
    // The lambda covers both creating the reader and its first step, so the check holds whichever
    // of the two raises.
    EXPECT_EQ(RaisedBy([] { XmlReaderOf("<a><b></a>")->Read(); }).className, "InvalidOperationException");
    EXPECT_EQ(RaisedBy([] { XmlReaderOf("")->MoveToContent(); }).className, "InvalidOperationException");
}

TEST_F(XmlReaderWriterTest, TheWriterNestsElementsAndPutsTheSerializersValuesAtTheirDepth)
{
    // Set before the first element, so that the whole text is indented.
    gWriter->set_Formatting(System::Xml::Formatting::Indented);
    gWriter->WriteStartElement(XmlText("table"));
    gWriter->WriteStartElement(XmlText("item"));
    gWriter->WriteStartElement(XmlText("key"));
    // The serializer writes at the writer's current depth. <string> lies inside table, item and
    // key, hence three levels of two spaces, and the writer is left inside <key> for the
    // WriteEndElement below.
    xelcor::New<Serializer>(System::Type::Of<String*>())->Serialize(gWriter, XmlText("a & b"));
    gWriter->WriteEndElement();
    gWriter->WriteStartElement(XmlText("value"));
    xelcor::New<Serializer>(System::Type::Of<int32_t>())->Serialize(gWriter, System::Boxed(-7));
    gWriter->WriteEndElement();
    gWriter->WriteStartElement(XmlText("note"));
    // A null string still yields an element, marked nil. No enclosing element declares the xsi
    // prefix here, so the <string> element declares it itself.
    xelcor::New<Serializer>(System::Type::Of<String*>())->Serialize(gWriter, nullptr);
    gWriter->WriteEndElement();
    gWriter->WriteEndElement();
    gWriter->WriteStartElement(XmlText("empty"));
    // An element closed with nothing written inside collapses to "<empty />".
    gWriter->WriteEndElement();
    gWriter->WriteEndElement();

    const std::string written = Written();
    EXPECT_EQ(written,
              "<table>\n"
              "  <item>\n"
              "    <key>\n"
              "      <string>a &amp; b</string>\n"
              "    </key>\n"
              "    <value>\n"
              "      <int>-7</int>\n"
              "    </value>\n"
              "    <note>\n"
              "      <string xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />\n"
              "    </note>\n"
              "  </item>\n"
              "  <empty />\n"
              "</table>")
        << "no declaration inside a document";
    tinyxml2::XMLDocument independent;
    ASSERT_EQ(independent.Parse(written.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(independent.RootElement()->FirstChildElement("item")->FirstChildElement("key")->FirstChildElement("string")->GetText(),
                 "a & b");

    // Six elements were opened and six closed above, so one more end has nothing to close. The
    // text was copied into written beforehand, so the refused calls below cannot affect it.
    EXPECT_EQ(RaisedBy([] { gWriter->WriteEndElement(); }).message, "There was no XML start tag open.");
    // A name may not be empty, start with a digit or hyphen, or contain a space or "<". A null
    // name is refused with the same exception class.
    for (const char* name : {"", "1st", "-a", "a b", "a<b"})
        EXPECT_EQ(RaisedBy([name] { gWriter->WriteStartElement(XmlText(name)); }).className, "ArgumentException") << name;
    EXPECT_EQ(RaisedBy([] { gWriter->WriteStartElement(nullptr); }).className, "ArgumentException");
}

// Formatting is left at its default here. The serializer's <int> follows the closed <b /> as a
// sibling inside <a>, with no line break or declaration between them.
TEST_F(XmlReaderWriterTest, UnformattedElementsShareOneLine)
{
    gWriter->WriteStartElement(XmlText("a"));
    gWriter->WriteStartElement(XmlText("b"));
    gWriter->WriteEndElement();
    xelcor::New<Serializer>(System::Type::Of<int32_t>())->Serialize(gWriter, System::Boxed(3));
    gWriter->WriteEndElement();

    EXPECT_EQ(Written(), "<a><b /><int>3</int></a>");
}
}
