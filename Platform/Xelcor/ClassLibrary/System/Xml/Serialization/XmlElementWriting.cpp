/*
 * Appends a managed value to a pugixml tree as one element. AppendValueElement creates the element
 * and branches on the mapping's kind; strings, whether a whole value or a list item, go through
 * SetStringContent, and a record's lists go through AppendItems. String text is checked for
 * characters XML cannot hold before it enters the tree, so a bad string raises while the tree is
 * still being built.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlElementWriting.h"

#include <sstream>
#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSchemaLexical.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System::Xml::Serialization
{
namespace
{
using BooleanItems = Collections::Generic::List<bool>;
using FloatItems = Collections::Generic::List<float>;
using StringItems = Collections::Generic::List<String*>;

constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaNamespace[] = "http://www.w3.org/2001/XMLSchema";

template <typename T>
T& RecordFieldAt(Object* record, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + offset);
}

// The surrogates 0xD800 to 0xDFFF fall in a gap between the ranges, so one left unpaired is
// refused here.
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
        // The length test comes first so that a high surrogate in last place does not read beyond
        // the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            // For 0xD83D 0xDE00: 0x3D << 10 is 0xF400, and adding 0x200 and 0x10000 gives 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // A joined pair lies within 0x10000 to 0x10FFFF and passes the check below, so the
            // index in the message is that of a single bad unit, not of a pair's second half.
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

void DeclareSchemaNamespaces(pugi::xml_node element)
{
    element.append_attribute("xmlns:xsi").set_value(kSchemaInstanceNamespace);
    element.append_attribute("xmlns:xsd").set_value(kSchemaNamespace);
}

// Null and empty stay apart: null gets the nil attribute, an empty string a bare element. The
// attribute's xsi prefix has to be declared on this element or on one around it.
void SetStringContent(pugi::xml_node element, String* value)
{
    if (value == nullptr)
        element.append_attribute(kXmlNilAttributeName).set_value("true");
    else if (value->get_Length() > 0)
        element.text().set(CheckedXmlText(value).c_str());
}

void AppendItems(pugi::xml_node listElement, const XmlListMember& member, Object* list)
{
    const char* itemName = ItemElementName(member.kind);
    switch (member.kind)
    {
        case XmlListKind::kBoolean:
            for (bool value : *reinterpret_cast<BooleanItems*>(list))
                listElement.append_child(itemName).text().set(BooleanLexical(value).c_str());
            break;
        case XmlListKind::kFloat:
            for (float value : *reinterpret_cast<FloatItems*>(list))
                listElement.append_child(itemName).text().set(FloatLexical(value).c_str());
            break;
        case XmlListKind::kString:
            for (String* value : *reinterpret_cast<StringItems*>(list))
                SetStringContent(listElement.append_child(itemName), value);
            break;
    }
}

void AppendRecordElement(pugi::xml_node element, const XmlTypeMapping& mapping, Object* record)
{
    // Declared once here, so the nil attributes of string items further down find their prefix in
    // scope.
    DeclareSchemaNamespaces(element);
    for (const XmlListMember& member : mapping.members)
    {
        // A null list leaves no element at all, whereas an empty list leaves an element without
        // items.
        Object* list = RecordFieldAt<Object*>(record, member.offset);
        if (list != nullptr)
            AppendItems(element.append_child(member.name.c_str()), member, list);
    }
}
}

void AppendValueElement(pugi::xml_node parent, const XmlTypeMapping& mapping, Object* o)
{
    pugi::xml_node element = parent.append_child(mapping.elementName.c_str());
    switch (mapping.kind)
    {
        case XmlValueKind::kString:
            // Of the two string cases only null writes a prefixed attribute, so only null needs
            // the declaration.
            if (o == nullptr)
                element.append_attribute("xmlns:xsi").set_value(kSchemaInstanceNamespace);
            SetStringContent(element, reinterpret_cast<String*>(o));
            break;
        case XmlValueKind::kInt32:
            element.text().set(Int32Lexical(xelcor::Unbox<int32_t>(o)).c_str());
            break;
        case XmlValueKind::kListRecord:
            AppendRecordElement(element, mapping, o);
            break;
    }
}
}
