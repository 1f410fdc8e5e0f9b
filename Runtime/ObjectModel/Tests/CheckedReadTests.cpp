/*
 * Checks that CheckedReadTransfer can read bytes written with one field layout into a struct with
 * another, guided by the TypeTree of the stored layout. A test writes one struct, or lays out
 * bytes by hand, and fills a second struct from them. Fields meet by the name string passed to
 * Transfer, so those strings and the GetTypeString results matter more than member names. The
 * fixture registers the field conversions before each test and clears them afterwards. Tests that
 * need swapped, renamed or damaged data build tree, bytes and reader themselves, then call Init
 * before TransferRoot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamingInfo.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct CheckedReadPoint
{
    float x = 0;
    float y = 0;
    static const char* GetTypeString() { return "Vector2f"; }
    bool operator==(const CheckedReadPoint&) const = default;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// Holds a string and a vector, so elements take different numbers of bytes and one misread element
// would shift those behind it.
struct CheckedReadEntry
{
    std::string label;
    std::vector<int16_t> weights;
    uint8_t tag = 0;
    static const char* GetTypeString() { return "Entry"; }
    bool operator==(const CheckedReadEntry&) const = default;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(label, "label");
        transfer.Transfer(weights, "weights");
        transfer.Transfer(tag, "tag", kMetaFlagAlignBytes);
    }
};

// The layout a file written by an older build stores.
struct CheckedReadStoredLayout
{
    int32_t speed = 0;
    uint8_t removed = 0;
    std::string title;
    int32_t count = 0;
    std::vector<CheckedReadEntry> entries;
    std::vector<CheckedReadPoint> points;
    int64_t wide = 0;
    std::map<std::string, int32_t> table;
    uint8_t orthographic = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(speed, "m_Speed");
        transfer.Transfer(removed, "m_Removed", kMetaFlagAlignBytes);
        transfer.Transfer(title, "m_Title");
        transfer.Transfer(count, "m_Count");
        transfer.Transfer(entries, "m_Entries");
        transfer.Transfer(points, "m_Points");
        transfer.Transfer(wide, "m_Wide");
        transfer.Transfer(table, "m_Table");
        transfer.Transfer(orthographic, "is ortho graphic", kMetaFlagAlignBytes);
    }
};

// Today's layout: fields reordered, one removed, one added, one retyped, one renamed.
struct CheckedReadCurrentLayout
{
    // The starting values differ from the stored ones, which lets a test tell a field that was
    // read from one that was left alone: 9 against a stored 1, 55 against 1 << 40.
    uint8_t orthographic = 9;
    std::map<std::string, int32_t> table;
    std::vector<CheckedReadPoint> points;
    std::vector<CheckedReadEntry> entries;
    float count = -1;
    std::string title = "unset";
    int32_t added = 77;
    int32_t wide = 55;
    int32_t speed = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(orthographic, "orthographic", kMetaFlagAlignBytes);
        transfer.Transfer(table, "m_Table");
        transfer.Transfer(points, "m_Points");
        transfer.Transfer(entries, "m_Entries");
        transfer.Transfer(count, "m_Count");
        transfer.Transfer(title, "m_Title");
        transfer.Transfer(added, "m_Added");
        transfer.Transfer(wide, "m_Wide");
        transfer.Transfer(speed, "m_Speed");
    }
};

CheckedReadStoredLayout MakeCheckedReadStoredLayout()
{
    CheckedReadStoredLayout stored;
    stored.speed = 12;
    stored.removed = 3;
    stored.title = "five!";
    stored.count = -300;
    stored.entries = {{"first", {1, 2, 3}, 7}, {"", {}, 8}, {"third entry", {-4}, 9}};
    stored.points = {{1.5f, 2.5f}, {3.5f, 4.5f}};
    // Does not fit in 32 bits, and its low 32 bits are zero: a reader that truncated it would
    // leave 0 in the current layout's wide instead of 55.
    stored.wide = 1ll << 40;
    stored.table = {{"a", 1}, {"bee", 2}};
    stored.orthographic = 1;
    return stored;
}

class CheckedRead : public testing::Test
{
protected:
    void SetUp() override { RegisterAllFieldConversions(); }
    void TearDown() override { ClearFieldConversions(); }
};

// One struct plays both the old and the new class, because the version is a member the test sets.
// The factor 10 marks the upgrade step: a 4 stored with version 1 reads back as 40 in a version 2
// object, a 4 stored with version 2 stays 4.
struct CheckedReadVersioned
{
    int32_t value = 0;
    int version = 0;
    bool wasOld = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(value, "value");
        // When reading, this asks about the stored version, not the one passed to SetVersion: an
        // object that declares 2 still gets true for data of version 1.
        wasOld = transfer.IsVersionSmallerOrEqual(1);
        if (wasOld)
            value *= 10;
    }
};

// Shaped like a packed colour: version 2, one "rgba" word.
struct CheckedReadPackedColour
{
    uint32_t rgba = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba");
    }
};

struct CheckedReadColourHolder
{
    CheckedReadPackedColour colour;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(colour, "m_Color");
    }
};

// Matches CheckedReadPackedColour in type name, version and field name; only the signedness of the
// word differs. That single difference is what sends the read through a conversion.
struct CheckedReadSignedColourHolder
{
    int32_t rgba = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(rgba, "rgba");
    }
};

struct CheckedReadSignedColourOuter
{
    CheckedReadSignedColourHolder colour;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(colour, "m_Color");
    }
};

struct CheckedReadWideAndNarrow
{
    int64_t wide = 0;
    int32_t narrow = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(wide, "m_Value");
        transfer.Transfer(narrow, "m_Other");
    }
};

struct CheckedReadNarrowOnly
{
    int32_t value = 5;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "m_Value");
    }
};

// A reference stored by an old build with a 32-bit path ID.
struct CheckedReadOldReference
{
    int32_t fileID = 0;
    int32_t pathID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(fileID, "m_FileID");
        transfer.Transfer(pathID, "m_PathID");
    }
};

struct CheckedReadOldReferenceHolder
{
    CheckedReadOldReference reference;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(reference, "m_Target");
    }
};

struct CheckedReadReferenceHolder
{
    TransferTestReference reference{-2};
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(reference, "m_Target");
    }
};

struct CheckedReadStrings
{
    std::vector<std::string> values{"kept"};
    std::vector<uint8_t> blob;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(values, "m_Values");
        transfer.TransferTypelessData(blob, "m_Blob");
    }
};

// Bulk-data pointer stored under an older type name.
struct CheckedReadOldStreamPointer
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
    static const char* GetTypeString() { return "StreamedResourcePointer"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(offset, "offset");
        transfer.Transfer(size, "size");
        transfer.Transfer(path, "path");
    }
};

// A template, so the stored and the current side share field names and order and differ only in
// the pointer type. The integer after the pointer shows whether the reader ended at the right
// position once the path string was read.
template <class Pointer>
struct CheckedReadStreamHolder
{
    Pointer data;
    int32_t after = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data, "m_StreamData");
        transfer.Transfer(after, "m_After");
    }
};

const char kCheckedReadCorruption[] =
    "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
}  // namespace

TEST_F(CheckedRead, ReadsAnOlderLayoutByName)
{
    CheckedReadStoredLayout stored = MakeCheckedReadStoredLayout();
    CheckedReadCurrentLayout current;
    LogCapture log;
    // The class name selects the renames: for "Camera" the stored "is ortho graphic" reaches
    // orthographic, while the next test shows that "Light" starts without that rename.
    CheckedReadTransferBytes(stored, current, 0, "Camera");

    EXPECT_EQ(current.speed, 12);
    EXPECT_EQ(current.title, "five!");
    EXPECT_EQ(current.count, -300.0f);  // stored "int", read through the int-to-float conversion
    EXPECT_EQ(current.entries, stored.entries);
    EXPECT_EQ(current.points, stored.points);
    EXPECT_EQ(current.table, stored.table);
    EXPECT_EQ(current.orthographic, 1);  // stored under its former name
    EXPECT_EQ(current.added, 77);        // not stored: keeps its value
    EXPECT_EQ(current.wide, 55);         // "SInt64" to "int" has no conversion: keeps its value
    // Neither the missing m_Added nor the unconvertible m_Wide leads to a message; leaving the
    // value alone is the normal outcome for both.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CheckedRead, RenamedFieldsBelongToTheirClass)
{
    CheckedReadStoredLayout stored = MakeCheckedReadStoredLayout();
    CheckedReadCurrentLayout current;
    CheckedReadTransferBytes(stored, current, 0, "Light");
    EXPECT_EQ(current.orthographic, 9);
    EXPECT_EQ(current.speed, 12);

    // Takes the stored name before the current one. It has to come after the read above, which
    // depends on the rename being absent.
    RegisterRenamedField("Light", "is ortho graphic", "orthographic");
    CheckedReadTransferBytes(stored, current, 0, "Light");
    EXPECT_EQ(current.orthographic, 1);
    // The query takes the current name first and the stored name second, the reverse of
    // RegisterRenamedField. Swapped arguments give false, as the next line shows.
    EXPECT_TRUE(IsRenamedField("Light", "orthographic", "is ortho graphic"));
    EXPECT_FALSE(IsRenamedField("Light", "is ortho graphic", "orthographic"));
    EXPECT_TRUE(IsRenamedField("MonoBehaviour", "m_ScriptingClassIdentifier", "m_EditorClassIdentifier"));
}

TEST_F(CheckedRead, StoredVersionsAreVisibleToTheRoutine)
{
    CheckedReadVersioned stored;
    stored.version = 1;
    stored.value = 4;
    CheckedReadVersioned current;
    current.version = 2;
    CheckedReadTransferBytes(stored, current);
    EXPECT_TRUE(current.wasOld);
    EXPECT_EQ(current.value, 40);

    stored.version = 2;
    CheckedReadVersioned same;
    same.version = 2;
    CheckedReadTransferBytes(stored, same);
    EXPECT_FALSE(same.wasOld);
    EXPECT_EQ(same.value, 4);
}

TEST_F(CheckedRead, SwappedDataIsReversedWhetherReadDirectlyOrConverted)
{
    CheckedReadWideAndNarrow layout;
    TypeTree tree;
    GenerateTypeTree(layout, "TestData", tree, 0);
    // Eight bytes for m_Value, then four for m_Other. The two halves of the wide number differ, so
    // swapping each half by itself on a little-endian machine would give 0x0000000200000001
    // instead of 0x0000000100000002.
    const std::vector<uint8_t> bigEndian = {0, 0, 0, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFE};
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bigEndian);
    MemoryCacheReader source(sourceBytes);

    CheckedReadWideAndNarrow direct;
    CheckedReadTransfer transfer(tree.Root(), kTransferOptionSwapEndianess);
    transfer.Init(source, 0, bigEndian.size());
    transfer.TransferRoot(direct, "TestData");
    EXPECT_EQ(direct.wide, 0x0000000100000002ll);
    EXPECT_EQ(direct.narrow, -2);

    // "SInt64" stored, "int" wanted: no conversion, the value stays.
    CheckedReadNarrowOnly narrow;
    CheckedReadTransfer second(tree.Root(), kTransferOptionSwapEndianess);
    // Starts at byte 0 again with the same reader. Taking the first four bytes of the wide number
    // for the narrow one would give 1, not the initial 5.
    second.Init(source, 0, bigEndian.size());
    second.TransferRoot(narrow, "TestData");
    EXPECT_EQ(narrow.value, 5);
}

TEST_F(CheckedRead, PackedColourWordIsReadDirectlySwappedOrConverted)
{
    CheckedReadColourHolder stored;
    TypeTree tree;
    GenerateTypeTree(stored, "TestData", tree, 0);
    EXPECT_EQ(tree.GetNode(1).m_Version, 2);

    // Without a swap a little-endian machine would read 0x44332211. Two swaps give that same
    // value, so the converted read below also shows that the bytes are swapped once and not again
    // by the conversion.
    const std::vector<uint8_t> bigEndian = {0x11, 0x22, 0x33, 0x44};
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bigEndian);
    MemoryCacheReader source(sourceBytes);
    CheckedReadColourHolder swapped;
    CheckedReadTransfer transfer(tree.Root(), kTransferOptionSwapEndianess);
    transfer.Init(source, 0, 4);
    transfer.TransferRoot(swapped, "TestData");
    EXPECT_EQ(swapped.colour.rgba, 0x11223344u);

    // Stored as "int": the conversion reads and swaps it.
    CheckedReadSignedColourOuter signedStored;
    TypeTree signedTree;
    GenerateTypeTree(signedStored, "TestData", signedTree, 0);
    CheckedReadColourHolder converted;
    CheckedReadTransfer conversion(signedTree.Root(), kTransferOptionSwapEndianess);
    conversion.Init(source, 0, 4);
    conversion.TransferRoot(converted, "TestData");
    EXPECT_EQ(converted.colour.rgba, 0x11223344u);
}

TEST_F(CheckedRead, OldReferencesConvertTheirPathID)
{
    CheckedReadOldReferenceHolder stored;
    // Only one half of the reference is non-zero in each case, so taking the wrong half would give
    // 0 rather than 24 or -40.
    stored.reference = {0, 24};
    CheckedReadReferenceHolder current;
    // With this option the result comes from m_PathID; with no options, below, it comes from
    // m_FileID.
    CheckedReadTransferBytes(stored, current, kTransferOptionFileReferences);
    EXPECT_EQ(current.reference.instanceID, 24);

    // In-memory form: the file ID carries the instance ID.
    stored.reference = {-40, 0};
    CheckedReadTransferBytes(stored, current, 0);
    EXPECT_EQ(current.reference.instanceID, -40);
}

TEST_F(CheckedRead, RootNameMismatchIsReportedAndReadingGoesOn)
{
    CheckedReadNarrowOnly stored;
    stored.value = 3;
    TypeTree tree;
    GenerateTypeTree(stored, "TestData", tree, 0);
    // Done after the tree is generated, so only the root's name is off; the m_Value child still
    // matches and 3 replaces the initial 5.
    tree.SetName(tree.Root(), "NotBase");
    std::vector<uint8_t> bytes = WriteTransferBytes(stored);
    dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
    CheckedReadNarrowOnly current;
    LogCapture log;
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(current, "TestData");
    EXPECT_EQ(current.value, 3);
    EXPECT_TRUE(log.Contains("name != m_OldBaseType.Name ()", kLogTypeAssert));
}

TEST_F(CheckedRead, StreamingInfoIsFoundByNameWhateverItsStoredType)
{
    CheckedReadStreamHolder<CheckedReadOldStreamPointer> stored;
    // The stored type name is StreamedResourcePointer, yet offset, size and path all arrive in the
    // StreamingInfo member, because the field name m_StreamData is the same on both sides.
    stored.data = {64, 4096, "archive:/CAB-1/CAB-1.resS"};
    stored.after = 11;
    CheckedReadStreamHolder<StreamingInfo> current;
    CheckedReadTransferBytes(stored, current);
    EXPECT_EQ(current.data.offset, 64u);
    EXPECT_EQ(current.data.size, 4096u);
    EXPECT_EQ(current.data.path, "archive:/CAB-1/CAB-1.resS");
    EXPECT_EQ(current.after, 11);
}

TEST_F(CheckedRead, AnEmptyStoredTreeReadsNothing)
{
    TypeTree empty;
    empty.Nodes().clear();
    // A plausible little-endian 1: had the reader ignored the missing tree, value would become 1
    // instead of staying 5.
    const std::vector<uint8_t> bytes = {1, 0, 0, 0};
    dynamic_array<uint8_t> storedBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(storedBytes);
    CheckedReadNarrowOnly current;
    CheckedReadTransfer transfer(empty.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(current, "TestData");
    EXPECT_EQ(current.value, 5);
}

TEST_F(CheckedRead, CorruptCountsNeverDriveAllocationsOrLoops)
{
    CheckedReadStrings stored;
    stored.values = {"a", "bc"};
    stored.blob = {1, 2, 3};
    TypeTree tree;
    GenerateTypeTree(stored, "TestData", tree, 0);
    // The offsets in the cases follow from this layout: array count at 0, length of "a" at 4 with
    // its text padded up to 12, length of "bc" at 12 with its text padded up to 20, blob size at
    // 20. Changing the strings above moves them.
    std::vector<uint8_t> good = WriteTransferBytes(stored);

    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const Case kCases[] = {
        {"huge array count", 0, 0x7FFFFFFF},
        {"negative array count", 0, 0xFFFFFFFF},
        {"huge string length", 4, 0x40000000},
        {"huge blob size", 20, 0x7FFFFFF0},
    };
    for (const Case& c : kCases)
    {
        // Each case damages a fresh copy in one place only, so one bad count cannot hide another.
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + c.offset, &c.value, 4);
        dynamic_array<uint8_t> sourceBytes = TransferTestByteArray(bytes);
    MemoryCacheReader source(sourceBytes);
        CheckedReadStrings current;
        LogCapture log;
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        transfer.TransferRoot(current, "TestData");
        EXPECT_GE(log.CountOf(kCheckedReadCorruption), 1u) << c.what;
        // A blob size taken at face value would ask for about two billion bytes. A container no
        // larger than the whole input shows that the count did not decide the allocation.
        EXPECT_LE(current.blob.size(), bytes.size()) << c.what;
        for (const std::string& value : current.values)
            EXPECT_LE(value.size(), bytes.size()) << c.what;
    }
}
