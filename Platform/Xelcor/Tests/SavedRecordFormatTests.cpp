// Saved records in the published binary serialisation format: the writer against fixtures
// built here byte by byte from the published record layouts, the fixtures read back, the
// reader's refusals of everything else, and the formatter over a file stream.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/File.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryFormatter.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/BinaryRecordWriter.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"
#include "Tests/Support/PublishedRecordBytes.h"
#include "Tests/Support/TemporaryFolder.h"

namespace SavedRecordFixture
{
constexpr const char* kImageName = "SavedRecordFixture.dll";
using Int32List = System::Collections::Generic::List<int32_t>;

// In memory the compiler pads after sound so that last is aligned, but the saved record packs the
// three values into 4 + 1 + 4 = 9 bytes. Copying the struct whole would therefore not match the
// fixture.
struct Scores : System::Object
{
    int32_t best;
    bool sound;
    int32_t last;
    XELCOR_MANAGED_CLASS();
};

// Holds two lists of the same class, which lets the tests cover a repeated list class, a shared
// item array and one list held twice.
struct Progress : System::Object
{
    Int32List* visited;
    Int32List* path;
    int32_t step;
    XELCOR_MANAGED_CLASS();
    void _ctor()
    {
        // Both members must be lists from the start: the tests add to them without a null check,
        // and the reader refuses a record whose list member is null.
        visited = Int32List::New();
        path = Int32List::New();
    }
};

// Refused for the missing serializable flag alone; an Int32 member is otherwise acceptable.
struct Unmarked : System::Object
{
    int32_t value;
    XELCOR_MANAGED_CLASS();
};

// Marked as serializable below, so that the Single member is the reason for its refusal.
struct HoldsFloat : System::Object
{
    float volume;
    XELCOR_MANAGED_CLASS();
};

// Adds no members and carries the serializable flag, so what is refused is deriving from a class
// other than System.Object.
struct DerivedScores : Scores
{
    XELCOR_MANAGED_CLASS();
};
}

XELCOR_DEFINE_CLASS(SavedRecordFixture::Scores, SavedRecordFixture::kImageName, "SavedRecordFixture", "Scores", System::Object)
{
    using SavedRecordFixture::Scores;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    // The fixture lists the member names, types and values in this order of registration.
    c.Field<&Scores::best>("best");
    c.Field<&Scores::sound>("sound");
    c.Field<&Scores::last>("last");
}

XELCOR_DEFINE_CLASS(SavedRecordFixture::Progress, SavedRecordFixture::kImageName, "SavedRecordFixture", "Progress", System::Object)
{
    using SavedRecordFixture::Progress;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&Progress::visited>("visited");
    c.Field<&Progress::path>("path");
    c.Field<&Progress::step>("step");
    c.Constructor<&Progress::_ctor>();
}

XELCOR_DEFINE_CLASS(SavedRecordFixture::Unmarked, SavedRecordFixture::kImageName, "SavedRecordFixture", "Unmarked", System::Object)
{
    c.Field<&SavedRecordFixture::Unmarked::value>("value");
}

XELCOR_DEFINE_CLASS(SavedRecordFixture::HoldsFloat, SavedRecordFixture::kImageName, "SavedRecordFixture", "HoldsFloat",
                    System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&SavedRecordFixture::HoldsFloat::volume>("volume");
}

XELCOR_DEFINE_CLASS(SavedRecordFixture::DerivedScores, SavedRecordFixture::kImageName, "SavedRecordFixture", "DerivedScores",
                    SavedRecordFixture::Scores)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

namespace
{
using namespace System::Runtime::Serialization::Formatters::Binary;
using SavedRecordFixture::Int32List;
using SavedRecordFixture::Progress;
using SavedRecordFixture::Scores;

// Has to stay an array: offsets below are computed with sizeof, which for a pointer would give the
// pointer's size. The name is 73 characters long and sizeof counts the closing zero too, hence the
// - 1 at its uses.
const char kLibrary[] = "SavedRecordFixture, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const kListClass = PublishedRecordBytes::kInt32ListClass;

using Bytes = PublishedRecordBytes;

// Scores {best 7, sound true, last -3}.
std::vector<uint8_t> ScoresFixture()
{
    Bytes b;
    b.HeaderAndLibrary(kLibrary);
    b.U8({5}).I32(1).Str("SavedRecordFixture.Scores").I32(3).Str("best").Str("sound").Str("last");
    // Binary types of the three members, then their primitive types, then the id 2 of the library
    // the class belongs to.
    b.U8({0, 0, 0}).U8({8, 1, 8}).I32(2);
    b.I32(7).U8({1}).I32(-3);
    b.U8({11});
    return b.data;
}

// The record class part of a Progress record whose lists are the objects 3 and 4.
Bytes ProgressStart(int32_t visitedId, int32_t pathId, int32_t step)
{
    Bytes b;
    b.HeaderAndLibrary(kLibrary);
    b.U8({5}).I32(1).Str("SavedRecordFixture.Progress").I32(3).Str("visited").Str("path").Str("step");
    // The list members carry a class name as their type detail, the integer its primitive type.
    b.U8({3, 3, 0}).Str(kListClass).Str(kListClass).U8({8}).I32(2);
    // The lists are not stored in place: a reference gives an id whose record comes later, while
    // the step stands directly among the values. Equal ids make both members one list.
    b.U8({9}).I32(visitedId).U8({9}).I32(pathId).I32(step);
    return b;
}

// Progress {visited 4 5 6 (three adds, capacity 4), path empty, step 9}.
std::vector<uint8_t> ProgressFixture()
{
    Bytes b = ProgressStart(3, 4, 9);
    // List 3 has its items in array 5, size 3 and version 3; list 4 borrows the class metadata of
    // list 3 and has its items in array 6, with size and version 0.
    b.FirstList(3, 5, 3, 3).LaterList(4, 3, 6, 0, 0);
    // The whole capacity is written, not just the size: array 5 has four entries, the last an
    // unused 0, while the list's size says 3.
    b.Array(5, {4, 5, 6, 0}).Array(6, {});
    b.U8({11});
    return b.data;
}

class SavedRecordFormatTest : public XelcorTest
{
protected:
    static void SetUpTestSuite()
    {
        XelcorTest::SetUpTestSuite();
        // A function-local static is initialised once per process, so a repeated suite set-up does
        // not register the assembly a second time.
        static const bool registered = [] {
            using namespace SavedRecordFixture;
            xelcor::RegisterAssembly(kImageName, {&Scores::Class, &Progress::Class, &Unmarked::Class, &HoldsFloat::Class,
                                                  &DerivedScores::Class});
            return true;
        }();
        (void)registered;
    }

    template <typename T>
    static std::vector<uint8_t> Written(T* record)
    {
        // The shape comes from the class of T, not from the object passed in, and serves both to
        // gather the graph and to write it.
        const RecordShape shape = RecordShape::Of(T::Class());
        return WriteRecordGraph(shape, shape.GraphOf(record));
    }
    template <typename T>
    static T* Read(const std::vector<uint8_t>& bytes)
    {
        const RecordShape shape = RecordShape::Of(T::Class());
        // The cast is unchecked. It relies on the shape, from which the object is created, being
        // that of T.
        return reinterpret_cast<T*>(shape.Create(ReadRecordGraph(shape, bytes.data(), bytes.size())));
    }
    // The message of the SerializationException the read raises, or what else happened.
    template <typename T>
    static std::string RefusalOf(const std::vector<uint8_t>& bytes)
    {
        try
        {
            Read<T>(bytes);
        }
        catch (const xelcor::ManagedException& raised)
        {
            const std::string name = raised.Exception()->klass->name;
            // Another exception class is returned by name, so a wrong kind of failure shows up in
            // the test output instead of passing as a refusal.
            return name == "SerializationException" ? MessageOf(raised.Exception()) : name;
        }
        return "(read)";
    }
    static std::vector<int32_t> ItemsOf(Int32List* list)
    {
        // Copies up to _size, not to the array's length: for items {4, 5, 6, 0} and size 3 the
        // result is 4, 5, 6.
        return std::vector<int32_t>(list->_items->Data(), list->_items->Data() + list->_size);
    }
};

TEST_F(SavedRecordFormatTest, ScalarRecordIsWrittenAsThePublishedRecordsAndReadsBack)
{
    auto* scores = xelcor::New<Scores>();
    scores->best = 7;
    scores->sound = true;
    scores->last = -3;
    EXPECT_EQ(Written(scores), ScoresFixture());

    // Reading starts from the fixture rather than from what was just written, so a mistake shared
    // by writer and reader cannot cancel out.
    Scores* read = Read<Scores>(ScoresFixture());
    EXPECT_EQ(read->klass, Scores::Class());
    EXPECT_EQ(read->best, 7);
    EXPECT_TRUE(read->sound);
    EXPECT_EQ(read->last, -3);
}

TEST_F(SavedRecordFormatTest, ListsAreMemberReferencesToListRecordsWithTheirItemArrays)
{
    auto* progress = xelcor::New<Progress>();
    for (int32_t id : {4, 5, 6})
        progress->visited->Add(id);
    progress->step = 9;
    EXPECT_EQ(Written(progress), ProgressFixture());

    Progress* read = Read<Progress>(ProgressFixture());
    EXPECT_EQ(ItemsOf(read->visited), (std::vector<int32_t>{4, 5, 6}));
    // The version is part of the record: three adds were made before writing, so 3 is expected
    // after reading.
    EXPECT_EQ(read->visited->_version, 3);
    EXPECT_EQ(read->path->get_Count(), 0);
    EXPECT_EQ(read->step, 9);
}

TEST_F(SavedRecordFormatTest, ListsOfNoneOneAndManyItemsRoundTrip)
{
    // Used for both members, which gives nine pairs. Eleven items outgrow the first capacity of 4,
    // and the lowest Int32 is spelled as a subtraction because 2147483648 is out of range for an
    // int.
    const std::vector<std::vector<int32_t>> cases = {{}, {42}, {1, -2, 3, 2147483647, -2147483647 - 1, 6, 7, 8, 9, 10, 11}};
    for (const std::vector<int32_t>& visited : cases)
        for (const std::vector<int32_t>& path : cases)
        {
            auto* progress = xelcor::New<Progress>();
            for (int32_t id : visited)
                progress->visited->Add(id);
            for (int32_t id : path)
                progress->path->Add(id);
            Progress* read = Read<Progress>(Written(progress));
            EXPECT_EQ(ItemsOf(read->visited), visited);
            EXPECT_EQ(ItemsOf(read->path), path);
            // Matters most for two empty lists, whose written records refer to one shared array;
            // the lists read back must still have separate ones.
            EXPECT_NE(read->visited->_items, read->path->_items);
        }
}

TEST_F(SavedRecordFormatTest, SharedObjectsKeepOneRecordAndReadBackIntoListsOfTheirOwn)
{
    // Two empty lists share the class library's one empty item array, as their writer found them.
    auto* progress = xelcor::New<Progress>();
    Bytes emptyLists = ProgressStart(3, 4, 0);
    emptyLists.FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).Array(5, {}).U8({11});
    EXPECT_EQ(Written(progress), emptyLists.data);
    Progress* read = Read<Progress>(emptyLists.data);
    EXPECT_NE(read->visited->_items, read->path->_items);
    // Would show in path if the two lists read back were one object.
    read->visited->Add(1);
    EXPECT_EQ(read->path->get_Count(), 0);

    // One list held by both members is one list record, read back as one list.
    progress->path = progress->visited;
    // visited and path are the same list by now, so one add gives both members the item 8.
    progress->visited->Add(8);
    // With a single list the ids close up: list 3 and its array 4, whose capacity of 4 after the
    // first add leaves three zeros.
    Bytes oneList = ProgressStart(3, 3, 0);
    oneList.FirstList(3, 4, 1, 1).Array(4, {8, 0, 0, 0}).U8({11});
    EXPECT_EQ(Written(progress), oneList.data);
    read = Read<Progress>(oneList.data);
    EXPECT_EQ(read->visited, read->path);
    EXPECT_EQ(ItemsOf(read->path), std::vector<int32_t>{8});
}

TEST_F(SavedRecordFormatTest, ListsMayRepeatTheirMetadataAndComeInAnyOrder)
{
    // A writer that gives each list its full class record and the arrays before their lists.
    Bytes b = ProgressStart(3, 4, 2);
    // Records stand in the reverse order of their ids, and references are resolved by id: path is
    // list 4 with array 6, visited is list 3 with array 5.
    b.Array(6, {1}).Array(5, {2, 3}).FirstList(4, 6, 1, 0).FirstList(3, 5, 2, 0).U8({11});
    Progress* read = Read<Progress>(b.data);
    EXPECT_EQ(ItemsOf(read->visited), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(ItemsOf(read->path), std::vector<int32_t>{1});
}

TEST_F(SavedRecordFormatTest, EveryTruncationIsRefused)
{
    // Lengths run from 0 to one less than the whole, so even a record lacking just its message end
    // must be refused.
    for (const std::vector<uint8_t>& fixture : {ScoresFixture(), ProgressFixture()})
        for (size_t length = 0; length < fixture.size(); ++length)
        {
            const std::vector<uint8_t> prefix(fixture.begin(), fixture.begin() + std::ptrdiff_t(length));
            const std::string refusal = fixture == ScoresFixture() ? RefusalOf<Scores>(prefix) : RefusalOf<Progress>(prefix);
            // A cut can also show first as a count or length that the bytes left cannot hold.
            if (length == 0)
                EXPECT_EQ(refusal, "Attempting to deserialize an empty stream.");
            else
                EXPECT_EQ(refusal.rfind("The saved 'SavedRecordFixture.", 0), 0u) << length << ": " << refusal;
        }
}

TEST_F(SavedRecordFormatTest, AnythingButTheRecordsShapeIsRefusedWithTheReasonAndPlace)
{
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        std::string refusal;
    };
    // The header is 17 bytes, the library record 6 and its name; the record's member values
    // are its last 9 bytes before the message end.
    const size_t r = 17 + 6 + sizeof(kLibrary) - 1;
    // 167 - 1 - 9 = 157: best takes bytes 157 to 160, sound is 161 and last 162 to 165.
    const size_t values = ScoresFixture().size() - 1 - 9;
    // Positions after r in the class record: id from 1, name length at 5, the 25-character name
    // from 6, member count from 31, 'best' from 36 behind its length, binary types from 51,
    // primitive types from 54 and the library id from 57. Changing the class or member names moves
    // them. Clearing b[5] alone leaves 00 ff ff ff, which is -256 in little-endian order. The
    // over-long length is five groups of seven set bits and so needs more than 31 bits.
    const Case cases[] = {
        {"another root id", [](auto& b) { b[1] = 2; },
         "at byte " + std::to_string(r + 1) + ": the first object is not the header's root object 2"},
        {"header objects", [](auto& b) { b[5] = 0; }, "at byte 1: the header (root 1, header -256, version 1.0)"},
        {"version 2.0", [](auto& b) { b[9] = 2; }, "version 2.0) is not that of one object graph in version 1.0"},
        {"no library", [&](auto& b) { b.erase(b.begin() + 17, b.begin() + std::ptrdiff_t(r)); },
         "at byte 17: record type 5 stands where the library record belongs"},
        {"another library", [](auto& b) { b[23] = 'X'; }, "at byte 22: the library is 'XavedRecordFixture, Version=0.0.0.0"},
        {"another class", [&](auto& b) { b[r + 6] = 'Z'; },
         "the class is 'ZavedRecordFixture.Scores', not 'SavedRecordFixture.Scores'"},
        {"a member more", [&](auto& b) { b[r + 31] = 4; }, "the class has 4 members, not 3"},
        {"a renamed member", [&](auto& b) { b[r + 36] = 'B'; }, "a member name is 'Best', not 'best'"},
        {"a string member", [&](auto& b) { b[r + 51] = 1; }, "the binary type of 'best' is 1, not 0"},
        {"an Int64 member", [&](auto& b) { b[r + 54] = 9; }, "the primitive type of 'best' is 9, not 8"},
        {"an unknown library id", [&](auto& b) { b[r + 57] = 3; }, "the record's class names a library that was not given"},
        {"a boolean of 2", [&](auto& b) { b[values + 4] = 2; }, "the boolean 'sound' holds 2"},
        {"bytes after the end", [](auto& b) { b.push_back(0); }, "the message end is followed by 1 byte"},
        {"a string record", [](auto& b) { b.back() = 6; }, "record type 6 is none a saved record holds"},
        {"an over-long string length", [](auto& b) { b[22] = 0xff; b.insert(b.begin() + 23, {0xff, 0xff, 0xff, 0x7f}); },
         "the length of the library name is not a valid 31-bit length"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = ScoresFixture();
        c.change(bytes);
        const std::string refusal = RefusalOf<Scores>(bytes);
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
        // rfind from position 0 can match only at the start, so this tests the prefix without
        // searching the rest.
        EXPECT_EQ(refusal.rfind("The saved 'SavedRecordFixture.Scores' record is refused at byte ", 0), 0u) << c.what;
    }
}

TEST_F(SavedRecordFormatTest, ListGraphsThatNoWriterOfTheShapeMakesAreRefused)
{
    struct Case
    {
        const char* what;
        std::function<Bytes()> build;
        const char* refusal;
    };
    // The ids that ProgressStart refers to have to agree with the records appended after it. In
    // the first row path is object 4, but the records given are 3, 5, 6 and 7. In the row with a
    // size past the items, list 3 claims two items of an array that has one. The array of billions
    // announces 1 << 30 items with two bytes left, and the message sets the one against the other.
    const Case cases[] = {
        {"a reference to nothing",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).Array(5, {}).Array(6, {}).Array(7, {}).U8({11}); },
         "the object 4 is referenced but never given"},
        {"a list that is an array", [] { return ProgressStart(3, 5, 0).FirstList(3, 5, 0, 0).Array(5, {}).U8({11}); },
         "a reference to a list finds an item array"},
        {"a list that is the record", [] { return ProgressStart(3, 1, 0).FirstList(3, 5, 0, 0).Array(5, {}).U8({11}); },
         "a reference to a list finds the record"},
        {"an array that is a list",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 4, 0, 0).LaterList(4, 3, 4, 0, 0).U8({11}); },
         "a reference to an item array finds a list"},
        {"an id given twice",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).Array(4, {}).U8({11}); },
         "the id 4 is given twice"},
        {"a size past the items",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 2, 0).LaterList(4, 3, 5, 0, 0).Array(5, {1}).U8({11}); },
         "a list's size 2 lies outside its item array of 1"},
        {"a negative size",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, -1, 0).LaterList(4, 3, 5, 0, 0).Array(5, {}).U8({11}); },
         "a list's size -1 lies outside"},
        {"an unreferenced list",
         [] {
             // List 7 is formed like list 4 and shares array 5; what sets it apart is that neither
             // member refers to it.
             return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).LaterList(7, 3, 5, 0, 0).Array(5, {}).U8({11});
         },
         "a list is given that no member holds"},
        {"an unreferenced array",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).Array(5, {}).Array(6, {}).U8({11}); },
         "an item array is given that no list holds"},
        {"metadata of no list",
         [] { return ProgressStart(3, 4, 0).LaterList(3, 1, 5, 0, 0).LaterList(4, 3, 5, 0, 0).Array(5, {}).U8({11}); },
         "takes its metadata from 1, which is no list read before"},
        {"an array of billions",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).U8({15}).I32(5).I32(1 << 30).U8({8, 11}); },
         "an item array of 1073741824 items does not fit in 2 bytes"},
        {"an array of bytes",
         [] { return ProgressStart(3, 4, 0).FirstList(3, 5, 0, 0).LaterList(4, 3, 5, 0, 0).U8({15}).I32(5).I32(0).U8({2, 11}); },
         "an item array holds primitive type 2, not Int32"},
        {"a null list", [] {
             // ProgressStart writes two references, so the record is spelled out here to put
             // another record type in the place of visited.
             Bytes b;
             b.HeaderAndLibrary(kLibrary);
             b.U8({5}).I32(1).Str("SavedRecordFixture.Progress").I32(3).Str("visited").Str("path").Str("step");
             b.U8({3, 3, 0}).Str(kListClass).Str(kListClass).U8({8}).I32(2);
             return b.U8({10}).U8({9}).I32(4).I32(0).FirstList(4, 5, 0, 0).Array(5, {}).U8({11});
         },
         "record type 10 stands where the member values belongs"},
        {"a list of strings", [] {
             // Class name and member names are those of the expected list, and the bytes stop
             // right after the member types, because the refusal comes before any value is needed.
             Bytes b = ProgressStart(3, 4, 0);
             b.U8({4}).I32(3).Str(kListClass).I32(3).Str("_items").Str("_size").Str("_version").U8({6, 0, 0, 8, 8});
             return b;
         },
         "a list's member types are not those of the generic list of Int32"},
        {"more objects than bytes", [] {
             // Lists 3 and 4 are referenced, yet nothing but the message end follows, too little
             // for the records still owed.
             Bytes b;
             b.HeaderAndLibrary(kLibrary);
             b.U8({5}).I32(1).Str("SavedRecordFixture.Progress").I32(3).Str("visited").Str("path").Str("step");
             b.U8({3, 3, 0}).Str(kListClass).Str(kListClass).U8({8}).I32(2);
             return b.U8({9}).I32(3).U8({9}).I32(4).I32(0).U8({11});
         },
         "the bytes left cannot hold 1 referenced object still to come"},
    };
    for (const Case& c : cases)
    {
        const std::string refusal = RefusalOf<Progress>(c.build().data);
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": " << refusal;
    }
}

TEST_F(SavedRecordFormatTest, OnlyPlainSerializableClassesOfIntegersBooleansAndIntegerListsAreRecords)
{
    using namespace SavedRecordFixture;
    struct Case
    {
        XelcorClass* klass;
        const char* refusal;
    };
    const Case cases[] = {
        {Unmarked::Class(),
         "Type 'SavedRecordFixture.Unmarked' in assembly 'SavedRecordFixture, Version=0.0.0.0, Culture=neutral, "
         "PublicKeyToken=null' is not marked as serializable."},
        {HoldsFloat::Class(),
         "The member 'volume' of 'SavedRecordFixture.HoldsFloat' is of type 'System.Single'; a saved record holds only "
         "Int32, Boolean and List<Int32> members."},
        {DerivedScores::Class(), "Type 'SavedRecordFixture.DerivedScores' is not a plain record class derived from System.Object."},
    };
    for (const Case& c : cases)
    {
        // Stays empty when nothing is raised, so a class accepted by mistake fails the comparison
        // below.
        std::string message;
        try
        {
            RecordShape::Of(c.klass);
        }
        catch (const xelcor::ManagedException& raised)
        {
            EXPECT_STREQ(raised.Exception()->klass->name, "SerializationException");
            message = MessageOf(raised.Exception());
        }
        EXPECT_EQ(message, c.refusal);
    }
    // Ties the list class name used by the code to the one the fixtures spell out.
    EXPECT_EQ(Int32ListClassName(), kListClass);
}
TEST_F(SavedRecordFormatTest, FormatterWritesAndReadsTheRecordThroughAStream)
{
    using System::IO::File;
    using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
    TemporaryFolder folder;
    System::String* path = System::String::FromUtf8(folder.Child("scores.dat"));
    auto* formatter = xelcor::New<BinaryFormatter>();
    auto* scores = xelcor::New<Scores>();
    scores->best = 7;
    scores->sound = true;
    scores->last = -3;
    System::IO::FileStream* stream = File::Create(path);
    formatter->Serialize(stream, scores);
    // Closed before the file is opened again, so the bytes compared below are read through a
    // separate stream.
    stream->Close();
    stream = File::Open(path, System::IO::FileMode::Open);
    std::vector<uint8_t> onDisk(size_t(stream->get_Length()));
    auto* buffer = System::SZArray<uint8_t>::New(int32_t(onDisk.size()));
    stream->Read(buffer, 0, buffer->Length());
    std::copy(buffer->Data(), buffer->Data() + buffer->Length(), onDisk.begin());
    EXPECT_EQ(onDisk, ScoresFixture()) << "one graph, nothing before or after it";

    // Reading the bytes moved the position to the end, and Deserialize reads from the current
    // position.
    stream->set_Position(0);
    auto* read = xelcor::CastClass<Scores>(formatter->Deserialize(stream, System::Type::Of<Scores*>()));
    EXPECT_EQ(read->best, 7);
    stream->set_Position(0);
    std::string refusal;
    try
    {
        formatter->Deserialize(stream, System::Type::Of<Progress*>());
    }
    catch (const xelcor::ManagedException& raised)
    {
        refusal = MessageOf(raised.Exception());
    }
    // The position is 17 + 6 + 73 + 5 = 101: the class name follows the type byte and the
    // four-byte id of the class record, and the refusal points at its length byte.
    EXPECT_EQ(refusal, "The saved 'SavedRecordFixture.Progress' record is refused at byte " + std::to_string(17 + 6 + (sizeof(kLibrary) - 1) + 5) +
                           ": the class is 'SavedRecordFixture.Scores', not 'SavedRecordFixture.Progress'.");
    // Depends on the step before it: the refused read has left the stream at its end, and there is
    // no rewind.
    EXPECT_EQ(RaisedClassOf([&] { formatter->Deserialize(stream, System::Type::Of<Scores*>()); }), "SerializationException")
        << "at the stream's end nothing is left to read";
    EXPECT_EQ(RaisedClassOf([&] { formatter->Serialize(nullptr, scores); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([&] { formatter->Serialize(stream, nullptr); }), "ArgumentNullException");
    EXPECT_EQ(RaisedClassOf([&] { formatter->Serialize(stream, System::String::FromUtf8("text")); }), "SerializationException");
    EXPECT_EQ(RaisedClassOf([&] { formatter->Deserialize(stream, nullptr); }), "ArgumentNullException");
    stream->Close();
}
}  // namespace
