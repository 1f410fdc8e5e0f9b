/*
 * Encodes a RecordGraph as bytes that the record reader accepts, building them in a sink in
 * memory. Header, library and record object come first, then the lists, then their item arrays.
 * Each stage hands out the ids of the next one when it writes a reference, and notes the order in
 * which the objects were first named. The stages must therefore run in this sequence, since the
 * later loops follow those notes. Objects that nothing names get neither an id nor a record.
 */
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordWriter.h"

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordFormat.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
constexpr int32_t kLibraryId = 2;

class ByteSink
{
public:
    std::vector<uint8_t> bytes;

    void Record(RecordType type) { Byte(uint8_t(type)); }
    void Byte(uint8_t value) { bytes.push_back(value); }
    void Int32(int32_t value)
    {
        // Shifting the unsigned form keeps negative numbers well defined: -1 becomes FF FF FF FF.
        const uint32_t bits = uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(bits >> shift));
    }
    // Writes the length in groups of 7 bits, lowest first, with the top bit set on all but the
    // last byte. A text of 200 bytes gets C8 01, and an empty one the single byte 00.
    void String(const std::string& text)
    {
        uint32_t length = uint32_t(text.size());
        while (length >= 0x80)
        {
            bytes.push_back(uint8_t(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

// The ids of one kind of object of the graph (lists, or item arrays), given as the writing first
// meets each, and the order in which they were met.
struct Numbering
{
    // Zero means no id yet, which is unambiguous because ids given here start at 3.
    std::vector<int32_t> ids;
    std::vector<int32_t> order;

    explicit Numbering(size_t count) : ids(count, 0) {}
    // Gives the same id whenever the same index comes back, so a shared list or array is written
    // once and referenced many times. The index must lie below the count given to the constructor.
    int32_t IdOf(int32_t index, int32_t& nextId)
    {
        int32_t& id = ids[size_t(index)];
        if (id == 0)
        {
            id = nextId++;
            order.push_back(index);
        }
        return id;
    }
};

// The record first, the library next, then the lists and then their arrays.
struct ObjectIds
{
    // One counter serves both kinds, so their ids never collide. A record with two separate lists
    // that have separate arrays gets 1 for itself, 2 for the library, 3 and 4 for the lists, and 5
    // and 6 for the arrays.
    int32_t next = kLibraryId + 1;
    Numbering lists;
    Numbering arrays;

    explicit ObjectIds(const RecordGraph& graph) : lists(graph.lists.size()), arrays(graph.arrays.size()) {}
};

// All binary types come before the first detail, which is the order the reader checks, so the two
// loops must stay apart.
void WriteMemberTypes(ByteSink& sink, const RecordShape& shape)
{
    for (const RecordMember& member : shape.members)
        sink.Byte(uint8_t(member.kind == RecordMemberKind::kInt32List ? BinaryType::kSystemClass : BinaryType::kPrimitive));
    for (const RecordMember& member : shape.members)
    {
        if (member.kind == RecordMemberKind::kInt32List)
            sink.String(Int32ListClassName());
        else
            sink.Byte(uint8_t(member.kind == RecordMemberKind::kInt32 ? PrimitiveType::kInt32 : PrimitiveType::kBoolean));
    }
}

void WriteRecord(ByteSink& sink, const RecordShape& shape, const RecordGraph& graph, ObjectIds& ids)
{
    sink.Record(RecordType::kClassWithMembersAndTypes);
    sink.Int32(kRootObjectId);
    sink.String(shape.className);
    sink.Int32(int32_t(shape.members.size()));
    for (const RecordMember& member : shape.members)
        sink.String(member.name);
    WriteMemberTypes(sink, shape);
    sink.Int32(kLibraryId);
    for (size_t m = 0; m < shape.members.size(); ++m)
    {
        const int32_t value = graph.memberValues[m];
        switch (shape.members[m].kind)
        {
            case RecordMemberKind::kInt32:
                sink.Int32(value);
                break;
            case RecordMemberKind::kBoolean:
                // Brings any value other than zero down to 1, as the reader refuses a boolean byte
                // above 1.
                sink.Byte(value != 0 ? 1 : 0);
                break;
            case RecordMemberKind::kInt32List:
                sink.Record(RecordType::kMemberReference);
                // The member's value is an index into the graph's lists. Asking for the id here
                // also puts the list in line to be written.
                sink.Int32(ids.lists.IdOf(value, ids.next));
                break;
        }
    }
}

void WriteList(ByteSink& sink, const RecordList& list, int32_t id, int32_t firstListId, ObjectIds& ids)
{
    // Only the first list spells out the class name and members. With lists 3 and 4, list 4 writes
    // just its own id and then 3, the id whose metadata it shares.
    if (id == firstListId)
    {
        sink.Record(RecordType::kSystemClassWithMembersAndTypes);
        sink.Int32(id);
        sink.String(Int32ListClassName());
        sink.Int32(3);
        for (const char* name : {kListItemsMember, kListSizeMember, kListVersionMember})
            sink.String(name);
        for (BinaryType type : {BinaryType::kPrimitiveArray, BinaryType::kPrimitive, BinaryType::kPrimitive})
            sink.Byte(uint8_t(type));
        for (int i = 0; i < 3; ++i)
            sink.Byte(uint8_t(PrimitiveType::kInt32));
    }
    else
    {
        sink.Record(RecordType::kClassWithId);
        sink.Int32(id);
        sink.Int32(firstListId);
    }
    sink.Record(RecordType::kMemberReference);
    // Array ids are first given here, after the ids of all lists, because WriteRecord has named
    // every list by then.
    sink.Int32(ids.arrays.IdOf(list.arrayIndex, ids.next));
    sink.Int32(list.size);
    sink.Int32(list.version);
}

void WriteArray(ByteSink& sink, const std::vector<int32_t>& items, int32_t id)
{
    sink.Record(RecordType::kArraySinglePrimitive);
    sink.Int32(id);
    sink.Int32(int32_t(items.size()));
    sink.Byte(uint8_t(PrimitiveType::kInt32));
    for (int32_t item : items)
        sink.Int32(item);
}
}

std::vector<uint8_t> WriteRecordGraph(const RecordShape& shape, const RecordGraph& graph)
{
    ByteSink sink;
    sink.Record(RecordType::kSerializedStreamHeader);
    sink.Int32(kRootObjectId);
    sink.Int32(kNoHeaderId);
    sink.Int32(kMajorVersion);
    sink.Int32(kMinorVersion);
    sink.Record(RecordType::kBinaryLibrary);
    sink.Int32(kLibraryId);
    sink.String(shape.libraryName);

    ObjectIds ids(graph);
    WriteRecord(sink, shape, graph, ids);
    int32_t firstListId = 0;
    // WriteList adds to the arrays' order but never to the lists', so the vector being walked does
    // not change. For a record without lists both loops do nothing, and the message end follows
    // the record directly.
    for (int32_t index : ids.lists.order)
    {
        const int32_t id = ids.lists.ids[size_t(index)];
        if (firstListId == 0)
            firstListId = id;
        WriteList(sink, graph.lists[size_t(index)], id, firstListId, ids);
    }
    for (int32_t index : ids.arrays.order)
        WriteArray(sink, graph.arrays[size_t(index)], ids.arrays.ids[size_t(index)]);
    sink.Record(RecordType::kMessageEnd);
    // The bytes are a member of a local object and would be copied without the move.
    return std::move(sink.bytes);
}
}
