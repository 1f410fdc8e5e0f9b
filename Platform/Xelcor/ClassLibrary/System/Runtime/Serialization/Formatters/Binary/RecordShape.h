#pragma once

// What the binary formatter writes and reads: one record object of a plain serialisable class
// (its base the core library's object) whose instance fields are 32-bit integers, booleans and
// generic lists of 32-bit integers. A RecordShape is such a class as a file names it: its class
// and library names and its members in declaration order. A RecordGraph is one record's values
// with its lists and their item arrays, in the order a file holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Xelcor/Metadata.h"

namespace System
{
struct Object;
}

namespace System::Runtime::Serialization::Formatters::Binary
{
enum class RecordMemberKind : uint8_t
{
    kInt32,
    kBoolean,
    kInt32List,
};

struct RecordMember
{
    std::string name;
    RecordMemberKind kind;
    int32_t offset;  // of the field in an instance, header included
};

// One list of a graph: its item array (an index into the graph's arrays, which lists may
// share), its item count and its version counter.
struct RecordList
{
    int32_t arrayIndex;
    int32_t size;
    int32_t version;
};

struct RecordGraph
{
    // One value per member of the shape: the integer, the boolean as 0 or 1, or the index of
    // the member's list in lists (two members may hold the same list).
    std::vector<int32_t> memberValues;
    std::vector<RecordList> lists;
    std::vector<std::vector<int32_t>> arrays;
};

struct RecordShape
{
    XelcorClass* klass;
    std::string className;
    std::string libraryName;
    std::vector<RecordMember> members;

    // SerializationException, naming the class and the field, unless the class is a record
    // class.
    static RecordShape Of(XelcorClass* klass);

    // The record's values; SerializationException for a list member that is null.
    RecordGraph GraphOf(Object* record) const;
    // A new instance holding the graph's values, no constructor run (as a reader of the format
    // creates objects); every list gets an item array of its own.
    Object* Create(const RecordGraph& graph) const;
};

// The generic list of 32-bit integers as files name it: a class of the core library, so its
// records name no library.
const std::string& Int32ListClassName();
}
