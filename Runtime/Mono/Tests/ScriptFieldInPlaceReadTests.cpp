/*
 * Reads stored script data twice, once with a class cache and once without, and requires the same
 * result from both. ExpectSameAsCommands loops over block sizes and lengths; for each pair Outcome
 * makes an object, ReadFrom fills it through a StreamReadTransfer, and the object is written back
 * to bytes to be compared. Equal results alone would not show that the in-place read was used, so
 * the last test looks at the read steps of the cached lists. The string test checks object
 * identity, which the written bytes cannot show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptCommandListTable.h"
#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// Changes the pointer's type and nothing else. The transfer takes the class from the object
// itself, so the static type T is lost without harm.
template <class T>
ScriptingObjectPtr AsObject(T* script)
{
    return reinterpret_cast<ScriptingObjectPtr>(script);
}

// Says how the bytes are handed to the transfer, so that one set of bytes can be read through
// different readers.
struct ReadSource
{
    // 0: one span over all bytes; otherwise blocks of this many bytes, so values straddle blocks.
    size_t blockSize;
    uint32_t flags;
};

// Reads bytes into the instance: with the class's cached lists (the in-place read) when a cache
// is given, with lists built for the call (the commands alone) when not.
size_t ReadFrom(ScriptingObjectPtr instance, const Bytes& bytes, MonoScriptCache* cache, ReadSource source)
{
    StreamReadTransfer transfer(source.flags);
    if (source.blockSize == 0)
    {
        // The reader works on this copy, so both stay alive until the transfer has ended.
        dynamic_array<uint8_t> stored = TransferTestByteArray(bytes);
        MemoryCacheReader reader(stored);
        transfer.GetStream().Init(reader, 0, bytes.size());
        TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
        // The returned position shows how far the read went, so two reads that give equal fields
        // but stop at different places still differ.
        return transfer.GetStream().End();
    }
    Bytes padded = bytes;
    // Rounds up to whole blocks and adds one zeroed block. Ten bytes in blocks of 4 give (10 + 3)
    // / 4 * 4 + 4 = 16, and no bytes at all still give one block. Init below is told the real
    // size, so the padding does not count as data.
    padded.resize((bytes.size() + source.blockSize - 1) / source.blockSize * source.blockSize + source.blockSize, 0);
    // The blocks point into padded, which must not be resized from here on.
    std::vector<uint8_t*> blocks;
    for (size_t start = 0; start < padded.size(); start += source.blockSize)
        blocks.push_back(padded.data() + start);
    MemoryCacherReadBlocks reader(blocks.data(), static_cast<int32_t>(padded.size()), source.blockSize);
    transfer.GetStream().Init(reader, 0, bytes.size());
    TransferScriptData(transfer, instance, ScriptingObjectGetClass(instance), cache);
    return transfer.GetStream().End();
}

// What one read leaves behind. Two reads count as equal when all three members are equal, so a
// missing or additional message fails the comparison just as a wrong field does.
struct ReadOutcome
{
    size_t end;
    // The object written back to bytes. Strings and arrays made by two separate reads have
    // different addresses, but their written contents can be compared.
    Bytes fields;
    std::vector<std::string> log;
};

bool operator==(const ReadOutcome& a, const ReadOutcome& b)
{
    return a.end == b.end && a.fields == b.fields && a.log == b.log;
}

// Lets gtest print an outcome when a comparison fails. The fields appear as a byte count, so two
// outcomes that differ just in field values print alike.
std::ostream& operator<<(std::ostream& out, const ReadOutcome& outcome)
{
    out << "end " << outcome.end << ", " << outcome.fields.size() << " field bytes, log:";
    for (const std::string& line : outcome.log)
        out << " [" << line << "]";
    return out;
}

void FillEveryField(EveryField* script, OrvexEngine::Object* target, const char* text, int32_t number)
{
    std::memset(&script->flag, 1, 1);
    script->letter = u'\u00e9';
    script->tiny = -2;
    // Several of these values need the full width or the sign of their type: 200 is past a signed
    // byte, 60000 past a signed short, 4000000000 past a signed int, and -(1 << 40) needs more
    // than 32 bits. A read with the wrong width or sign would change them.
    script->small = 200;
    script->shortValue = -300;
    script->ushortValue = 60000;
    script->number = number;
    script->unsignedNumber = 4000000000u;
    script->big = -(int64_t(1) << 40);
    script->unsignedBig = ~uint64_t(0);
    script->single = 0.5f;
    script->precise = 2.25;
    // The length is counted in bytes up to the first zero byte, so the text ends there.
    script->text = ManagedText(text, static_cast<uint32_t>(std::strlen(text)));
    script->position = {1, 2, 3};
    script->shade = {1, 2, 3, 4};
    script->intMood = IntMood::Cross;
    script->numbers = ArrayOf<int32_t>({number, 8, 9});
    script->words = ArrayOf<System::String*>({ManagedText("one", 3), ManagedText("caf\xc3\xa9", 5)});
    script->flags = ArrayOf<bool>({true, false, true});
    script->points = ArrayOf<Point>({Point{1, 2}, Point{3, 4}});
    script->floats = System::Collections::Generic::List<float>::New();
    script->floats->_items = ArrayOf<float>({0.5f, 1.5f, 0});
    // The item array has three slots but the list holds two elements; the third slot is spare
    // capacity.
    script->floats->_size = 2;
    script->target = target;
    // The second element is a null reference, so an array with both a set and an empty slot is
    // covered. The target itself may be null too.
    script->targets = ArrayOf<OrvexEngine::Object*>({target, nullptr});
}
}  // namespace

// The in-place read must leave every object exactly as the commands alone leave it: here both
// read the same data, cut at every length and spread over blocks of several sizes, into objects
// that start alike, and must end at the same position with the same fields and the same log.
class ScriptFieldInPlaceReadTest : public CachedScriptSerializationTest
{
protected:
    // Reads bytes into a fresh object made by make, in place or by the commands alone.
    template <class Make>
    ReadOutcome Outcome(const char* className, Make make, const Bytes& bytes, bool inPlace, ReadSource source)
    {
        // The object is made before the log is captured, so messages from making it do not enter
        // the outcome.
        ScriptingObjectPtr read = make();
        LogCapture log;
        ReadOutcome outcome;
        // The cache alone decides the way of reading; object, bytes and source are the same for
        // both.
        outcome.end = ReadFrom(read, bytes, inPlace ? CacheOf(className) : nullptr, source);
        for (const CapturedLog& entry : log.Entries())
            outcome.log.push_back(entry.message);
        // Written back after the messages were copied, so anything logged by this write is left
        // out of the outcome.
        outcome.fields = WriteScriptFields(read);
        return outcome;
    }

    // Every cut of the data, through every source, read both ways.
    template <class Make>
    void ExpectSameAsCommands(const char* className, Make make, const Bytes& bytes, uint32_t flags = 0)
    {
        // Blocks of 4 split an 8-byte value in two, blocks of 12 split the one at offset 8 but not
        // the one at offset 0, and blocks of 64 hold many fields whole.
        for (size_t blockSize : {size_t(0), size_t(4), size_t(12), size_t(64)})
        {
            // The upper bound is included, so the uncut data is read as well as data of length 0.
            for (size_t length = 0; length <= bytes.size(); ++length)
            {
                const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
                const ReadSource source{blockSize, flags};
                EXPECT_EQ(Outcome(className, make, cut, true, source), Outcome(className, make, cut, false, source))
                    << className << ": " << length << " of " << bytes.size() << " bytes, blocks of " << blockSize;
                // Stops at the first difference instead of reporting it again for each longer cut.
                // HasFailure covers the whole test, so after an earlier failure a later call
                // returns after its first comparison.
                if (HasFailure())
                    return;
            }
        }
    }
};

TEST_F(ScriptFieldInPlaceReadTest, EveryKindOfFieldReadsAsByTheCommands)
{
    TextAsset* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    auto* written = NewScript<EveryField>("EveryField");
    FillEveryField(written, target, "a\0b", 7);
    const Bytes bytes = WriteScriptFields(written);

    // Into a new object (arrays and lists made anew), and into one that already holds other
    // values with arrays and lists of the stored counts (read over where they lie).
    ExpectSameAsCommands("EveryField", [&] { return NewScriptObject("EveryField"); }, bytes);
    ExpectSameAsCommands(
        "EveryField",
        [&] {
            auto* held = NewScript<EveryField>("EveryField");
            // Text, number and references differ from the stored ones, so a field that one way of
            // reading skipped would keep its held value and show up in the comparison.
            FillEveryField(held, nullptr, "other text", 8);
            return AsObject(held);
        },
        bytes);
    // The stored bytes refer to the asset by its ID, so it is deleted after all reads.
    DeleteObject(asset);
}

TEST_F(ScriptFieldInPlaceReadTest, FieldsJoinedIntoRunsAndSmallFieldsReadAsByTheCommands)
{
    auto* run = NewScript<PlainRun>("PlainRun");
    // All eight bytes differ, so bytes copied to the wrong place or in the wrong order change the
    // value.
    run->id = 0x0102030405060708LL;
    run->count = -3;
    run->position = {1, 2, 3};
    run->corners = ArrayOf<Point>({{9, 10}, {11, 12}});
    run->last = 99;
    ExpectSameAsCommands("PlainRun", [&] { return NewScriptObject("PlainRun"); }, WriteScriptFields(run));

    // A bool and a string lie between the three numbers, so these cannot be copied as one run. The
    // step test further down expects a separate step for each of the five fields.
    auto* broken = NewScript<BrokenRun>("BrokenRun");
    broken->first = 1;
    std::memset(&broken->flag, 1, 1);
    broken->second = 2;
    broken->text = ManagedText("ab", 2);
    broken->third = 3;
    ExpectSameAsCommands("BrokenRun", [&] { return NewScriptObject("BrokenRun"); }, WriteScriptFields(broken));
}

TEST_F(ScriptFieldInPlaceReadTest, ListOfAnotherCountOrWithoutItemsReadsAsByTheCommands)
{
    // The count and three values take 16 bytes, which gives 17 lengths from 0 to 16 for each of
    // the four sources.
    const Bytes threeValues = Concat({Le32(3), Le32(10), Le32(20), Le32(30)});
    struct Held
    {
        const char* name;
        int32_t capacity;  // -1: no list at all
        int32_t count;
    };
    // The last case claims five elements in an item array of two. A read that went by the list's
    // size alone would see room for the three stored values where there is none.
    for (const Held held : {Held{"no list", -1, 0}, Held{"list without items", 0, 0}, Held{"fewer elements", 4, 2},
                            Held{"as many elements", 3, 3}, Held{"count past its items", 2, 5}})
    {
        auto make = [&] {
            auto* script = NewScript<OneList>("OneList");
            if (held.capacity >= 0)
            {
                script->values = System::Collections::Generic::List<int32_t>::New();
                // A capacity of 0 stands for a list whose item array is null, not for an array of
                // length 0.
                script->values->_items = held.capacity > 0 ? System::SZArray<int32_t>::New(held.capacity) : nullptr;
                script->values->_size = held.count;
            }
            return AsObject(script);
        };
        // The message in ExpectSameAsCommands names the class, length and block size but not the
        // held list, which this trace adds.
        SCOPED_TRACE(held.name);
        ExpectSameAsCommands("OneList", make, threeValues);
    }
}

TEST_F(ScriptFieldInPlaceReadTest, ReferencesReadAsByTheCommandsWithAndWithoutFileReferences)
{
    TextAsset* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // A stored reference takes 12 bytes: a 4-byte ID followed by 8 bytes that are zero here.
    const Bytes stored = Concat({Le32(uint32_t(asset->GetInstanceID())), Bytes(8, 0)});
    const Bytes missing = Concat({Le32(0x7ffffff0u), Bytes(8, 0)});
    for (uint32_t flags : {0u, kTransferOptionFileReferences})
    {
        for (const Bytes& bytes : {stored, missing, Bytes(12, 0)})
        {
            auto make = [&] {
                auto* script = NewScript<OneReference>("OneReference");
                // The field already holds the asset's wrapper. For the missing ID and for ID 0, a
                // read that left the field alone would thus differ from one that cleared it.
                script->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
                return AsObject(script);
            };
            ExpectSameAsCommands("OneReference", make, bytes, flags);
        }
    }
    // A wrapper of another class than the field's is refused either way.
    auto* source = NewScript<OneReference>("OneReference");
    source->target = reinterpret_cast<OrvexEngine::Object*>(GetOrCreateManagedWrapper(asset));
    // Both classes store a single reference, so the bytes written from one can be read into the
    // other, and just the class of the referenced object does not fit.
    ExpectSameAsCommands("OneColliderReference", [&] { return NewScriptObject("OneColliderReference"); }, WriteScriptFields(source));
    DeleteObject(asset);
}

TEST_F(ScriptFieldInPlaceReadTest, UnchangedTextKeepsItsStringAndChangedTextGetsANewOne)
{
    auto* written = NewScript<OneString>("OneString");
    written->text = ManagedText("unchanged", 9);
    const Bytes bytes = WriteScriptFields(written);

    auto* read = NewScript<OneString>("OneString");
    // A second string object with the same text. The read can keep it by comparing contents, not
    // by finding the object that was written.
    read->text = ManagedText("unchanged", 9);
    System::String* held = read->text;
    EXPECT_EQ(ReadFrom(AsObject(read), bytes, CacheOf("OneString"), {0, 0}), bytes.size());
    EXPECT_EQ(read->text, held);

    // Same length, one unit off; a prefix; text beyond ASCII held against its own bytes.
    for (const char* other : {"unchangeD", "unchange", "caf\xc3\xa9"})
    {
        read->text = ManagedText(other, static_cast<uint32_t>(std::strlen(other)));
        held = read->text;
        ReadFrom(AsObject(read), bytes, CacheOf("OneString"), {0, 0});
        // The text would be right either way, so the pointer is what shows that a new string was
        // made. For "unchange", the first eight characters match and the length decides.
        EXPECT_NE(read->text, held) << other;
        EXPECT_EQ(ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(read->text)), "unchanged") << other;
    }
    // The length counts bytes, not characters: four letters take five bytes here. Three zero bytes
    // then pad the text from 5 to 8.
    const Bytes accented = Concat({Le32(5), {'c', 'a', 'f', 0xc3, 0xa9, 0, 0, 0}});
    read->text = ManagedText("caf\xc3\xa9", 5);
    held = read->text;
    ReadFrom(AsObject(read), accented, CacheOf("OneString"), {0, 0});
    EXPECT_EQ(read->text, held) << "text beyond ASCII compares equal through the full comparison";
}

namespace
{
// Returns the kinds of the read steps in the cached list. Without a list the result is empty,
// which matches no expected case, since each of those ends with an end step.
std::vector<int> StepKindsOf(MonoScriptCache* cache)
{
    uint8_t reported = 0;
    const ScriptFieldCommandList* list = GetScriptCommandList(cache, kScriptTransferStreamRead, &reported);
    std::vector<int> kinds;
    if (list != nullptr)
    {
        for (const ScriptFieldReadStep& step : list->readSteps)
            kinds.push_back(step.kind);
    }
    return kinds;
}
}  // namespace

// What the reader takes in place is what makes it fast: a change that leaves plain values,
// strings, references or plain arrays to their commands reads the same bytes, only slower.
TEST_F(ScriptFieldInPlaceReadTest, PlainValuesStringsReferencesAndPlainArraysAreTakenInPlace)
{
    struct Case
    {
        const char* className;
        // The complete sequence, including the closing end step, so an additional step fails the
        // test as well as a changed one.
        std::vector<int> kinds;
    };
    const Case kCases[] = {
        {"BrokenRun",
         {kScriptFieldReadStepFour, kScriptFieldReadStepBool, kScriptFieldReadStepFour, kScriptFieldReadStepString,
          kScriptFieldReadStepFour, kScriptFieldReadStepEnd}},
        {"OneChar", {kScriptFieldReadStepShort, kScriptFieldReadStepEnd}},
        {"OneList", {kScriptFieldReadStepArray, kScriptFieldReadStepEnd}},
        {"OneShortArray", {kScriptFieldReadStepArray, kScriptFieldReadStepEnd}},
        {"OneReference", {kScriptFieldReadStepReference, kScriptFieldReadStepEnd}},
        // Stored row by row, held column by column: the matrix stays a command.
        {"OneMatrix", {kScriptFieldReadStepCommands, kScriptFieldReadStepEnd}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(StepKindsOf(CacheOf(c.className)), c.kinds) << c.className;
}
