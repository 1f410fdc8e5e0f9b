#pragma once

// Reads one record graph of a known shape from bytes in the published binary serialisation
// format, refusing everything but what a saved record holds: the header; one library record;
// the record as a class-with-members-and-types record whose class, library, member names and
// member types are exactly the shape's; its lists as system-class-with-members-and-types (or
// class-with-id) records of the generic list of Int32 with their three members; their item
// arrays as single-primitive-array records of Int32; the message end, and nothing after it.
//
// The class is the caller's: no name read from the bytes is ever looked up. Every count,
// length and id is checked against the bytes that remain before it is used; every reference
// must find an object of the kind its member holds, and every list and array must be
// referenced. A refusal raises SerializationException saying what was wrong and where.

#include <cstddef>
#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/RecordShape.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
RecordGraph ReadRecordGraph(const RecordShape& shape, const uint8_t* bytes, size_t size);
}
