/*
 * Turns the element under an XML reader into a managed object: a string, a boxed Int32 or a record
 * of lists. ReadValueElement picks the path by the mapping's kind, and the paths share
 * ReadElementContent, which walks one element and leaves the reader just past it. Records take two
 * phases: the lists are parsed into native vectors first, and only then is the managed object
 * created and filled, so a bad value raises before a record exists.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlElementReading.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSchemaLexical.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlDocumentParsing.h"

namespace System::Xml::Serialization
{
namespace
{
using BooleanValues = Collections::Generic::List<bool>;
using FloatValues = Collections::Generic::List<float>;
using StringValues = Collections::Generic::List<String*>;

// The offset counts from the start of the object, header included, and T has to match the field's
// real type, since the cast checks nothing.
template <typename T>
T& FieldOfRecord(Object* record, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + offset);
}

// Walks what the current element holds: onElement for each element directly inside it (it must
// move the reader past that element), onText for its text nodes; then moves past the element.
template <typename OnElement, typename OnText>
void ReadElementContent(XmlReader* reader, OnElement onElement, OnText onText)
{
    // Taken before Read, which moves the reader off the start tag. An empty element has no end tag
    // to wait for, so that one Read already passes it.
    const bool empty = reader->get_IsEmptyElement();
    reader->Read();
    if (empty)
        return;
    // Stopping at None as well keeps the loop from running on once the reader has no more nodes.
    for (XmlNodeType type = reader->get_NodeType(); type != XmlNodeType::EndElement && type != XmlNodeType::None;
         type = reader->get_NodeType())
    {
        if (type == XmlNodeType::Element)
            onElement();
        else
        {
            onText(reader->get_Value());
            reader->Read();
        }
    }
    // Steps over the end tag, so that the caller's own walk resumes with whatever follows the
    // element.
    reader->Read();
}

// Text on either side of a skipped child is joined: "1", a child element and "2" read as "12".
std::string ReadElementText(XmlReader* reader)
{
    std::string text;
    ReadElementContent(reader, [reader] { reader->Skip(); }, [&text](String* value) { text += String::ToUtf8(value); });
    return text;
}

// An absent attribute, or one whose text is no boolean, counts as not nil and raises nothing. The
// reader must still be on the start tag.
bool IsNil(XmlReader* reader)
{
    String* nil = reader->GetAttribute(String::FromUtf8(kXmlNilAttributeName));
    return nil != nullptr && ParseBooleanLexical(String::ToUtf8(nil)).value_or(false);
}

[[noreturn]] void RaiseInvalidValue(const char* typeName, std::string_view text)
{
    RaiseXmlDocumentError("The text '" + std::string(text) + "' is not a valid " + typeName + " value.");
}

// One list of a record as the document holds it, read (and checked) before anything is made.
struct ReadList
{
    // Points into the mapping's members, so the mapping has to outlive this list. Its kind decides
    // which one of the vectors below is filled.
    const XmlListMember* member;
    std::vector<bool> flags;
    std::vector<float> numbers;
    // An empty optional stands for a nil item and so stays distinct from an empty string.
    std::vector<std::optional<std::string>> texts;
};

void ReadItem(XmlReader* reader, ReadList& list)
{
    // Asked before the text is read, because ReadElementText moves the reader past the element and
    // so away from its attributes.
    const bool nil = list.member->kind == XmlListKind::kString && IsNil(reader);
    const std::string text = ReadElementText(reader);
    switch (list.member->kind)
    {
        case XmlListKind::kBoolean:
        {
            const std::optional<bool> value = ParseBooleanLexical(text);
            if (!value)
                RaiseInvalidValue("boolean", text);
            list.flags.push_back(*value);
            break;
        }
        case XmlListKind::kFloat:
        {
            const std::optional<float> value = ParseFloatLexical(text);
            if (!value)
                RaiseInvalidValue("float", text);
            list.numbers.push_back(*value);
            break;
        }
        case XmlListKind::kString:
            if (nil)
                list.texts.emplace_back();
            else
                list.texts.emplace_back(text);
            break;
    }
}

// Starts with the reader on the list's element and returns with it past that element. Children not
// named after the item kind are skipped, and loose text between items is ignored.
ReadList ReadMemberList(XmlReader* reader, const XmlListMember& member)
{
    ReadList list{&member, {}, {}, {}};
    const std::string itemName = ItemElementName(member.kind);
    ReadElementContent(
        reader,
        [&] {
            if (String::ToUtf8(reader->get_Name()) == itemName)
                ReadItem(reader, list);
            else
                reader->Skip();
        },
        [](String*) {});
    return list;
}

// The match is exact, case included; null tells ReadRecord to skip the element.
const XmlListMember* MemberNamed(const XmlTypeMapping& mapping, const std::string& name)
{
    for (const XmlListMember& member : mapping.members)
        if (member.name == name)
            return &member;
    return nullptr;
}

Object* NewListOf(XmlListKind kind)
{
    switch (kind)
    {
        case XmlListKind::kBoolean:
            return BooleanValues::New();
        case XmlListKind::kFloat:
            return FloatValues::New();
        case XmlListKind::kString:
            return StringValues::New();
    }
    return nullptr;
}

// Adds to what the target already holds, so items put there by the record's constructor stay in
// front. The target must be a list of the member's kind.
void Fill(Object* target, const ReadList& list)
{
    switch (list.member->kind)
    {
        case XmlListKind::kBoolean:
            for (bool value : list.flags)
                reinterpret_cast<BooleanValues*>(target)->Add(value);
            break;
        case XmlListKind::kFloat:
            for (float value : list.numbers)
                reinterpret_cast<FloatValues*>(target)->Add(value);
            break;
        case XmlListKind::kString:
            for (const std::optional<std::string>& value : list.texts)
                reinterpret_cast<StringValues*>(target)->Add(value ? String::FromUtf8(*value) : nullptr);
            break;
    }
}

Object* ReadRecord(XmlReader* reader, const XmlTypeMapping& mapping)
{
    // Holds one entry per list element met, in document order, so the same member can occur twice.
    std::vector<ReadList> lists;
    ReadElementContent(
        reader,
        [&] {
            const XmlListMember* member = MemberNamed(mapping, String::ToUtf8(reader->get_Name()));
            if (member != nullptr)
                lists.push_back(ReadMemberList(reader, *member));
            else
                reader->Skip();
        },
        [](String*) {});
    auto* record = reinterpret_cast<Object*>(Activator::CreateInstance(Type::Of(mapping.klass)));
    for (const ReadList& list : lists)
    {
        // Looked up again for each entry: if the constructor left the field null, the first entry
        // for a member creates the list, and a second entry finds it there and appends.
        Object*& field = FieldOfRecord<Object*>(record, list.member->offset);
        if (field == nullptr)
            field = NewListOf(list.member->kind);
        Fill(field, list);
    }
    return record;
}

Object* ReadInt32(XmlReader* reader)
{
    const std::string text = ReadElementText(reader);
    const std::optional<int32_t> value = ParseInt32Lexical(text);
    if (!value)
        RaiseInvalidValue("int", text);
    return Boxed(*value);
}
}

Object* ReadValueElement(XmlReader* reader, const XmlTypeMapping& mapping)
{
    switch (mapping.kind)
    {
        case XmlValueKind::kString:
        {
            // The text is consumed even when the value is nil, because reading it is what moves
            // the reader past the element.
            const bool nil = IsNil(reader);
            const std::string text = ReadElementText(reader);
            return nil ? nullptr : String::FromUtf8(text);
        }
        case XmlValueKind::kInt32:
            return ReadInt32(reader);
        case XmlValueKind::kListRecord:
            return ReadRecord(reader, mapping);
    }
    return nullptr;
}
}
