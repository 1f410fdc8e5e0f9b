/*
 * Converts between XML property lists and a flat dictionary of values. Reading runs expat over the
 * whole buffer; its callbacks share one PropertyListParse, in which a key element sets pendingKey
 * and the value element after it consumes that key. Strings, numbers and booleans directly under
 * the root dictionary become typed values, while other elements are rebuilt as XML text that the
 * writer emits unchanged. A violation stops the parser, and the caller then gets nothing.
 */
#include "Platform/Host/PropertyList.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <expat.h>

#include "Platform/Host/PlatformString.h"

HostPropertyValue HostPropertyValue::String(const std::string& text)
{
    HostPropertyValue value;
    value.text = text;
    return value;
}

HostPropertyValue HostPropertyValue::Integer(int64_t number)
{
    HostPropertyValue value;
    value.kind = Kind::kNumber;
    value.typeLetter = 'q';
    value.integer = number;
    return value;
}

HostPropertyValue HostPropertyValue::Real(double number)
{
    HostPropertyValue value;
    value.kind = Kind::kNumber;
    value.typeLetter = 'd';
    value.real = number;
    return value;
}

HostPropertyValue HostPropertyValue::Boolean(bool flag)
{
    HostPropertyValue value;
    value.kind = Kind::kNumber;
    value.typeLetter = 'c';
    value.integer = flag ? 1 : 0;
    return value;
}

namespace
{
constexpr int kMaximumDepth = 64;

// The length of the UTF-8 sequence at text[i] when it encodes a character XML can carry, else 0.
size_t XMLCharacterLength(const std::string& text, size_t i)
{
    uint32_t code = 0;
    const size_t length = HostDecodeUTF8(text.data(), text.size(), i, code);
    if (length == 0 || code == 0xFFFE || code == 0xFFFF)
        return 0;
    if (code < 0x20 && code != '\t' && code != '\n' && code != '\r')
        return 0;
    return length;
}

// XML cannot carry control characters (other than tab and line ends), malformed UTF-8 or the
// two non-characters at all, not even as references: they become the replacement character
// rather than making the whole file unreadable.
void AppendEscaped(std::string& out, const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = XMLCharacterLength(text, i);
        if (length == 0)
        {
            out += "\xEF\xBF\xBD";
            // Advances by one byte, not by a sequence, so every rejected byte yields its own
            // replacement: U+FFFE, three bytes long, becomes three of them.
            ++i;
            continue;
        }
        switch (text[i])
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // A literal carriage return would come back as a line feed.
        case '\r': out += "&#13;"; break;
        // Bytes of a multi-byte sequence are 0x80 or above and match no case, so the whole
        // sequence is copied here.
        default: out.append(text, i, length);
        }
        i += length;
    }
}

// The state of one parse: the path of open elements and the dictionary being filled.
struct PropertyListParse
{
    XML_Parser parser = nullptr;
    // The size before a push is the new element's depth: 0 for plist, 1 for the root dict, 2 for
    // keys and values.
    std::vector<std::string> open;
    // Text since the last start tag outside kept elements; it is complete only when the end tag
    // arrives.
    std::string characters;
    // Set between a key's end tag and the end of its value; a second key or the end of the
    // document in that state is an error.
    std::optional<std::string> pendingKey;
    HostPropertyDictionary dictionary;
    bool sawRootDictionary = false;
    bool failed = false;
    // The XML of an element below the root dictionary that is kept as it is.
    int keptDepth = 0;
    std::string kept;

    // XML_FALSE makes the stop final, so parsing cannot be resumed and XML_Parse reports an error.
    void Fail()
    {
        failed = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

// Accepts the text only if strtoll consumes all of it: "12x" leaves end at the x and is refused. A
// number beyond 64 bits is clamped and reported through errno alone, which therefore has to be
// cleared first.
bool ParseInteger(const std::string& text, int64_t& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long long value = strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    out = value;
    return true;
}

// Range errors are not checked, unlike for integers. The spellings RealText writes for infinities
// and nan are ones strtod accepts, so they read back.
bool ParseReal(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    double value = strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        return false;
    out = value;
    return true;
}

// Resetting the key forces the next value to bring its own. When a key is repeated in the
// document, the later value replaces the earlier one.
void StoreValue(PropertyListParse& parse, HostPropertyValue value)
{
    if (!parse.pendingKey)
        return parse.Fail();
    parse.dictionary[*parse.pendingKey] = std::move(value);
    parse.pendingKey.reset();
}

void XMLCALL StartPropertyListElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& parse = *static_cast<PropertyListParse*>(data);
    // Tested before the push, so the 64th open element is accepted and the 65th fails; elements
    // inside kept XML count too.
    if (parse.open.size() >= kMaximumDepth)
        return parse.Fail();
    const size_t depth = parse.open.size();
    parse.open.push_back(name);
    if (parse.keptDepth > 0)
    {
        parse.kept += "<";
        parse.kept += name;
        // Expat passes names and values alternately, ended by a null name. The values arrive with
        // references already decoded, so they need escaping again.
        for (int i = 0; attributes[i] != nullptr; i += 2)
        {
            parse.kept += std::string(" ") + attributes[i] + "=\"";
            AppendEscaped(parse.kept, attributes[i + 1]);
            parse.kept += "\"";
        }
        parse.kept += ">";
        ++parse.keptDepth;
        return;
    }
    // Also discards the layout whitespace between elements, which would otherwise run into the
    // next key or string.
    parse.characters.clear();
    const std::string element = name;
    if (depth == 0)
    {
        if (element != "plist")
            parse.Fail();
        return;
    }
    if (depth == 1)
    {
        if (element != "dict" || parse.sawRootDictionary)
            return parse.Fail();
        parse.sawRootDictionary = true;
        return;
    }
    // Kept elements returned above, so a greater depth means an element nested in a key or a
    // simple value.
    if (depth != 2)
        return parse.Fail();
    if (element == "key")
    {
        if (parse.pendingKey)
            parse.Fail();
        return;
    }
    if (!parse.pendingKey)
        return parse.Fail();
    if (element == "string" || element == "integer" || element == "real" || element == "true" || element == "false")
        return;
    // Counts the open elements of the kept subtree, this one included. For an array holding one
    // string it goes 1, 2, back to 1 at the string's end tag, and 0 at the array's, which stores
    // the text.
    parse.keptDepth = 1;
    parse.kept = "<" + element + ">";
}

void XMLCALL EndPropertyListElement(void* data, const XML_Char* name)
{
    auto& parse = *static_cast<PropertyListParse*>(data);
    parse.open.pop_back();
    const std::string element = name;
    if (parse.keptDepth > 0)
    {
        parse.kept += "</" + element + ">";
        if (--parse.keptDepth == 0)
        {
            HostPropertyValue value;
            value.kind = HostPropertyValue::Kind::kOther;
            value.text = std::move(parse.kept);
            StoreValue(parse, std::move(value));
        }
        return;
    }
    // The element is already popped, so size 2 means plist and dict remain open and a key or
    // simple value has just ended.
    if (parse.open.size() != 2)
        return;
    if (element == "key")
    {
        parse.pendingKey = parse.characters;
        return;
    }
    if (element == "string")
        return StoreValue(parse, HostPropertyValue::String(parse.characters));
    if (element == "true" || element == "false")
        return StoreValue(parse, HostPropertyValue::Boolean(element == "true"));
    // Only numbers are trimmed; for keys and strings, whitespace is part of the data.
    const std::string text = HostTrimmedXMLWhitespace(parse.characters);
    int64_t integer = 0;
    double real = 0;
    if (element == "integer" && ParseInteger(text, integer))
        return StoreValue(parse, HostPropertyValue::Integer(integer));
    if (element == "real" && ParseReal(text, real))
        return StoreValue(parse, HostPropertyValue::Real(real));
    // A number whose text does not parse ends here and rejects the whole document.
    parse.Fail();
}

// Expat may deliver one run of text in several pieces, so both branches append. Kept text arrives
// decoded and is escaped again to remain valid XML.
void XMLCALL PropertyListCharacterData(void* data, const XML_Char* text, int length)
{
    auto& parse = *static_cast<PropertyListParse*>(data);
    if (parse.keptDepth > 0)
        AppendEscaped(parse.kept, std::string(text, size_t(length)));
    else
        parse.characters.append(text, size_t(length));
}

// A store has no use for entities; refusing their declarations also rules out expansion bombs.
void XMLCALL RefusePropertyListEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<PropertyListParse*>(data)->Fail();
}

// Seventeen significant digits are enough to read the same double back; 0.1 is written as
// 0.10000000000000001.
std::string RealText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char buffer[64];
    snprintf(buffer, sizeof(buffer), "%.17g", value);
    return buffer;
}

void AppendValue(std::string& out, const HostPropertyValue& value)
{
    switch (value.kind)
    {
    case HostPropertyValue::Kind::kString:
        out += "\t<string>";
        AppendEscaped(out, value.text);
        out += "</string>\n";
        return;
    case HostPropertyValue::Kind::kOther:
        // The text is already XML; escaping it would turn its tags into character data.
        out += "\t" + value.text + "\n";
        return;
    case HostPropertyValue::Kind::kNumber:
        // The type letter selects the field that holds the number: real for 'd' and 'f', integer
        // for the rest, with 'c' written as a boolean element.
        if (value.typeLetter == 'c')
            out += value.integer != 0 ? "\t<true/>\n" : "\t<false/>\n";
        else if (value.typeLetter == 'd' || value.typeLetter == 'f')
            out += "\t<real>" + RealText(value.real) + "</real>\n";
        else
            out += "\t<integer>" + std::to_string(value.integer) + "</integer>\n";
        return;
    }
}
}  // namespace

std::optional<HostPropertyDictionary> HostParsePropertyList(const char* bytes, size_t size)
{
    // XML_Parse takes the length as an int, so a larger size would not survive the cast below.
    if (size > size_t(INT_MAX))
        return std::nullopt;
    PropertyListParse parse;
    parse.parser = XML_ParserCreate("UTF-8");
    if (parse.parser == nullptr)
        return std::nullopt;
    XML_SetUserData(parse.parser, &parse);
    XML_SetElementHandler(parse.parser, StartPropertyListElement, EndPropertyListElement);
    XML_SetCharacterDataHandler(parse.parser, PropertyListCharacterData);
    XML_SetEntityDeclHandler(parse.parser, RefusePropertyListEntity);
    // XML_TRUE marks this buffer as the end of the document, so input cut short is an error.
    const XML_Status status = XML_Parse(parse.parser, bytes, int(size), XML_TRUE);
    XML_ParserFree(parse.parser);
    // Well-formed XML can still fail here: an empty plist has no root dictionary, and a last key
    // without a value leaves pendingKey set.
    if (status != XML_STATUS_OK || parse.failed || !parse.sawRootDictionary || parse.pendingKey)
        return std::nullopt;
    // A member is not moved implicitly on return, so without std::move the map would be copied.
    return std::move(parse.dictionary);
}

std::string HostWritePropertyList(const HostPropertyDictionary& dictionary)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : dictionary)
    {
        out += "\t<key>";
        AppendEscaped(out, key);
        out += "</key>\n";
        AppendValue(out, value);
    }
    out += "</dict>\n</plist>\n";
    return out;
}
