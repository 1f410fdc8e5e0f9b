/*
 * Reads script fields through a type tree that describes the stored layout, which may differ from
 * the class being filled. A test fills an object of the stored class, then has its data read into
 * an object of the same or a changed class, through ReadOldLayout or by describing, writing and
 * reading step by step. The expectations settle what a field gets when it is missing, has changed
 * type, has another array length, carries a damaged count or comes in the other byte order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;

using ScriptFieldCheckedReadTest = ScriptLayoutChangeTest;

TEST_F(ScriptFieldCheckedReadTest, SameLayoutReadsEveryFieldBack)
{
    auto* written = NewScript<StoredLayout>("StoredLayout");
    written->oldName = 31;
    written->values = ArrayOf<int32_t>({1, 2});
    written->title = ManagedText("same");
    written->words = ArrayOf<System::String*>({ManagedText("one"), ManagedText("two"), ManagedText("three")});
    // A new array of references holds nulls. The write on the line after next fills them in, so it
    // has to run before element 1 can be given a value.
    written->inners = System::SZArray<Inner*>::New(2);
    written->point = {3, 4};
    written->shade = {1, 2, 3, 4};
    const std::vector<uint8_t> bytes = WriteScriptFields(written);
    written->inners->At(1)->value = 77;  // created by the write

    auto* read = NewScript<StoredLayout>("StoredLayout");
    // The stored object goes first and the object to fill second.
    ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(written), reinterpret_cast<ScriptingObjectPtr>(read));
    EXPECT_EQ(read->oldName, 31);
    EXPECT_EQ(Utf8Of(read->title), "same");
    ASSERT_NE(read->words, nullptr);
    ASSERT_EQ(read->words->Length(), 3);
    EXPECT_EQ(Utf8Of(read->words->At(2)), "three") << "each string element found in turn";
    ASSERT_NE(read->inners, nullptr);
    ASSERT_EQ(read->inners->Length(), 2);
    EXPECT_EQ(read->inners->At(1)->value, 77);
    EXPECT_EQ(read->point.y, 4);
    // Compares the four colour bytes at once, so their order counts as well.
    EXPECT_EQ(std::memcmp(&read->shade, &written->shade, 4), 0);
    EXPECT_EQ(WriteScriptFields(read), WriteScriptFields(written));
}

TEST_F(ScriptFieldCheckedReadTest, EditedLayoutKeepsWhatTheDataLacksAndConvertsWhatChangedType)
{
    auto* stored = NewScript<StoredLayout>("StoredLayout");
    stored->oldName = 31;
    stored->values = ArrayOf<int32_t>({1, -2, 300});
    stored->five = ArrayOf<int32_t>({5, 4, 3, 2, 1});
    stored->title = ManagedText("kept");

    auto* current = NewScript<CurrentLayout>("CurrentLayout");
    // Remembers the array made by the constructor, so the test can tell a replaced array from one
    // filled in place.
    System::SZArray<int32_t>* constructed = current->five;
    ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(stored), reinterpret_cast<ScriptingObjectPtr>(current));

    // Fields are matched by name: the stored 31 belongs to oldName, which this class does not
    // have, so the 9 stays.
    EXPECT_EQ(current->newName, 9) << "a renamed field keeps its constructor value";
    ASSERT_NE(current->values, nullptr);
    ASSERT_EQ(current->values->Length(), 3);
    // The array is matched although its element type changed, and each stored int is converted,
    // such as -2 to -2.0f.
    EXPECT_EQ(current->values->At(1), -2.0f) << "int elements convert to float one by one";
    EXPECT_EQ(current->values->At(2), 300.0f);
    ASSERT_NE(current->five, nullptr);
    EXPECT_NE(current->five, constructed) << "five stored elements replace an array of three";
    ASSERT_EQ(current->five->Length(), 5);
    EXPECT_EQ(current->five->At(4), 1);
    EXPECT_EQ(Utf8Of(current->title), "kept");
}

TEST_F(ScriptFieldCheckedReadTest, ArrayOfTheStoredLengthIsKeptAndAnEmptyOneStaysEmpty)
{
    auto* stored = NewScript<StoredLayout>("StoredLayout");
    stored->five = ArrayOf<int32_t>({7, 8, 9});
    auto* current = NewScript<CurrentLayout>("CurrentLayout");
    System::SZArray<int32_t>* constructed = current->five;
    ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(stored), reinterpret_cast<ScriptingObjectPtr>(current));
    // Three stored elements fit the constructor's array of three, so the same object is reused and
    // its elements are overwritten with 7, 8 and 9.
    EXPECT_EQ(current->five, constructed);
    EXPECT_EQ(constructed->At(2), 9);
    ASSERT_NE(current->values, nullptr) << "a null array stored empty comes back as an empty array";
    EXPECT_EQ(current->values->Length(), 0);
}

TEST_F(ScriptFieldCheckedReadTest, CountsBeyondTheObjectAreRefused)
{
    auto* stored = NewScript<StoredLayout>("StoredLayout");
    // Two elements against the constructor's three: a valid count would replace the array, so
    // keeping it below can come only from the refusal.
    stored->five = ArrayOf<int32_t>({1, 2});
    stored->title = ManagedText("ab");
    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(stored), SerializationClass("StoredLayout"));
    // Bytes 0 to 3 hold oldName and 4 to 7 the zero count of values, so the next count starts at
    // byte 8. Its new bytes FF FF FF 7F are 0x7FFFFFFF in little-endian order, far more elements
    // than the data holds.
    std::vector<uint8_t> bytes = WriteScriptFields(stored);
    // oldName, then values (count 0), then five's count.
    bytes[8] = 0xff;
    bytes[9] = 0xff;
    bytes[10] = 0xff;
    bytes[11] = 0x7f;
    auto* current = NewScript<CurrentLayout>("CurrentLayout");
    System::SZArray<int32_t>* constructed = current->five;
    LogCapture log;
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(current), tree, bytes);
    EXPECT_EQ(current->five, constructed) << "the field keeps its array";
    EXPECT_TRUE(log.ContainsSubstring("[Position out of bounds!]"));
}

TEST_F(ScriptFieldCheckedReadTest, DataOfTheOtherByteOrderReadsTheSameValues)
{
    auto* written = NewScript<StoredLayout>("StoredLayout");
    // All four bytes differ, so a missed swap would show as 0x04030201.
    written->oldName = 0x01020304;
    written->values = ArrayOf<int32_t>({-2, 0x0a0b0c0d});
    written->title = ManagedText("order");
    written->words = ArrayOf<System::String*>({ManagedText("x"), ManagedText("yz")});
    written->point = {1.5f, -3};
    written->shade = {1, 2, 3, 4};
    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(written), SerializationClass("StoredLayout"));
    const std::vector<uint8_t> native = WriteScriptFields(written);
    std::vector<uint8_t> swapped = native;
    // Swaps the copy in place while native stays as written for the last comparison. The walk has
    // to cover the whole buffer, or its tail would keep the old order.
    ASSERT_EQ(WalkStoredScriptFields(tree, swapped, true), swapped.size());

    auto* read = NewScript<StoredLayout>("StoredLayout");
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(read), tree, swapped, kTransferOptionSwapEndianess);
    EXPECT_EQ(read->oldName, 0x01020304);
    EXPECT_EQ(read->point.y, -3.0f);
    EXPECT_EQ(read->shade.r, 1) << "colour bytes keep their stored order";
    EXPECT_EQ(read->shade.a, 4);
    // Also covers the arrays and strings, whose counts had to be swapped before their elements
    // could be found.
    EXPECT_EQ(WriteScriptFields(read), native);
}

TEST_F(ScriptFieldCheckedReadTest, BoundsStoredWithOnlyItsCentreKeepsItsExtent)
{
    auto* stored = NewScript<StoredBox>("StoredBox");
    stored->bounds.m_Center = {1, 2, 3};
    auto* current = NewScript<CurrentBox>("CurrentBox");
    // Set to values of its own before the read, so leaving it alone can be told from resetting it.
    current->bounds.m_Extents = {4, 5, 6};
    ReadOldLayout(reinterpret_cast<ScriptingObjectPtr>(stored), reinterpret_cast<ScriptingObjectPtr>(current));
    // The struct is matched member by member: the centre comes from the data, while the extent,
    // absent there, keeps 4, 5, 6.
    EXPECT_EQ(current->bounds.m_Center.y, 2.0f);
    EXPECT_EQ(current->bounds.m_Center.z, 3.0f);
    EXPECT_EQ(current->bounds.m_Extents.x, 4.0f);
    EXPECT_EQ(current->bounds.m_Extents.z, 6.0f);
}
