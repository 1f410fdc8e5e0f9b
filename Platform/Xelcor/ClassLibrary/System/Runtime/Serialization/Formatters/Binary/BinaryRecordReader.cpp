/*
 * Decodes the bytes of one saved record into a RecordGraph in a single forward pass, followed by a
 * step that links the objects. Header, library and record object are read in that fixed order,
 * then list and array records in whatever order they come, up to the message end. References may
 * point forward, so each is queued with its holder while a table maps the ids defined so far to
 * graph indices. Once all records are read, the queue is resolved into indices and the links and
 * list sizes are checked. Any mismatch ends the reading with an exception that gives the byte
 * position.
 */
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordReader.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordFormat.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/SerializationException.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
// The smallest record that can define an object (an empty item array), and the message end:
// what the bytes left must at least hold for every object still only referenced.
constexpr size_t kSmallestObjectRecord = 10;
constexpr size_t kMessageEndRecord = 1;

// The library shares one id space with the objects, so it has a kind too: an id used for both is
// caught as given twice, and a reference to the library's id is caught as the wrong kind.
enum class ObjectKind : uint8_t
{
    kLibrary,
    kRecord,
    kList,
    kArray,
};

// The names carry their article because they are put straight into the message for a mismatched
// reference, such as "a reference to a list finds an item array".
const char* NameOf(ObjectKind kind)
{
    switch (kind)
    {
        case ObjectKind::kLibrary:
            return "a library";
        case ObjectKind::kRecord:
            return "the record";
        case ObjectKind::kList:
            return "a list";
        case ObjectKind::kArray:
            return "an item array";
    }
    return "";
}

// What an id stands for once its record has been met. The library and the record are entered with
// index 0, which is not used, since references are expected to find lists or arrays only.
struct DefinedObject
{
    ObjectKind kind;
    int32_t index;  // into the graph's lists or arrays
};

// A member value that names an object by id, resolved once every record is read: the
// record's member (holder -1 - member index) or a list's item array (holder = list index).
struct PendingReference
{
    int32_t id;
    ObjectKind expected;
    int32_t holder;
    // Where the id stood in the bytes. A wrong kind shows up only after the last record, and this
    // lets the message still point at the reference itself.
    size_t position;
};

// Text read from the bytes, safe to show in a message: printable ASCII, at most 64 characters.
std::string Shown(std::string_view text)
{
    std::string shown;
    for (char c : text.substr(0, 64))
        shown += c >= 0x20 && c < 0x7f ? c : '?';
    // A text of 70 characters is shown as its first 64 and "...", so a long string in the data
    // cannot swell the message.
    return text.size() > 64 ? shown + "..." : shown;
}

std::string Counted(size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// One reader serves one call of Read: the position and the id tables are not reset, and the graph
// is moved out at the end. It holds the shape by reference and the bytes by pointer, so both must
// outlive it.
class RecordReader
{
public:
    RecordReader(const RecordShape& shape, const uint8_t* bytes, size_t size) : m_Shape(shape), m_Bytes(bytes), m_Size(size) {}

    RecordGraph Read()
    {
        if (m_Size == 0)
            RaiseSerializationException("Attempting to deserialize an empty stream.");
        ReadHeader();
        ReadLibrary();
        ReadRecord();
        while (ReadObjectRecord())
        {
        }
        if (m_Position != m_Size)
            Fail(m_Position, "the message end is followed by " + Counted(m_Size - m_Position, "byte"));
        // Must wait until all records are read, because a member names its list, and a list its
        // array, before that object's own record may have come.
        ResolveReferences();
        // The graph is a field and not a local variable, so without the move it would be copied,
        // arrays included.
        return std::move(m_Graph);
    }

private:
    const RecordShape& m_Shape;
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
    RecordGraph m_Graph;
    std::unordered_map<int32_t, DefinedObject> m_Objects;
    // A set, so an object named by several references counts once in the estimate of the bytes
    // still needed.
    std::unordered_set<int32_t> m_Undefined;  // referenced, not defined yet
    std::vector<PendingReference> m_References;
    int32_t m_RootId = 0;
    int32_t m_LibraryId = 0;
    int32_t m_ListMetadataId = 0;  // the first list record's id, whose metadata later lists reuse

    // Being marked as not returning, it can end a path that would otherwise need a value, such as
    // the default case of ReadObjectRecord.
    [[noreturn]] void Fail(size_t position, const std::string& problem) const
    {
        RaiseSerializationException("The saved '" + m_Shape.className + "' record is refused at byte " +
                                    std::to_string(position) + ": " + problem + ".");
    }

    // m_Position never passes m_Size, so the subtraction cannot wrap, whereas adding a large count
    // to the position could. Each read goes through here before it touches the bytes.
    void Need(size_t count, const char* what)
    {
        if (m_Size - m_Position < count)
            Fail(m_Position, std::string("the data ends inside ") + what);
    }

    uint8_t ReadByte(const char* what)
    {
        Need(1, what);
        return m_Bytes[m_Position++];
    }

    // Puts the value together byte by byte, so the result depends neither on the machine's byte
    // order nor on alignment. The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300.
    int32_t ReadInt32(const char* what)
    {
        Need(4, what);
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(m_Bytes[m_Position + size_t(i)]) << (8 * i);
        m_Position += 4;
        return int32_t(value);
    }

    // A length of 7 bits per byte, at most five bytes and 2^31 - 1, then that many bytes.
    std::string_view ReadString(const char* what)
    {
        const size_t start = m_Position;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            const uint8_t part = ReadByte(what);
            // The fifth byte supplies bits 28 to 30, so it may be at most 7. The test also refuses
            // a set continuation bit there, which is what bounds the loop. For a shorter case, C8
            // 01 gives 0x48 + (1 << 7) = 200.
            if (shift == 28 && part > 0x07)
                Fail(start, std::string("the length of ") + what + " is not a valid 31-bit length");
            length |= uint32_t(part & 0x7f) << shift;
            if ((part & 0x80) == 0)
                break;
        }
        Need(length, what);
        // A view into the input and not a copy, so it is valid only as long as the caller's bytes
        // are.
        std::string_view text(reinterpret_cast<const char*>(m_Bytes + m_Position), length);
        m_Position += length;
        return text;
    }

    // The position is handed in because reading the string has already moved m_Position past it;
    // callers note it before they read.
    void Expect(std::string_view found, const std::string& expected, size_t position, const char* what)
    {
        if (found != expected)
            Fail(position, std::string(what) + " is '" + Shown(found) + "', not '" + expected + "'");
    }

    void ExpectRecord(RecordType expected, const char* what)
    {
        const size_t position = m_Position;
        const uint8_t type = ReadByte(what);
        if (type != uint8_t(expected))
            Fail(position, "record type " + std::to_string(type) + " stands where " + what + " belongs");
    }

    // Enters the id under the index its object is about to get, so list and array callers pass the
    // current size of the graph's vector and must append exactly one element afterwards. Refuses
    // ids that are zero, negative or already taken, and strikes the id off the set of objects
    // still awaited.
    int32_t ReadDefinedId(ObjectKind kind, int32_t index, const char* what)
    {
        const size_t position = m_Position;
        const int32_t id = ReadInt32(what);
        if (id <= 0)
            Fail(position, std::string("the id of ") + what + " is " + std::to_string(id) + ", not positive");
        if (!m_Objects.emplace(id, DefinedObject{kind, index}).second)
            Fail(position, "the id " + std::to_string(id) + " is given twice");
        m_Undefined.erase(id);
        return id;
    }

    // Queues the reference without looking at its target, which may not have been read. Here only
    // the id's sign and the room left for awaited objects are checked; the target's kind is
    // checked in ResolveReferences.
    void ReadReference(ObjectKind expected, int32_t holder, const char* what)
    {
        ExpectRecord(RecordType::kMemberReference, what);
        const size_t position = m_Position;
        const int32_t id = ReadInt32(what);
        if (id <= 0)
            Fail(position, "a reference names the id " + std::to_string(id));
        // An id that is already defined needs no further record. The smallest record takes 1 byte
        // for its type, 4 for the id, 4 for the length and 1 for the item type, so two awaited
        // objects need at least 2 * 10 + 1 = 21 bytes after this id, and 20 are refused at once.
        if (m_Objects.find(id) == m_Objects.end())
            m_Undefined.insert(id);
        // Each object still to come needs a record of its own in the bytes left.
        if (m_Undefined.size() * kSmallestObjectRecord + kMessageEndRecord > m_Size - m_Position)
            Fail(position, "the bytes left cannot hold " + Counted(m_Undefined.size(), "referenced object") + " still to come");
        m_References.push_back({id, expected, holder, position});
    }

    void ReadHeader()
    {
        ExpectRecord(RecordType::kSerializedStreamHeader, "the header");
        const size_t position = m_Position;
        // Any positive root id is accepted, not just the writer's own. ReadRecord later requires
        // the first object to carry this id.
        m_RootId = ReadInt32("the header");
        const int32_t headerId = ReadInt32("the header");
        const int32_t major = ReadInt32("the header");
        const int32_t minor = ReadInt32("the header");
        if (m_RootId <= 0 || headerId != kNoHeaderId || major != kMajorVersion || minor != kMinorVersion)
            Fail(position, "the header (root " + std::to_string(m_RootId) + ", header " + std::to_string(headerId) +
                               ", version " + std::to_string(major) + "." + std::to_string(minor) +
                               ") is not that of one object graph in version 1.0");
    }

    void ReadLibrary()
    {
        ExpectRecord(RecordType::kBinaryLibrary, "the library record");
        // Kept because the record's class ends its metadata with a library id, which must be this
        // one.
        m_LibraryId = ReadDefinedId(ObjectKind::kLibrary, 0, "the library");
        const size_t position = m_Position;
        Expect(ReadString("the library name"), m_Shape.libraryName, position, "the library");
    }

    void ReadRecord()
    {
        ExpectRecord(RecordType::kClassWithMembersAndTypes, "the record's class record");
        const size_t idPosition = m_Position;
        if (ReadDefinedId(ObjectKind::kRecord, 0, "the record") != m_RootId)
            Fail(idPosition, "the first object is not the header's root object " + std::to_string(m_RootId));
        size_t position = m_Position;
        Expect(ReadString("the class name"), m_Shape.className, position, "the class");
        position = m_Position;
        const int32_t count = ReadInt32("the member count");
        // Once the count equals the shape's, the loops below can run over the shape's members and
        // never over a number taken from the data.
        if (count != int32_t(m_Shape.members.size()))
            Fail(position, "the class has " + std::to_string(count) + " members, not " + std::to_string(m_Shape.members.size()));
        for (const RecordMember& member : m_Shape.members)
        {
            position = m_Position;
            Expect(ReadString("a member name"), member.name, position, "a member name");
        }
        // The format gives the binary types of all members first and the details of each type
        // after them, so this takes two passes and they cannot be merged.
        for (const RecordMember& member : m_Shape.members)
            ExpectByte(uint8_t(member.kind == RecordMemberKind::kInt32List ? BinaryType::kSystemClass : BinaryType::kPrimitive),
                       "binary type", member);
        for (const RecordMember& member : m_Shape.members)
        {
            position = m_Position;
            if (member.kind == RecordMemberKind::kInt32List)
                Expect(ReadString("a member's class name"), Int32ListClassName(), position, ("the class of " + member.name).c_str());
            else
                ExpectByte(uint8_t(member.kind == RecordMemberKind::kInt32 ? PrimitiveType::kInt32 : PrimitiveType::kBoolean),
                           "primitive type", member);
        }
        position = m_Position;
        if (ReadInt32("the library id") != m_LibraryId)
            Fail(position, "the record's class names a library that was not given");
        // The values carry no names or types of their own. Their meaning comes only from the
        // member order checked above.
        for (size_t m = 0; m < m_Shape.members.size(); ++m)
            ReadMemberValue(m_Shape.members[m], int32_t(m));
    }

    void ExpectByte(uint8_t expected, const char* what, const RecordMember& member)
    {
        const size_t position = m_Position;
        const uint8_t found = ReadByte("the member types");
        if (found != expected)
            Fail(position, std::string("the ") + what + " of '" + member.name + "' is " + std::to_string(found) + ", not " +
                               std::to_string(expected));
    }

    void ReadMemberValue(const RecordMember& member, int32_t index)
    {
        switch (member.kind)
        {
            case RecordMemberKind::kInt32:
                m_Graph.memberValues.push_back(ReadInt32("the member values"));
                break;
            case RecordMemberKind::kBoolean:
            {
                const size_t position = m_Position;
                const uint8_t value = ReadByte("the member values");
                // The writer gives only 0 or 1, so another value means that the bytes are not a
                // saved record.
                if (value > 1)
                    Fail(position, "the boolean '" + member.name + "' holds " + std::to_string(value));
                m_Graph.memberValues.push_back(value);
                break;
            }
            case RecordMemberKind::kInt32List:
                // Holds the member's place until its list is known, which keeps memberValues in
                // step with the shape's members. ResolveReferences replaces the -1 with the list's
                // index.
                m_Graph.memberValues.push_back(-1);
                // Negative holders mean record members, and zero or more mean lists. Member 0
                // becomes -1 and member 2 becomes -3, which -1 - (-3) turns back into 2.
                ReadReference(ObjectKind::kList, -1 - index, "the member values");
                break;
        }
    }

    // False at the message end.
    bool ReadObjectRecord()
    {
        const size_t position = m_Position;
        const uint8_t type = ReadByte("the records after the record object");
        // The enum has a fixed underlying type, so any byte can be converted to it, and codes
        // without a case here reach the default.
        switch (RecordType(type))
        {
            case RecordType::kMessageEnd:
                return false;
            case RecordType::kSystemClassWithMembersAndTypes:
                ReadListWithMetadata();
                return true;
            case RecordType::kClassWithId:
                ReadListSharingMetadata();
                return true;
            case RecordType::kArraySinglePrimitive:
                ReadArray();
                return true;
            default:
                Fail(position, "record type " + std::to_string(type) + " is none a saved record holds");
        }
    }

    // Checks the metadata field by field against the one list layout known here and stores none of
    // it. What goes into the graph are the values that ReadListValues takes after it.
    void ReadListWithMetadata()
    {
        const int32_t id = ReadDefinedId(ObjectKind::kList, int32_t(m_Graph.lists.size()), "a list");
        size_t position = m_Position;
        Expect(ReadString("a list's class name"), Int32ListClassName(), position, "a list's class");
        position = m_Position;
        if (ReadInt32("a list's member count") != 3)
            Fail(position, "a list has other than its 3 members");
        for (const char* name : {kListItemsMember, kListSizeMember, kListVersionMember})
        {
            position = m_Position;
            Expect(ReadString("a list's member names"), name, position, "a list's member name");
        }
        // Three binary types, one for each member, and then the details of each: the item type of
        // the array and the value types of size and version. All three details are Int32.
        const uint8_t expected[] = {uint8_t(BinaryType::kPrimitiveArray), uint8_t(BinaryType::kPrimitive),
                                    uint8_t(BinaryType::kPrimitive), uint8_t(PrimitiveType::kInt32),
                                    uint8_t(PrimitiveType::kInt32), uint8_t(PrimitiveType::kInt32)};
        for (uint8_t code : expected)
        {
            position = m_Position;
            if (ReadByte("a list's member types") != code)
                Fail(position, "a list's member types are not those of the generic list of Int32");
        }
        if (m_ListMetadataId == 0)
            m_ListMetadataId = id;
        ReadListValues();
    }

    void ReadListSharingMetadata()
    {
        ReadDefinedId(ObjectKind::kList, int32_t(m_Graph.lists.size()), "a list");
        const size_t position = m_Position;
        const int32_t metadataId = ReadInt32("a list's metadata id");
        auto found = m_Objects.find(metadataId);
        if (found == m_Objects.end() || found->second.kind != ObjectKind::kList)
            Fail(position, "a class-with-id record takes its metadata from " + std::to_string(metadataId) +
                               ", which is no list read before");
        ReadListValues();
    }

    // Shared by both forms of list record, which differ only in what precedes the values. The
    // entry is appended at the index the caller has just registered with ReadDefinedId, so nothing
    // may be added to the lists between the two.
    void ReadListValues()
    {
        const int32_t index = int32_t(m_Graph.lists.size());
        // An array index of -1 means not linked yet. The reference queued next carries this list's
        // index, and resolving it fills the field in.
        m_Graph.lists.push_back({-1, 0, 0});
        ReadReference(ObjectKind::kArray, index, "a list's item array");
        m_Graph.lists.back().size = ReadInt32("a list's size");
        m_Graph.lists.back().version = ReadInt32("a list's version");
    }

    void ReadArray()
    {
        ReadDefinedId(ObjectKind::kArray, int32_t(m_Graph.arrays.size()), "an item array");
        const size_t position = m_Position;
        const int32_t length = ReadInt32("an item array's length");
        // Dividing the bytes left avoids multiplying a length that has not been checked. The item
        // type byte is still counted here, so with 8 bytes left a length of 2 passes.
        if (length < 0 || size_t(length) > (m_Size - m_Position) / 4)
            Fail(position, "an item array of " + Counted(size_t(length), "item") + " does not fit in " +
                               Counted(m_Size - m_Position, "byte"));
        const size_t typePosition = m_Position;
        const uint8_t type = ReadByte("an item array's item type");
        if (type != uint8_t(PrimitiveType::kInt32))
            Fail(typePosition, "an item array holds primitive type " + std::to_string(type) + ", not Int32");
        // The exact check, now that the item type has been read: those 8 bytes have become 7, and
        // the 2 items that need 8 are refused. It comes before the reserve, so memory is claimed
        // only for items that are really there.
        Need(size_t(length) * 4, "an item array's items");
        std::vector<int32_t>& items = m_Graph.arrays.emplace_back();
        items.reserve(size_t(length));
        for (int32_t i = 0; i < length; ++i)
            items.push_back(ReadInt32("an item array's items"));
    }

    // Turns the queued ids into indices and checks the graph as a whole. Several members may name
    // one list, and several lists one array; they then get the same index, so the sharing is kept.
    void ResolveReferences()
    {
        // With no awaited id left, each queued reference has its entry in the table, so the lookup
        // below cannot fail.
        if (!m_Undefined.empty())
            Fail(m_Size, "the object " + std::to_string(*m_Undefined.begin()) + " is referenced but never given");
        std::vector<bool> listReferenced(m_Graph.lists.size(), false);
        std::vector<bool> arrayReferenced(m_Graph.arrays.size(), false);
        for (const PendingReference& reference : m_References)
        {
            const DefinedObject& target = m_Objects.at(reference.id);
            // Must come before the index is used: the index of an array or of the record means
            // nothing among the lists.
            if (target.kind != reference.expected)
                Fail(reference.position, "a reference to " + std::string(NameOf(reference.expected)) + " finds " + NameOf(target.kind));
            if (reference.holder < 0)
            {
                m_Graph.memberValues[size_t(-1 - reference.holder)] = target.index;
                listReferenced[size_t(target.index)] = true;
            }
            else
            {
                m_Graph.lists[size_t(reference.holder)].arrayIndex = target.index;
                arrayReferenced[size_t(target.index)] = true;
            }
        }
        // Each list and array must have a holder. An object that nothing names is refused and not
        // silently dropped.
        for (bool referenced : listReferenced)
            if (!referenced)
                Fail(m_Size, "a list is given that no member holds");
        for (bool referenced : arrayReferenced)
            if (!referenced)
                Fail(m_Size, "an item array is given that no list holds");
        // Runs last because it needs each list's array index, which the loop over the references
        // has set. The size may be smaller than the array, as a list can have spare room: with 4
        // items, sizes 0 to 4 pass and 5 is refused.
        for (const RecordList& list : m_Graph.lists)
            if (list.size < 0 || size_t(list.size) > m_Graph.arrays[size_t(list.arrayIndex)].size())
                Fail(m_Size, "a list's size " + std::to_string(list.size) + " lies outside its item array of " +
                                 std::to_string(m_Graph.arrays[size_t(list.arrayIndex)].size()));
    }
};
}

RecordGraph ReadRecordGraph(const RecordShape& shape, const uint8_t* bytes, size_t size)
{
    return RecordReader(shape, bytes, size).Read();
}
}
