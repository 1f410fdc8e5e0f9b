#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"

#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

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

// The document as UTF-16, the managed string's own form.
std::u16string DocumentText(const XmlListRecordShape& shape, Object* o, XmlTextWriter* writer)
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
    document.save(text, indent.c_str(), indented ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf16_le);
    const std::string bytes = text.str();
    std::u16string written(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(written.data(), bytes.data(), written.size() * sizeof(char16_t));
    while (!written.empty() && written.back() == u'\n')
        written.pop_back();
    return written;
}

// The element's character data, its CDATA sections included; one text node (the usual case)
// is read in place.
std::string_view ValueText(const pugi::xml_node& element, std::string& joined)
{
    const pugi::xml_node first = element.first_child();
    const bool isText = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (!first || (isText && !first.next_sibling()))
        return isText ? std::string_view(first.value()) : std::string_view();
    joined.clear();
    for (pugi::xml_node child = first; child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            joined += child.value();
    return joined;
}

[[noreturn]] void RaiseBadValue(const char* typeName, std::string_view text)
{
    RaiseXmlDocumentError("The text '" + std::string(text) + "' is not a valid " + typeName + " value.");
}

// One member's items as the document holds them, read (and checked) before anything is made.
struct ReadList
{
    const XmlListMember* member;
    std::vector<bool> flags;
    std::vector<float> numbers;
    std::vector<std::optional<std::string>> texts;
};

void ReadItem(const pugi::xml_node& item, ReadList& list)
{
    std::string joined;
    const std::string_view text = ValueText(item, joined);
    switch (list.member->kind)
    {
        case XmlListKind::kBoolean:
        {
            const std::optional<bool> value = ParseBooleanLexical(text);
            if (!value)
                RaiseBadValue("boolean", text);
            list.flags.push_back(*value);
            break;
        }
        case XmlListKind::kFloat:
        {
            const std::optional<float> value = ParseFloatLexical(text);
            if (!value)
                RaiseBadValue("float", text);
            list.numbers.push_back(*value);
            break;
        }
        case XmlListKind::kString:
        {
            const std::optional<bool> nil = ParseBooleanLexical(item.attribute(kNilAttribute).value());
            if (nil.value_or(false))
                list.texts.emplace_back();
            else
                list.texts.emplace_back(std::string(text));
            break;
        }
    }
}

const XmlListMember* MemberNamed(const XmlListRecordShape& shape, const char* name)
{
    for (const XmlListMember& member : shape.members)
        if (member.name == name)
            return &member;
    return nullptr;
}

// Every list element of a member, in document order (a repeated element appends).
std::vector<ReadList> ReadLists(const XmlListRecordShape& shape, const pugi::xml_node& root)
{
    std::vector<ReadList> lists;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling())
    {
        const XmlListMember* member = MemberNamed(shape, element.name());
        if (member == nullptr)
            continue;
        ReadList& list = lists.emplace_back(ReadList{member, {}, {}, {}});
        const char* itemName = ItemElementName(member->kind);
        for (pugi::xml_node item = element.child(itemName); item; item = item.next_sibling(itemName))
            ReadItem(item, list);
    }
    return lists;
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

void Fill(Object* target, const ReadList& list)
{
    switch (list.member->kind)
    {
        case XmlListKind::kBoolean:
            for (bool value : list.flags)
                reinterpret_cast<BooleanList*>(target)->Add(value);
            break;
        case XmlListKind::kFloat:
            for (float value : list.numbers)
                reinterpret_cast<FloatList*>(target)->Add(value);
            break;
        case XmlListKind::kString:
            for (const std::optional<std::string>& value : list.texts)
                reinterpret_cast<StringList*>(target)->Add(value ? String::FromUtf8(*value) : nullptr);
            break;
    }
}

Object* ObjectOf(const XmlListRecordShape& shape, const std::vector<ReadList>& lists)
{
    auto* o = reinterpret_cast<Object*>(Activator::CreateInstance(Type::Of(shape.klass)));
    for (const ReadList& list : lists)
    {
        Object*& field = FieldAt<Object*>(o, list.member->offset);
        if (field == nullptr)
            field = NewListOf(list.member->kind);
        Fill(field, list);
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
    xmlWriter->WriteRaw(String::New(DocumentText(shape, o, xmlWriter)));
}

Object* XmlSerializer::Deserialize(XmlReader* xmlReader)
{
    RequireArgument(xmlReader, "xmlReader");
    const XmlListRecordShape shape = XmlListRecordShape::Of(_type->TypeClass());
    String* text = xelcor::NullCheck(xmlReader->ReadRemainingText());
    pugi::xml_document document;
    ParseXmlDocument(text->View(), document);
    const pugi::xml_node root = document.document_element();
    if (shape.rootName != root.name())
        RaiseXmlDocumentError("<" + std::string(root.name()) + "> was not expected.");
    return ObjectOf(shape, ReadLists(shape, root));
}
}
