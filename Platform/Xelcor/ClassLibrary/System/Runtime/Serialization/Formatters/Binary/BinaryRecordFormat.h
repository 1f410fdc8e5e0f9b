#pragma once

// The codes and fixed values of the published binary object serialisation format (MS-NRBF)
// that saved records use: the record types, the member binary types, the primitive types, and
// the header the class library's formatter writes. Numbers are little-endian; strings are
// UTF-8 after a length of 7 bits per byte, low bits first.

#include <cstdint>

namespace System::Runtime::Serialization::Formatters::Binary
{
enum class RecordType : uint8_t
{
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

enum class BinaryType : uint8_t
{
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t
{
    kBoolean = 1,
    kInt32 = 8,
};

// The header: the root object's id, no header object (-1), format version 1.0.
constexpr int32_t kRootObjectId = 1;
constexpr int32_t kNoHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

// The generic list's three members, in the order it declares them.
constexpr const char* kListItemsMember = "_items";
constexpr const char* kListSizeMember = "_size";
constexpr const char* kListVersionMember = "_version";
}
