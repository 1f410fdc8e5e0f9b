#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/ObjectModel/SerializedObjectReadRun.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// A source as a version 1 file stored it: volume limits and a rolloff factor instead of curves.
struct StoredSourceVersion1
{
    float volume = 1.0f;
    float minimumVolume = 0.0f;
    float maximumVolume = 1.0f;
    float rolloffFactor = 1.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(volume, "m_Volume");
        transfer.Transfer(minimumVolume, "m_MinVolume");
        transfer.Transfer(maximumVolume, "m_MaxVolume");
        transfer.Transfer(rolloffFactor, "m_RolloffFactor");
    }
};

// Versions 2 and 3 store the curves; version 2 keeps their times in world units.
template <int Version>
struct StoredSourceCurves
{
    float maxDistance = 10.0f;
    AnimationCurve rolloff;
    AnimationCurve spatialBlend;
    AnimationCurve reverbZoneMix;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(Version);
        transfer.Transfer(maxDistance, "MaxDistance");
        transfer.Transfer(rolloff, "rolloffCustomCurve");
        transfer.Transfer(spatialBlend, "panLevelCustomCurve");
        transfer.Transfer(reverbZoneMix, "reverbZoneMixCustomCurve");
    }
};

class AudioSourceStoredFormTest : public AudioTest
{
protected:
    AudioSourceStoredFormTest() { LoadManager(); }
    ~AudioSourceStoredFormTest() override
    {
        for (Object* source : m_Sources)
            DeleteObject(source);
    }

    AudioSource& NewLooseSource()
    {
        auto* source = static_cast<AudioSource*>(Object::Produce(AudioSource::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->Reset();
        m_Sources.push_back(source);
        return *source;
    }

    std::vector<Object*> m_Sources;
};

TEST_F(AudioSourceStoredFormTest, VersionOneRolloffBecomesACustomCurve)
{
    AudioSource& source = NewLooseSource();
    source.SetMaxDistance(4.0f);
    StoredSourceVersion1 stored;
    CheckedReadTransferBytes(stored, source, 0, "AudioSource");
    EXPECT_EQ(source.GetRolloffMode(), kRolloffCustom);
    const float times[] = {0.0f, 0.025f, 0.05f, 0.1f, 0.2f, 0.4f, 0.8f, 1.0f};
    const float values[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.625f, 0.3125f, 0.25f};
    AnimationCurve& curve = source.GetRolloffCurve();
    ASSERT_EQ(curve.GetKeyCount(), 8);
    for (int index = 0; index < 8; ++index)
    {
        EXPECT_NEAR(curve.GetKey(index).time, times[index], 1e-6f) << index;
        EXPECT_NEAR(curve.GetKey(index).value, values[index], 1e-6f) << index;
    }
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    EXPECT_EQ(curve.GetKey(7).outSlope, 0.0f);
}

TEST_F(AudioSourceStoredFormTest, VersionTwoCurvesAreRescaledByTheMaximumDistance)
{
    struct Case
    {
        const char* what;
        float maxDistance;
        Keyframe expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"distance 10", 10.0f, Keyframe(0.5f, 0.5f, 1.0f, 1.0f)},
        {"distance 0 leaves the key", 0.0f, Keyframe(5.0f, 0.5f, 0.1f, 0.1f)},
        {"negative distance leaves the key", -3.0f, Keyframe(5.0f, 0.5f, 0.1f, 0.1f)},
        {"NaN distance leaves the key", nan, Keyframe(5.0f, 0.5f, 0.1f, 0.1f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioSource& source = NewLooseSource();
        StoredSourceCurves<2> stored;
        stored.maxDistance = c.maxDistance;
        stored.rolloff.AddKey(Keyframe(5.0f, 0.5f, 0.1f, 0.1f));
        stored.rolloff.AddKey(Keyframe(std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f));
        CheckedReadTransferBytes(stored, source, 0, "AudioSource");
        AnimationCurve& curve = source.GetRolloffCurve();
        ASSERT_EQ(curve.GetKeyCount(), 1) << "the key at infinity is dropped";
        EXPECT_FLOAT_EQ(curve.GetKey(0).time, c.expected.time);
        EXPECT_FLOAT_EQ(curve.GetKey(0).value, c.expected.value);
        EXPECT_FLOAT_EQ(curve.GetKey(0).inSlope, c.expected.inSlope);
        EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, c.expected.outSlope);
    }
}

TEST_F(AudioSourceStoredFormTest, OlderSourcesOfANonLegacyClipBecomeTwoDimensional)
{
    AudioClip* clip = NewToneClip("tone", 0.1, 0.5f);
    AudioSource& older = NewLooseSource();
    AudioSource& current = NewLooseSource();
    StoredSourceCurves<3> stored3;
    stored3.spatialBlend.AddKey(Keyframe(0.0f, 1.0f));
    stored3.reverbZoneMix.AddKey(Keyframe(0.0f, 1.0f));
    CheckedReadTransferBytes(stored3, older, 0, "AudioSource");
    StoredSourceCurves<4> stored4 = {};
    stored4.spatialBlend.AddKey(Keyframe(0.0f, 1.0f));
    stored4.reverbZoneMix.AddKey(Keyframe(0.0f, 1.0f));
    CheckedReadTransferBytes(stored4, current, 0, "AudioSource");
    for (AudioSource* source : {&older, &current})
    {
        source->SetAudioClip(clip);
        source->CheckConsistency();
    }
    EXPECT_EQ(older.GetSpatialBlendCurve().GetKey(0).value, 0.0f);
    EXPECT_EQ(older.GetReverbZoneMixCurve().GetKey(0).value, 0.0f);
    EXPECT_EQ(current.GetSpatialBlendCurve().GetKey(0).value, 1.0f);
    EXPECT_EQ(current.GetReverbZoneMixCurve().GetKey(0).value, 1.0f);
}

TEST_F(AudioSourceStoredFormTest, ConsistencyFillsEmptyCurvesAndClampsSingleKeys)
{
    AudioSource& source = NewLooseSource();
    source.GetRolloffCurve().GetKeys().clear();
    source.GetSpatialBlendCurve().GetKeys()[0].value = 4.0f;
    source.GetReverbZoneMixCurve().GetKeys()[0].value = 2.0f;
    source.GetSpreadCurve().GetKeys()[0].value = std::numeric_limits<float>::quiet_NaN();
    source.CheckConsistency();
    ASSERT_EQ(source.GetRolloffCurve().GetKeyCount(), 2);
    EXPECT_EQ(source.GetRolloffCurve().GetKey(1).time, 1.0f);
    EXPECT_EQ(source.GetRolloffCurve().GetKey(1).value, 0.0f);
    EXPECT_EQ(source.GetSpatialBlendCurve().GetKey(0).value, 1.0f);
    EXPECT_FLOAT_EQ(source.GetReverbZoneMixCurve().GetKey(0).value, 1.1f);
    EXPECT_EQ(source.GetSpreadCurve().GetKey(0).value, 0.0f);
}

TEST_F(AudioSourceStoredFormTest, AFileOfEveryStoredVersionReadsThroughItsStoredTrees)
{
    SerializedFileBuilder builder;
    StoredSourceVersion1 version1;
    version1.rolloffFactor = 2.0f;
    builder.AddValue(1, AudioSource::kClassID, version1, "AudioSource", 8201);
    StoredSourceCurves<2> version2;
    version2.rolloff.AddKey(Keyframe(5.0f, 0.5f, 0.1f, 0.1f));
    builder.AddValue(2, AudioSource::kClassID, version2, "AudioSource", 8202);
    StoredSourceCurves<3> version3;
    version3.spatialBlend.AddKey(Keyframe(0.0f, 1.0f));
    builder.AddValue(3, AudioSource::kClassID, version3, "AudioSource", 8203);
    AudioSource& current = NewLooseSource();
    current.SetPriority(7);
    builder.AddObject(4, current);
    std::string path = m_Folder.Child("sources.assets");
    ASSERT_TRUE(builder.WriteFile(path));

    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    ASSERT_EQ(file->InitializeRead(path, nullptr, kSerializedFileCacheBlockSize, 0, 0, -1), kSerializedFileOpened);
    SerializedObjectReadRun run(*file, false, false);
    AudioSource* read[4] = {};
    for (int64_t pathID = 1; pathID <= 4; ++pathID)
    {
        AudioSource& source = NewLooseSource();
        const TypeTree* storedTree = nullptr;
        bool checked = false;
        run.Read(*file, pathID, &storedTree, &checked, source);
        EXPECT_EQ(checked, pathID != 4) << pathID;
        source.CheckConsistency();
        read[pathID - 1] = &source;
    }
    file->Release();
    EXPECT_EQ(read[0]->GetRolloffMode(), kRolloffCustom);
    EXPECT_FLOAT_EQ(read[1]->GetRolloffCurve().GetKey(0).time, 0.5f);
    EXPECT_EQ(read[2]->GetSpatialBlendCurve().GetKey(0).value, 1.0f) << "no clip: the blend stays";
    EXPECT_EQ(read[3]->GetPriority(), 7);
}

TEST_F(AudioSourceStoredFormTest, TypeTreeIsVersionFourWithItsThreeAlignmentPoints)
{
    AudioSource& source = NewLooseSource();
    TypeTree tree;
    GenerateTypeTree(source, "AudioSource", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetNode().m_Version, 4);
    std::vector<std::string> names;
    std::vector<std::string> aligned;
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        names.push_back(child.GetName());
        if ((child.GetNode().m_MetaFlag & 0x4000u) != 0)
            aligned.push_back(child.GetName());
        if (names.back() == "OutputAudioMixerGroup")
            EXPECT_STREQ(child.GetType(), "PPtr<AudioMixerGroup>");
        if (names.back() == "m_PlayOnAwake")
            EXPECT_EQ(child.GetNode().m_MetaFlag & 0x800u, 0x800u);
    }
    const std::vector<std::string> expected = {
        "m_GameObject", "m_Enabled", "OutputAudioMixerGroup", "m_audioClip", "m_PlayOnAwake", "m_Volume", "m_Pitch", "Loop",
        "Mute", "Spatialize", "Priority", "DopplerLevel", "MinDistance", "MaxDistance", "Pan2D", "rolloffMode",
        "BypassEffects", "BypassListenerEffects", "BypassReverbZones", "rolloffCustomCurve", "panLevelCustomCurve",
        "spreadCustomCurve", "reverbZoneMixCustomCurve"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(aligned, (std::vector<std::string>{"m_Enabled", "m_PlayOnAwake", "Spatialize", "BypassReverbZones"}));
}

TEST_F(AudioSourceStoredFormTest, StreamedFormReadsBackWhatWasWritten)
{
    AudioSource& written = NewLooseSource();
    written.SetVolume(0.25f);
    written.SetPriority(17);
    written.SetMaxDistance(42.0f);
    written.SetRolloffMode(kRolloffLinear);
    written.SetBypassReverbZones(true);
    written.GetSpreadCurve().GetKeys()[0].value = 0.5f;
    std::vector<uint8_t> bytes = WriteTransferBytes(written);
    EXPECT_EQ(bytes.size() % 4, 0u);
    AudioSource& read = NewLooseSource();
    ReadTransferBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(read.GetVolume(), 0.25f);
    EXPECT_EQ(read.GetPriority(), 17);
    EXPECT_EQ(read.GetMaxDistance(), 42.0f);
    EXPECT_EQ(read.GetRolloffMode(), kRolloffLinear);
    EXPECT_EQ(read.GetSpreadCurve().GetKey(0).value, 0.5f);
    EXPECT_EQ(WriteTransferBytes(read), bytes);
}
}  // namespace
