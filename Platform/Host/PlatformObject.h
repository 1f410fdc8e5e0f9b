#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The platform's object values as Foundation hands them over: dictionaries, arrays, strings,
// data, dates and numbers, shared by strong reference. Dictionaries keep their keys in the
// order they were set, which is the order they are enumerated in; a key may be any object,
// though readers of plain dictionaries only look strings up.
struct HostObject;
using HostObjectRef = std::shared_ptr<HostObject>;

struct HostObject
{
    enum class Kind
    {
        kDictionary,
        kArray,
        kString,
        kData,
        kDate,
        kNumber,
        kOther,   // an object of a class the converters do not know (its name in text)
    };

    static HostObjectRef Dictionary();
    static HostObjectRef Array();
    static HostObjectRef String(std::string utf8);
    static HostObjectRef Data(std::vector<uint8_t> bytes);
    // Seconds since the reference date, 2001-01-01 00:00:00 UTC.
    static HostObjectRef Date(double seconds);
    // Numbers carry their type encoding: "c" boolean/char, "i" int, "q" 64-bit, "Q" unsigned
    // 64-bit, "f" float, "d" double, ...
    static HostObjectRef Integer(int64_t value, const char* typeCode = "q");
    static HostObjectRef Unsigned(uint64_t value);
    static HostObjectRef Real(double value, const char* typeCode = "d");
    static HostObjectRef Boolean(bool value);
    static HostObjectRef Other(std::string className);

    bool Is(Kind k) const { return kind == k; }
    // Dictionary: the value under the string key, or null.
    HostObjectRef Find(const std::string& key) const;
    // Dictionary: replaces the value of an equal key in place, else appends.
    void Set(HostObjectRef key, HostObjectRef value);
    void Set(const std::string& key, HostObjectRef value) { Set(String(key), std::move(value)); }
    // Numbers and strings as a truth value (a number not zero; a string starting with y, Y,
    // t, T or a digit 1-9, as the platform reads one); anything else false.
    bool BoolValue() const;
    // Numbers as an integer (reals truncated), strings by their leading decimal digits.
    int64_t IntegerValue() const;

    Kind kind = Kind::kOther;
    std::string text;             // string, or the class name of kOther
    std::vector<uint8_t> bytes;   // data
    double seconds = 0;           // date
    std::string typeCode;         // number
    int64_t integer = 0;          // integer numbers (unsigned ones keep their bit pattern)
    double real = 0;              // real numbers
    std::vector<std::pair<HostObjectRef, HostObjectRef>> entries;   // dictionary
    std::vector<HostObjectRef> elements;                            // array
};

// Equality of keys as the platform's dictionaries compare them: strings by their characters,
// numbers by value, other objects by identity.
bool HostObjectKeysEqual(const HostObject& a, const HostObject& b);
// A deep copy (the platform's copy of a received notification or payload).
HostObjectRef HostObjectDeepCopy(const HostObjectRef& object);

// Reads a property-list document (XML) into objects: dict, array, string, data (base64),
// date (ISO 8601, UTC), integer, real, true, false. Entities are refused (no declarations, no
// external ones), nesting past kHostPropertyListMaximumDepth and anything malformed give null.
constexpr int kHostPropertyListMaximumDepth = 64;
HostObjectRef HostParsePropertyListObject(const char* bytes, size_t size);
