#pragma once

// The fixed memory layouts of managed objects. Compiled engine code and internal calls read
// these directly, so they never change.

#include <cstddef>
#include <cstdint>

struct XelcorClass;

// Every managed object starts with this header; managed classes derive from it and add
// plain fields. No C++ virtual functions anywhere below: a vptr would take the header's place.
struct XelcorObject
{
    XelcorClass* klass;
    void* monitor;
};

// One-dimensional array: header, bounds (always null for vectors), element count, elements.
struct XelcorArray : XelcorObject
{
    void* bounds;
    uint64_t maxLength;
};

// UTF-16 string: header, length in code units, the units (followed by a terminating 0 unit).
struct XelcorString : XelcorObject
{
    int32_t length;
    char16_t chars[1];
};

// offsetof on classes that derive from the header: the layout is plain single inheritance
// without virtual bases, so the compiler's answer is exact.
#define XELCOR_OFFSETOF(type, member)                                                 \
    ([]() constexpr {                                                                 \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") \
        return offsetof(type, member);                                                \
        _Pragma("GCC diagnostic pop")                                                 \
    }())

namespace xelcor
{
constexpr size_t kObjectHeaderSize = sizeof(XelcorObject);
constexpr size_t kArrayHeaderSize = sizeof(XelcorArray);

inline void* ArrayElements(XelcorArray* array) { return reinterpret_cast<char*>(array) + kArrayHeaderSize; }
}

static_assert(sizeof(XelcorObject) == 16, "object header is two pointers");
static_assert(XELCOR_OFFSETOF(XelcorArray, bounds) == 16);
static_assert(XELCOR_OFFSETOF(XelcorArray, maxLength) == 24);
static_assert(sizeof(XelcorArray) == 32, "the first array element lies 32 bytes after the array");
static_assert(XELCOR_OFFSETOF(XelcorString, length) == 16);
static_assert(XELCOR_OFFSETOF(XelcorString, chars) == 20);
