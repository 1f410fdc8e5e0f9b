#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kOnlyCustomFilters =
    "Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (%s).";
const char* const kNoSpatializer =
    "Failed to initialize spatializer. No plugin has been selected. Please check that the project audio settings and the "
    "plugin importer settings have been set up correctly.";

class AudioSourceTest : public AudioSceneTest
{
protected:
    void StartAudio(int sampleRate = 44100, int blockLength = 1024)
    {
        LoadManager([=](AudioManager& manager) {
            manager.SetSampleRate(sampleRate);
            manager.SetDSPBufferSize(blockLength);
        });
        PumpOnly();
    }

    // A source that does not play on its own, on a game object of its own.
    AudioSource& MakeSource(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = MakeGameObject(name, position);
        gameObject.SetActive(false);
        AudioSource* source = Add<AudioSource>(gameObject);
        source->SetPlayOnAwake(false);
        gameObject.SetActive(true);
        return *source;
    }

    uint64_t StartDelay(const AudioSource& source)
    {
        uint32_t high = 0;
        uint32_t low = 0;
        source.GetChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
        return uint64_t(high) << 32 | low;
    }
};

double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}

TEST_F(AudioSourceTest, SourceTenUnitsFromTheListenerIsHeardAtATenthAndEndsWithItsClip)
{
    StartAudio();
    GameObject& ear = MakeGameObject("Ear");
    Add<AudioListener>(ear);
    AudioSource& source = MakeSource("Speaker", Vector3f(0.0f, 0.0f, 10.0f));
    source.SetAudioClip(NewToneClip("tone", 0.5, 0.5f));
    source.GetSpatialBlendCurve().GetKeys()[0].value = 1.0f;

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    UpdateAudio();
    std::vector<float> capture = Render(44100 / 4);
    double level = KitTest::Rms(capture, 2, 0, 1024, 4096);
    double clipLevel = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Decibels(level / clipLevel), -20.0, 0.1);
    EXPECT_NEAR(KitTest::Rms(capture, 2, 1, 1024, 4096), level, 1e-4);
    EXPECT_TRUE(source.IsPlaying());

    Render(44100 / 2);
    UpdateAudio();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StartsAreScheduledOnTheClockOfTheNextUpdate)
{
    StartAudio(48000, 480);
    AudioClip* clip = NewToneClip("tone", 0.2, 0.5f, 48000);
    Render(4800);
    AudioSource& relative = MakeSource("Relative");
    relative.SetAudioClip(clip);
    relative.Play(-0.5);
    uint64_t clock = m_Manager->GetDSPClock();
    UpdateAudio();
    EXPECT_TRUE(relative.HasScheduledStart());
    EXPECT_EQ(StartDelay(relative), clock + 24000);

    m_Manager->SetPause(true);
    Render(48000);
    m_Manager->SetPause(false);
    ASSERT_EQ(m_Manager->GetTotalPausedDSPTicks(), 48000u);
    AudioSource& absolute = MakeSource("Absolute");
    absolute.SetAudioClip(clip);
    absolute.Play(2.0);
    UpdateAudio();
    EXPECT_EQ(StartDelay(absolute), 144000u);
}

TEST_F(AudioSourceTest, PauseMovesAStartStillAheadAndIsForgottenWithoutOne)
{
    StartAudio(44100, 441);
    AudioClip* clip = NewToneClip("tone", 0.2, 0.5f);
    Render(441);  // a pause is recorded by the clock it began at, which must not be 0
    AudioSource& scheduled = MakeSource("Scheduled");
    scheduled.SetAudioClip(clip);
    scheduled.Play(10.0);
    AudioSource& immediate = MakeSource("Immediate");
    immediate.SetAudioClip(clip);
    immediate.Play(0.0);
    UpdateAudio();
    uint64_t start = StartDelay(scheduled);
    EXPECT_EQ(start, 441000u);
    EXPECT_FALSE(immediate.HasScheduledStart());

    m_Manager->SetPause(true);
    Render(44100);
    m_Manager->SetPause(false);
    EXPECT_EQ(StartDelay(scheduled), start + 44100);
    EXPECT_EQ(StartDelay(immediate), 0u);
}

TEST_F(AudioSourceTest, SecondPlayBeforeTheUpdateUnpausesAtOnceAndKeepsTheFirstStart)
{
    StartAudio();
    AudioSource& source = MakeSource("Twice");
    source.SetAudioClip(NewToneClip("tone", 0.2, 0.5f));
    source.Play(-1.0);
    SoundChannelInstance* first = source.GetChannel().GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPaused());
    source.Play(0.0);
    EXPECT_EQ(source.GetChannel().GetInstance(), first);
    EXPECT_FALSE(first->IsPaused());
    EXPECT_EQ(source.GetPendingStartTime(), -1.0);
    EXPECT_EQ(m_Manager->GetPendingSourceCount(), 1u);
    UpdateAudio();
    EXPECT_EQ(m_Manager->GetPendingSourceCount(), 0u);
    EXPECT_EQ(m_Manager->GetPlayingSourceCount(), 1u);
}

TEST_F(AudioSourceTest, DelayedStartIsHeardThatManySamplesLater)
{
    StartAudio();
    AudioSource& source = MakeSource("Late");
    source.SetAudioClip(NewToneClip("tone", 0.5, 0.5f));
    source.GetSpatialBlendCurve().GetKeys()[0].value = 0.0f;
    source.Play(-(44100.0 / 44100.0));
    UpdateAudio();
    std::vector<float> capture = Render(44100 + 4096);
    size_t first = 0;
    while (first < capture.size() / 2 && capture[first * 2] == 0.0f)
        ++first;
    // The tone's first sample is sin(0) = 0, so its first audible one is the next.
    EXPECT_EQ(first, 44101u);
}

TEST(AudioScheduledStart, StartTicksFollowTheTimelineAndSaturate)
{
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        double startTime;
        uint64_t now, paused, expected;
    };
    const Case cases[] = {
        {"now", 0.0, 500, 7, 500},
        {"half a second ahead", -0.5, 1000, 7, 1000 + 24000},
        {"absolute, after a pause", 2.0, 1000, 48000, 96000 + 48000},
        {"huge delay", -1e300, 1000, 0, kMax},
        {"infinite delay", -infinity, 1000, 0, kMax},
        {"huge absolute time", 1e300, 0, 5, kMax},
        {"absolute time with the pause overflowing", 1e19 / 48000.0 * 1.8, 0, kMax / 2, kMax},
        {"not a number", nan, 1000, 3, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScheduledStartTick(c.startTime, 48000, c.now, c.paused), c.expected) << c.what;
}

TEST_F(AudioSourceTest, SettersClampAndStore)
{
    StartAudio();
    AudioSource& source = MakeSource("Settings");
    source.SetVolume(2.0f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.GetVolume(), 0.0f);
    source.SetPriority(300);
    EXPECT_EQ(source.GetPriority(), 256);
    source.SetPriority(-3);
    EXPECT_EQ(source.GetPriority(), 0);
    source.SetDopplerLevel(9.0f);
    EXPECT_EQ(source.GetDopplerLevel(), 5.0f);
    source.SetMinDistance(-2.0f);
    EXPECT_EQ(source.GetMinDistance(), 0.0f);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(0.5f);
    EXPECT_EQ(source.GetMaxDistance(), 1.0f);
    source.CheckConsistency();
    EXPECT_FLOAT_EQ(source.GetMaxDistance(), 1.000001f);
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.GetPitch(), -1.0f);
}

TEST_F(AudioSourceTest, NonFiniteAndRefusedPitchesWarnAndChangeNothing)
{
    StartAudio();
    AudioSource& source = MakeSource("Pitch");
    source.SetPitch(1.5f);
    LogCapture logs;
    source.SetPitch(std::numeric_limits<float>::infinity());
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(logs.Contains("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", kLogTypeWarning));
    EXPECT_TRUE(logs.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", kLogTypeWarning));
    AudioClip* compressed = NewToneClip("tone", 0.2, 0.5f);
    compressed->SetLoading(kCompressedSample, true, false);
    compressed->SetResource(compressed->GetResource(), 0, 2);
    source.SetAudioClip(compressed);
    source.SetPitch(-1.0f);
    EXPECT_TRUE(logs.ContainsSubstring("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored!"));
    EXPECT_EQ(source.GetPitch(), 1.5f);
}

TEST_F(AudioSourceTest, TimeIsKeptInSamplesOfTheClip)
{
    StartAudio();
    AudioSource& source = MakeSource("Time");
    source.SetTime(1.5f);
    EXPECT_EQ(source.GetSamplePosition(), 0u);
    EXPECT_EQ(source.GetTime(), 0.0f);
    source.SetAudioClip(NewToneClip("tone", 2.0, 0.5f, 22050));
    source.SetTime(1.5f);
    EXPECT_EQ(source.GetSamplePosition(), 33075u);
    EXPECT_FLOAT_EQ(source.GetTime(), 1.5f);
    source.SetTime(-2.0f);
    EXPECT_EQ(source.GetSamplePosition(), 0u);
    source.SetTime(1e30f);
    EXPECT_EQ(source.GetSamplePosition(), std::numeric_limits<uint32_t>::max());
    source.SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.GetSamplePosition(), 0u);
}

TEST_F(AudioSourceTest, PlayRefusalsAreWarned)
{
    StartAudio();
    AudioSource& silent = MakeSource("Silent");
    LogCapture logs;
    silent.Play();
    EXPECT_TRUE(logs.Contains(FormatString(kOnlyCustomFilters, "Silent"), kLogTypeWarning));
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_FALSE(silent.GetChannel().IsValid());

    silent.SetAudioClip(NewToneClip("tone", 0.2, 0.5f));
    silent.SetEnabled(false);
    logs.Clear();
    silent.Play();
    EXPECT_TRUE(logs.Contains("Can not play a disabled audio source", kLogTypeWarning));
    EXPECT_FALSE(silent.GetChannel().IsValid());
}

TEST_F(AudioSourceTest, SpatializeAsksForTheMissingPluginTwicePerPlay)
{
    StartAudio();
    AudioSource& source = MakeSource("Spatial");
    source.SetAudioClip(NewToneClip("tone", 0.2, 0.5f));
    source.SetSpatialize(true);
    LogCapture logs;
    source.Play();
    EXPECT_EQ(logs.CountOf(kNoSpatializer), 2u);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheCurrentClipSetAgainKeepsPlayingAnotherStopsIt)
{
    StartAudio();
    AudioClip* clip = NewToneClip("tone", 0.5, 0.5f);
    AudioSource& source = MakeSource("Switch");
    source.SetAudioClip(clip);
    source.Play();
    UpdateAudio();
    source.SetAudioClip(clip);
    EXPECT_TRUE(source.IsPlaying());
    source.SetAudioClip(NewToneClip("other", 0.5, 0.5f));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(m_Manager->GetPlayingSourceCount(), 0u);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, GroupsAreReleasedOnDisableAndMadeAgainByTheNextPlay)
{
    StartAudio();
    AudioSource& source = MakeSource("Groups");
    source.SetAudioClip(NewToneClip("tone", 0.5, 0.5f));
    source.Play();
    FMOD::ChannelGroup* dry = source.GetDryGroup();
    FMOD::ChannelGroup* wet = source.GetWetGroup();
    ASSERT_NE(dry, nullptr);
    ASSERT_NE(wet, nullptr);
    char name[32] = {};
    dry->getName(name, sizeof(name));
    EXPECT_STREQ(name, "ASrcDryGroup");
    FMOD::ChannelGroup* parent = nullptr;
    dry->getParentGroup(&parent);
    EXPECT_EQ(parent, wet);
    wet->getParentGroup(&parent);
    EXPECT_EQ(parent, m_Manager->GetChannelGroup_FX_UseVolume());

    source.SetEnabled(false);
    EXPECT_EQ(source.GetDryGroup(), nullptr);
    EXPECT_EQ(source.GetWetGroup(), nullptr);
    source.SetEnabled(true);
    source.Play();
    EXPECT_NE(source.GetDryGroup(), nullptr);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, BypassesRouteTheDryGroupPastTheWetOrTheListenerEffects)
{
    StartAudio();
    AudioSource& source = MakeSource("Routed");
    source.SetAudioClip(NewToneClip("tone", 0.5, 0.5f));
    source.SetBypassEffects(true);
    source.SetBypassListenerEffects(true);
    source.Play();
    FMOD::ChannelGroup* parent = nullptr;
    source.GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, m_Manager->GetChannelGroup_NoFX_UseVolume());
}
}  // namespace
