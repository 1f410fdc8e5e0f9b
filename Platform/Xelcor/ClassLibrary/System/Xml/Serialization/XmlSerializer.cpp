#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"

#include <sstream>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlDocumentParsing.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlListRecordShape.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSchemaLexical.h"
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
using BooleanList = Collections::Generic::List<bool>;
using FloatList = Collections::Generic::List<float>;
using StringList = Collections::Generic::List<String*>;

constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kNilAttribute[] = "xsi:nil";

void RequireArgument(const void* argument, const char* name)
{
    if (argument == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException",
                                     (std::string("Value cannot be null.\nParameter name: ") + name).c_str());
}

template <typename T>
T& FieldAt(Object* record, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + offset);
}

bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text in UTF-8; ArgumentException at the first unit XML cannot hold (a control
// character, an unpaired surrogate, U+FFFE or U+FFFF).
std::string CheckedXmlText(String* text)
{
    const std::u16string_view units = text->View();
    for (size_t i = 0; i < units.size(); ++i)
    {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (!IsXmlCharacter(c))
        {
            std::ostringstream message;
            message << "Invalid character in the text at index " << i << ": hexadecimal value 0x" << std::hex
                    << std::uppercase << uint32_t(c) << ".";
            xelcor::RaiseCorlibException("System", "ArgumentException", message.str().c_str());
        }
    }
    return text->ToUtf8();
}

void WriteItems(pugi::xml_node listElement, const XmlListMember& member, Object* list)
{
    const char* itemName = ItemElementName(member.kind);
    switch (member.kind)
    {
        case XmlListKind::kBoolean:
            for (bool value : *reinterpret_cast<BooleanList*>(list))
                listElement.append_child(itemName).text().set(BooleanLexical(value).c_str());
            break;
        case XmlListKind::kFloat:
            for (float value : *reinterpret_cast<FloatList*>(list))
                listElement.append_child(itemName).text().set(FloatLexical(value).c_str());
            break;
        case XmlListKind::kString:
            for (String* value : *reinterpret_cast<StringList*>(list))
            {
                pugi::xml_node item = listElement.append_child(itemName);
                if (value == nullptr)
                    item.append_attribute(kNilAttribute).set_value("true");
                else if (value->get_Length() > 0)
                    item.text().set(CheckedXmlText(value).c_str());
            }
            break;
    }
}

std::string DocumentText(const XmlListRecordShape& shape, Object* o, XmlTextWriter* writer)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    pugi::xml_node root = document.append_child(shape.rootName.c_str());
    root.append_attribute("xmlns:xsi").set_value(kSchemaInstanceNamespace);
    root.append_attribute("xmlns:xsd").set_value(kSchemaNamespace);
    for (const XmlListMember& member : shape.members)
    {
        Object* list = FieldAt<Object*>(o, member.offset);
        if (list != nullptr)
            WriteItems(root.append_child(member.name.c_str()), member, list);
    }
    std::ostringstream text;
    const bool indented = writer->get_Formatting() == Formatting::Indented;
    const std::string indent(size_t(writer->get_Indentation()), ' ');
    document.save(text, indent.c_str(), indented ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8);
    std::string written = text.str();
    while (!written.empty() && written.back() == '\n')
        written.pop_back();
    return written;
}

// The element's character data, its CDATA sections included.
std::string ValueText(const pugi::xml_node& element)
{
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

[[noreturn]] void RaiseBadValue(const char* typeName, const std::string& text)
{
    RaiseXmlDocumentError("The text '" + text + "' is not a valid " + typeName + " value.");
}

void ReadItem(const pugi::xml_node& item, const XmlListMember& member, Object* list)
{
    const std::string text = ValueText(item);
    switch (member.kind)
    {
        case XmlListKind::kBoolean:
        {
            const std::optional<bool> value = ParseBooleanLexical(text);
            if (!value)
                RaiseBadValue("boolean", text);
            reinterpret_cast<BooleanList*>(list)->Add(*value);
            break;
        }
        case XmlListKind::kFloat:
        {
            const std::optional<float> value = ParseFloatLexical(text);
            if (!value)
                RaiseBadValue("float", text);
            reinterpret_cast<FloatList*>(list)->Add(*value);
            break;
        }
        case XmlListKind::kString:
        {
            const std::optional<bool> nil = ParseBooleanLexical(item.attribute(kNilAttribute).value());
            reinterpret_cast<StringList*>(list)->Add(nil.value_or(false) ? nullptr : String::FromUtf8(text));
            break;
        }
    }
}

Object* NewListOf(XmlListKind kind)
{
    switch (kind)
    {
        case XmlListKind::kBoolean:
            return BooleanList::New();
        case XmlListKind::kFloat:
            return FloatList::New();
        case XmlListKind::kString:
            return StringList::New();
    }
    return nullptr;
}

const XmlListMember* MemberNamed(const XmlListRecordShape& shape, const char* name)
{
    for (const XmlListMember& member : shape.members)
        if (member.name == name)
            return &member;
    return nullptr;
}

// Every value is checked before the object is made, so a refused document creates nothing.
void CheckValues(const XmlListRecordShape& shape, const pugi::xml_node& root)
{
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling())
        if (const XmlListMember* member = MemberNamed(shape, element.name()); member != nullptr)
            for (pugi::xml_node item = element.child(ItemElementName(member->kind)); item;
                 item = item.next_sibling(ItemElementName(member->kind)))
            {
                const std::string text = ValueText(item);
                if (member->kind == XmlListKind::kBoolean && !ParseBooleanLexical(text))
                    RaiseBadValue("boolean", text);
                if (member->kind == XmlListKind::kFloat && !ParseFloatLexical(text))
                    RaiseBadValue("float", text);
            }
}

Object* ObjectOf(const XmlListRecordShape& shape, const pugi::xml_node& root)
{
    auto* o = reinterpret_cast<Object*>(Activator::CreateInstance(Type::Of(shape.klass)));
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling())
    {
        const XmlListMember* member = MemberNamed(shape, element.name());
        if (member == nullptr)
            continue;
        Object*& list = FieldAt<Object*>(o, member->offset);
        if (list == nullptr)
            list = NewListOf(member->kind);
        const char* itemName = ItemElementName(member->kind);
        for (pugi::xml_node item = element.child(itemName); item; item = item.next_sibling(itemName))
            ReadItem(item, *member, list);
    }
    return o;
}
}

void XmlSerializer::_ctor(Type* type)
{
    RequireArgument(type, "type");
    XmlListRecordShape::Of(type->TypeClass());
    _type = type;
}

void XmlSerializer::Serialize(XmlTextWriter* xmlWriter, Object* o)
{
    RequireArgument(xmlWriter, "xmlWriter");
    RequireArgument(o, "o");
    const XmlListRecordShape shape = XmlListRecordShape::Of(_type->TypeClass());
    if (o->klass != shape.klass)
        xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                     ("There was an error generating the XML document: the object is no " +
                                      xelcor::FullName(shape.klass) + ".")
                                         .c_str());
    xmlWriter->WriteRaw(String::FromUtf8(DocumentText(shape, o, xmlWriter)));
}

Object* XmlSerializer::Deserialize(XmlReader* xmlReader)
{
    RequireArgument(xmlReader, "xmlReader");
    const XmlListRecordShape shape = XmlListRecordShape::Of(_type->TypeClass());
    const std::string text = String::ToUtf8(xmlReader->ReadRemainingText());
    pugi::xml_document document;
    ParseXmlDocument(text, document);
    const pugi::xml_node root = document.document_element();
    if (shape.rootName != root.name())
        RaiseXmlDocumentError("<" + std::string(root.name()) + "> was not expected.");
    CheckValues(shape, root);
    return ObjectOf(shape, root);
}
}
