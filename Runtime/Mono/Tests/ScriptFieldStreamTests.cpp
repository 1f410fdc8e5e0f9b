/*
 * Pins down the byte stream that holds a managed script object's fields. A test builds an object
 * from the fixture classes, turns it into bytes with WriteScriptFields, or feeds bytes to
 * ReadScriptFields, whose result is compared with the number of bytes supplied. Besides exact
 * layouts and round trips, the tests cover which strings, arrays and lists a read reuses, so many
 * assertions compare pointers rather than contents. The tests for split blocks and for pending
 * references drive StreamReadTransfer and TransferScriptData directly, because they need their own
 * byte source or flags.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Serialization/PendingScriptReferences.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// Goes through the bit pattern of each float and Le32, so the result does not depend on the byte
// order of the host. For example 1.0f has the bits 0x3f800000 and becomes 00 00 80 3f.
Bytes FloatsLe(std::initializer_list<float> values)
{
    Bytes all;
    for (float value : values)
    {
        uint32_t bits;
        // Copying the bytes keeps the exact bit pattern; a numeric conversion would turn 1.5f into
        // 1, and reading through a cast pointer would break the aliasing rules.
        std::memcpy(&bits, &value, 4);
        Bytes part = Le32(bits);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
}  // namespace

class ScriptFieldStreamTest : public ScriptSerializationTest
{
};

// One row of the layout table: fill runs on a fresh object of className, and expected is the whole
// stream, not just its start. A fill that does nothing tests the field as construction leaves it.
struct GoldenCase
{
    const char* name;
    const char* className;
    std::function<void(ScriptingObjectPtr)> fill;
    Bytes expected;
};

// An array or string is stored as a four-byte count, its data, and zeros up to the next multiple
// of four. Five bytes therefore take 4 + 5 = 9, padded to 12, while three shorts take 4 + 6 = 10,
// also padded to 12. The padding comes once after the last element, not after each one.
TEST_F(ScriptFieldStreamTest, EachFieldKindWritesItsLayout)
{
    const GoldenCase kCases[] = {
        {"three bytes pad to eight", "OneByteArray",
         [](ScriptingObjectPtr o) { reinterpret_cast<OneByteArray*>(o)->bytes = ArrayOf<uint8_t>({1, 2, 3}); },
         {3, 0, 0, 0, 1, 2, 3, 0}},
        {"five bytes pad to twelve", "OneByteArray",
         [](ScriptingObjectPtr o) { reinterpret_cast<OneByteArray*>(o)->bytes = ArrayOf<uint8_t>({1, 2, 3, 4, 5}); },
         {5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}},
        {"null byte array is an empty one", "OneByteArray", [](ScriptingObjectPtr) {}, {0, 0, 0, 0}},
        {"three shorts pad once after the last", "OneShortArray",
         [](ScriptingObjectPtr o) { reinterpret_cast<OneShortArray*>(o)->shorts = ArrayOf<int16_t>({1, -1, 0x0203}); },
         {3, 0, 0, 0, 1, 0, 0xff, 0xff, 3, 2, 0, 0}},
        {"string of five bytes", "OneString", [](ScriptingObjectPtr o) { reinterpret_cast<OneString*>(o)->text = ManagedText("hello", 5); },
         {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
        {"null string is empty", "OneString", [](ScriptingObjectPtr) {}, {0, 0, 0, 0}},
        {"a bool byte other than 0 or 1 is written as 1, then padding, then the int", "BoolThenInt",
         [](ScriptingObjectPtr o) {
             auto* script = reinterpret_cast<BoolThenInt*>(o);
             // The raw byte is set with memset because assigning 2 to a bool would convert it to
             // true, and the odd value would never reach the writer.
             std::memset(&script->flag, 2, 1);
             script->number = 0x01020304;
         },
         {1, 0, 0, 0, 4, 3, 2, 1}},
        {"char is its code unit and padding", "OneChar", [](ScriptingObjectPtr o) { reinterpret_cast<OneChar*>(o)->letter = u'\u0141'; },
         {0x41, 0x01, 0, 0}},
        {"matrix row by row", "OneMatrix",
         [](ScriptingObjectPtr o) {
             // Each element holds its own index in memory, so the expected stream shows the
             // reordering. Memory runs column by column: row r, column c sits at index c * 4 + r.
             // Row 0 is therefore 0, 4, 8, 12, and those come first in the stream.
             float values[16];
             for (int i = 0; i < 16; ++i)
                 values[i] = float(i);
             std::memcpy(&reinterpret_cast<OneMatrix*>(o)->matrix, values, sizeof(values));
         },
         FloatsLe({0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15})},
        {"color32 in memory order", "OneColor32",
         [](ScriptingObjectPtr o) { reinterpret_cast<OneColor32*>(o)->color = OrvexEngine::Color32{1, 2, 3, 4}; }, {1, 2, 3, 4}},
        {"null reference", "OneReference", [](ScriptingObjectPtr) {}, Bytes(12, 0)},
        {"list writes its count, not its capacity", "OneList",
         [](ScriptingObjectPtr o) {
             auto* list = System::Collections::Generic::List<int32_t>::New();
             // There is room for eight items but only three are in use. The stream must be 4 + 3 *
             // 4 = 16 bytes; writing the capacity would give 36.
             list->_items = System::SZArray<int32_t>::New(8);
             for (int32_t i = 0; i < 3; ++i)
                 list->_items->At(i) = 10 + i;
             // The items went straight into the backing array, bypassing the list's own methods,
             // so the count has to be set by hand.
             list->_size = 3;
             reinterpret_cast<OneList*>(o)->values = list;
         },
         Concat({Le32(3), Le32(10), Le32(11), Le32(12)})},
    };
    for (const GoldenCase& c : kCases)
    {
        // Every row gets a new object, so no field value carries over from the row before.
        ScriptingObjectPtr script = NewScriptObject(c.className);
        c.fill(script);
        EXPECT_EQ(WriteScriptFields(script), c.expected) << c.name;
    }
}

// Equal bytes after a second write do not prove enough: a value that the write itself lost would
// be missing from both streams. The test therefore also compares individual fields of the two
// objects.
TEST_F(ScriptFieldStreamTest, WrittenFieldsReadBackEqual)
{
    auto* written = NewScript<EveryField>("EveryField");
    std::memset(&written->flag, 1, 1);
    written->letter = u'\u00e9';
    written->tiny = -5;
    // 200 does not fit a signed byte, 60000 does not fit a signed short and 4000000000 does not
    // fit a signed int, so these values use the top bit of their width.
    written->small = 200;
    written->shortValue = -300;
    written->ushortValue = 60000;
    written->number = -123456;
    written->unsignedNumber = 4000000000u;
    // Minus two to the power 40 has a low half of zero, so a field cut to 32 bits would come back
    // as 0.
    written->big = -(int64_t(1) << 40);
    written->unsignedBig = ~uint64_t(0);
    written->single = 1.5f;
    written->precise = 2.25;
    // The length counts UTF-8 bytes: a, zero, b and the two bytes of one accented letter make five
    // bytes but four code units. It is passed explicitly because a C string would end at the zero.
    written->text = ManagedText("a\0b\xc3\xa9", 5);
    written->position = {1, 2, 3};
    written->rotation = {0, 0, 0, 1};
    written->tint = {0.25f, 0.5f, 0.75f, 1};
    written->shade = {9, 8, 7, 6};
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<float*>(&written->matrix)[i] = float(i) * 0.5f;
    written->byteMood = ByteMood::Glad;
    written->intMood = IntMood::Cross;
    written->numbers = ArrayOf<int32_t>({7, 8, 9});
    // The null in the middle has no form of its own in the stream; it is stored as a string of
    // length zero and so reads back as an empty string.
    written->words = ArrayOf<System::String*>({ManagedText("one", 3), nullptr, ManagedText("three", 5)});
    written->flags = ArrayOf<bool>({true, false, true});
    written->points = ArrayOf<Point>({Point{1, 2}, Point{3, 4}});
    written->inners = System::SZArray<Inner*>::New(2);
    auto* first = NewScript<Inner>("Inner");
    first->value = 41;
    first->label = ManagedText("first", 5);
    written->inners->At(0) = first;
    written->floats = System::Collections::Generic::List<float>::New();
    // The backing array has three slots and the count is two, so the last 0 is spare room and must
    // not appear in the stream.
    written->floats->_items = ArrayOf<float>({0.5f, 1.5f, 0});
    written->floats->_size = 2;
    written->inner = NewScript<Inner>("Inner");
    written->inner->value = 99;
    written->point = {5, 6};
    TextAsset* asset = NewTextAsset();
    // The field holds the managed wrapper of a native object. The same wrapper goes into the array
    // below, next to a null, so both kinds of reference are covered there as well.
    written->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    written->targets = ArrayOf<OrvexEngine::Object*>({written->target, nullptr});

    // Writing changes the object: null class fields and elements are filled in on the way. The
    // checks on the written object must therefore come after this call.
    const Bytes bytes = WriteScriptFields(written);
    // The write fills a null class-array element with a new instance before writing it.
    ASSERT_NE(written->inners->At(1), nullptr);
    // 5 is what construction gives an Inner, so this also shows that the new instance was
    // constructed and not merely zeroed.
    EXPECT_EQ(written->inners->At(1)->value, 5);
    EXPECT_EQ(written->nullNumbers, nullptr) << "a null array is written empty and left null";
    ASSERT_NE(written->nullInner, nullptr) << "a null nested class field gets a constructed instance";
    EXPECT_EQ(written->nullInner->value, 5);

    auto* read = NewScript<EveryField>("EveryField");
    // The whole stream must be used up. A field that skipped its padding or read too little would
    // leave the position short of the end.
    EXPECT_EQ(ReadScriptFields(read, bytes), bytes.size());
    EXPECT_EQ(WriteScriptFields(read), bytes);

    EXPECT_EQ(read->number, -123456);
    EXPECT_EQ(read->unsignedBig, ~uint64_t(0));
    EXPECT_EQ(read->intMood, IntMood::Cross);
    EXPECT_EQ(read->letter, u'\u00e9');
    EXPECT_EQ(Utf8Of(read->text), std::string("a\0b\xc3\xa9", 5)) << "a zero code unit survives";
    // Sixteen floats of four bytes make the 64 bytes compared.
    EXPECT_EQ(std::memcmp(&read->matrix, &written->matrix, 64), 0);
    ASSERT_NE(read->nullText, nullptr) << "a null string comes back empty";
    EXPECT_EQ(Utf8Of(read->nullText), "");
    ASSERT_NE(read->nullNumbers, nullptr) << "a null array comes back empty";
    EXPECT_EQ(read->nullNumbers->Length(), 0);
    ASSERT_NE(read->words, nullptr);
    EXPECT_EQ(Utf8Of(read->words->At(1)), "");
    EXPECT_EQ(read->points->At(1).y, 4);
    EXPECT_EQ(read->inners->At(0)->value, 41);
    EXPECT_EQ(Utf8Of(read->inners->At(0)->label), "first");
    ASSERT_NE(read->floats, nullptr);
    EXPECT_EQ(read->floats->_size, 2);
    EXPECT_EQ(read->floats->_items->At(1), 1.5f);
    ASSERT_NE(read->innerList, nullptr) << "a null list is created and filled";
    EXPECT_EQ(read->innerList->_size, 0);
    EXPECT_EQ(read->inner->value, 99);
    ASSERT_NE(read->nullInner, nullptr);
    // Pointer equality is meant: the stored ID leads back to the same wrapper, not to a second one
    // for the same native object.
    EXPECT_EQ(read->target, written->target);
    EXPECT_EQ(read->targets->At(0), written->target);
    EXPECT_EQ(read->targets->At(1), nullptr);
    // The asset is deleted by hand, and only after the last check, since the read back references
    // depend on it.
    DeleteObject(asset);
}

// The stored length decides. An equal length means the elements are overwritten in the existing
// array, so anyone else holding that array sees the new values; a different length gives the field
// a new array and leaves the old one behind.
TEST_F(ScriptFieldStreamTest, ReadKeepsAnArrayOfTheStoredLengthAndReplacesOtherwise)
{
    auto* script = NewScript<OneByteArray>("OneByteArray");
    script->bytes = ArrayOf<uint8_t>({9, 9, 9});
    System::SZArray<uint8_t>* before = script->bytes;
    ReadScriptFields(script, {3, 0, 0, 0, 1, 2, 3, 0});
    EXPECT_EQ(script->bytes, before);
    EXPECT_EQ(script->bytes->At(2), 3);
    // Two elements now, followed by two bytes of padding. The array held three, so it cannot be
    // reused.
    ReadScriptFields(script, {2, 0, 0, 0, 4, 5, 0, 0});
    EXPECT_NE(script->bytes, before);
    EXPECT_EQ(script->bytes->Length(), 2);
}

TEST_F(ScriptFieldStreamTest, ReferenceOfAnotherClassIsStoredAsNull)
{
    TextAsset* asset = NewTextAsset();
    auto* source = NewScript<OneReference>("OneReference");
    source->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    const Bytes bytes = WriteScriptFields(source);
    // A reference takes twelve bytes: the instance ID in the first four, then eight zeros.
    EXPECT_EQ(bytes, Concat({Le32(uint32_t(asset->GetInstanceID())), Bytes(8, 0)}));

    auto* typed = NewScript<OneColliderReference>("OneColliderReference");
    // The cast puts a wrapper of the wrong class into the field on purpose. Because the field does
    // not start out null, finding null afterwards proves that the read cleared it.
    typed->collider = reinterpret_cast<OrvexEngine::Collider*>(source->target);
    LogCapture log;
    ReadScriptFields(typed, bytes);
    EXPECT_EQ(typed->collider, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("cannot be stored in field 'collider'"));
    DeleteObject(asset);
}

// One row of damaged input: the count, length or value at the start of bytes asks for more than
// the bytes that follow.
struct CorruptCase
{
    const char* name;
    const char* className;
    Bytes bytes;
};

TEST_F(ScriptFieldStreamTest, CountsBeyondTheDataAreRefusedBeforeAllocating)
{
    // The counts are chosen for different kinds of overrun. 0x7fffffff is the largest signed count
    // and 0xffffffff is -1. 0x40000000 ints would need two to the power 32 bytes, which wraps to 0
    // in 32-bit arithmetic and would slip past a check done at that width. The matrix has only 4
    // of its 64 bytes.
    const CorruptCase kCases[] = {
        {"byte array count", "OneByteArray", {0xff, 0xff, 0xff, 0x7f, 1, 2}},
        {"negative count", "OneByteArray", {0xff, 0xff, 0xff, 0xff}},
        {"string length", "OneString", {0xf0, 0xff, 0xff, 0xff, 'a'}},
        {"list count", "OneList", {0x00, 0x00, 0x00, 0x40, 1, 2, 3, 4}},
        {"truncated matrix", "OneMatrix", {0, 0, 0x80, 0x3f}},
        {"class array count", "EveryField", Bytes(200, 0xff)},
    };
    for (const CorruptCase& c : kCases)
    {
        ScriptingObjectPtr script = NewScriptObject(c.className);
        // A new capture for each row, so a message logged for an earlier row cannot satisfy this
        // one.
        LogCapture log;
        ReadScriptFields(script, c.bytes);
        EXPECT_TRUE(log.ContainsSubstring("[Position out of bounds!]")) << c.name;
    }
    // The rows above look only at the message. This part looks at the field: an array that was
    // there before a refused read must still be there, with its old length.
    auto* bytes = NewScript<OneByteArray>("OneByteArray");
    bytes->bytes = ArrayOf<uint8_t>({4});
    LogCapture log;
    ReadScriptFields(bytes, {0xff, 0xff, 0xff, 0x7f});
    ASSERT_NE(bytes->bytes, nullptr);
    EXPECT_EQ(bytes->bytes->Length(), 1) << "the field keeps its value";
}

// A list has two identities to keep: the list object and its backing array. With a matching count
// both stay and the items are overwritten. With another count the same list object gets a new
// backing array of exactly the stored length.
TEST_F(ScriptFieldStreamTest, ListKeepsItsItemsWhenTheStoredCountMatches)
{
    auto* script = NewScript<OneList>("OneList");
    auto* list = System::Collections::Generic::List<int32_t>::New();
    list->_items = ArrayOf<int32_t>({1, 2});
    list->_size = 2;
    script->values = list;
    System::SZArray<int32_t>* items = list->_items;
    ReadScriptFields(script, Concat({Le32(2), Le32(7), Le32(8)}));
    EXPECT_EQ(script->values, list);
    EXPECT_EQ(list->_items, items);
    EXPECT_EQ(items->At(1), 8);
    // The pointer taken before the first read is still used here, so these checks also show that
    // the existing list was updated rather than a new one put in its place.
    ReadScriptFields(script, Concat({Le32(1), Le32(9)}));
    EXPECT_NE(list->_items, items);
    EXPECT_EQ(list->_size, 1);
    EXPECT_EQ(list->_items->Length(), 1);
}

// A list whose count its items cannot hold (set so by managed code) is taken by its items: the
// write stores them all, and a read of as many keeps the items and puts the count right.
TEST_F(ScriptFieldStreamTest, ListWithACountItsItemsCannotHoldIsTakenByItsItems)
{
    // 7 is more than the three items present and -1 is below zero. Both count as unusable and must
    // lead to the same result.
    for (int32_t size : {7, -1})
    {
        auto* script = NewScript<OneList>("OneList");
        auto* list = System::Collections::Generic::List<int32_t>::New();
        list->_items = ArrayOf<int32_t>({1, 2, 3});
        list->_size = size;
        script->values = list;
        System::SZArray<int32_t>* items = list->_items;
        // Following the count of 7 would read past the end of the items, and following -1 would
        // store a negative count that a later read refuses.
        EXPECT_EQ(WriteScriptFields(script), Concat({Le32(3), Le32(1), Le32(2), Le32(3)})) << size;
        ReadScriptFields(script, Concat({Le32(3), Le32(4), Le32(5), Le32(6)}));
        EXPECT_EQ(script->values, list) << size;
        EXPECT_EQ(list->_items, items) << size;
        EXPECT_EQ(list->_size, 3) << size;
        EXPECT_EQ(items->At(2), 6) << size;
    }
}

// One row for string reuse: kept says whether the field must still point to the same string object
// afterwards. The separate currentIsNull is needed because a std::string cannot tell null from
// empty.
struct StringReuseCase
{
    const char* name;
    std::string current;
    bool currentIsNull;
    std::string stored;
    bool kept;
};

namespace
{
// The length, the bytes and the padding to four, as the write stores a string.
Bytes StoredString(const std::string& text)
{
    Bytes bytes = Le32(uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Rounds up to a multiple of four: 4 + 7 = 11 bytes become (11 + 3) / 4 * 4 = 12, while 8
    // bytes stay 8.
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    return bytes;
}
}  // namespace

// Managed strings are immutable, so unlike an array a string cannot be overwritten in place. A
// read either leaves the object alone because its text already matches, or stores a new one.
TEST_F(ScriptFieldStreamTest, ReadKeepsAStringOnlyWhenItAlreadyHoldsTheStoredText)
{
    const StringReuseCase kCases[] = {
        {"same text", "captain", false, "captain", true},
        {"other text of the same length", "captain", false, "corporal", false},
        {"stored text is longer", "cap", false, "captain", false},
        {"non-ascii text", "caf\xC3\xA9", false, "caf\xC3\xA9", true},
        {"embedded zero", std::string("a\0b", 3), false, std::string("a\0b", 3), true},
        {"embedded zero against the text before it", "a", false, std::string("a\0b", 3), false},
        {"empty over empty", "", false, "", true},
        {"empty over null", "", true, "", false},
    };
    for (const StringReuseCase& c : kCases)
    {
        auto* script = NewScript<OneString>("OneString");
        // The size is passed along with the pointer, so a zero inside the text does not cut it
        // short.
        script->text = c.currentIsNull ? nullptr : ManagedText(c.current.data(), uint32_t(c.current.size()));
        System::String* before = script->text;
        const Bytes stored = StoredString(c.stored);
        EXPECT_EQ(ReadScriptFields(script, stored), stored.size()) << c.name;
        ASSERT_NE(script->text, nullptr) << c.name;
        // Checks both directions: a string that should have been kept but was replaced fails, and
        // so does one that should have been replaced but was kept. For a null start the comparison
        // is false, since the field is no longer null.
        EXPECT_EQ(script->text == before, c.kept) << c.name;
        EXPECT_EQ(Utf8Of(script->text), c.stored) << c.name;
    }
}

TEST_F(ScriptFieldStreamTest, RereadingUnchangedDataKeepsEveryStringAndArray)
{
    auto* written = NewScript<EveryField>("EveryField");
    written->text = ManagedText("caf\xC3\xA9", 5);
    written->words = ArrayOf<System::String*>({ManagedText("one", 3), nullptr, ManagedText("three", 5)});
    written->inners = ArrayOf<Inner*>({NewScript<Inner>("Inner")});
    written->inners->At(0)->label = ManagedText("first", 5);
    const Bytes bytes = WriteScriptFields(written);

    auto* read = NewScript<EveryField>("EveryField");
    // The first read creates the strings and arrays. The pointers are taken only after it, because
    // those are the objects that the second read has to keep.
    ReadScriptFields(read, bytes);
    System::String* text = read->text;
    System::SZArray<System::String*>* words = read->words;
    System::String* third = words->At(2);
    System::String* label = read->inners->At(0)->label;
    ReadScriptFields(read, bytes);
    EXPECT_EQ(read->text, text);
    EXPECT_EQ(read->words, words);
    EXPECT_EQ(read->words->At(2), third);
    EXPECT_EQ(read->inners->At(0)->label, label);

    // One changed element is replaced; its neighbours stay.
    written->words->At(2) = ManagedText("four", 4);
    // The array still has three elements, so the array object itself stays and only the slot whose
    // text differs gets a new string.
    ReadScriptFields(read, WriteScriptFields(written));
    EXPECT_EQ(read->words, words);
    EXPECT_NE(read->words->At(2), third);
    EXPECT_EQ(Utf8Of(read->words->At(2)), "four");
    EXPECT_EQ(read->text, text);
}

namespace
{
// Reads through a source of blocks of blockSize bytes, so values can straddle two blocks.
size_t ReadScriptFieldsFromBlocks(ScriptingObjectPtr instance, Bytes bytes, size_t blockSize)
{
    // The source takes whole blocks, so the data is padded to a multiple of the block size; 100
    // bytes in blocks of 12 become 108. The resize may move the buffer and must come before the
    // block pointers are taken. The parameter is a copy, so the caller's bytes keep their length.
    bytes.resize((bytes.size() + blockSize - 1) / blockSize * blockSize, 0);
    std::vector<uint8_t*> blocks;
    for (size_t start = 0; start < bytes.size(); start += blockSize)
        blocks.push_back(bytes.data() + start);
    MemoryCacherReadBlocks source(blocks.data(), static_cast<int32_t>(bytes.size()), blockSize);
    StreamReadTransfer transfer;
    transfer.GetStream().Init(source, 0, bytes.size());
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), nullptr);
    // The end position does not count the block padding, which no field reads, so callers can
    // compare it with the size of their unpadded bytes.
    return transfer.GetStream().End();
}
}  // namespace

// Values that lie whole in the reader's current block are taken from it in place; the others
// (a run, a string or an array crossing into the next block) are read in pieces. Both must give
// the same fields, and an unchanged string must be kept either way.
TEST_F(ScriptFieldStreamTest, ValuesCrossingBlockBoundariesReadAsInOneBlock)
{
    auto* written = NewScript<EveryField>("EveryField");
    written->number = -123456;
    written->big = -(int64_t(1) << 40);
    written->precise = 2.25;
    // With its length the text takes 49 bytes, so it cannot fit in one block of 20 bytes or less.
    written->text = ManagedText("a long text that crosses several small blocks", 45);
    written->numbers = ArrayOf<int32_t>({7, 8, 9, 10, 11, 12});
    written->words = ArrayOf<System::String*>({ManagedText("one", 3), ManagedText("caf\xc3\xa9", 5)});
    const Bytes bytes = WriteScriptFields(written);

    // Every size is a multiple of four. At 4 an eight-byte number is always split, at 12 and 20
    // the split depends on where the number falls, and at 64 several fields can share a block.
    for (size_t blockSize : {4, 8, 12, 20, 64})
    {
        auto* read = NewScript<EveryField>("EveryField");
        EXPECT_EQ(ReadScriptFieldsFromBlocks(reinterpret_cast<ScriptingObjectPtr>(read), bytes, blockSize), bytes.size())
            << blockSize;
        EXPECT_EQ(WriteScriptFields(read), bytes) << blockSize;
        EXPECT_EQ(Utf8Of(read->text), "a long text that crosses several small blocks") << blockSize;

        // These are the objects made by the first read. The second read compares them with the
        // same text, again in pieces where it crosses blocks, and must find them equal.
        System::String* text = read->text;
        System::String* word = read->words->At(1);
        ReadScriptFieldsFromBlocks(reinterpret_cast<ScriptingObjectPtr>(read), bytes, blockSize);
        EXPECT_EQ(read->text, text) << blockSize;
        EXPECT_EQ(read->words->At(1), word) << blockSize;
    }
}

// ASCII texts up to a few hundred units are narrowed straight into the stream, longer or other
// texts converted: either way the stored bytes are the text's UTF-8, zero units included.
TEST_F(ScriptFieldStreamTest, TextIsStoredAsItsUtf8AtEveryLengthAndKind)
{
    // The x, y and z texts lie just below, at and just above 256 units. The last one is 302 bytes
    // but 301 units, and its only non-ASCII letter comes after 300 plain ones, so a long ASCII
    // start must not decide how the rest is stored.
    for (const std::string& text : {std::string("a\0b", 3), std::string(255, 'x'), std::string(256, 'y'), std::string(257, 'z'),
                                    std::string("caf\xc3\xa9"), std::string(300, 'w') + "\xc3\xa9"})
    {
        auto* written = NewScript<OneString>("OneString");
        written->text = ManagedText(text.data(), static_cast<uint32_t>(text.size()));
        // The stored length counts UTF-8 bytes, not code units: the four-letter word with an
        // accent is stored with length 5, and 4 + 5 = 9 is padded to 12.
        Bytes expected = Concat({Le32(static_cast<uint32_t>(text.size())), Bytes(text.begin(), text.end())});
        expected.resize((expected.size() + 3) / 4 * 4, 0);
        const Bytes bytes = WriteScriptFields(written);
        EXPECT_EQ(bytes, expected) << text.size() << " bytes";

        auto* read = NewScript<OneString>("OneString");
        EXPECT_EQ(ReadScriptFields(read, bytes), bytes.size());
        EXPECT_EQ(Utf8Of(read->text), text) << text.size() << " bytes";
    }
}

// On the loading path nothing is loaded: a reference to a script component whose managed object
// does not exist yet (not read yet) reads as null and is left pending with its slot; resolving
// stores the component's object there. An ID no object answers to stays null.
TEST_F(ScriptFieldStreamTest, OnTheLoadingPathAnUnreadTargetStaysPendingUntilResolved)
{
    // The component is made without a script class, so it has an instance ID but no managed
    // object, as the next checks confirm.
    auto* unread = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(unread, nullptr);
    ASSERT_FALSE(unread->HasInstance());
    for (const int32_t instanceID : {unread->GetInstanceID(), 0x3FFFFFF0})
    {
        SCOPED_TRACE(instanceID);
        auto* script = NewScript<OneReference>("OneReference");
        // The field starts out pointing to the script itself, so a null after the read was put
        // there by the read.
        script->target = reinterpret_cast<OrvexEngine::Object*>(script);
        const Bytes bytes = Concat({Le32(uint32_t(instanceID)), Bytes(8, 0)});
        dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
        MemoryCacheReader source(stored);
        StreamReadTransfer transfer;
        // The flag selects the loading path and must be set before the transfer starts.
        transfer.SetFlags(kTransferOptionLoadingPath);
        transfer.GetStream().Init(source, 0, bytes.size());
        // Declared outside the inner block because the collected references are resolved after the
        // collecting scope has ended.
        PendingScriptReferences pending;
        {
            LogCapture log;
            ScopedPendingScriptReferences collecting(pending);
            TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(script), ScriptingObjectGetClass(reinterpret_cast<ScriptingObjectPtr>(script)), nullptr);
            // A target that is not there yet is a normal state while loading, so nothing may be
            // logged for it.
            EXPECT_EQ(log.Count(), 0u) << log.ConsoleText();
        }
        EXPECT_EQ(script->target, nullptr);
        // Both IDs are left pending, since at this point an object that is not ready and one that
        // does not exist are treated alike.
        EXPECT_FALSE(pending.Empty());
        // Setting the script class gives the component its managed object. It has to happen
        // between the read and Resolve, otherwise there would be nothing to store in the slot.
        if (instanceID == unread->GetInstanceID())
            unread->SetScriptClass(SerializationClass("OneReference"), nullptr);
        // Resolving empties the collection in both cases; an ID without an object is dropped, not
        // kept for another try.
        pending.Resolve();
        EXPECT_TRUE(pending.Empty());
        if (instanceID == unread->GetInstanceID())
        {
            ASSERT_TRUE(unread->HasInstance());
            EXPECT_EQ(reinterpret_cast<ScriptingObjectPtr>(script->target), unread->GetInstance());
        }
        else
        {
            EXPECT_EQ(script->target, nullptr);
        }
    }
    DeleteObject(unread);
}
