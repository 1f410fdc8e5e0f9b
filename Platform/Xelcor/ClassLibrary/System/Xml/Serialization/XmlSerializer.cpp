/*
 * Writes an object of one fixed class as XML and reads it back. Both directions build the mapping
 * for the stored type, leave the value's element to AppendValueElement or ReadValueElement, and
 * handle here what surrounds it: argument checks, the root's name and where the output goes.
 * Serialize builds a pugixml tree, prints it as UTF-16 and passes the text to the writer, either
 * as a whole document or as one element inside a document already begun.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"

#include <cstring>
#include <sstream>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlElementReading.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlElementWriting.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlTypeMapping.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlDocumentParsing.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Xml::Serialization::XmlSerializer, xelcor::kCorlibImageName, "System.Xml.Serialization",
                    "XmlSerializer", System::Object)
{
    using System::Xml::Serialization::XmlSerializer;
    c.Flags(kTypeAttributePublic);
    c.Field<&XmlSerializer::_type>("_type", kFieldPrivate);
    c.Constructor<&XmlSerializer::_ctor>();
    c.Method<&XmlSerializer::Serialize>("Serialize");
    c.Method<&XmlSerializer::Deserialize>("Deserialize");
}

namespace System::Xml::Serialization
{
namespace
{
void RequireArgument(const void* argument, const char* name)
{
    if (argument == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException",
                                     (std::string("Value cannot be null.\nParameter name: ") + name).c_str());
}

// A null string passes, since it is written as a nil element. For the other kinds null raises
// here, because writing them unboxes the object or reads its fields.
void RequireObjectOf(const XmlTypeMapping& mapping, Object* o)
{
    if (o == nullptr && mapping.kind != XmlValueKind::kString)
        RequireArgument(o, "o");
    // The class must match exactly. An object of a derived class is refused as well, since the
    // mapping describes this one class.
    if (o != nullptr && o->klass != mapping.klass)
        xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                     ("There was an error generating the XML document: the object is no " +
                                      xelcor::FullName(mapping.klass) + ".")
                                         .c_str());
}

// A reader turns a carriage return written as it is into a line feed; written as a character
// reference it stays. The printer's own line breaks are line feeds and attributes have theirs
// referenced already, so every carriage return left is one of a text.
std::u16string WithCarriageReturnsReferenced(const std::u16string& text)
{
    // Works on printed text because a reference put into the tree would have its ampersand escaped
    // by the printer.
    std::u16string referenced;
    referenced.reserve(text.size());
    for (char16_t unit : text)
    {
        if (unit == u'\r')
            referenced += u"&#xD;";
        else
            referenced += unit;
    }
    return referenced;
}

// The node's text as UTF-16, the managed string's own form, without the line break that ends it.
template <typename Printable>
std::u16string PrintedText(const Printable& node, XmlTextWriter* writer, unsigned depth)
{
    std::ostringstream text;
    const bool indented = writer->get_Formatting() == Formatting::Indented;
    const std::string indent(size_t(writer->get_Indentation()), ' ');
    // Little-endian UTF-16 is asked for so that the bytes can be copied straight into char16_t
    // units below. No byte order mark is printed, as its flag is not set.
    node.print(text, indent.c_str(), indented ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf16_le, depth);
    const std::string bytes = text.str();
    // Two bytes make one unit, so 8 printed bytes become 4 units.
    std::u16string written(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(written.data(), bytes.data(), written.size() * sizeof(char16_t));
    while (!written.empty() && written.back() == u'\n')
        written.pop_back();
    return WithCarriageReturnsReferenced(written);
}

std::u16string DocumentText(pugi::xml_document& document, XmlTextWriter* writer)
{
    // Prepended because the root element is already in the tree and XML allows a declaration only
    // at the very start.
    pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    return PrintedText(document, writer, 0);
}

// The element alone, its lines indented for the depth the writer is at (the writer starts
// the first line).
std::u16string ElementText(const pugi::xml_node& element, XmlTextWriter* writer)
{
    std::u16string text = PrintedText(element, writer, unsigned(writer->OpenElementCount()));
    // The printer indents the first line as well: at depth 2 with an indentation of 2, four spaces
    // stand before the first bracket and are cut off here.
    text.erase(0, text.find(u'<'));
    return text;
}
}

void XmlSerializer::_ctor(Type* type)
{
    RequireArgument(type, "type");
    // This mapping is thrown away, and Serialize and Deserialize each build their own. The call
    // comes before the store, so if it raises, _type is not set.
    XmlTypeMapping::Of(type->TypeClass());
    _type = type;
}

void XmlSerializer::Serialize(XmlTextWriter* xmlWriter, Object* o)
{
    RequireArgument(xmlWriter, "xmlWriter");
    const XmlTypeMapping mapping = XmlTypeMapping::Of(_type->TypeClass());
    RequireObjectOf(mapping, o);
    pugi::xml_document document;
    // The tree is complete before any text goes to the writer, so a value that raises here leaves
    // no partial output behind.
    AppendValueElement(document, mapping, o);
    // Only the first branch carries an XML declaration, which may not appear inside a document
    // that has already begun.
    if (xmlWriter->IsAtDocumentStart())
        xmlWriter->WriteRaw(String::New(DocumentText(document, xmlWriter)));
    else
        xmlWriter->WriteElementMarkup(ElementText(document.document_element(), xmlWriter));
}

Object* XmlSerializer::Deserialize(XmlReader* xmlReader)
{
    RequireArgument(xmlReader, "xmlReader");
    const XmlTypeMapping mapping = XmlTypeMapping::Of(_type->TypeClass());
    // Moves past what may precede the root, such as a declaration or comments, so that the checks
    // below see the first real content.
    const XmlNodeType type = xmlReader->MoveToContent();
    if (type == XmlNodeType::None)
        RaiseXmlDocumentError("Root element is missing.");
    // ReadValueElement expects the reader on an element of the mapping's name, and this test
    // establishes that. The name is compared exactly, so a root differing only in case is refused.
    if (type != XmlNodeType::Element || String::ToUtf8(xmlReader->get_Name()) != mapping.elementName)
        RaiseXmlDocumentError(xmlReader->CurrentNodeDescription() + " was not expected.");
    return ReadValueElement(xmlReader, mapping);
}
}
