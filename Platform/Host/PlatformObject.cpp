/*
 * Builds trees of typed values and parses XML property lists into them. Expat calls the element
 * and text handlers, which share one ObjectParse: an opening tag pushes an element, text gathers
 * in a buffer, and a closing tag pops the element, converts the text and stores the value in the
 * parent. The first error stops the parse and makes the whole result null. Other functions create
 * values, find and set dictionary entries, convert to bool or integer, and copy trees.
 */
#include "Platform/Host/PlatformObject.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <expat.h>

#include "Platform/Host/PlatformString.h"

namespace
{
HostObjectRef Make(HostObject::Kind kind)
{
    auto object = std::make_shared<HostObject>();
    object->kind = kind;
    return object;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, so the leap day falls at the end; 2001-01-01 belongs to year
    // 2000.
    year -= month <= 2;
    // Rounds down for negative years too, where plain division would go towards zero: year -1
    // gives era -1 and year 399 within it.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    // Day 0 is 1 March, and the integer formula yields the month starts: January is month 10, so
    // (153 * 10 + 2) / 5 = 306.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Four centuries have 146097 days. For 2001-01-01 this is 5 * 146097 + 306 - 719468 = 11323.
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

// Seconds from 1970-01-01 to 2001-01-01 UTC, that is 11323 days of 86400 seconds; dates are
// counted from the latter.
constexpr double kReferenceDateSince1970 = 978307200.0;

// Reads exactly count digits and moves p past them. On failure p stays at the offending character,
// so the terminating zero is not passed.
bool ParseDigits(const char*& p, int count, unsigned& out)
{
    out = 0;
    for (int i = 0; i < count; ++i, ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        out = out * 10 + unsigned(*p - '0');
    }
    return true;
}

// "YYYY-MM-DDTHH:MM:SSZ", the only form property lists write.
bool ParseDate(const std::string& text, double& seconds)
{
    const char* p = text.c_str();
    unsigned year, month, day, hour, minute, second;
    // Each test runs only if those before it passed, so reading stops at the first mismatch and
    // short text is not overrun.
    if (!ParseDigits(p, 4, year) || *p++ != '-' || !ParseDigits(p, 2, month) || *p++ != '-' ||
        !ParseDigits(p, 2, day) || *p++ != 'T' || !ParseDigits(p, 2, hour) || *p++ != ':' ||
        !ParseDigits(p, 2, minute) || *p++ != ':' || !ParseDigits(p, 2, second) || *p++ != 'Z' || *p != '\0')
        return false;
    // Second 60 admits a leap second, which counts as the start of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    const int64_t days = DaysFromCivil(year, month, day);
    seconds = double(days * 86400 + hour * 3600 + minute * 60 + second) - kReferenceDateSince1970;
    return true;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Gathers six bits per character and emits a byte once eight are there. "TWE=" gives the values
// 19, 22 and 4: after two characters 1238 >> 4 = 77, after the third 388 >> 2 = 97, and the two
// bits left are dropped.
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    uint32_t accumulator = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=')
        {
            padding = true;
            continue;
        }
        const int value = Base64Value(c);
        // After the first "=" only further "=" or whitespace may follow.
        if (value < 0 || padding)
            return false;
        accumulator = (accumulator << 6) | uint32_t(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out.push_back(uint8_t(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    return true;
}

// One open element of the document: a container being filled, or a leaf collecting text.
struct OpenElement
{
    std::string name;
    HostObjectRef container;   // dict or array
    HostObjectRef pendingKey;  // dict: the key read, waiting for its value
};

// The state that the Expat handlers share through the user data pointer. open is the path from
// plist to the innermost element. One characters buffer is enough, because a leaf can hold no
// child elements.
struct ObjectParse
{
    XML_Parser parser = nullptr;
    std::vector<OpenElement> open;
    std::string characters;
    HostObjectRef root;
    bool sawPlist = false;
    bool failed = false;

    // Expat may still make a few callbacks after being stopped, which is why the element and text
    // handlers test failed first.
    void Fail()
    {
        if (!failed)
            XML_StopParser(parser, XML_FALSE);
        failed = true;
    }

    // Puts a finished value into the innermost container (or makes it the document's root).
    void Store(HostObjectRef value)
    {
        if (open.empty())
            return Fail();
        if (open.back().name == "plist")
        {
            if (root != nullptr)
                return Fail();
            root = std::move(value);
            return;
        }
        OpenElement& parent = open.back();
        if (parent.name == "array")
            return parent.container->elements.push_back(std::move(value));
        if (parent.name != "dict" || parent.pendingKey == nullptr)
            return Fail();
        // A repeated key replaces the earlier value, as Set compares keys by content.
        parent.container->Set(std::move(parent.pendingKey), std::move(value));
        parent.pendingKey.reset();
    }
};

bool IsLeaf(const std::string& name)
{
    return name == "key" || name == "string" || name == "data" || name == "date" || name == "integer" ||
           name == "real" || name == "true" || name == "false";
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char**)
{
    auto& parse = *static_cast<ObjectParse*>(data);
    if (parse.failed)
        return;
    // The count includes plist and the leaves, and it bounds how deep the resulting tree can be.
    if (int(parse.open.size()) >= kHostPropertyListMaximumDepth)
        return parse.Fail();
    const std::string element = name;
    if (parse.open.empty())
    {
        if (element != "plist" || parse.sawPlist)
            return parse.Fail();
        parse.sawPlist = true;
        parse.open.push_back({element, nullptr, nullptr});
        return;
    }
    // This reference points into open, and the push_back below may move the elements, so it must
    // not be used after that.
    const OpenElement& parent = parse.open.back();
    if (IsLeaf(parent.name))
        return parse.Fail();
    // Inside a dictionary keys and values alternate.
    if (parent.name == "dict" && (element == "key") != (parent.pendingKey == nullptr))
        return parse.Fail();
    if (element != "dict" && element != "array" && !IsLeaf(element))
        return parse.Fail();
    // EndElement relies on this when it hands a finished key to the element beneath.
    if (element == "key" && parent.name != "dict")
        return parse.Fail();
    parse.characters.clear();
    HostObjectRef container;
    if (element == "dict")
        container = HostObject::Dictionary();
    else if (element == "array")
        container = HostObject::Array();
    parse.open.push_back({element, std::move(container), nullptr});
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    auto& parse = *static_cast<ObjectParse*>(data);
    if (parse.failed)
        return;
    // Popped first, so that Store sees the parent as the innermost element.
    OpenElement element = std::move(parse.open.back());
    parse.open.pop_back();
    const std::string& name = element.name;
    if (name == "plist")
        return;
    if (name == "dict")
    {
        if (element.pendingKey != nullptr)
            return parse.Fail();
        return parse.Store(std::move(element.container));
    }
    if (name == "array")
        return parse.Store(std::move(element.container));
    if (name == "key")
    {
        parse.open.back().pendingKey = HostObject::String(parse.characters);
        return;
    }
    // Strings are stored as written; the text made below is for dates and numbers.
    if (name == "string")
        return parse.Store(HostObject::String(parse.characters));
    if (name == "true" || name == "false")
        return parse.Store(HostObject::Boolean(name == "true"));
    const std::string text = HostTrimmedXMLWhitespace(parse.characters);
    if (name == "data")
    {
        std::vector<uint8_t> bytes;
        if (!DecodeBase64(parse.characters, bytes))
            return parse.Fail();
        return parse.Store(HostObject::Data(std::move(bytes)));
    }
    if (name == "date")
    {
        double seconds = 0;
        if (!ParseDate(text, seconds))
            return parse.Fail();
        return parse.Store(HostObject::Date(seconds));
    }
    if (name == "integer")
    {
        // strtoll reports overflow through errno and does not reset it on success, so it is
        // cleared first.
        errno = 0;
        char* end = nullptr;
        const long long value = strtoll(text.c_str(), &end, 10);
        // Empty text leaves end at the terminator and would pass as 0, hence its own test; "12x"
        // fails because end stops at the x.
        if (text.empty() || errno != 0 || *end != '\0')
            return parse.Fail();
        return parse.Store(HostObject::Integer(value));
    }
    // real
    char* end = nullptr;
    const double value = strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        return parse.Fail();
    parse.Store(HostObject::Real(value));
}

void XMLCALL CharacterData(void* data, const XML_Char* text, int length)
{
    auto& parse = *static_cast<ObjectParse*>(data);
    if (parse.failed)
        return;
    const bool inLeaf = !parse.open.empty() && IsLeaf(parse.open.back().name);
    if (inLeaf)
    {
        // Expat may deliver one text in several pieces, so they are appended.
        parse.characters.append(text, size_t(length));
        return;
    }
    // Only layout whitespace may sit between elements.
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return parse.Fail();
}

// No entity of any kind: declarations could expand without bound, external ones would read
// files or the network on behalf of whoever wrote the document.
void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<ObjectParse*>(data)->Fail();
}

int XMLCALL ExternalEntityReference(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    return XML_STATUS_ERROR;
}
}  // namespace

HostObjectRef HostObject::Dictionary() { return Make(Kind::kDictionary); }
HostObjectRef HostObject::Array() { return Make(Kind::kArray); }

HostObjectRef HostObject::String(std::string utf8)
{
    HostObjectRef object = Make(Kind::kString);
    object->text = std::move(utf8);
    return object;
}

HostObjectRef HostObject::Data(std::vector<uint8_t> bytes)
{
    HostObjectRef object = Make(Kind::kData);
    object->bytes = std::move(bytes);
    return object;
}

HostObjectRef HostObject::Date(double seconds)
{
    HostObjectRef object = Make(Kind::kDate);
    object->seconds = seconds;
    return object;
}

// Numbers fill both integer and real; typeCode tells BoolValue and IntegerValue which to read,
// real for "f" and "d", integer otherwise.
HostObjectRef HostObject::Integer(int64_t value, const char* typeCode)
{
    HostObjectRef object = Make(Kind::kNumber);
    object->typeCode = typeCode;
    object->integer = value;
    object->real = double(value);
    return object;
}

HostObjectRef HostObject::Unsigned(uint64_t value)
{
    HostObjectRef object = Make(Kind::kNumber);
    object->typeCode = "Q";
    // Values above the signed range wrap: 2^64 - 1 is stored as -1, with real about 1.8e19.
    object->integer = int64_t(value);
    object->real = double(value);
    return object;
}

HostObjectRef HostObject::Real(double value, const char* typeCode)
{
    HostObjectRef object = Make(Kind::kNumber);
    object->typeCode = typeCode;
    object->real = value;
    // int64_t ends near 9.22e18 and converting a double beyond it is undefined, so such values and
    // NaN give 0.
    object->integer = (value > -9.2e18 && value < 9.2e18) ? int64_t(value) : 0;
    return object;
}

HostObjectRef HostObject::Boolean(bool value) { return Integer(value ? 1 : 0, "c"); }

HostObjectRef HostObject::Other(std::string className)
{
    HostObjectRef object = Make(Kind::kOther);
    object->text = std::move(className);
    return object;
}

HostObjectRef HostObject::Find(const std::string& key) const
{
    for (const auto& [k, v] : entries)
        if (k != nullptr && k->kind == Kind::kString && k->text == key)
            return v;
    return nullptr;
}

// An equal key keeps its place and its key object; only the value changes. A null key matches
// nothing and is appended.
void HostObject::Set(HostObjectRef key, HostObjectRef value)
{
    for (auto& entry : entries)
    {
        if (entry.first != nullptr && key != nullptr && HostObjectKeysEqual(*entry.first, *key))
        {
            entry.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

bool HostObject::BoolValue() const
{
    if (kind == Kind::kNumber)
        return (typeCode == "f" || typeCode == "d") ? real != 0 : integer != 0;
    if (kind == Kind::kString)
    {
        // The first character after whitespace decides: " yes" and "7" are true, "no" and "0" are
        // false.
        const size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return false;
        const char c = text[first];
        return c == 'y' || c == 'Y' || c == 't' || c == 'T' || (c >= '1' && c <= '9');
    }
    return false;
}

int64_t HostObject::IntegerValue() const
{
    if (kind == Kind::kNumber)
        return (typeCode == "f" || typeCode == "d") ? int64_t(real > -9.2e18 && real < 9.2e18 ? real : 0) : integer;
    if (kind == Kind::kString)
    {
        errno = 0;
        // Leading digits count: "42px" gives 42 and "abc" gives 0. Out of range sets errno and
        // gives 0.
        const long long value = strtoll(text.c_str(), nullptr, 10);
        return errno == 0 ? value : 0;
    }
    return 0;
}

bool HostObjectKeysEqual(const HostObject& a, const HostObject& b)
{
    // For containers, data and dates this identity test is the only way to be equal.
    if (&a == &b)
        return true;
    if (a.kind != b.kind)
        return false;
    switch (a.kind)
    {
    case HostObject::Kind::kString: return a.text == b.text;
    // Both must agree: 1 equals 1.0, but 1 and 1.5 share only the integer, as do -1 and unsigned
    // 2^64 - 1.
    case HostObject::Kind::kNumber: return a.integer == b.integer && a.real == b.real;
    default: return false;
    }
}

namespace
{
HostObjectRef DeepCopy(const HostObjectRef& object, int depth)
{
    // Past the depth limit children become null, which also ends the recursion for a container
    // that holds itself.
    if (object == nullptr || depth > kHostPropertyListMaximumDepth)
        return nullptr;
    // At first the copy shares its children with the original; the loops replace each with a copy
    // of its own.
    auto copy = std::make_shared<HostObject>(*object);
    for (auto& [key, value] : copy->entries)
    {
        key = DeepCopy(key, depth + 1);
        value = DeepCopy(value, depth + 1);
    }
    for (auto& element : copy->elements)
        element = DeepCopy(element, depth + 1);
    return copy;
}
}  // namespace

HostObjectRef HostObjectDeepCopy(const HostObjectRef& object)
{
    return DeepCopy(object, 0);
}

HostObjectRef HostParsePropertyListObject(const char* bytes, size_t size)
{
    // XML_Parse takes the length as an int, so a larger size is refused before the cast.
    if (bytes == nullptr || size > size_t(INT_MAX))
        return nullptr;
    ObjectParse parse;
    parse.parser = XML_ParserCreate(nullptr);
    if (parse.parser == nullptr)
        return nullptr;
    // The handlers get this address, so parse must stay in place until XML_Parse returns.
    XML_SetUserData(parse.parser, &parse);
    XML_SetElementHandler(parse.parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parse.parser, CharacterData);
    XML_SetEntityDeclHandler(parse.parser, EntityDeclaration);
    // The external DTD that a property list's DOCTYPE usually names is thus not fetched, and such
    // a document still parses.
    XML_SetParamEntityParsing(parse.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parse.parser, ExternalEntityReference);
    const XML_Status status = XML_Parse(parse.parser, bytes, int(size), XML_TRUE);
    XML_ParserFree(parse.parser);
    if (status != XML_STATUS_OK || parse.failed || !parse.open.empty())
        return nullptr;
    // Still null for a plist element that held no value.
    return parse.root;
}
