#include "Managed/EngineAPI/Json/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include "Managed/EngineAPI/Json/IJsonMappingStrategy.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Json
{
namespace
{
using StringTable = System::Collections::Generic::Dictionary<System::String*, System::String*>;

template <typename V>
V Unboxed(System::Object* box)
{
    return *reinterpret_cast<V*>(reinterpret_cast<char*>(box) + xelcor::kObjectHeaderSize);
}

// Disposes the enumerator also when an error propagates out of the loop.
class EnumeratorRelease
{
public:
    explicit EnumeratorRelease(System::Collections::IEnumerator* enumerator) : m_Enumerator(enumerator) {}
    ~EnumeratorRelease() noexcept(false)
    {
        if (auto* disposable = xelcor::IsInstance<System::IDisposable>(m_Enumerator))
            xelcor::CallVirtual<&System::IDisposable::Dispose>(disposable);
    }
    EnumeratorRelease(const EnumeratorRelease&) = delete;
    EnumeratorRelease& operator=(const EnumeratorRelease&) = delete;

private:
    System::Collections::IEnumerator* m_Enumerator;
};

std::string SingleText(float value)
{
    std::string text;
    System::NumberFormatting::FormatFloatingPoint(value, true, "", text);
    return text;
}

bool IsPrimitiveValueClass(const XelcorClass* klass)
{
    switch (klass->byvalType.typeCode)
    {
        case kTypeBoolean:
        case kTypeSByte:
        case kTypeByte:
        case kTypeInt16:
        case kTypeUInt16:
        case kTypeInt32:
        case kTypeUInt32:
        case kTypeInt64:
        case kTypeUInt64:
        case kTypeSingle:
        case kTypeDouble:
            return klass->kind == XelcorClassKind::kValueType;
        default:
            return false;
    }
}

constexpr char kHexDigits[] = "0123456789ABCDEF";
}

bool JsonTextWriter::WriteValue(System::Object* value)
{
    return WriteValueAtDepth(value, 0);
}

bool JsonTextWriter::WriteValueAtDepth(System::Object* value, int32_t depth)
{
    if (value == nullptr)
    {
        WriteAscii("null");
        return true;
    }
    XelcorClass* klass = value->klass;
    if (klass == System::String::Class())
    {
        WriteString(static_cast<System::String*>(value));
        return true;
    }
    // Numbers and booleans are never enumerable: they skip the container tests.
    if (IsPrimitiveValueClass(klass))
    {
        if (klass == xelcor::ClassOf<bool>())
        {
            WriteAscii(Unboxed<bool>(value) ? "true" : "false");
            return true;
        }
        return WriteNumber(value);
    }
    // Containers nest; a graph that reaches itself ends here instead of on the stack's end.
    bool isContainer = klass->kind == XelcorClassKind::kArray ||
                       xelcor::ClassIsSubclassOf(klass, System::Collections::IEnumerable::Class(), true);
    if (isContainer && depth >= kMaxJsonDepth)
        return false;
    if (klass == JsonObject::Class() || klass == JsonMemberTable::Class() || klass == StringTable::Class())
        return WriteStringKeyedTable(value, depth + 1);
    if (klass->kind == XelcorClassKind::kArray)
        return WriteArray(value, depth + 1);
    if (isContainer)
        return WriteEnumerable(value, depth + 1);
    if (WriteNumber(value))
        return true;
    if (klass == xelcor::ClassOf<bool>())
    {
        WriteAscii(Unboxed<bool>(value) ? "true" : "false");
        return true;
    }
    if (depth >= kMaxJsonDepth)
        return false;
    System::Object* replacement = nullptr;
    if (m_Strategy == nullptr || !m_Strategy->TrySerializeNonPrimitiveVirtual(value, &replacement))
        return false;
    return WriteValueAtDepth(replacement, depth + 1);
}

bool JsonTextWriter::WriteStringKeyedTable(System::Object* value, int32_t depth)
{
    m_Text.push_back(u'{');
    bool first = true;
    bool written = true;
    auto writeMember = [&](System::String* key, System::Object* member) {
        if (!written)
            return;
        if (!first)
            m_Text.push_back(u',');
        first = false;
        WriteString(key);
        m_Text.push_back(u':');
        written = WriteValueAtDepth(member, depth);
    };
    if (value->klass == StringTable::Class())
        static_cast<StringTable*>(value)->ForEachEntry([&](auto& entry) { writeMember(entry.key, entry.value); });
    else
    {
        JsonMemberTable* table = value->klass == JsonObject::Class() ? static_cast<JsonObject*>(value)->m_Members
                                                                     : static_cast<JsonMemberTable*>(value);
        table->ForEachEntry([&](auto& entry) { writeMember(entry.key, entry.value); });
    }
    if (!written)
        return false;
    m_Text.push_back(u'}');
    return true;
}

bool JsonTextWriter::WriteArray(System::Object* value, int32_t depth)
{
    auto* array = static_cast<System::Array*>(value);
    XelcorClass* elementClass = value->klass->elementClass;
    m_Text.push_back(u'[');
    for (int32_t i = 0; i < array->get_Length(); ++i)
    {
        if (i > 0)
            m_Text.push_back(u',');
        System::Object* element = static_cast<System::Object*>(xelcor::BoxValue(elementClass, array->ElementAddress(i)));
        if (!WriteValueAtDepth(element, depth))
            return false;
    }
    m_Text.push_back(u']');
    return true;
}

bool JsonTextWriter::WriteEnumerable(System::Object* value, int32_t depth)
{
    auto* enumerable = static_cast<System::Collections::IEnumerable*>(value);
    System::Collections::IEnumerator* enumerator = enumerable->GetEnumeratorVirtual();
    EnumeratorRelease release(enumerator);
    m_Text.push_back(u'[');
    bool first = true;
    while (enumerator->MoveNextVirtual())
    {
        if (!first)
            m_Text.push_back(u',');
        first = false;
        if (!WriteValueAtDepth(enumerator->CurrentVirtual(), depth))
            return false;
    }
    m_Text.push_back(u']');
    return true;
}

bool JsonTextWriter::WriteNumber(System::Object* value)
{
    XelcorClass* klass = value->klass;
    if (klass == xelcor::ClassOf<int32_t>())
        WriteDigits(Unboxed<int32_t>(value));
    else if (klass == xelcor::ClassOf<uint32_t>())
        WriteDigits(Unboxed<uint32_t>(value));
    else if (klass == xelcor::ClassOf<int64_t>())
        WriteDigits(Unboxed<int64_t>(value));
    else if (klass == xelcor::ClassOf<uint64_t>())
        WriteDigits(Unboxed<uint64_t>(value));
    else if (klass == xelcor::ClassOf<float>() || klass == xelcor::ClassOf<double>())
    {
        double number = klass == xelcor::ClassOf<float>() ? Unboxed<float>(value) : Unboxed<double>(value);
        // JSON has no NaN or infinity, and the text goes to a server that parses it strictly.
        if (!std::isfinite(number))
            WriteAscii("null");
        else if (klass == xelcor::ClassOf<float>())
            WriteAscii(SingleText(Unboxed<float>(value)));
        else
            WriteDigits(number);
    }
    else if (klass == System::Decimal::Class())
        WriteAscii(System::String::ToUtf8(Unboxed<System::Decimal>(value).ToString()));
    else if (klass == xelcor::ClassOf<int8_t>())
        WriteDigits(static_cast<double>(Unboxed<int8_t>(value)));
    else if (klass == xelcor::ClassOf<uint8_t>())
        WriteDigits(static_cast<double>(Unboxed<uint8_t>(value)));
    else if (klass == xelcor::ClassOf<int16_t>())
        WriteDigits(static_cast<double>(Unboxed<int16_t>(value)));
    else if (klass == xelcor::ClassOf<uint16_t>())
        WriteDigits(static_cast<double>(Unboxed<uint16_t>(value)));
    else
        return false;
    return true;
}

template <typename Number>
void JsonTextWriter::WriteDigits(Number number)
{
    // Integers as their digits; doubles as the shortest text that reads back to the same double.
    char digits[32];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    m_Text.append(digits, written.ptr);
}

void JsonTextWriter::WriteString(const System::String* text)
{
    m_Text.push_back(u'"');
    std::u16string_view units = text->View();
    size_t runStart = 0;
    for (size_t i = 0; i < units.size(); ++i)
    {
        char16_t unit = units[i];
        if (unit >= 0x20 && unit != u'"' && unit != u'\\')
            continue;
        m_Text.append(units.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (unit)
        {
            case u'"': m_Text += u"\\\""; break;
            case u'\\': m_Text += u"\\\\"; break;
            case u'\b': m_Text += u"\\b"; break;
            case u'\f': m_Text += u"\\f"; break;
            case u'\n': m_Text += u"\\n"; break;
            case u'\r': m_Text += u"\\r"; break;
            case u'\t': m_Text += u"\\t"; break;
            default:
                // Raw control characters are not JSON; strict readers refuse the whole text.
                m_Text += u"\\u00";
                m_Text.push_back(static_cast<char16_t>(kHexDigits[unit >> 4]));
                m_Text.push_back(static_cast<char16_t>(kHexDigits[unit & 0xF]));
        }
    }
    m_Text.append(units.data() + runStart, units.size() - runStart);
    m_Text.push_back(u'"');
}

void JsonTextWriter::WriteAscii(std::string_view text)
{
    m_Text.append(text.begin(), text.end());
}
}
