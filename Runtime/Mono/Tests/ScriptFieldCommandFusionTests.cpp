/*
 * Tests the joining of neighbouring plain fields into one command that moves them as a single
 * block. Command lists come from the script cache for each transfer kind, and the tests look both
 * at which commands were joined and at the bytes that result. Expected bytes are built by hand
 * from the same values that fill the script, so a joined write is checked against the
 * field-by-field layout. Further tests cover fields that break a run and data that ends inside
 * one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// Appends the value as it lies in memory, in this machine's byte order. T must be trivially
// copyable, and its size decides how many bytes are added, which is why callers name the type for
// integers.
template <class T>
void Put(Bytes& bytes, T value)
{
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

void FillPlainRun(PlainRun* script)
{
    script->id = 0x0102030405060708LL;
    script->timer = 2.5;
    script->count = -3;
    script->speed = 1.25f;
    script->position = {1, 2, 3};
    script->tint = {0.5f, 0.25f, 0.125f, 1};
    script->shade = {10, 20, 30, 40};
    script->mask = 0xdeadbeef;
    script->corner = {7, 8};
    script->corners = ArrayOf<Point>({{9, 10}, {11, 12}});
    // The matrix memory gets 0 to 15 in order, so every element is distinct and a transposed write
    // can be seen.
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i);
    std::memcpy(&script->matrix, matrix, sizeof(matrix));
    script->last = 99;
}

// What FillPlainRun's values are in the stream, laid out by hand.
Bytes PlainRunBytes()
{
    // Offsets used further down: the fields from id to mask take 8 + 8 + 4 + 4 + 28 + 4 + 4 = 60
    // bytes, corner ends at 68, the corners with their count at 88, the matrix at 152 and last at
    // 156.
    Bytes bytes;
    Put<int64_t>(bytes, 0x0102030405060708LL);
    Put<double>(bytes, 2.5);
    Put<int32_t>(bytes, -3);
    Put<float>(bytes, 1.25f);
    for (float value : {1.f, 2.f, 3.f, 0.5f, 0.25f, 0.125f, 1.f})
        Put(bytes, value);
    bytes.insert(bytes.end(), {10, 20, 30, 40});
    Put<uint32_t>(bytes, 0xdeadbeef);
    for (float value : {7.f, 8.f})
        Put(bytes, value);
    Put<int32_t>(bytes, 2);
    for (float value : {9.f, 10.f, 11.f, 12.f})
        Put(bytes, value);
    // Held column by column, stored row by row.
    for (int row = 0; row < 4; ++row)
    {
        // An element lies at 4 * column + row in memory, so the first stored row is 0, 4, 8, 12
        // and the second 1, 5, 9, 13.
        for (int column = 0; column < 4; ++column)
            Put(bytes, static_cast<float>(4 * column + row));
    }
    Put<int32_t>(bytes, 99);
    return bytes;
}

struct FusedCommand
{
    std::string firstField;
    uint32_t byteSize;
    // Number of fields that the one command covers.
    uint32_t fieldCount;
};

std::vector<FusedCommand> FusedCommandsOf(const ScriptFieldCommandList& list)
{
    std::vector<FusedCommand> fused;
    for (const ScriptFieldCommand& command : list.commands)
    {
        // A zero size marks a command that was not joined. The others are kept in list order,
        // which the comparison relies on.
        if (command.args.fusedByteSize != 0)
            fused.push_back({command.args.name, command.args.fusedByteSize, command.args.commandCount});
    }
    return fused;
}

// Lets whole vectors of these be compared in the expectations.
bool operator==(const FusedCommand& a, const FusedCommand& b)
{
    return a.firstField == b.firstField && a.byteSize == b.byteSize && a.fieldCount == b.fieldCount;
}
}  // namespace

class ScriptFieldCommandFusionTest : public CachedScriptSerializationTest
{
protected:
    const ScriptFieldCommandList& ListOf(const char* className, ScriptTransferKind kind)
    {
        uint8_t reported = 0;
        const ScriptFieldCommandList* list = GetScriptCommandList(CacheOf(className), kind, &reported);
        EXPECT_NE(list, nullptr);
        // A failed EXPECT does not end the function, so a reference must still be returned. Being
        // static, the empty list outlives the call.
        static const ScriptFieldCommandList kEmpty;
        return list != nullptr ? *list : kEmpty;
    }
};

TEST_F(ScriptFieldCommandFusionTest, StreamedListsJoinBackToBackFieldsOfEveryPlainKind)
{
    // The run spans 64-bit numbers, 32-bit numbers, a vector, both colours; inside the struct
    // and the struct array the two floats join too. The matrix and the int after it stay apart.
    const std::vector<FusedCommand> expected = {{"id", 60, 8}, {"x", 8, 2}, {"x", 8, 2}};
    // The first run has eight fields from id to mask, 60 bytes in all. The two entries named x are
    // the pairs of floats, 8 bytes each, in the single struct and in the array's element.
    for (ScriptTransferKind kind : {kScriptTransferStreamRead, kScriptTransferStreamWrite})
        EXPECT_EQ(FusedCommandsOf(ListOf("PlainRun", kind)), expected) << "kind " << kind;
    // These kinds keep one command for each field, so no joined command may turn up in their
    // lists.
    for (ScriptTransferKind kind : {kScriptTransferTypeTree, kScriptTransferCheckedRead, kScriptTransferRemap})
        EXPECT_TRUE(FusedCommandsOf(ListOf("PlainRun", kind)).empty()) << "kind " << kind;
}

TEST_F(ScriptFieldCommandFusionTest, BoolOrStringBetweenFieldsLeavesEveryFieldItsOwnCommand)
{
    // The bool and the string each sit between two ints, so no two joinable fields are neighbours
    // and no run forms.
    for (ScriptTransferKind kind : {kScriptTransferStreamRead, kScriptTransferStreamWrite})
        EXPECT_TRUE(FusedCommandsOf(ListOf("BrokenRun", kind)).empty()) << "kind " << kind;

    auto* written = NewScript<BrokenRun>("BrokenRun");
    written->first = 1;
    std::memset(&written->flag, 1, 1);
    written->second = 2;
    written->text = reinterpret_cast<System::String*>(ScriptingStringNew("ab"));
    written->third = 3;
    const Bytes bytes = WriteScriptFields(reinterpret_cast<ScriptingObjectPtr>(written), CacheOf("BrokenRun"));
    // The bool takes one byte and three of padding; the string takes its length 2, its two
    // characters and two bytes of padding. Each int therefore starts on a multiple of 4, and the
    // total is 24 bytes.
    EXPECT_EQ(bytes, Concat({Le32(1), {1, 0, 0, 0}, Le32(2), Le32(2), {'a', 'b', 0, 0}, Le32(3)}));

    auto* read = NewScript<BrokenRun>("BrokenRun");
    EXPECT_EQ(ReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), bytes, CacheOf("BrokenRun")), bytes.size());
    EXPECT_EQ(read->first, 1);
    EXPECT_TRUE(read->flag);
    EXPECT_EQ(read->second, 2);
    EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(read->text)), "ab");
    EXPECT_EQ(read->third, 3);
}

TEST_F(ScriptFieldCommandFusionTest, JoinedFieldsWriteAndReadTheirOwnLayout)
{
    auto* written = NewScript<PlainRun>("PlainRun");
    FillPlainRun(written);
    const Bytes bytes = WriteScriptFields(reinterpret_cast<ScriptingObjectPtr>(written), CacheOf("PlainRun"));
    // Compares with the hand-made layout first. A round trip alone would also pass if writer and
    // reader shared the same mistake.
    EXPECT_EQ(bytes, PlainRunBytes());

    auto* read = NewScript<PlainRun>("PlainRun");
    EXPECT_EQ(ReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), bytes, CacheOf("PlainRun")), bytes.size());
    EXPECT_EQ(WriteScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), CacheOf("PlainRun")), bytes) << "every field read back";
    // Checks the matrix as held in memory, so the reader must have turned the stored rows back
    // into columns.
    EXPECT_EQ(std::memcmp(&read->matrix, &written->matrix, sizeof(read->matrix)), 0);
}

// A run is normally moved as one block, but 22 bytes cannot fill the 60-byte run. The reader must
// then fall back to single fields, so that those stored in full still arrive.
TEST_F(ScriptFieldCommandFusionTest, DataEndingInsideARunIsReadFieldByField)
{
    struct Case
    {
        size_t storedBytes;
        bool speedRead;
    };
    // Ending inside the float: the fields before it are read. Ending inside the struct's run:
    // the whole first run and the struct's first float are.
    for (const Case c : {Case{22, false}, Case{64, true}})
    {
        Bytes bytes = PlainRunBytes();
        bytes.resize(c.storedBytes);
        auto* read = NewScript<PlainRun>("PlainRun");
        // These starting values differ from the stored ones, so a field that was read can be told
        // from one left alone.
        read->position = {-1, -1, -1};
        read->mask = 5;
        read->corner = {-2, -2};
        read->last = -4;
        LogCapture log;
        ReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), bytes, CacheOf("PlainRun"));
        EXPECT_TRUE(log.ContainsSubstring("[Position out of bounds!]")) << c.storedBytes;
        EXPECT_EQ(read->id, 0x0102030405060708LL) << c.storedBytes;
        EXPECT_EQ(read->timer, 2.5) << c.storedBytes;
        EXPECT_EQ(read->count, -3) << c.storedBytes;
        if (c.speedRead)
        {
            EXPECT_EQ(read->speed, 1.25f);
            EXPECT_EQ(read->position.z, 3.f);
            EXPECT_EQ(read->mask, 0xdeadbeefu);
            EXPECT_EQ(read->corner.x, 7.f);
        }
        else
        {
            EXPECT_EQ(read->position.z, -1.f) << "fields after the end keep their values";
            EXPECT_EQ(read->mask, 5u);
            EXPECT_EQ(read->corner.x, -2.f);
        }
        // Stored at bytes 152 to 155, beyond the end in both cases, so the starting value has to
        // remain.
        EXPECT_EQ(read->last, -4) << c.storedBytes;
    }
}
