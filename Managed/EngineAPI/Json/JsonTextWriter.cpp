#include "Managed/EngineAPI/Json/JsonTextWriter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Managed/EngineAPI/Json/IJsonMappingStrategy.h"
#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/CollectionErrors.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Decimal.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::Json
{
namespace
{
using StringTable = System::Collections::Generic::Dictionary<System::String*, System::String*>;
using ObjectList = System::Collections::Generic::List<System::Object*>;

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

// The value classes whose boxes are written as a bare number or boolean; the type code names them.
bool IsPrimitiveValueClass(const XelcorClass* klass)
{
    if (klass->kind != XelcorClassKind::kValueType)
        return false;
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
            return true;
        default:
            return false;
    }
}

template <typename V>
V ValueAt(const void* address)
{
    V value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

bool NeedsEscape(char16_t unit)
{
    return unit < 0x20 || unit == u'"' || unit == u'\\';
}

// How many units from the start are written as they stand. Eight at a time where the processor
// can: most text has nothing to escape, and keys and values are mostly short.
size_t PlainPrefixLength(const char16_t* units, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i control = _mm_set1_epi16(0x1F);
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i backslash = _mm_set1_epi16(u'\\');
    for (; i + 8 <= count; i += 8)
    {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        // A saturating subtraction leaves zero exactly for the units up to 0x1F (compares are signed).
        __m128i isControl = _mm_cmpeq_epi16(_mm_subs_epu16(block, control), _mm_setzero_si128());
        __m128i special = _mm_or_si128(isControl, _mm_or_si128(_mm_cmpeq_epi16(block, quote), _mm_cmpeq_epi16(block, backslash)));
        int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)) / 2);
    }
#endif
    while (i < count && !NeedsEscape(units[i]))
        ++i;
    return i;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A table's members in order, as its ForEachEntry gives them, asking for the next member's key and
// value while this one is written: the members of a read text lie all over the heap, and the
// writer would otherwise wait on memory at nearly every member.
template <typename Table, typename Visit>
void ForEachMember(Table* table, Visit visit)
{
    int32_t version = table->_version;
    for (int32_t i = 0; i < table->_count; ++i)
    {
        auto* entries = table->_entries->Data();
        if (i + 1 < table->_count)
        {
            __builtin_prefetch(entries[i + 1].key);
            __builtin_prefetch(entries[i + 1].value);
        }
        if (entries[i].hashCode < 0)
            continue;
        visit(entries[i].key, entries[i].value);
        if (version != table->_version)
            System::Collections::Generic::RaiseCollectionModified();
    }
}

// Text longer than this is not worth keeping a buffer for between texts (units, twice the bytes).
constexpr size_t kKeptBufferUnits = size_t(4) << 20;
constexpr size_t kInitialBufferUnits = 2048;

// The last finished writer's buffer on this thread: a service writing text after text of about one
// size writes into memory it already has instead of growing and copying a new buffer each time. A
// writer takes it for its whole life, so a nested one (a strategy that serializes) starts its own.
thread_local std::u16string tSpareBuffer;
}

JsonTextWriter::JsonTextWriter(IJsonMappingStrategy* strategy) : m_Strategy(strategy)
{
    m_Buffer.swap(tSpareBuffer);
    if (m_Buffer.size() < kInitialBufferUnits)
        m_Buffer.resize(kInitialBufferUnits);
}

JsonTextWriter::~JsonTextWriter()
{
    if (m_Buffer.size() <= kKeptBufferUnits)
        tSpareBuffer.swap(m_Buffer);
}

void JsonTextWriter::Grow(size_t units)
{
    m_Buffer.resize(std::max(m_Buffer.size() * 2, m_Length + units));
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
        WritePrimitive(klass->byvalType.typeCode, reinterpret_cast<char*>(value) + xelcor::kObjectHeaderSize);
        return true;
    }
    // The reader's own containers first: they need no walk up the class's ancestors.
    bool isTable = klass == JsonObject::Class() || klass == JsonMemberTable::Class() || klass == StringTable::Class();
    bool isObjectList = !isTable && (klass == JsonArray::Class() || klass == ObjectList::Class());
    // Containers nest; a graph that reaches itself ends here instead of on the stack's end.
    bool isContainer = isTable || isObjectList || klass->kind == XelcorClassKind::kArray ||
                       xelcor::ClassIsSubclassOf(klass, System::Collections::IEnumerable::Class(), true);
    if (isContainer && depth >= kMaxJsonDepth)
        return false;
    if (isTable)
        return WriteStringKeyedTable(value, depth + 1);
    if (isObjectList)
        return WriteObjectList(value, depth + 1);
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
    Put(u'{');
    bool first = true;
    bool written = true;
    auto writeMember = [&](System::String* key, System::Object* member) {
        if (!written)
            return;
        if (!first)
            Put(u',');
        first = false;
        WriteString(key);
        Put(u':');
        written = WriteValueAtDepth(member, depth);
    };
    if (value->klass == StringTable::Class())
        ForEachMember(static_cast<StringTable*>(value), writeMember);
    else
        ForEachMember(value->klass == JsonObject::Class() ? static_cast<JsonObject*>(value)->m_Members
                                                          : static_cast<JsonMemberTable*>(value),
                      writeMember);
    if (!written)
        return false;
    Put(u'}');
    return true;
}

bool JsonTextWriter::WriteArray(System::Object* value, int32_t depth)
{
    auto* array = static_cast<System::Array*>(value);
    XelcorClass* elementClass = value->klass->elementClass;
    // Numbers and booleans are written from the array itself; boxing each would feed the collector.
    bool primitiveElements = IsPrimitiveValueClass(elementClass);
    Put(u'[');
    for (int32_t i = 0; i < array->get_Length(); ++i)
    {
        if (i > 0)
            Put(u',');
        if (primitiveElements)
        {
            WritePrimitive(elementClass->byvalType.typeCode, array->ElementAddress(i));
            continue;
        }
        System::Object* element = static_cast<System::Object*>(xelcor::BoxValue(elementClass, array->ElementAddress(i)));
        if (!WriteValueAtDepth(element, depth))
            return false;
    }
    Put(u']');
    return true;
}

bool JsonTextWriter::WriteObjectList(System::Object* value, int32_t depth)
{
    // The list's items in place of its enumerator, with the enumerator's check for a change made
    // while the list is being written.
    auto* list = static_cast<ObjectList*>(value);
    int32_t version = list->_version;
    XelcorClass* jsonObjectClass = JsonObject::Class();
    Put(u'[');
    for (int32_t i = 0; i < list->_size; ++i)
    {
        if (i > 0)
            Put(u',');
        // A read text's array of objects lies all over the heap: while this item is written, the
        // ones after it are fetched a step at a time (the object, then its table, then the table's
        // entries), each step reading only what the step before has fetched.
        System::Object** items = list->_items->Data();
        if (i + 3 < list->_size)
            __builtin_prefetch(items[i + 3]);
        if (i + 2 < list->_size && items[i + 2] != nullptr && items[i + 2]->klass == jsonObjectClass)
            __builtin_prefetch(static_cast<JsonObject*>(items[i + 2])->m_Members);
        if (i + 1 < list->_size && items[i + 1] != nullptr && items[i + 1]->klass == jsonObjectClass)
        {
            JsonMemberTable* members = static_cast<JsonObject*>(items[i + 1])->m_Members;
            // An object read as "{}" has no entry table yet: nothing to fetch, and no address
            // to step from.
            if (members != nullptr && members->_entries != nullptr)
            {
                auto* entries = reinterpret_cast<const char*>(members->_entries);
                __builtin_prefetch(entries);
                __builtin_prefetch(entries + 64);
            }
        }
        if (!WriteValueAtDepth(items[i], depth))
            return false;
        if (version != list->_version)
            System::Collections::Generic::RaiseCollectionModified();
    }
    Put(u']');
    return true;
}

bool JsonTextWriter::WriteEnumerable(System::Object* value, int32_t depth)
{
    auto* enumerable = static_cast<System::Collections::IEnumerable*>(value);
    System::Collections::IEnumerator* enumerator = enumerable->GetEnumeratorVirtual();
    EnumeratorRelease release(enumerator);
    Put(u'[');
    bool first = true;
    while (enumerator->MoveNextVirtual())
    {
        if (!first)
            Put(u',');
        first = false;
        if (!WriteValueAtDepth(enumerator->CurrentVirtual(), depth))
            return false;
    }
    Put(u']');
    return true;
}

void JsonTextWriter::WritePrimitive(int32_t typeCode, const void* address)
{
    switch (typeCode)
    {
        case kTypeBoolean: WriteAscii(ValueAt<bool>(address) ? "true" : "false"); break;
        case kTypeInt32: WriteDigits(ValueAt<int32_t>(address)); break;
        case kTypeUInt32: WriteDigits(ValueAt<uint32_t>(address)); break;
        case kTypeInt64: WriteDigits(ValueAt<int64_t>(address)); break;
        case kTypeUInt64: WriteDigits(ValueAt<uint64_t>(address)); break;
        case kTypeSingle:
        {
            float number = ValueAt<float>(address);
            // JSON has no NaN or infinity, and the text goes to a server that parses it strictly.
            if (!std::isfinite(number))
                WriteAscii("null");
            else
                WriteAscii(SingleText(number));
            break;
        }
        case kTypeDouble:
        {
            double number = ValueAt<double>(address);
            if (!std::isfinite(number))
                WriteAscii("null");
            else
                WriteDouble(number);
            break;
        }
        case kTypeSByte: WriteDigits(static_cast<double>(ValueAt<int8_t>(address))); break;
        case kTypeByte: WriteDigits(static_cast<double>(ValueAt<uint8_t>(address))); break;
        case kTypeInt16: WriteDigits(static_cast<double>(ValueAt<int16_t>(address))); break;
        case kTypeUInt16: WriteDigits(static_cast<double>(ValueAt<uint16_t>(address))); break;
        default: break;
    }
}

bool JsonTextWriter::WriteNumber(System::Object* value)
{
    XelcorClass* klass = value->klass;
    if (klass == System::Decimal::Class())
    {
        WriteAscii(System::String::ToUtf8(Unboxed<System::Decimal>(value).ToString()));
        return true;
    }
    // The primitives by their very classes (IsPrimitiveValueClass already took the usual boxes).
    for (XelcorClass* primitive : {xelcor::ClassOf<int32_t>(), xelcor::ClassOf<uint32_t>(), xelcor::ClassOf<int64_t>(),
                                   xelcor::ClassOf<uint64_t>(), xelcor::ClassOf<float>(), xelcor::ClassOf<double>(),
                                   xelcor::ClassOf<int8_t>(), xelcor::ClassOf<uint8_t>(), xelcor::ClassOf<int16_t>(),
                                   xelcor::ClassOf<uint16_t>()})
    {
        if (klass == primitive)
        {
            WritePrimitive(klass->byvalType.typeCode, reinterpret_cast<char*>(value) + xelcor::kObjectHeaderSize);
            return true;
        }
    }
    return false;
}

template <typename Number>
void JsonTextWriter::WriteDigits(Number number)
{
    // Integers as their digits; doubles as the shortest text that reads back to the same double.
    char digits[32];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    WriteAscii(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

void JsonTextWriter::WriteDouble(double number)
{
    char digits[40];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 2, number);
    size_t length = static_cast<size_t>(written.ptr - digits);
    // Plain digits read back as a 64-bit integer; a whole double beyond that range keeps a
    // fraction so that it reads back as the same double.
    const bool plainDigits = std::string_view(digits, length).find_first_of(".e") == std::string_view::npos;
    if (plainDigits && std::fabs(number) >= 9223372036854775808.0)
    {
        digits[length++] = '.';
        digits[length++] = '0';
    }
    WriteAscii(std::string_view(digits, length));
}

void JsonTextWriter::WriteString(const System::String* text)
{
    std::u16string_view units = text->View();
    // Room for the whole text and its quotes: with nothing to escape it is one copy.
    char16_t* out = Reserve(units.size() + 2);
    size_t plain = PlainPrefixLength(units.data(), units.size());
    out[0] = u'"';
    std::memcpy(out + 1, units.data(), plain * sizeof(char16_t));
    m_Length += plain + 1;
    if (plain < units.size())
        WriteEscapedUnits(units.data() + plain, units.size() - plain);
    Put(u'"');
}

void JsonTextWriter::WriteEscapedUnits(const char16_t* units, size_t count)
{
    size_t i = 0;
    while (i < count)
    {
        size_t plain = PlainPrefixLength(units + i, count - i);
        std::memcpy(Reserve(plain), units + i, plain * sizeof(char16_t));
        m_Length += plain;
        i += plain;
        if (i == count)
            break;
        char16_t unit = units[i++];
        char16_t* out = Reserve(6);
        size_t length = 2;
        out[0] = u'\\';
        switch (unit)
        {
            case u'"': out[1] = u'"'; break;
            case u'\\': out[1] = u'\\'; break;
            case u'\b': out[1] = u'b'; break;
            case u'\f': out[1] = u'f'; break;
            case u'\n': out[1] = u'n'; break;
            case u'\r': out[1] = u'r'; break;
            case u'\t': out[1] = u't'; break;
            default:
                // Raw control characters are not JSON; strict readers refuse the whole text.
                out[1] = u'u';
                out[2] = u'0';
                out[3] = u'0';
                out[4] = static_cast<char16_t>(kHexDigits[unit >> 4]);
                out[5] = static_cast<char16_t>(kHexDigits[unit & 0xF]);
                length = 6;
        }
        m_Length += length;
    }
}

void JsonTextWriter::WriteAscii(std::string_view text)
{
    char16_t* out = Reserve(text.size());
    for (char c : text)
        *out++ = static_cast<char16_t>(static_cast<unsigned char>(c));
    m_Length += text.size();
}
}
