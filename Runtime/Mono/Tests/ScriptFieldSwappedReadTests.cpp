/*
 * Checks that script fields stored in big-endian order read back to the same values as native
 * ones. The first test uses streams written out by hand. The second writes an object natively,
 * swaps those bytes with the help of the type tree that describes the fields, reads them with
 * SwappedReadScriptFields and writes the result again for comparison. The last one covers a field
 * that takes no bytes at all.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// Puts out the highest byte first by shifting 24, 16, 8 and 0 bits, whatever the byte order of the
// host. 1.0f becomes 3f 80 00 00.
Bytes FloatsBe(std::initializer_list<float> values)
{
    Bytes all;
    for (float value : values)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            all.push_back(uint8_t(bits >> shift));
    }
    return all;
}
}  // namespace

class ScriptFieldSwappedReadTest : public ScriptSerializationTest
{
};

TEST_F(ScriptFieldSwappedReadTest, BigEndianStreamsReadTheSameValues)
{
    auto* flagged = NewScript<BoolThenInt>("BoolThenInt");
    EXPECT_EQ(SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(flagged), {1, 0, 0, 0, 0x01, 0x02, 0x03, 0x04}), 8u);
    EXPECT_TRUE(flagged->flag);
    EXPECT_EQ(flagged->number, 0x01020304) << "the int starts at the next multiple of four";

    auto* colour = NewScript<OneColor32>("OneColor32");
    // The colour is four separate bytes, so they are not reversed. Swapped as one 32-bit number
    // they would give r = 4 and a = 1.
    SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(colour), {1, 2, 3, 4});
    EXPECT_EQ(colour->color.r, 1);
    EXPECT_EQ(colour->color.a, 4) << "colour bytes stay in stored order";

    auto* matrix = NewScript<OneMatrix>("OneMatrix");
    // The stream goes row by row, memory column by column. The second value, 2, is row 0, column 1
    // and lands at index 1 * 4 + 0 = 4; the fifth, 5, is row 1, column 0 and lands at index 1.
    SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(matrix),
                            FloatsBe({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    float values[16];
    std::memcpy(values, &matrix->matrix, sizeof(values));
    EXPECT_EQ(values[4], 2.0f) << "row 0, column 1";
    EXPECT_EQ(values[1], 5.0f) << "row 1, column 0";

    auto* shorts = NewScript<OneShortArray>("OneShortArray");
    // A count of 3, then 1, -2 (0xfffe) and 0x0203 with their high bytes first, then two bytes of
    // padding. Each short is swapped on its own.
    const Bytes kShorts = {0, 0, 0, 3, 0, 1, 0xff, 0xfe, 0x02, 0x03, 0, 0};
    EXPECT_EQ(SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(shorts), kShorts), kShorts.size());
    ASSERT_NE(shorts->shorts, nullptr);
    EXPECT_EQ(shorts->shorts->At(1), -2);
    EXPECT_EQ(shorts->shorts->At(2), 0x0203);
}

TEST_F(ScriptFieldSwappedReadTest, EveryFieldSwappedByItsTreeReadsBackEqual)
{
    TextAsset* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* written = NewScript<EveryField>("EveryField");
    // Adding 5 makes both 32-bit halves nonzero and different, so swapping inside each half
    // without exchanging them would show.
    written->big = -(int64_t(1) << 40) + 5;
    written->shortValue = -300;
    written->precise = 2.25;
    written->text = reinterpret_cast<System::String*>(ScriptingStringNew("swap"));
    written->position = {1, 2, 3};
    written->shade = {9, 8, 7, 6};
    written->numbers = System::SZArray<int32_t>::New(2);
    // Four different bytes, so any wrong order gives a different number.
    written->numbers->At(1) = 0x0a0b0c0d;
    written->words = System::SZArray<System::String*>::New(3);
    written->flags = System::SZArray<bool>::New(5);
    written->inners = System::SZArray<Inner*>::New(1);
    written->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    const Bytes native = WriteScriptFields(written);

    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(written), SerializationClass("EveryField"));
    // The walk swaps the bytes where they lie, so it works on a copy and the native bytes stay
    // available for the final comparison.
    Bytes swapped = native;
    ASSERT_EQ(WalkStoredScriptFields(tree, swapped, true), swapped.size());
    // Guards the test itself: if the walk had changed nothing, the read below would not be given
    // swapped data.
    ASSERT_NE(swapped, native);

    auto* read = NewScript<EveryField>("EveryField");
    EXPECT_EQ(SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), swapped), swapped.size());
    EXPECT_EQ(WriteScriptFields(read), native);
    EXPECT_EQ(read->target, written->target);
    DeleteObject(asset);
}

TEST_F(ScriptFieldSwappedReadTest, UnsupportedEnumIsSkippedWithoutConsumingBytes)
{
    auto* script = NewScript<ShortEnumHolder>("ShortEnumHolder");
    LogCapture log;
    // The four bytes hold just the int that follows the enum. Had the enum taken any of them, the
    // int would not have been read as 5 from the start of the stream.
    EXPECT_EQ(SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(script), {0, 0, 0, 5}), 4u);
    EXPECT_EQ(script->after, 5);
}
