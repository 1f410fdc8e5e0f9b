#pragma once

// System.Xml.XmlReader: the XML text of a text reader, node by node. The first call that needs a
// node reads the whole text and parses it (XmlDocumentParsing.h), so a text that is no document
// raises InvalidOperationException "There is an error in XML document" before any node is seen.
// The nodes are then kept in managed lists in reading order: an element, its attributes, its
// content and, when it has content, its end element. An element without content reads as empty,
// written <a/> or <a></a>. Whitespace-only text is kept only as an element's whole content.
// A node that is not what a Read... call expects raises the same InvalidOperationException.

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/TextReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlNodeType.h"

namespace System::Xml
{
struct XmlReader : Object
{
    IO::TextReader* _input;
    Collections::Generic::List<int32_t>* _nodeTypes;  // null until the text is parsed
    Collections::Generic::List<int32_t>* _depths;
    Collections::Generic::List<String*>* _names;
    Collections::Generic::List<String*>* _values;
    int32_t _position;  // -1 before the first node, the node count after the last

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null reader.
    static XmlReader* Create(IO::TextReader* input);

    // None before the first Read and at the end.
    XmlNodeType get_NodeType();
    // The element's or attribute's name as written (prefix included); empty for other nodes.
    String* get_Name();
    // The text of a text or attribute node; empty for other nodes.
    String* get_Value();
    int32_t get_Depth();
    bool get_IsEmptyElement();
    bool get_EOF();
    // The value of the current element's attribute of that name, or null.
    String* GetAttribute(String* name);

    // Moves to the next node (attributes are not stepped on); false at the end.
    bool Read();
    // Stays on a content node (element, end element, text), or moves to the next one, or to the end.
    XmlNodeType MoveToContent();
    // The content node must be the start of an element of that name; reads past it.
    void ReadStartElement(String* name);
    // The content node must be an end element; reads past it.
    void ReadEndElement();
    // Reads past the current element with all it holds, or past the current node.
    void Skip();

    // For messages: "<name>", "</name>", "text" or "the end of the document".
    std::string CurrentNodeDescription();

private:
    void EnsureParsed();
    int32_t NodeCount();
    int32_t NextNodeAfter(int32_t position);
    [[noreturn]] void RaiseUnexpected(const std::string& expected);
};
}
