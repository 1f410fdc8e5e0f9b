/*
 * Flattens a parsed XML document into four parallel lists and walks them with one index,
 * _position. The first call that needs a node count triggers the parse; from then on the pugixml
 * tree is gone and the lists alone answer. Read is the step that moves the index, and
 * MoveToContent, ReadStartElement, ReadEndElement and Skip are built on it. The getters look at
 * the current index without moving it, and depths let them tell where an element ends.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlReader.h"

#include <string_view>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlDocumentParsing.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_ENUM(System::Xml::XmlNodeType, xelcor::kCorlibImageName, "System.Xml", "XmlNodeType")
{
    c.EnumValue("None", 0).EnumValue("Element", 1).EnumValue("Attribute", 2).EnumValue("Text", 3);
    c.EnumValue("CDATA", 4).EnumValue("Whitespace", 13).EnumValue("EndElement", 15);
}

XELCOR_DEFINE_CLASS(System::Xml::XmlReader, xelcor::kCorlibImageName, "System.Xml", "XmlReader", System::Object)
{
    using System::Xml::XmlReader;
    c.Flags(kTypeAttributePublic);
    c.Field<&XmlReader::_input>("_input", kFieldPrivate);
    c.Field<&XmlReader::_nodeTypes>("_nodeTypes", kFieldPrivate);
    c.Field<&XmlReader::_depths>("_depths", kFieldPrivate);
    c.Field<&XmlReader::_names>("_names", kFieldPrivate);
    c.Field<&XmlReader::_values>("_values", kFieldPrivate);
    c.Field<&XmlReader::_position>("_position", kFieldPrivate);
    c.Method<&XmlReader::Create>("Create");
    c.Property<&XmlReader::get_NodeType>("NodeType");
    c.Property<&XmlReader::get_Name>("Name");
    c.Property<&XmlReader::get_Value>("Value");
    c.Property<&XmlReader::get_Depth>("Depth");
    c.Property<&XmlReader::get_IsEmptyElement>("IsEmptyElement");
    c.Property<&XmlReader::get_EOF>("EOF");
    c.Method<&XmlReader::GetAttribute>("GetAttribute");
    c.Method<&XmlReader::Read>("Read");
    c.Method<&XmlReader::MoveToContent>("MoveToContent");
    c.Method<&XmlReader::ReadStartElement>("ReadStartElement");
    c.Method<&XmlReader::ReadEndElement>("ReadEndElement");
    c.Method<&XmlReader::Skip>("Skip");
}

namespace System::Xml
{
namespace
{
// Tests for XML's four white space characters only, so a no-break space counts as text. An empty
// string is blank.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// White space is left out, which is what lets MoveToContent pass over it.
bool IsContent(XmlNodeType type)
{
    return type == XmlNodeType::Element || type == XmlNodeType::EndElement || type == XmlNodeType::Text ||
           type == XmlNodeType::CDATA;
}

// The parsed tree laid out as the reader meets it.
struct NodeListBuilder
{
    XmlReader* reader;

    // Adds one entry to each of the four lists, so that one index finds the same node in all of
    // them. An entry missing from one list would shift every later node.
    void Append(XmlNodeType type, int32_t depth, const char* name, const char* value)
    {
        reader->_nodeTypes->Add(int32_t(type));
        reader->_depths->Add(depth);
        reader->_names->Add(String::FromUtf8(name));
        reader->_values->Add(String::FromUtf8(value));
    }

    // Recursive: the parse refused anything nested deeper than kMaximumXmlNesting.
    void AppendNode(const pugi::xml_node& node, int32_t depth)
    {
        switch (node.type())
        {
            case pugi::node_element:
                AppendElement(node, depth);
                break;
            case pugi::node_pcdata:
                Append(IsBlank(node.value()) ? XmlNodeType::Whitespace : XmlNodeType::Text, depth, "", node.value());
                break;
            case pugi::node_cdata:
                Append(XmlNodeType::CDATA, depth, "", node.value());
                break;
            // Other node kinds leave no entry, so the reader never stops on them.
            default:
                break;
        }
    }

    // An element a with attribute x, holding an empty b and the text t, becomes: Element a at
    // depth 0, Attribute x at 1, Element b at 1, Text t at 1, EndElement a at 0.
    void AppendElement(const pugi::xml_node& element, int32_t depth)
    {
        Append(XmlNodeType::Element, depth, element.name(), "");
        // Attributes must directly follow their element: GetAttribute and NextNodeAfter both count
        // on an unbroken run.
        for (const pugi::xml_attribute& attribute : element.attributes())
            Append(XmlNodeType::Attribute, depth + 1, attribute.name(), attribute.value());
        // No end entry is added here, so a caller must not wait for the end of an empty element.
        if (!element.first_child())
            return;
        for (const pugi::xml_node& child : element.children())
            AppendNode(child, depth + 1);
        Append(XmlNodeType::EndElement, depth, element.name(), "");
    }
};
}

XmlReader* XmlReader::Create(IO::TextReader* input)
{
    if (input == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: input");
    auto* reader = xelcor::New<XmlReader>();
    reader->_input = input;
    // One before the first index, so that the first Read lands on node 0.
    reader->_position = -1;
    return reader;
}

void XmlReader::EnsureParsed()
{
    // The type list doubles as the mark that parsing is done. It is created after the parse has
    // succeeded and after the other three lists, so when it is set they are too.
    if (_nodeTypes != nullptr)
        return;
    String* text = xelcor::NullCheck(_input->ReadToEndVirtual());
    pugi::xml_document document;
    ParseXmlDocument(text->View(), document);
    _depths = Collections::Generic::List<int32_t>::New();
    _names = Collections::Generic::List<String*>::New();
    _values = Collections::Generic::List<String*>::New();
    _nodeTypes = Collections::Generic::List<int32_t>::New();
    NodeListBuilder builder{this};
    for (const pugi::xml_node& node : document.children())
        builder.AppendNode(node, 0);
}

int32_t XmlReader::NodeCount()
{
    EnsureParsed();
    return _nodeTypes->get_Count();
}

// Steps over the attribute entries. In the example at AppendElement, index 0 (a) leads to 2 (b),
// past x at 1. From the last node the result is the node count, which is the end position.
int32_t XmlReader::NextNodeAfter(int32_t position)
{
    int32_t next = position + 1;
    while (next < NodeCount() && XmlNodeType(_nodeTypes->get_Item(next)) == XmlNodeType::Attribute)
        ++next;
    return next;
}

// Before the first Read nothing is parsed yet.
XmlNodeType XmlReader::get_NodeType()
{
    // The test for a negative position comes first, so asking for the type before any Read does
    // not touch the input.
    return _position >= 0 && _position < NodeCount() ? XmlNodeType(_nodeTypes->get_Item(_position)) : XmlNodeType::None;
}

String* XmlReader::get_Name()
{
    // A type other than None also proves that the index is within the lists.
    return get_NodeType() != XmlNodeType::None ? _names->get_Item(_position) : String::FromUtf8("");
}

String* XmlReader::get_Value()
{
    return get_NodeType() != XmlNodeType::None ? _values->get_Item(_position) : String::FromUtf8("");
}

int32_t XmlReader::get_Depth()
{
    return get_NodeType() != XmlNodeType::None ? _depths->get_Item(_position) : 0;
}

bool XmlReader::get_IsEmptyElement()
{
    if (get_NodeType() != XmlNodeType::Element)
        return false;
    const int32_t next = NextNodeAfter(_position);
    // Content lies deeper than its element. In the example, b at depth 1 is followed by text at
    // depth 1, so b is empty; a at depth 0 is followed by b at depth 1, so a is not. An element
    // that ends the list is empty too.
    return next >= NodeCount() || _depths->get_Item(next) <= _depths->get_Item(_position);
}

bool XmlReader::get_EOF()
{
    // False before the first Read, without parsing.
    return _position >= 0 && _position >= NodeCount();
}

String* XmlReader::GetAttribute(String* name)
{
    if (get_NodeType() != XmlNodeType::Element)
        return nullptr;
    // The scan stops at the first entry that is no attribute, so a child's attributes are never
    // taken for this element's.
    for (int32_t i = _position + 1; i < NodeCount() && XmlNodeType(_nodeTypes->get_Item(i)) == XmlNodeType::Attribute; ++i)
        if (String::Equals(_names->get_Item(i), name))
            return _values->get_Item(i);
    return nullptr;
}

bool XmlReader::Read()
{
    // At the end the position stays at the node count, so further calls keep returning false.
    if (_position < NodeCount())
        _position = NextNodeAfter(_position);
    return _position < NodeCount();
}

XmlNodeType XmlReader::MoveToContent()
{
    if (_position < 0)
        Read();
    // A reader already on content does not move, so repeated calls are harmless. At the end the
    // result is None.
    while (!get_EOF() && !IsContent(get_NodeType()))
        Read();
    return get_NodeType();
}

void XmlReader::ReadStartElement(String* name)
{
    if (MoveToContent() != XmlNodeType::Element || !String::Equals(get_Name(), name))
        RaiseUnexpected("<" + String::ToUtf8(name) + ">");
    // Moves to the first child or, when there is none, to the end element's place in the list. For
    // an empty element that is already the node after it, so callers must look at
    // get_IsEmptyElement first and then leave out ReadEndElement.
    Read();
}

void XmlReader::ReadEndElement()
{
    // The name of the end element is not compared; the parse has already matched start and end
    // tags.
    if (MoveToContent() != XmlNodeType::EndElement)
        RaiseUnexpected("an end element");
    Read();
}

void XmlReader::Skip()
{
    // An empty element has no end entry, so searching for one would run on into the nodes after
    // it.
    if (get_NodeType() == XmlNodeType::Element && !get_IsEmptyElement())
    {
        const int32_t depth = get_Depth();
        // Depth singles out the right end element: a nested element of the same name ends at a
        // greater depth.
        while (Read() && !(get_NodeType() == XmlNodeType::EndElement && get_Depth() == depth))
        {
        }
    }
    // Steps off the end element, the empty element or whatever other node was current.
    Read();
}

std::string XmlReader::CurrentNodeDescription()
{
    switch (get_NodeType())
    {
        case XmlNodeType::Element:
            return "<" + String::ToUtf8(get_Name()) + ">";
        case XmlNodeType::EndElement:
            return "</" + String::ToUtf8(get_Name()) + ">";
        // None also stands for a reader not yet started, but RaiseUnexpected is called after
        // MoveToContent, when it can only mean the end.
        case XmlNodeType::None:
            return "the end of the document";
        default:
            return "text";
    }
}

void XmlReader::RaiseUnexpected(const std::string& expected)
{
    RaiseXmlDocumentError("Expected " + expected + ", but found " + CurrentNodeDescription() + ".");
}
}
