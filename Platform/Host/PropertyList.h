#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// One value of a property-list dictionary as the user defaults keep it. Strings and numbers
// are what the engine reads; any other element (dates, data, arrays, nested dictionaries) is
// kept as its XML text so that rewriting the file loses nothing it did not understand.
struct HostPropertyValue
{
    enum class Kind
    {
        kString,
        kNumber,
        kOther,
    };

    static HostPropertyValue String(const std::string& text);
    static HostPropertyValue Integer(int64_t value);
    static HostPropertyValue Real(double value);
    static HostPropertyValue Boolean(bool value);

    Kind kind = Kind::kString;
    std::string text;   // the string, or the XML of an element kept as it was
    // Numbers: the first letter of the number's type encoding ('q' 64-bit integer, 'd' double,
    // 'c' a boolean) and the value in the matching field.
    char typeLetter = 0;
    int64_t integer = 0;
    double real = 0;

    bool operator==(const HostPropertyValue& other) const = default;
};

using HostPropertyDictionary = std::map<std::string, HostPropertyValue>;

// Reads an XML property list whose root is a dictionary. Anything else (malformed XML, a
// number that does not parse, entity declarations, a root that is no dictionary) gives
// nothing: a reader never guesses at half a store.
std::optional<HostPropertyDictionary> HostParsePropertyList(const char* bytes, size_t size);
// The XML text of a dictionary, readable by HostParsePropertyList and by other plist readers.
std::string HostWritePropertyList(const HostPropertyDictionary& dictionary);
