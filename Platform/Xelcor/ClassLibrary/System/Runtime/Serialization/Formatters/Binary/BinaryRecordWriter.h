#pragma once

// Writes one record graph in the published binary serialisation format, in the order and with
// the ids the class library's formatter gives it: the header; the library of the record's
// class (id 2); the record as a class-with-members-and-types record (id 1) whose lists are
// member references; each list in the order its members first name it, the first as a
// system-class-with-members-and-types record of the generic list and every later one as a
// class-with-id record sharing that one's metadata; each list's item array, in the order the
// lists first name them, as a single-primitive-array record of Int32; the message end.

#include <cstdint>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/RecordShape.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
std::vector<uint8_t> WriteRecordGraph(const RecordShape& shape, const RecordGraph& graph);
}
