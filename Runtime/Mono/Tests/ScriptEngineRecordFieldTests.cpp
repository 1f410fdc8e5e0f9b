/*
 * Checks how script fields holding engine records (curves, gradients and insets, singly and in
 * arrays) are stored as plain native values and rebuilt as managed wrappers. Expected bytes are
 * put together by hand, and offsets into the stream follow from the record sizes: 16 bytes for an
 * empty curve, 68 for a gradient, 16 for insets. Several tests run the same data through both the
 * streamed and the checked reader, which must agree. Others cover data that lacks the fields, a
 * corrupt count and data in the other byte order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/RectOffset.h"
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"
#include "Runtime/Mono/Tests/ScriptSerializationTestSupport.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Support/LogCapture.h"

using namespace SerializationFixture;
using Bytes = std::vector<uint8_t>;

namespace
{
// No keys, clamp on both sides, rotation order 4.
Bytes DefaultCurveBytes()
{
    // The key count comes first, then the two infinity modes and the rotation order. With no keys
    // this is 16 bytes; each key adds 16 more.
    return Concat({Le32(0), Le32(2), Le32(2), Le32(4)});
}

// Two opaque white colour keys and two alpha keys at times 0 and 65535, the other slots zero;
// the two counts and two bytes of padding.
Bytes DefaultGradientBytes()
{
    // The result is 68 bytes: 8 colours of 4 bytes, two lists of 8 two-byte times, and 4 bytes for
    // the counts and padding. The offsets used in the tests below depend on this size.
    Bytes bytes;
    for (int i = 0; i < 8; ++i)
        bytes = Concat({bytes, Le32(i < 2 ? 0xFFFFFFFFu : 0u)});
    for (int list = 0; list < 2; ++list)
    {
        // Slot 1 holds 65535 as FF FF and the other slots hold 0. The unused slots are stored too,
        // so the size does not vary with the number of keys.
        for (int i = 0; i < 8; ++i)
            bytes = Concat({bytes, i == 1 ? Bytes{0xFF, 0xFF} : Bytes{0, 0}});
    }
    return Concat({bytes, {2, 2, 0, 0}});
}

template <class Native, class Wrapper>
Native& NativeOf(Wrapper* wrapper)
{
    // The wrapper must be non-null and already constructed, because m_Ptr is followed without a
    // check. The caller picks the native type, so the three helpers below fix the right pairings
    // in one place.
    return *static_cast<Native*>(wrapper->m_Ptr);
}

::RectOffset& InsetsOf(OrvexEngine::RectOffset* wrapper) { return NativeOf<::RectOffset>(wrapper); }
::Gradient& GradientOf(OrvexEngine::Gradient* wrapper) { return NativeOf<::Gradient>(wrapper); }
::AnimationCurve& CurveOf(OrvexEngine::AnimationCurve* wrapper) { return NativeOf<::AnimationCurve>(wrapper); }
}  // namespace

class ScriptEngineRecordFieldTest : public ScriptSerializationTest
{
protected:
    template <class Wrapper>
    static Wrapper* NewWrapper(const char* className)
    {
        // Allocating a managed object does not run its constructor. It is run here explicitly,
        // since callers follow m_Ptr to the native record straight afterwards.
        ScriptingObjectPtr object = ScriptingObjectNew(EngineClass(className));
        ScriptingRunDefaultConstructor(object);
        return reinterpret_cast<Wrapper*>(object);
    }

    static OrvexEngine::RectOffset* NewInsets(int32_t left, int32_t right, int32_t top, int32_t bottom)
    {
        auto* wrapper = NewWrapper<OrvexEngine::RectOffset>("RectOffset");
        // Assigns through the wrapper's pointer, so the native record is overwritten in place and
        // the wrapper keeps pointing at it.
        InsetsOf(wrapper) = ::RectOffset{left, right, top, bottom};
        return wrapper;
    }

    // A record holder with a two-key curve, a gradient with a red first key and a null element in
    // the gradient array, and two insets.
    static EngineRecords* FilledRecords()
    {
        auto* records = NewScript<EngineRecords>("EngineRecords");
        records->curve = NewWrapper<OrvexEngine::AnimationCurve>("AnimationCurve");
        CurveOf(records->curve).AddKey(Keyframe(0.0f, 1.0f, 0.25f, 0.5f));
        // The second key gives just time and value; its two remaining numbers are zero in the
        // expected bytes.
        CurveOf(records->curve).AddKey(Keyframe(2.0f, 3.0f));
        // Differs from the default of 2 that the other side keeps, so swapping the two modes would
        // show in the bytes.
        CurveOf(records->curve).m_PostInfinity = 1;
        records->gradient = NewWrapper<OrvexEngine::Gradient>("Gradient");
        GradientOf(records->gradient).key[0] = ColorRGBA32(255, 0, 0, 128);
        records->gradients = System::SZArray<OrvexEngine::Gradient*>::New(2);
        // The same wrapper sits in the single field and in the array, and the curve below is
        // shared likewise. The stream holds values and not references, so each use is written in
        // full. Element 1 stays null.
        records->gradients->At(0) = records->gradient;
        records->offset = NewInsets(1, 2, 3, 4);
        records->offsets = ArrayOf<OrvexEngine::RectOffset*>({NewInsets(5, 6, 7, 8), NewInsets(-1, 0, 0, 9)});
        records->curves = ArrayOf<OrvexEngine::AnimationCurve*>({nullptr, records->curve});
        return records;
    }

    // The streamed reader, and the checked reader over the writer's own type tree.
    using Reader = std::function<void(EngineRecords*, const Bytes&)>;
    // Both readers get the same signature, so a test can loop over them and use the name to tell
    // which one failed.
    static std::vector<std::pair<const char*, Reader>> Readers()
    {
        return {
            {"streamed", [](EngineRecords* into, const Bytes& bytes) { ReadScriptFields(into, bytes); }},
            {"checked",
             [](EngineRecords* into, const Bytes& bytes) {
                 TypeTree tree;
                 // The tree is described from the class alone, with no instance. The checked
                 // reader needs it to find each field in the data.
                 DescribeScriptFields(tree, nullptr, SerializationClass("EngineRecords"));
                 CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(into), tree, bytes);
             }},
        };
    }
};

TEST_F(ScriptEngineRecordFieldTest, NullFieldsAreWrittenAsNewWrappersValuesAndStayNull)
{
    auto* records = NewScript<EngineRecords>("EngineRecords");
    const Bytes written = WriteScriptFields(records);
    // The size is 112 bytes: 16 for the curve, 68 for the gradient, 16 zero bytes for the insets,
    // and three zero counts for the null arrays of curves, gradients and insets.
    EXPECT_EQ(written, Concat({DefaultCurveBytes(), DefaultGradientBytes(), Bytes(16, 0), Le32(0), Le32(0), Le32(0)}));
    // Default values went into the stream, but the write must not leave new wrappers behind in the
    // script's fields.
    EXPECT_EQ(records->curve, nullptr);
    EXPECT_EQ(records->gradient, nullptr);
    EXPECT_EQ(records->offset, nullptr);

    for (const auto& [name, read] : Readers())
    {
        auto* back = NewScript<EngineRecords>("EngineRecords");
        read(back, written);
        ASSERT_NE(back->curve, nullptr) << name << ": reading creates the wrapper";
        EXPECT_EQ(CurveOf(back->curve).GetKeyCount(), 0) << name;
        EXPECT_EQ(CurveOf(back->curve).m_PreInfinity, 2) << name;
        ASSERT_NE(back->gradient, nullptr) << name;
        EXPECT_EQ(GradientOf(back->gradient).m_NumColorKeys, 2) << name;
        ASSERT_NE(back->offset, nullptr) << name;
        EXPECT_EQ(InsetsOf(back->offset).bottom, 0) << name;
        // Writing the filled-in script gives the same bytes as the script with null fields, so the
        // stored form does not tell null from default.
        EXPECT_EQ(WriteScriptFields(back), written) << name;
    }
}

TEST_F(ScriptEngineRecordFieldTest, ValuesTravelThroughTheNativeLayouts)
{
    EngineRecords* records = FilledRecords();
    const Bytes written = WriteScriptFields(records);
    // The layout is a count of 2, then time, value and two more numbers for each key, as float
    // bits: 0x3F800000 is 1, 0x3E800000 is 0.25, 0x3F000000 is 0.5, 0x40000000 is 2 and 0x40400000
    // is 3. The modes 2 and 1 and the rotation order 4 follow. That makes 4 + 32 + 12 = 48 bytes.
    const Bytes curveBytes = Concat({Le32(2), Le32(0), Le32(0x3F800000), Le32(0x3E800000), Le32(0x3F000000), Le32(0x40000000),
                                     Le32(0x40400000), Le32(0), Le32(0), Le32(2), Le32(1), Le32(4)});
    // Must stop the test when the data is too short, because the next line builds iterators that
    // far into it.
    ASSERT_GE(written.size(), curveBytes.size());
    EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<long>(curveBytes.size())), curveBytes);
    // The gradient starts right after the curve's 48 bytes and takes 68, which puts the insets at
    // 116 to 132.
    EXPECT_EQ(Bytes(written.begin() + 48, written.begin() + 52), (Bytes{255, 0, 0, 128})) << "the gradient's first key";
    EXPECT_EQ(Bytes(written.begin() + 116, written.begin() + 132), Concat({Le32(1), Le32(2), Le32(3), Le32(4)}));
    EXPECT_EQ(records->curves->At(0), nullptr) << "a null element is written without making a wrapper";
    EXPECT_EQ(records->gradients->At(1), nullptr);

    for (const auto& [name, read] : Readers())
    {
        auto* back = NewScript<EngineRecords>("EngineRecords");
        read(back, written);
        EXPECT_EQ(WriteScriptFields(back), written) << name;
        ASSERT_NE(back->curves, nullptr);
        ASSERT_EQ(back->curves->Length(), 2) << name;
        EXPECT_EQ(CurveOf(back->curves->At(0)).GetKeyCount(), 0) << name << ": the null element came back as a default curve";
        EXPECT_EQ(CurveOf(back->curves->At(1)).GetKey(1).value, 3.0f) << name;
        // The curve was shared between a field and an array element when written. Reading does not
        // restore the sharing.
        EXPECT_NE(back->curves->At(1), records->curve) << name << ": each read element has its own wrapper";
        ASSERT_EQ(back->offsets->Length(), 2) << name;
        EXPECT_EQ(InsetsOf(back->offsets->At(1)).left, -1) << name;
    }
}

TEST_F(ScriptEngineRecordFieldTest, GradientArrayWritesADefaultGradientForANullElement)
{
    auto* records = NewScript<EngineRecords>("EngineRecords");
    records->gradients = System::SZArray<OrvexEngine::Gradient*>::New(2);
    records->gradients->At(0) = NewWrapper<OrvexEngine::Gradient>("Gradient");
    // Marks the first gradient, so the expected bytes tell it apart from the default one written
    // for the null element.
    GradientOf(records->gradients->At(0)).m_NumAlphaKeys = 5;
    const Bytes written = WriteScriptFields(records);
    // curve, gradient, insets and the curve array's count come first.
    const size_t gradientsAt = 16 + 68 + 16 + 4;
    // The colours and times fill bytes 0 to 63, the colour key count is byte 64 and the alpha key
    // count is byte 65.
    Bytes modified = DefaultGradientBytes();
    modified[65] = 5;
    // The last 4 bytes are left out because they hold the zero count of the insets array. What
    // remains is the gradient count and two gradients, 4 + 68 + 68 = 140 bytes.
    EXPECT_EQ(Bytes(written.begin() + static_cast<long>(gradientsAt), written.end() - 4),
              Concat({Le32(2), modified, DefaultGradientBytes()}));
    EXPECT_EQ(records->gradients->At(1), nullptr);
}

TEST_F(ScriptEngineRecordFieldTest, ReadingInsetsOfTheSameLengthKeepsTheArrayObject)
{
    auto* source = NewScript<EngineRecords>("EngineRecords");
    source->offsets = ArrayOf<OrvexEngine::RectOffset*>({NewInsets(1, 2, 3, 4), NewInsets(5, 6, 7, 8)});
    const Bytes written = WriteScriptFields(source);

    for (const auto& [name, read] : Readers())
    {
        auto* same = NewScript<EngineRecords>("EngineRecords");
        OrvexEngine::RectOffset* kept = NewInsets(0, 0, 0, 0);
        // One array covers both cases: an element whose wrapper must be reused and a null one that
        // needs a new wrapper.
        System::SZArray<OrvexEngine::RectOffset*>* sameArray = ArrayOf<OrvexEngine::RectOffset*>({kept, nullptr});
        same->offsets = sameArray;
        read(same, written);
        EXPECT_EQ(same->offsets, sameArray) << name;
        EXPECT_EQ(same->offsets->At(0), kept) << name << ": the element's own record is overwritten";
        EXPECT_EQ(InsetsOf(kept).top, 3) << name;
        ASSERT_NE(same->offsets->At(1), nullptr) << name << ": a null element gets a new wrapper";
        EXPECT_EQ(InsetsOf(same->offsets->At(1)).bottom, 8) << name;

        auto* longer = NewScript<EngineRecords>("EngineRecords");
        // Three slots against two stored elements. A managed array cannot change its length, so
        // the reader has to put a new array in the field.
        System::SZArray<OrvexEngine::RectOffset*>* threeLong = System::SZArray<OrvexEngine::RectOffset*>::New(3);
        longer->offsets = threeLong;
        read(longer, written);
        EXPECT_NE(longer->offsets, threeLong) << name;
        ASSERT_EQ(longer->offsets->Length(), 2) << name;
        EXPECT_EQ(InsetsOf(longer->offsets->At(0)).right, 2) << name;
    }
}

TEST_F(ScriptEngineRecordFieldTest, CheckedReadLeavesFieldsTheDataLacksUntouched)
{
    auto* stored = NewScript<Trio>("Trio");
    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(stored), SerializationClass("Trio"));
    EngineRecords* records = FilledRecords();
    OrvexEngine::AnimationCurve* curve = records->curve;
    // Tree and bytes both come from Trio, so the lookups for the record fields find nothing and
    // the filled values must survive the read.
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(records), tree, WriteScriptFields(stored));
    EXPECT_EQ(records->curve, curve);
    EXPECT_EQ(CurveOf(curve).GetKeyCount(), 2);
    EXPECT_EQ(InsetsOf(records->offset).left, 1);
    EXPECT_EQ(records->gradients->At(1), nullptr);

    // Repeats the read on null fields, where making a wrapper too early would show; the filled
    // records above could hide that.
    auto* empty = NewScript<EngineRecords>("EngineRecords");
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(empty), tree, WriteScriptFields(stored));
    EXPECT_EQ(empty->curve, nullptr) << "no wrapper is made for a value the data does not hold";
    EXPECT_EQ(empty->offsets, nullptr);
}

TEST_F(ScriptEngineRecordFieldTest, ACorruptElementCountIsRefusedBeforeAllocating)
{
    EngineRecords* records = FilledRecords();
    Bytes written = WriteScriptFields(records);
    // The curve array's count follows the curve (16 + 2 keys of 16), the gradient and the insets.
    const size_t curvesCountAt = 48 + 68 + 16;
    // Makes sure that offset 132 really holds the curve array's count of 2 before it is
    // overwritten. A change in the layout then stops the test here and does not corrupt some other
    // value.
    ASSERT_EQ(Bytes(written.begin() + curvesCountAt, written.begin() + curvesCountAt + 4), Le32(2));
    // The largest positive 32-bit count. It is not negative, so it has to be refused by comparing
    // it with the data that is left.
    const Bytes corrupt = Le32(0x7FFFFFFF);
    std::copy(corrupt.begin(), corrupt.end(), written.begin() + curvesCountAt);

    auto* back = NewScript<EngineRecords>("EngineRecords");
    // Must exist before the read so that the error message is captured.
    LogCapture log;
    ReadScriptFields(back, written);
    EXPECT_EQ(back->curves, nullptr) << "the field keeps its value";
    EXPECT_TRUE(log.ContainsSubstring("[Position out of bounds!]"));
    // The curve lies ahead of the damaged count, so it is read as usual; refusing the count does
    // not undo earlier fields.
    ASSERT_NE(back->curve, nullptr) << "fields before the corrupt count were read";
}

TEST_F(ScriptEngineRecordFieldTest, BigEndianDataReadsTheSameValuesAndColourBytesStay)
{
    EngineRecords* records = FilledRecords();
    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(records), SerializationClass("EngineRecords"));
    const Bytes native = WriteScriptFields(records);
    Bytes swapped = native;
    // The walk reverses the numbers of the copy in place, using the tree to know how wide each
    // value is. A result equal to the size shows that it reached the end of the data.
    ASSERT_EQ(WalkStoredScriptFields(tree, swapped, true), swapped.size());
    // Colours are four separate bytes, so they are not reversed as one 32-bit number would be.
    EXPECT_EQ(Bytes(swapped.begin() + 48, swapped.begin() + 52), (Bytes{255, 0, 0, 128})) << "the key's bytes are as stored";

    auto* streamed = NewScript<EngineRecords>("EngineRecords");
    EXPECT_EQ(SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(streamed), swapped), swapped.size());
    ASSERT_NE(streamed->gradient, nullptr);
    EXPECT_EQ(GradientOf(streamed->gradient).key[0], ColorRGBA32(255, 0, 0, 128));
    // Writing uses this machine's order again, so equal bytes mean that each number was swapped
    // back exactly once.
    EXPECT_EQ(WriteScriptFields(streamed), native);

    auto* checked = NewScript<EngineRecords>("EngineRecords");
    // The checked reader learns of the other byte order from this option, while the streamed one
    // has its own entry point above.
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(checked), tree, swapped, kTransferOptionSwapEndianess);
    ASSERT_NE(checked->gradient, nullptr);
    EXPECT_EQ(GradientOf(checked->gradient).key[0], ColorRGBA32(255, 0, 0, 128));
    EXPECT_EQ(WriteScriptFields(checked), native);
}

// A gradient stored with one colour key and two alpha keys reads back with the first key's colour
// in the second key and the second key's own alpha: the colour is copied only once the keys are
// in this machine's byte order.
TEST_F(ScriptEngineRecordFieldTest, BigEndianGradientOfOneColourKeyRepairsWithTheKeysAsStored)
{
    EngineRecords* records = FilledRecords();
    ::Gradient& stored = GradientOf(records->gradient);
    stored.key[0] = ColorRGBA32(10, 20, 30, 40);
    // Colour and alpha differ from the first key's, so the result shows which part was copied and
    // which was kept.
    stored.key[1] = ColorRGBA32(0, 0, 0, 99);
    stored.m_NumColorKeys = 1;
    stored.m_NumAlphaKeys = 2;
    TypeTree tree;
    DescribeScriptFields(tree, reinterpret_cast<ScriptingObjectPtr>(records), SerializationClass("EngineRecords"));
    Bytes swapped = WriteScriptFields(records);
    ASSERT_EQ(WalkStoredScriptFields(tree, swapped, true), swapped.size());

    auto* streamed = NewScript<EngineRecords>("EngineRecords");
    SwappedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(streamed), swapped);
    auto* checked = NewScript<EngineRecords>("EngineRecords");
    CheckedReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(checked), tree, swapped, kTransferOptionSwapEndianess);
    for (EngineRecords* read : {streamed, checked})
    {
        ASSERT_NE(read->gradient, nullptr);
        const ::Gradient& gradient = GradientOf(read->gradient);
        EXPECT_EQ(gradient.key[0], ColorRGBA32(10, 20, 30, 40));
        // Key 1 was stored as 0, 0, 0, 99. With one colour key it takes 10, 20, 30 from key 0 and
        // keeps its alpha 99, not key 0's 40.
        EXPECT_EQ(gradient.key[1], ColorRGBA32(10, 20, 30, 99)) << (read == streamed ? "streamed" : "checked");
        // The stored count of 1 is raised to 2, which makes the repaired second key count as a
        // colour key.
        EXPECT_EQ(gradient.m_NumColorKeys, 2);
    }
}
