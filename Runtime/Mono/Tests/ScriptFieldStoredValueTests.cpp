// Stored values that the script fields do not hold as they are: bool bytes other than 0 and 1,
// integers and arrays stored under another type, arrays of classes that store no bytes, and
// layer masks of the first stored version.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Mono/Serialization/ScriptCommandListBuilder.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// Copies the raw byte behind the reference. Compared as a bool, a stored 2 could pass for true and
// hide that it was not turned into 1.
uint8_t StoredByteOf(const bool& flag)
{
    uint8_t byte = 0;
    std::memcpy(&byte, &flag, 1);
    return byte;
}
}  // namespace

using ScriptFieldStoredValueTest = ScriptLayoutChangeTest;

TEST_F(ScriptFieldStoredValueTest, ABoolByteOtherThanZeroReadsTrueAndIsWrittenAsOne)
{
    // flag 2, padding, then two elements 2 and 0, padding.
    const Bytes stored = Concat({{2, 0, 0, 0}, Le32(2), {2, 0, 0, 0}});
    // Each non-zero bool byte becomes 1, while the count and the padding stay the same, 12 bytes
    // in all.
    const Bytes normalised = Concat({{1, 0, 0, 0}, Le32(2), {1, 0, 0, 0}});
    Bytes swapped = stored;
    // The count at bytes 4 to 7 is the one value here that is wider than a byte: {2, 0, 0, 0}
    // becomes {0, 0, 0, 2}. The bools have no byte order and stay where they are.
    swapped[4] = 0;
    swapped[7] = 2;  // the count in the other byte order

    auto* streamed = NewScript<BoolFlags>("BoolFlags");
    ReadScriptFields(streamed, stored);
    auto* swappedRead = NewScript<BoolFlags>("BoolFlags");
    SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(swappedRead), swapped);
    auto* checked = NewScript<BoolFlags>("BoolFlags");
    TypeTree tree;
    // The tree is described from the class being read, so the checked read finds each field stored
    // under its own type and no conversion is involved.
    DescribeScriptFields(tree, nullptr, SerializationClass("BoolFlags"));
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(checked), tree, stored);

    for (BoolFlags* read : {streamed, swappedRead, checked})
    {
        const char* reader = read == streamed ? "streamed" : read == checked ? "checked" : "swapped";
        EXPECT_EQ(StoredByteOf(read->flag), 1) << reader;
        ASSERT_NE(read->flags, nullptr) << reader;
        ASSERT_EQ(read->flags->Length(), 2) << reader;
        EXPECT_EQ(StoredByteOf(read->flags->At(0)), 1) << reader;
        EXPECT_EQ(StoredByteOf(read->flags->At(1)), 0) << reader;
        // Writing back compares all 12 bytes, so it also covers the count and the padding, which
        // the checks above do not look at.
        EXPECT_EQ(WriteScriptFields(read), normalised) << reader;
    }

    // Held bytes other than 0 and 1 are written as 1 too.
    auto* held = NewScript<BoolFlags>("BoolFlags");
    std::memset(&held->flag, 7, 1);
    held->flags = System::SZArray<bool>::New(2);
    // Just the first element is given an odd byte; the second is expected to be written as 0.
    std::memset(&held->flags->At(0), 9, 1);
    EXPECT_EQ(WriteScriptFields(held), normalised);
}

TEST_F(ScriptFieldStoredValueTest, AnIntegerReadIntoABoolIsTrueWhenNonZero)
{
    struct Case { int32_t stored; uint8_t expected; };
    // In 256, -256 and 0x10000 the lowest byte is zero. A conversion that kept just that byte
    // would give false for them, while a test of the whole integer gives true.
    const Case kCases[] = {{0, 0}, {1, 1}, {256, 1}, {-256, 1}, {0x10000, 1}};
    for (const Case& c : kCases)
    {
        auto* stored = NewScript<IntFlags>("IntFlags");
        stored->flag = c.stored;
        stored->flags = ArrayOf<int32_t>({c.stored, 0});
        auto* current = NewScript<BoolFlags>("BoolFlags");
        // The first object supplies the stored layout and values, the second is the one read into.
        // Here int fields meet bool fields of the same names.
        ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(stored), reinterpret_cast<ScriptingObjectPtr>(current));
        EXPECT_EQ(StoredByteOf(current->flag), c.expected) << c.stored;
        ASSERT_NE(current->flags, nullptr) << c.stored;
        ASSERT_EQ(current->flags->Length(), 2) << c.stored;
        EXPECT_EQ(StoredByteOf(current->flags->At(0)), c.expected) << c.stored;
    }
}

TEST_F(ScriptFieldStoredValueTest, ArrayElementsConvertOneByOneOrTheArrayIsKeptWithAnError)
{
    // int elements widen into a long array.
    auto* ints = NewScript<IntValues>("IntValues");
    // -5 shows that the sign is carried along: widened without it, the element would be
    // 4294967291. 70000 does not fit 16 bits, so it would not survive a narrower step in between.
    ints->values = ArrayOf<int32_t>({-5, 70000});
    auto* longs = NewScript<LongValues>("LongValues");
    ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(ints), reinterpret_cast<ScriptingObjectPtr>(longs));
    ASSERT_NE(longs->values, nullptr);
    ASSERT_EQ(longs->values->Length(), 2);
    EXPECT_EQ(longs->values->At(0), -5);
    EXPECT_EQ(longs->values->At(1), 70000);

    // No conversion leads from 64-bit elements into an int array: the field keeps its array.
    for (int32_t count : {2, 3})
    {
        auto* stored = NewScript<LongValues>("LongValues");
        stored->values = count == 2 ? ArrayOf<int64_t>({10, 20}) : ArrayOf<int64_t>({10, 20, 30});
        auto* current = NewScript<IntValues>("IntValues");
        // The array made along with the object, kept here so that the check below can tell it from
        // a new array with equal contents.
        System::SZArray<int32_t>* constructed = current->values;
        LogCapture log;
        ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(stored), reinterpret_cast<ScriptingObjectPtr>(current));
        EXPECT_EQ(current->values, constructed) << count;
        ASSERT_EQ(constructed->Length(), 3) << count;
        // The held elements are still 1 and 3; a partial read would have left 10 here.
        EXPECT_EQ(constructed->At(0), 1) << count;
        EXPECT_EQ(constructed->At(2), 3) << count;
        EXPECT_TRUE(log.ContainsSubstring("'values'")) << count << " the error names the field";
    }
}

TEST_F(ScriptFieldStoredValueTest, AnArrayOfAClassThatStoresNoBytesReadsItsElements)
{
    auto* written = NewScript<EmptyEntries>("EmptyEntries");
    // More elements than bytes after the count: each element stores none.
    written->entries = System::SZArray<EmptyEntry*>::New(8);
    // Lies directly after the array, so its value comes out right just when the array read ends at
    // the correct position.
    written->after = 42;
    const Bytes bytes = WriteScriptFields(written);
    // Eight elements add nothing to the count, so the data is 8 bytes long. A limit that compared
    // the count with the bytes left would refuse 8 elements here, as 4 bytes remain.
    EXPECT_EQ(bytes, Concat({Le32(8), Le32(42)}));

    auto* streamed = NewScript<EmptyEntries>("EmptyEntries");
    EXPECT_EQ(ReadScriptFields(streamed, bytes), bytes.size());
    auto* checked = NewScript<EmptyEntries>("EmptyEntries");
    TypeTree tree;
    DescribeScriptFields(tree, nullptr, SerializationClass("EmptyEntries"));
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(checked), tree, bytes);
    for (EmptyEntries* read : {streamed, checked})
    {
        ASSERT_NE(read->entries, nullptr);
        const char* reader = read == streamed ? "streamed" : "checked";
        ASSERT_EQ(read->entries->Length(), 8) << reader;
        EXPECT_NE(read->entries->At(7), nullptr) << reader << ": each element is made with its constructor";
        EXPECT_EQ(read->after, 42) << reader;
    }

    // A count no sane array holds is still refused.
    auto* refused = NewScript<EmptyEntries>("EmptyEntries");
    LogCapture log;
    // The count is 2147483647 with 4 bytes following. As these elements take no bytes, running out
    // of data would not stop such a read, so the count itself has to be refused.
    ReadScriptFields(refused, Concat({Le32(0x7fffffff), Le32(42)}));
    EXPECT_EQ(refused->entries, nullptr);
}

// A layer mask written by the first version kept the "everything" layers in bit 5 only.
TEST_F(ScriptFieldStoredValueTest, CheckedReadUpgradesALayerMaskOfTheFirstVersion)
{
    struct Case { int version; uint32_t stored; uint32_t expected; };
    // 33 is 0x21, bits 0 and 5. In version 1 the set bit 5 also fills the upper 16 bits:
    // 0xFFFF0000 | 0x21 = 0xFFFF0021. A stored 1 has bit 5 clear and stays 1, and in version 2 the
    // same 33 is an ordinary mask and stays 33.
    const Case kCases[] = {{1, 33, 0xFFFF0021u}, {1, 1, 1}, {2, 33, 33}};
    for (const Case& c : kCases)
    {
        TypeTree tree;
        {
            // The stored layout is described by hand, as Base, mask and m_Bits, so that a chosen
            // version can be put on the mask. The inner scope ends this transfer before the tree
            // is read from.
            TypeTreeTransfer describe(tree, 0);
            describe.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
            describe.BeginTransfer("mask", "BitField", nullptr, 0x800);
            // Called while mask is the innermost open node, before m_Bits is begun, so the version
            // is that of the mask.
            describe.SetVersion(c.version);
            describe.BeginTransfer("m_Bits", "unsigned int", nullptr, 0);
            describe.SetByteSize(4);
            describe.EndTransfer();
            describe.EndTransfer();
            describe.EndTransfer();
        }
        ScriptFieldCommandArgs args{};
        args.name = "mask";
        args.offset = 16;  // inline storage: the field lies at the data itself
        args.family = kScriptFieldFamilyBitField;
        ScriptFieldCommandList list;
        // One command is put in the list directly, without building from a class. The command and
        // args.family must name the same family, since the command is looked up by it.
        list.commands.push_back({GetCheckedReadScriptCommandSet().fieldCommands[kScriptFieldFamilyBitField], args});

        dynamic_array<uint8_t> storedBytes(kMemTempAlloc);
        for (uint8_t byte : Le32(c.stored))
            storedBytes.push_back(byte);
        MemoryCacheReader source(storedBytes);
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, storedBytes.size());
        // The mask is a child of Base, so Base has to be entered first. The matching EndTransfer
        // comes after the commands have run.
        ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
        uint32_t mask = 0;
        // The data pointer is the address of the local mask, so the command writes the result
        // straight into it.
        RunScriptFieldCommands(list, &transfer, ScriptDataRef{0, &mask, nullptr});
        transfer.EndTransfer();
        EXPECT_EQ(mask, c.expected) << "version " << c.version << ", stored " << c.stored;
    }
}
