/*
 * Checks what a clip looks like as stored bytes and what comes back from them, for plain,
 * byte-swapped, compressed, damaged and older data. The bytes come from a hand-built fixture, from
 * a clip's own writer, or from a small struct that mimics older layouts. Plain reads take the
 * fields in their stored order, so tests compare the number of bytes read with the number stored,
 * while the checked read accepts other versions and upgrades them. Round trips read into a second
 * clip, so nothing left in the first can hide a loss.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

using kinetra::animation::AnimationNameHash;
using kinetra::animation::ClipMuscleConstant;

namespace
{

// Builds the bytes from the options and without any clip, so a mistake shared by a clip's reader
// and writer cannot hide. bigEndian sets the byte order, and the caller has to pick the matching
// reader.
std::vector<uint8_t> StoredClip(const StoredClipOptions& options, bool bigEndian = false)
{
    StoredClipBytes bytes(bigEndian);
    WriteStoredClip(bytes, options);
    return bytes.Bytes();
}

// Returns how many bytes the reader used up. Callers compare it with the size of the data, since a
// field that is skipped or read twice could otherwise pass unnoticed.
template <class Reader>
size_t ReadClip(AnimationClip& clip, const std::vector<uint8_t>& bytes, uint32_t flags = 0)
{
    return ReadTransferBytes<Reader>(clip, bytes, flags);
}

// Searches depth first, the node itself before its children, and returns the first match. A name
// that occurs in several curve types, such as inSlope, is therefore found only at its first place
// in the tree. A null iterator means that no node has the name.
TypeTreeIterator FindNode(const TypeTreeIterator& node, const char* name)
{
    if (std::strcmp(node.GetName(), name) == 0)
        return node;
    for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        TypeTreeIterator found = FindNode(child, name);
        if (!found.IsNull())
            return found;
    }
    return TypeTreeIterator();
}

// Adds one curve on the path Hips with a key per time. The angle grows by 0.3 a key, so the second
// key has y = sin(0.3), and sine and cosine keep each value a unit quaternion. The out slope
// equals the in slope or is its negative, which lets a test see whether both sets survive.
void AddRotationCurve(AnimationClip& clip, std::initializer_list<float> times, bool equalSlopes)
{
    QuaternionCurve rotation;
    rotation.curve.m_Path = "Hips";
    float angle = 0.0f;
    for (float time : times)
    {
        QuaternionKeyframe key;
        key.time = time;
        key.value = Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle));
        key.inSlope = Quaternionf(0.0f, 0.5f, 0.0f, -0.25f);
        key.outSlope = equalSlopes ? key.inSlope : Quaternionf(0.0f, -0.5f, 0.0f, 0.25f);
        rotation.curve.m_Curve.push_back(key);
        angle += 0.3f;
    }
    clip.GetRotationCurves().push_back(rotation);
}

// A clip stored by an older build: name, flags, Animator float curves and, when given, the
// animation type, under a chosen data version.
struct OlderStoredClip
{
    int version = 5;
    bool storesAnimationType = false;
    int32_t animationType = 1;
    // Stores the one flag under m_UseCompression instead of m_Legacy, so the data then has no
    // legacy flag at all.
    bool compressedUnderFormerName = false;
    AnimationVector<FloatCurve> floatCurves;
    std::string name = "Old";

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(name, "m_Name");
        // The flag is stored as true in each layout, so a clip that reads back as not legacy got
        // that from the animation type or from the flag's other name.
        bool yes = true;
        transfer.Transfer(yes, compressedUnderFormerName ? "m_UseCompression" : "m_Legacy");
        transfer.Align();
        transfer.Transfer(floatCurves, "m_FloatCurves");
        if (storesAnimationType)
            transfer.Transfer(animationType, "m_AnimationType");
    }
};

FloatCurve AnimatorFloatCurve(const char* attribute)
{
    FloatCurve curve;
    curve.attribute = attribute;
    curve.classID = 95;
    return curve;
}

// Notes each id it is asked for and hands the same id back, so the walk leaves the clip's
// references as they are.
struct RecordingRemap : GenerateIDFunctor
{
    std::vector<int32_t> seen;
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        seen.push_back(oldInstanceID);
        return oldInstanceID;
    }
};
}  // namespace

class AnimationClipStoredFormTest : public testing::Test
{
protected:
    ~AnimationClipStoredFormTest() override
    {
        for (Object* object : m_Objects)
            DestroyTestObject(object);
    }
    AnimationClip* Clip()
    {
        AnimationClip* clip = NewTestClip();
        m_Objects.push_back(clip);
        return clip;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(AnimationClipStoredFormTest, TheStoredFixtureReadsAndWritesBackInBothByteOrders)
{
    const std::vector<uint8_t> little = StoredClip({});
    AnimationClip* clip = Clip();
    EXPECT_EQ(ReadClip<StreamReadTransfer>(*clip, little), little.size());
    // The write has to repeat the fixture byte for byte, which also covers fields that the checks
    // below do not name.
    EXPECT_EQ(WriteTransferBytes(*clip), little);
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.m_Curve[1].outSlope.x, 0.5f);
    EXPECT_EQ(clip->GetPositionCurves()[0].curve.m_Path, "Hips/Spine");
    EXPECT_EQ(clip->GetPPtrCurves()[0].curve.size(), 2u);
    EXPECT_EQ(clip->GetGenericBindings()[0].path, 0x1234u);
    EXPECT_EQ(clip->GetEvents()[0].functionName, "OnStep");
    EXPECT_EQ(clip->GetWrapMode(), 2);
    EXPECT_EQ(clip->GetBounds().m_Extent.z, 6.0f);

    AnimationClip* swapped = Clip();
    const std::vector<uint8_t> big = StoredClip({}, true);
    EXPECT_EQ(ReadClip<SwappedStreamReadTransfer>(*swapped, big), big.size());
    // Byte order matters only to the read. Once loaded, the swapped clip writes the same bytes as
    // the other one.
    EXPECT_EQ(WriteTransferBytes(*swapped), little);
}

TEST_F(AnimationClipStoredFormTest, AReadReservesOneBlockOfTheStoredBakedClipSize)
{
    struct Case
    {
        uint32_t storedSize;
        size_t firstBlock;
    };
    // A stored size of 12000 makes the first block exactly that large, while 0 falls back to the
    // default block size.
    for (const Case& c : {Case{12000, 12000}, Case{0, AnimationClip::kBlobBlockSize}})
    {
        StoredClipOptions options;
        options.muscleClipSize = c.storedSize;
        options.muscleClip.values = {{5, 6, 6, 0}};
        AnimationClip* clip = Clip();
        const std::vector<uint8_t> bytes = StoredClip(options);
        EXPECT_EQ(ReadClip<StreamReadTransfer>(*clip, bytes), bytes.size());
        ASSERT_NE(clip->GetMuscleClipConstant(), nullptr);
        EXPECT_EQ(clip->GetBlobAllocator().GetBlockCount(), 1u) << c.storedSize;
        EXPECT_EQ(clip->GetBlobAllocator().GetBlockCapacity(0), c.firstBlock);
        EXPECT_TRUE(clip->GetBlobAllocator().Contains(clip->GetMuscleClipConstant()->m_Clip->m_Binding.Get()));
        // A size of 0 hides the baked clip from GetMuscleClip, though GetMuscleClipConstant still
        // returns it.
        EXPECT_EQ(clip->GetMuscleClip() != nullptr, c.storedSize != 0);
    }
}

TEST_F(AnimationClipStoredFormTest, ABakedClipSizeBeyondTheStoredBytesReservesNothing)
{
    StoredClipOptions options;
    options.muscleClipSize = 0xFFFFFFF0u;
    AnimationClip* clip = Clip();
    LogCapture quiet;
    ReadClip<StreamReadTransfer>(*clip, StoredClip(options));
    EXPECT_EQ(clip->GetBlobAllocator().GetBlockCount(), 0u);
    EXPECT_EQ(clip->GetMuscleClipConstant(), nullptr);
    // The corrupt size is not kept for a later write to reserve.
    EXPECT_EQ(clip->GetMuscleClipSize(), 0u);
    WriteTransferBytes(*clip);
    // The write needs a baked clip and makes a default one, so the first block appears only now,
    // with the default size.
    EXPECT_EQ(clip->GetBlobAllocator().GetBlockCapacity(0), AnimationClip::kBlobBlockSize);
}

TEST_F(AnimationClipStoredFormTest, WritingAClipWithoutABakedClipWritesAndKeepsADefaultOne)
{
    AnimationClip* clip = Clip();
    // Writing changes the clip: the stored form needs a baked clip, so the writer creates a
    // default one of length 1 and leaves it in place. Code that got a null constant before a write
    // must fetch it again.
    const std::vector<uint8_t> bytes = WriteTransferBytes(*clip);
    ASSERT_NE(clip->GetMuscleClipConstant(), nullptr);
    EXPECT_EQ(clip->GetMuscleClipConstant()->GetLength(), 1.0f);
    AnimationClip* reread = Clip();
    EXPECT_EQ(ReadClip<StreamReadTransfer>(*reread, bytes), bytes.size());
    EXPECT_TRUE(reread->GetMuscleClipConstant()->m_KeepOriginalPositionY);
}

TEST_F(AnimationClipStoredFormTest, AnUncompressedClipKeepsItsRotationCurvesAndWritesAnEmptyCompressedList)
{
    AnimationClip* clip = Clip();
    // 0.333 is not a whole number of hundredths, so it would come back changed if the curve passed
    // through the compressed form.
    AddRotationCurve(*clip, {0.0f, 0.333f, 1.0f}, false);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*clip);
    AnimationClip* reread = Clip();
    ASSERT_EQ(ReadClip<StreamReadTransfer>(*reread, bytes), bytes.size());
    ASSERT_EQ(reread->GetRotationCurves().size(), 1u);
    const auto& keys = reread->GetRotationCurves()[0].curve.m_Curve;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].time, 0.333f);
    EXPECT_EQ(keys[2].outSlope.y, -0.5f);
    EXPECT_EQ(WriteTransferBytes(*reread), bytes);

    // The empty compressed list follows the path "Hips" of the one rotation curve.
    const std::string path = "Hips";
    // Hips takes 4 bytes and needs no padding, so the count of the next list starts 4 bytes after
    // the match.
    auto at = std::search(bytes.begin(), bytes.end(), path.begin(), path.end());
    ASSERT_NE(at, bytes.end());
    uint32_t compressedCount = 1;
    std::memcpy(&compressedCount, &*(at + 4), 4);
    EXPECT_EQ(compressedCount, 0u);
}

TEST_F(AnimationClipStoredFormTest, ACompressedClipReadsBackWithTimesInHundredthsAndSharedSlopes)
{
    for (bool equalSlopes : {true, false})
    {
        AnimationClip* clip = Clip();
        clip->SetCompressed(true);
        // 0.337 lies between two hundredths. Packing drops the rest and gives 0.33, not the nearer
        // 0.34.
        AddRotationCurve(*clip, {0.0f, 0.337f, 1.0f}, equalSlopes);
        const std::vector<uint8_t> bytes = WriteTransferBytes(*clip);
        uint32_t storedRotationCount = 1;
        // After the empty name (4 bytes) and the three flags with their padding.
        std::memcpy(&storedRotationCount, bytes.data() + 8, 4);
        // In a compressed clip the plain list is written empty, and the curves go into the
        // compressed list instead.
        EXPECT_EQ(storedRotationCount, 0u);

        AnimationClip* reread = Clip();
        ASSERT_EQ(ReadClip<StreamReadTransfer>(*reread, bytes), bytes.size());
        ASSERT_EQ(reread->GetRotationCurves().size(), 1u);
        const AnimationCurveQuat& curve = reread->GetRotationCurves()[0].curve;
        EXPECT_EQ(curve.m_Path, "Hips");
        ASSERT_EQ(curve.m_Curve.size(), 3u);
        EXPECT_NEAR(curve.m_Curve[1].time, 0.33f, 1e-6f);
        EXPECT_NEAR(curve.m_Curve[1].value.y, std::sin(0.3f), 0.01f);
        if (equalSlopes)
        {
            for (const QuaternionKeyframe& key : curve.m_Curve)
            {
                EXPECT_EQ(key.outSlope.y, key.inSlope.y);
                EXPECT_EQ(key.outSlope.w, key.inSlope.w);
            }
        }
        else
        {
            // The signs are enough here: the in slope was 0.5 and the out slope -0.5, so a mix-up
            // or a shared set would show.
            EXPECT_LT(curve.m_Curve[0].outSlope.y, 0.0f);
            EXPECT_GT(curve.m_Curve[0].inSlope.y, 0.0f);
        }
        // Written again, the clip compresses afresh.
        EXPECT_EQ(WriteTransferBytes(*reread), WriteTransferBytes(*reread));
    }
}

TEST_F(AnimationClipStoredFormTest, AssetCollectionDataLeavesTheCompressedCurvesOutOnBothSides)
{
    AnimationClip* clip = Clip();
    clip->SetCompressed(true);
    AddRotationCurve(*clip, {0.0f, 1.0f}, true);
    clip->SetSampleRate(24.0f);
    const std::vector<uint8_t> full = WriteTransferBytes(*clip);
    // The option drops the compressed list from the data. The plain list is empty for a compressed
    // clip, so these bytes hold no rotation curves at all.
    const std::vector<uint8_t> collected = WriteTransferBytes(*clip, kTransferOptionAssetGarbageCollection);
    EXPECT_LT(collected.size(), full.size());

    AnimationClip* reread = Clip();
    // The reader needs the same option as the writer, or it would look for a list that is not
    // there. The full byte count and the sample rate show that the remaining fields still line up.
    EXPECT_EQ(ReadClip<StreamReadTransfer>(*reread, collected, kTransferOptionAssetGarbageCollection),
              collected.size());
    EXPECT_TRUE(reread->GetRotationCurves().empty());
    EXPECT_EQ(reread->GetSampleRate(), 24.0f);

    // An uncompressed clip is not affected by the option.
    AnimationClip* plain = Clip();
    AddRotationCurve(*plain, {0.0f, 1.0f}, true);
    EXPECT_EQ(WriteTransferBytes(*plain, kTransferOptionAssetGarbageCollection), WriteTransferBytes(*plain));
}

TEST_F(AnimationClipStoredFormTest, TheTypeTreeDescribesVersionSixWithItsFlagsAndADefaultBakedClip)
{
    AnimationClip* clip = Clip();
    AddRotationCurve(*clip, {0.0f}, true);
    TypeTree tree;
    GenerateTypeTree(*clip, "AnimationClip", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetName(), "Base");
    EXPECT_STREQ(root.GetType(), "AnimationClip");
    EXPECT_EQ(root.GetNode().m_Version, 6);

    struct Flagged
    {
        const char* field;
        uint32_t flag;
    };
    for (const Flagged& f : {Flagged{"m_Compressed", 0x10}, Flagged{"m_UseHighQualityCurve", 0x10},
                             Flagged{"m_RotationCurves", 0x1}, Flagged{"m_CompressedRotationCurves", 0x1},
                             Flagged{"m_EulerCurves", 0x1}, Flagged{"m_PositionCurves", 0x1},
                             Flagged{"m_ScaleCurves", 0x1}, Flagged{"m_FloatCurves", 0x1},
                             Flagged{"m_PPtrCurves", 0x1}, Flagged{"m_Events", 0x1}, Flagged{"inSlope", 0x200000},
                             Flagged{"outSlope", 0x200000}})
    {
        const TypeTreeIterator node = FindNode(root, f.field);
        ASSERT_FALSE(node.IsNull()) << f.field;
        EXPECT_EQ(node.GetNode().m_MetaFlag & f.flag, f.flag) << f.field;
    }
    const TypeTreeIterator muscle = FindNode(root, "m_MuscleClip");
    ASSERT_FALSE(muscle.IsNull());
    EXPECT_STREQ(muscle.GetType(), "ClipMuscleConstant");
    EXPECT_EQ(muscle.GetNode().m_Version, 2);
    EXPECT_STREQ(FindNode(muscle, "m_IndexArray").GetType(), "staticvector");

    // The baked clip a clip holds does not change its description.
    ClipMuscleConstant* constant = clip->GetOrCreateMuscleClip();
    constant->m_Clip.Set(kinetra::NewBlobRecord<kinetra::animation::Clip>(clip->GetBlobAllocator()));
    TypeTree withBakedClip;
    GenerateTypeTree(*clip, "AnimationClip", withBakedClip, 0);
    // Node counts are compared, so a description that grew with the clip's data would fail.
    EXPECT_EQ(withBakedClip.GetNodeCount(), tree.GetNodeCount());

    // A compressed clip with the asset-collection option has no compressed list.
    clip->SetCompressed(true);
    TypeTree collected;
    GenerateTypeTree(*clip, "AnimationClip", collected, kTransferOptionAssetGarbageCollection);
    EXPECT_TRUE(FindNode(collected.Root(), "m_CompressedRotationCurves").IsNull());
}

TEST_F(AnimationClipStoredFormTest, OlderLayoutsAreUpgradedByTheCheckedRead)
{
    struct Case
    {
        int version;
        bool storesAnimationType;
        int32_t animationType;
        const char* expectedAttribute;
        bool expectedLegacy;
    };
    // Only the version 4 row renames the motion curve to RootT.y. From version 5 on the name
    // stays, and the legacy flag follows the animation type when one is stored: type 2 turns it
    // off although the stored flag is true, type 1 keeps it on.
    const Case cases[] = {
        {4, false, 1, "RootT.y", true},
        {5, false, 1, "MotionT.y", true},
        {5, true, 2, "MotionT.y", false},
        {5, true, 1, "MotionT.y", true},
        {6, false, 1, "MotionT.y", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " type " << c.animationType);
        OlderStoredClip stored;
        stored.version = c.version;
        stored.storesAnimationType = c.storesAnimationType;
        stored.animationType = c.animationType;
        stored.floatCurves.push_back(AnimatorFloatCurve("MotionT.y"));
        AnimationClip* clip = Clip();
        CheckedReadTransferBytes(stored, *clip, 0, "AnimationClip");
        ASSERT_EQ(clip->GetFloatCurves().size(), 1u);
        EXPECT_EQ(clip->GetFloatCurves()[0].attribute, c.expectedAttribute);
        EXPECT_EQ(clip->IsLegacy(), c.expectedLegacy);
        EXPECT_STREQ(clip->GetName(), "Old");
    }

    // A human clip keeps its motion curves.
    OlderStoredClip human;
    human.version = 4;
    human.floatCurves.push_back(AnimatorFloatCurve("MotionT.y"));
    // The added muscle curve is what marks the clip as human. It is the only difference from the
    // version 4 row above, where MotionT.y becomes RootT.y.
    human.floatCurves.push_back(AnimatorFloatCurve("Spine Front-Back"));
    AnimationClip* humanClip = Clip();
    CheckedReadTransferBytes(human, *humanClip, 0, "AnimationClip");
    EXPECT_EQ(humanClip->GetFloatCurves()[0].attribute, "MotionT.y");

    OlderStoredClip renamed;
    renamed.version = 6;
    // The former name has to land in the compressed flag. No m_Legacy is stored, so the clip stays
    // not legacy.
    renamed.compressedUnderFormerName = true;
    AnimationClip* compressed = Clip();
    CheckedReadTransferBytes(renamed, *compressed, 0, "AnimationClip");
    EXPECT_TRUE(compressed->IsCompressed());
    EXPECT_FALSE(compressed->IsLegacy());
}

TEST_F(AnimationClipStoredFormTest, TheCheckedReadRebuildsBindingsOnlyWhenTheDataHoldsNone)
{
    const uint32_t positionX = AnimationNameHash("PositionX");
    const uint32_t quaternionX = AnimationNameHash("QuaternionX");
    const uint32_t path = AnimationNameHash("Hips");
    const uint32_t gravity = AnimationNameHash("GravityWeight");
    const uint32_t speed = AnimationNameHash("Speed");

    AnimationClip* source = Clip();
    ClipMuscleConstant* constant = source->GetOrCreateMuscleClip();
    source->SetMuscleClip(constant, 4096);
    kinetra::memory::ChainedAllocator& allocator = source->GetBlobAllocator();
    auto* record = kinetra::NewBlobRecord<kinetra::animation::Clip>(allocator);
    constant->m_Clip.Set(record);
    auto* binding = kinetra::NewBlobRecord<kinetra::animation::ValueArrayConstant>(allocator);
    record->m_Binding.Set(binding);
    // Nine values in four groups: three for position, four for rotation, and two single floats.
    // The components of a group share the path hash, and their second number counts up from that
    // of the first component.
    const std::vector<std::pair<uint32_t, uint32_t>> values = {
        {path, positionX}, {path, positionX + 1}, {path, positionX + 2},
        {path, quaternionX}, {path, quaternionX + 1}, {path, quaternionX + 2}, {path, quaternionX + 3},
        {gravity, AnimationNameHash("Float")}, {speed, AnimationNameHash("Float")}};
    kinetra::ResizeBlobArray(binding->m_ValueArray, allocator, uint32_t(values.size()));
    for (uint32_t i = 0; i < values.size(); ++i)
        binding->m_ValueArray[i] = kinetra::animation::ValueConstant{values[i].first, values[i].second, 1, i};

    // Current data holding its own bindings reads them as they are.
    GenericBinding script;
    script.path = 77;
    script.attribute = 88;
    script.classID = 114;
    source->GetGenericBindings().push_back(script);
    AnimationClip* current = Clip();
    CheckedReadTransferBytes(*source, *current, 0, "AnimationClip");
    ASSERT_EQ(current->GetGenericBindings().size(), 1u);
    EXPECT_EQ(current->GetGenericBindings()[0].classID, 114);

    // Without stored bindings one binding per value group is appended.
    source->GetGenericBindings().clear();
    AnimationClip* rebuilt = Clip();
    CheckedReadTransferBytes(*source, *rebuilt, 0, "AnimationClip");
    struct Expected
    {
        uint32_t path;
        uint32_t attribute;
        uint16_t classID;
    };
    // The 3 position values fold into attribute 1 and the 4 rotation values into attribute 2, both
    // on the path. The single floats have no path: it becomes 0, and the hash that stood in its
    // place turns into the attribute.
    const Expected expected[] = {{path, 1, 4}, {path, 2, 4}, {0, gravity, 95}, {0, speed, 95}};
    ASSERT_EQ(rebuilt->GetGenericBindings().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const GenericBinding& b = rebuilt->GetGenericBindings()[i];
        EXPECT_EQ(b.path, expected[i].path) << i;
        EXPECT_EQ(b.attribute, expected[i].attribute) << i;
        EXPECT_EQ(b.classID, expected[i].classID) << i;
    }
}

TEST_F(AnimationClipStoredFormTest, TheRemapVisitsObjectReferencesInStoredOrder)
{
    AnimationClip* clip = Clip();
    FloatCurve floatCurve;
    floatCurve.script = PPtr<MonoScript>(10);
    clip->GetFloatCurves().push_back(floatCurve);
    PPtrCurve sprites;
    // Each reference has an id of its own, so the recorded list shows the order as well as
    // anything visited twice or left out.
    for (int id : {21, 22, 23})
    {
        PPtrKeyframe key;
        key.value = PPtr<Object>(id);
        sprites.curve.push_back(key);
    }
    sprites.script = PPtr<MonoScript>(24);
    clip->GetPPtrCurves().push_back(sprites);
    GenericBinding binding;
    binding.script.instanceID = 30;
    clip->GetGenericBindings().push_back(binding);
    clip->GetPPtrCurveMapping().push_back(PPtr<Object>(40));
    AnimationEvent event;
    event.objectReferenceParameter = PPtr<Object>(50);
    clip->GetEvents().push_back(event);

    RecordingRemap remap;
    RemapTransfer transfer(remap, 0, false);
    clip->TransferRemap(transfer);
    EXPECT_EQ(remap.seen, (std::vector<int32_t>{10, 21, 22, 23, 24, 30, 40, 50}));
}

TEST_F(AnimationClipStoredFormTest, DamagedCompressedCurvesDecodeToNoKeys)
{
    AnimationClip* source = Clip();
    AddRotationCurve(*source, {0.0f, 0.5f}, true);
    CompressedRotationCurves good;
    // Compressed once and then copied for each case, so that one kind of damage does not carry
    // over into the next.
    source->CompressRotationCurves(good);

    struct Case
    {
        const char* damage;
        void (*apply)(CompressedAnimationCurve&);
    };
    // Each case makes a count or a bit size disagree with the rest. Zero bits are the hard ones:
    // such items take no data, so a check against the bytes present would accept billions of them,
    // and the count has to be held against the number of values. With 2 values, up to 2 * 8 = 16
    // slopes are allowed and 17 are refused.
    const Case cases[] = {
        {"zero-bit times claiming billions of keys",
         [](CompressedAnimationCurve& c) {
             c.m_Times.m_BitSize = 0;
             c.m_Times.m_NumItems = 0xFFFFFFF0u;
         }},
        {"more values than the data holds", [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 1000000; }},
        {"slopes of 40 bits", [](CompressedAnimationCurve& c) { c.m_Slopes.m_BitSize = 40; }},
        {"more keys than values", [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 1; }},
        {"zero-bit slopes claiming billions", [](CompressedAnimationCurve& c) {
             c.m_Slopes.m_BitSize = 0;
             c.m_Slopes.m_NumItems = 0xFFFFFFF0u;
         }},
        {"more slopes than two sets a value", [](CompressedAnimationCurve& c) {
             c.m_Slopes.m_BitSize = 0;
             c.m_Slopes.m_NumItems = c.m_Values.m_NumItems * 8 + 1;
         }},
    };
    for (const Case& c : cases)
    {
        CompressedRotationCurves damaged = good;
        damaged[0].curve.m_Path = "Hips";
        c.apply(damaged[0].curve);
        AnimationClip* clip = Clip();
        clip->DecompressRotationCurves(damaged);
        // The curve itself is kept with its path and only its keys are dropped, so the number of
        // curves does not change.
        ASSERT_EQ(clip->GetRotationCurves().size(), 1u) << c.damage;
        EXPECT_TRUE(clip->GetRotationCurves()[0].curve.m_Curve.empty()) << c.damage;
        EXPECT_EQ(clip->GetRotationCurves()[0].curve.m_Path, "Hips");
    }
    AnimationClip* intact = Clip();
    intact->DecompressRotationCurves(good);
    EXPECT_EQ(intact->GetRotationCurves()[0].curve.m_Curve.size(), 2u);

    // Equal slopes pack into zero bits: a curve of in and out slopes that all agree still decodes.
    CompressedRotationCurves flat = good;
    // This is the accepted side of the limit: 2 values with 8 slopes each give 16 items of zero
    // bits, and no data is needed.
    flat[0].curve.m_Slopes.m_BitSize = 0;
    flat[0].curve.m_Slopes.m_Data.clear();
    flat[0].curve.m_Slopes.m_NumItems = flat[0].curve.m_Values.m_NumItems * 8;
    AnimationClip* level = Clip();
    level->DecompressRotationCurves(flat);
    EXPECT_EQ(level->GetRotationCurves()[0].curve.m_Curve.size(), 2u);
}
