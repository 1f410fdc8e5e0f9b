/*
 * Checks the audio mixer from its decibel and curve arithmetic up to tones that are rendered and
 * measured. The fixture tests describe a mixer with MixerBuilder and pass the constant to
 * MakeMixer, which stores a copy for the mixer to point at. They then read the runtime's groups,
 * faders and effects, or compare RMS levels as ratios to a reference tone. A snapshot change takes
 * two steps: TransitionToSnapshot requests it and the next Update applies it. Tests that need a
 * sound system call StartAudio first, and those that route sources bind instance IDs to group
 * indices before PlayTone.
 */
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/Audio/Mixer/AudioMixerRuntime.h"
#include "Runtime/Audio/Mixer/AudioMixerTransition.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Gives a distinct GUID for each small number. AddGroup passes the index of the new group, so
// Guid(1) is the second group of a built mixer, and a number past the last group, such as 42,
// names none.
AudioMixerGUID Guid(uint32_t n)
{
    AudioMixerGUID guid;
    guid.words[0] = 0x1000 + n;
    guid.words[3] = n;
    return guid;
}

// A mixer constant written group by group and effect by effect; every group has a volume
// parameter of its own, and there are two snapshots.
struct MixerBuilder
{
    // Tests also edit this directly for solo, mute, bypass and snapshot values. Such edits must
    // come before MakeMixer, which takes a copy.
    AudioMixerConstant constant;

    // AddParameter writes to snapshots 0 and 1 without a check, so both must exist from the start.
    MixerBuilder() { constant.snapshots.resize(2); }

    // Appends one value to each snapshot and raises the count with them, so the returned index is
    // valid in both. The first group added takes parameter 0 for its volume; a parameter added
    // right after it gets 1.
    uint32_t AddParameter(float first, float second)
    {
        uint32_t index = constant.parameterCount++;
        constant.snapshots[0].values.push_back(first);
        constant.snapshots[1].values.push_back(second);
        return index;
    }
    // The parent is the index of a group added earlier, or -1 for the root. The volume is the same
    // in both snapshots, so a transition leaves it alone unless a test edits the snapshot values.
    uint32_t AddGroup(const char* name, int32_t parent, float volumeDB = 0.0f)
    {
        AudioMixerGroupConstant group;
        group.parentIndex = parent;
        group.volumeParameter = int32_t(AddParameter(volumeDB, volumeDB));
        // Read before the push, the size equals the index this group is about to get, which ties
        // Guid(n) to group n.
        group.guid = Guid(uint32_t(constant.groups.size()));
        constant.groups.push_back(group);
        // Names lie back to back in group order, each closed by a zero: "Master" and "A" become
        // Master\0A\0. The terminator is what separates one name from the next.
        for (const char* at = name; *at != '\0'; ++at)
            constant.groupNames.push_back(*at);
        constant.groupNames.push_back('\0');
        return uint32_t(constant.groups.size() - 1);
    }
    // A send names its target by effect index, so the receive or duck effect has to be added first
    // and its returned index passed on. The default of -1 means no wet level parameter or no
    // target.
    uint32_t AddEffect(int32_t type, uint32_t group, int32_t wetLevelParameter = -1, int32_t sendTarget = -1)
    {
        AudioMixerEffectConstant effect;
        effect.type = type;
        effect.groupIndex = int32_t(group);
        effect.wetLevelParameter = wetLevelParameter;
        effect.sendTargetEffect = sendTarget;
        constant.effects.push_back(effect);
        return uint32_t(constant.effects.size() - 1);
    }
    // Packed like the group names. An effect of type kMixerEffectFirstNamed refers to the first
    // name added here.
    void AddEffectName(const char* name)
    {
        for (const char* at = name; *at != '\0'; ++at)
            constant.effectNames.push_back(*at);
        constant.effectNames.push_back('\0');
    }
};

// Null yields an empty string, so a missing group shows up as a failed comparison and not as a
// crash. The zeroed buffer is a valid string even if getName writes nothing.
std::string GroupName(FMOD::ChannelGroup* group)
{
    char name[64] = {};
    if (group != nullptr)
        group->getName(name, sizeof(name));
    return name;
}

class AudioMixerTest : public AudioSceneTest
{
protected:
    void StartAudio()
    {
        // The rate is fixed because tests count in samples: the hold-off of 44100 is one second at
        // this rate, and Render(22050) is half a second.
        LoadManager([](AudioManager& manager) { manager.SetSampleRate(44100); });
        PumpOnly();
    }

    AudioMixer& MakeMixer(const AudioMixerConstant& constant, const std::string& name = "Mixer")
    {
        AudioMixerSettings settings;
        settings.constant = &constant;
        settings.name = name;
        settings.allocator = &m_Allocator;
        return MakeMixer(settings);
    }

    // The mixer reads a copy of the constant that lives as long as the mixer.
    AudioMixer& MakeMixer(AudioMixerSettings settings)
    {
        // A deque keeps its elements in place when it grows at the end, so constants handed to
        // earlier mixers stay valid. In a vector, the second mixer of a test could leave the first
        // with a dangling pointer.
        m_Constants.push_back(*settings.constant);
        settings.constant = &m_Constants.back();
        // Owning each mixer through a pointer keeps the returned reference good when the vector
        // reallocates, as in the parent and child routing test.
        m_Mixers.push_back(std::make_unique<AudioMixer>(settings));
        return *m_Mixers.back();
    }

    // A 2D source playing a steady tone into the mixer group bound to `instanceID` (0: none).
    AudioSource& PlayTone(int32_t instanceID, double seconds = 1.0)
    {
        GameObject& gameObject = MakeGameObject("Speaker");
        // The object stays inactive until play-on-awake is off, so activating it cannot start the
        // source. Playback begins at the Play call, after the clip and output group are set.
        gameObject.SetActive(false);
        AudioSource* source = Add<AudioSource>(gameObject);
        source->SetPlayOnAwake(false);
        gameObject.SetActive(true);
        source->SetAudioClip(NewToneClip("tone" + std::to_string(m_Tones++), seconds, 0.5f));
        source->SetOutputGroupInstanceID(instanceID);
        source->Play();
        UpdateAudio();
        return *source;
    }

    // Measures only the 4096 frames after the first 4096, which gives starting sources and gain
    // ramps time to settle. Each call also moves playback on by 8192 frames, about 0.19 s, so the
    // clip must outlast all the measurements made on it.
    double ToneLevel()
    {
        std::vector<float> capture = Render(8192);
        return KitTest::Rms(capture, 2, 0, 4096, 4096);
    }

    ~AudioMixerTest() override
    {
        // The mixers go while the constants and the allocator they point to still exist, and
        // before the base fixture is torn down.
        m_Mixers.clear();
    }

    kinetra::memory::KinetraAllocator m_Allocator{kMemAudio};
    std::deque<AudioMixerConstant> m_Constants;
    std::vector<std::unique_ptr<AudioMixer>> m_Mixers;
    int m_Tones = 0;
};

TEST(AudioMixerArithmetic, DecibelsAndTransitionCurves)
{
    // Gain is 10^(dB / 20): -6.0206 dB gives 0.5 and 20 dB gives 10. From -80 dB down the expected
    // gain is zero, and a NaN must also end as silence instead of spreading into the mix.
    struct GainCase
    {
        float decibels;
        float gain;
    };
    for (GainCase c : {GainCase{-80.0f, 0.0f}, GainCase{-120.0f, 0.0f}, GainCase{0.0f, 1.0f}, GainCase{-6.0206f, 0.5f},
                       GainCase{20.0f, 10.0f}, GainCase{std::nanf(""), 0.0f}})
        EXPECT_NEAR(AudioMixerDecibelsToGain(c.decibels), c.gain, 1e-4) << c.decibels;

    // Curve 1 is smoothstep: at 0.25 it gives 3 * 0.0625 - 2 * 0.015625 = 0.15625, hence 1.5625.
    // Curve 2 squares the progress and curve 3 takes its root. Curve 4 jumps to the end value as
    // soon as progress leaves 0, while curve 5 holds the start value until progress reaches 1. The
    // unknown curves 6 and -1 stay at the start value.
    struct CurveCase
    {
        int32_t curve;
        float progress;
        float value;
    };
    // From 0 to 10.
    for (CurveCase c : {CurveCase{0, 0.25f, 2.5f}, CurveCase{1, 0.5f, 5.0f}, CurveCase{1, 0.25f, 1.5625f},
                        CurveCase{2, 0.5f, 2.5f}, CurveCase{3, 0.25f, 5.0f}, CurveCase{4, 0.0f, 0.0f},
                        CurveCase{4, 0.001f, 10.0f}, CurveCase{5, 0.999f, 0.0f}, CurveCase{5, 1.0f, 10.0f},
                        CurveCase{6, 0.5f, 0.0f}, CurveCase{-1, 1.0f, 0.0f}})
        EXPECT_NEAR(AudioMixerTransitionValue(c.curve, 0.0f, 10.0f, c.progress), c.value, 1e-4)
            << "curve " << c.curve << " at " << c.progress;
    // With equal ends the result must be exactly that value, so this compares without a tolerance.
    EXPECT_EQ(AudioMixerTransitionValue(2, 3.0f, 3.0f, 0.1f), 3.0f);
}

TEST_F(AudioMixerTest, SoloAndMuteResolveOverTheTree)
{
    StartAudio();
    struct Case
    {
        const char* what;
        int soloGroup;
        int muteGroup;
        std::vector<bool> muted;    // root, A, B, A1
    };
    // Group indices are 0 root, 1 A, 2 B and 3 A1, a child of A. Solo reaches down but not up:
    // soloing A keeps A1 open, while soloing A1 marks its parent A as muted. Mute also passes to
    // children, so muting A mutes A1.
    const Case cases[] = {
        {"nothing", -1, -1, {false, false, false, false}},
        {"solo A", 1, -1, {true, false, true, false}},
        {"solo A1", 3, -1, {true, true, true, false}},
        {"mute A", -1, 1, {false, true, false, true}},
        {"mute A under solo B", 2, 1, {true, true, false, true}},
    };
    for (const Case& c : cases)
    {
        MixerBuilder builder;
        builder.AddGroup("Master", -1);
        builder.AddGroup("A", 0);
        builder.AddGroup("B", 0);
        builder.AddGroup("A1", 1);
        if (c.soloGroup >= 0)
            builder.constant.groups[size_t(c.soloGroup)].solo = true;
        if (c.muteGroup >= 0)
            builder.constant.groups[size_t(c.muteGroup)].mute = true;
        AudioMixer& mixer = MakeMixer(builder.constant);
        ASSERT_TRUE(mixer.EnsureInitialized()) << c.what;
        for (uint32_t g = 0; g < 4; ++g)
        {
            EXPECT_EQ(mixer.IsGroupMuted(g), c.muted[g]) << c.what << ", group " << g;
            // The muted flag alone is not enough: a lookup on a muted group has to hand out the
            // shared MuteGroup, since that is where sources playing into the group end up.
            std::string routed = GroupName(mixer.GetGroupChannelGroup(Guid(g)));
            EXPECT_EQ(routed == "MuteGroup", c.muted[g]) << c.what << ", group " << g << " routes to " << routed;
        }
        mixer.Release();
    }
}

TEST_F(AudioMixerTest, GroupVolumeAndMuteAreHeardInTheCapture)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    builder.AddGroup("Half", 0, -6.0206f);
    builder.AddGroup("Silent", 0);
    builder.constant.groups[2].mute = true;
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());
    mixer.UpdateOutputRouting();
    mixer.BindGroupInstanceID(9001, 1);
    mixer.BindGroupInstanceID(9002, 2);

    // Instance ID 0 plays past the mixer and gives the reference level. Dividing by it takes the
    // amplitude of the clip out of the later checks.
    AudioSource& reference = PlayTone(0);
    double full = ToneLevel();
    ASSERT_GT(full, 0.1);
    // Each tone is stopped before the next starts, or the two would add up in the capture.
    reference.Stop();

    AudioSource& half = PlayTone(9001);
    // The source's wet group hangs below the mixer group it plays into, so the parent's name shows
    // the routing. A missing wet group turns into an empty name and fails the comparison.
    EXPECT_EQ(GroupName(half.GetWetGroup() != nullptr ? [&] {
                  FMOD::ChannelGroup* parent = nullptr;
                  half.GetWetGroup()->getParentGroup(&parent);
                  return parent;
              }()
                                                     : nullptr),
              "Half");
    EXPECT_NEAR(ToneLevel() / full, 0.5, 0.005);
    half.Stop();

    AudioSource& muted = PlayTone(9002);
    FMOD::ChannelGroup* parent = nullptr;
    muted.GetWetGroup()->getParentGroup(&parent);
    EXPECT_EQ(GroupName(parent), "MuteGroup");
    EXPECT_LT(ToneLevel(), 1e-6);
}

TEST_F(AudioMixerTest, SnapshotTransitionsFollowTheirCurves)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    uint32_t linear = builder.AddParameter(0.0f, 10.0f);
    uint32_t held = builder.AddParameter(0.0f, 10.0f);
    // The override belongs to the target snapshot and replaces the curve for this one parameter.
    // Curve 5 holds the old value until the transition is complete.
    builder.constant.snapshots[1].overrides.push_back(AudioMixerTransitionOverride{held, 5});
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());

    // After half of the one second, the linear parameter is at 0 + 0.5 * 10 = 5 and the held one
    // is still 0. The second half brings both to exactly 10.
    mixer.TransitionToSnapshot(1, 1.0f);
    mixer.Update(0.5f);
    EXPECT_NEAR(mixer.GetCurrentValue(linear), 5.0f, 1e-5);
    EXPECT_EQ(mixer.GetCurrentValue(held), 0.0f);
    mixer.Update(0.5f);
    EXPECT_EQ(mixer.GetCurrentValue(linear), 10.0f);
    EXPECT_EQ(mixer.GetCurrentValue(held), 10.0f);

    // A transition of zero length has to finish in the next Update even when no time passes,
    // without dividing by the duration.
    mixer.TransitionToSnapshot(0, 0.0f);
    mixer.Update(0.0f);
    EXPECT_EQ(mixer.GetCurrentValue(linear), 0.0f);
    EXPECT_EQ(mixer.GetCurrentValue(held), 0.0f);
}

TEST_F(AudioMixerTest, SnapshotVolumeRampsTheGroupFader)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    // Index 0 is the volume of Master, because AddGroup made the first parameter. Only snapshot 1
    // is silent, so going back to snapshot 0 must restore a gain of 1.
    builder.constant.snapshots[1].values[0] = -80.0f;
    builder.constant.snapshots[1].transitionType = 0;
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());
    mixer.TransitionToSnapshot(1, 0.0f);
    mixer.Update(0.02f);
    // This reads the gain the fader is heading for, which Update sets at once, so nothing has to
    // be rendered. At -80 dB it must be exactly zero.
    EXPECT_EQ(mixer.GetRuntime()->faders[0].targetGain, 0.0f);
    mixer.TransitionToSnapshot(0, 0.0f);
    mixer.Update(0.02f);
    EXPECT_EQ(mixer.GetRuntime()->faders[0].targetGain, 1.0f);
}

TEST_F(AudioMixerTest, SilentSendIsBypassedButDuckVolumeNeverIs)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    builder.AddGroup("Effects", 0);
    // The group asks for its effects to be bypassed, yet the duck is expected to run throughout,
    // and the send to follow nothing but its level.
    builder.constant.groups[1].bypassEffects = true;
    uint32_t sendLevel = builder.AddParameter(-80.0f, 0.0f);
    uint32_t receive = builder.AddEffect(kMixerEffectReceive, 0);
    uint32_t send = builder.AddEffect(kMixerEffectSend, 1, int32_t(sendLevel), int32_t(receive));
    uint32_t duck = builder.AddEffect(kMixerEffectDuckVolume, 1);
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());

    auto bypassed = [&](uint32_t effect) {
        bool state = false;
        EXPECT_EQ(mixer.GetRuntime()->effects[effect].unit->getBypass(&state), FMOD_OK);
        return state;
    };
    ASSERT_NE(mixer.GetRuntime()->effects[send].unit, nullptr);
    // Sharing one side chain is what connects the pair: the send writes into the same object its
    // receive reads.
    EXPECT_EQ(mixer.GetRuntime()->effects[send].sideChain, mixer.GetRuntime()->effects[receive].sideChain);
    EXPECT_TRUE(bypassed(send));
    EXPECT_FALSE(bypassed(duck));
    EXPECT_FALSE(bypassed(receive));

    // Snapshot 1 lifts the send level from -80 dB to 0 dB, and the Update that applies it must
    // also clear the bypass.
    mixer.TransitionToSnapshot(1, 0.0f);
    mixer.Update(0.02f);
    EXPECT_FALSE(bypassed(send));
    EXPECT_FALSE(bypassed(duck));
}

TEST_F(AudioMixerTest, SendFeedsItsReceiveInTheCapture)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    builder.AddGroup("Dry", 0);
    builder.AddGroup("Return", 0);
    uint32_t level = builder.AddParameter(-6.0206f, -6.0206f);
    // The receive sits in Return and the send in Dry, so the tone reaches Master by two paths.
    // Both snapshots hold the same level, so it does not matter which one is current.
    uint32_t receive = builder.AddEffect(kMixerEffectReceive, 2);
    builder.AddEffect(kMixerEffectSend, 1, int32_t(level), int32_t(receive));
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());
    mixer.UpdateOutputRouting();
    mixer.BindGroupInstanceID(77, 1);

    AudioSource& reference = PlayTone(0);
    double full = ToneLevel();
    reference.Stop();
    // The two paths add up to 1.5 only if they arrive in phase. A send that reached its receive a
    // block late would shift the tone and change the sum.
    PlayTone(77);
    // The dry group is heard as it is, the return adds half of it once more.
    EXPECT_NEAR(ToneLevel() / full, 1.5, 0.01);
}

TEST_F(AudioMixerTest, DuckVolumeLowersItsGroupWhileTheSideChainIsLoud)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    builder.AddGroup("Music", 0);
    builder.AddGroup("Voice", 0, -80.0f);    // heard only through the side chain
    uint32_t sendLevel = builder.AddParameter(0.0f, 0.0f);
    // Here the send target is the duck effect itself, so Voice drives the gain of Music. Voice
    // still reaches the side chain with its own volume at -80 dB, so the send must not depend on
    // the group fader.
    uint32_t duck = builder.AddEffect(kMixerEffectDuckVolume, 1);
    builder.AddEffect(kMixerEffectSend, 2, int32_t(sendLevel), int32_t(duck));
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());
    mixer.UpdateOutputRouting();
    mixer.BindGroupInstanceID(31, 1);
    mixer.BindGroupInstanceID(32, 2);

    PlayTone(31, 3.0);
    // Half a second lets the level settle before it is measured. Both waits and both measurements
    // take 2 * (22050 + 8192) = 60484 frames, about 1.4 s, well inside the 3 s clip.
    Render(22050);
    double alone = ToneLevel();
    ASSERT_GT(alone, 0.3);
    PlayTone(32, 3.0);
    Render(22050);
    double ducked = ToneLevel();
    // The effect has no parameters of its own here, so the bounds are wide: clearly lower, but far
    // from silent.
    EXPECT_LT(ducked / alone, 0.95);
    EXPECT_GT(ducked / alone, 0.6);
}

TEST_F(AudioMixerTest, SilentTreeSuspendsAndResumeReactivatesWithHoldOff)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    AudioMixerSettings settings;
    settings.constant = &builder.constant;
    settings.name = "Quiet";
    settings.allocator = &m_Allocator;
    settings.suspensionEnabled = true;
    settings.suspensionThresholdDB = -60.0f;
    AudioMixer& mixer = MakeMixer(settings);
    ASSERT_TRUE(mixer.EnsureInitialized());
    mixer.UpdateOutputRouting();

    FMOD::DSP* head = nullptr;
    ASSERT_EQ(mixer.GetRuntime()->groupChannelGroups[0]->getDSPHead(&head), FMOD_OK);
    // Nothing plays, so the tree is below the threshold and this single Update suspends it. The
    // inactive DSP head and a counter of -1 are the marks of a suspended mixer.
    mixer.Update(0.02f);
    bool active = true;
    head->getActive(&active);
    EXPECT_FALSE(active);
    EXPECT_EQ(mixer.GetRuntime()->faders[0].holdOffCounter, -1);

    // Resume starts a hold-off of one second in samples. Without it the next Update would find the
    // tree still silent and suspend it again before any sound could arrive.
    mixer.Resume();
    head->getActive(&active);
    EXPECT_TRUE(active);
    EXPECT_EQ(mixer.GetRuntime()->faders[0].holdOffCounter, 44100);
    // Still held off: the next update keeps it running, and the fader counts down per block.
    mixer.Update(0.02f);
    head->getActive(&active);
    EXPECT_TRUE(active);
    Render(1024);
    EXPECT_EQ(mixer.GetRuntime()->faders[0].holdOffCounter, 44100 - 1024);
}

TEST_F(AudioMixerTest, PlayingSourceKeepsItsMixerAwake)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    AudioMixerSettings settings;
    settings.constant = &builder.constant;
    settings.allocator = &m_Allocator;
    settings.suspensionEnabled = true;
    settings.suspensionThresholdDB = -60.0f;
    AudioMixer& mixer = MakeMixer(settings);
    // Binding works before the runtime exists. Playing a source into the bound group then builds
    // it, which is why this test never calls EnsureInitialized.
    mixer.BindGroupInstanceID(5, 0);
    AudioSource& source = PlayTone(5);
    ASSERT_TRUE(mixer.HasRuntime());
    mixer.UpdateOutputRouting();
    // With the hold-off used up, the playing source is left as the reason for the mixer to stay
    // active.
    mixer.GetRuntime()->faders[0].holdOffCounter = 0;
    mixer.Update(0.02f);
    FMOD::DSP* head = nullptr;
    mixer.GetRuntime()->groupChannelGroups[0]->getDSPHead(&head);
    bool active = false;
    head->getActive(&active);
    EXPECT_TRUE(active);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioMixerTest, EffectsThatCannotBeMadeAreReportedAndTheNextIsBuilt)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    builder.AddEffectName("Missing Reverb");
    uint32_t named = builder.AddEffect(kMixerEffectFirstNamed, 0);
    // The kit builds none of type 500.
    uint32_t kit = builder.AddEffect(500, 0);
    uint32_t next = builder.AddEffect(kMixerEffectReceive, 0);
    AudioMixer& mixer = MakeMixer(builder.constant);
    // Capturing starts before EnsureInitialized, because the messages are written while the
    // effects are being built.
    LogCapture log;
    ASSERT_TRUE(mixer.EnsureInitialized());
    EXPECT_TRUE(log.Contains("Audio effect Missing Reverb could not be found. Check that the project contains the correct "
                             "native audio plugin libraries and that the importer settings are set up correctly.",
                             kLogTypeError));
    EXPECT_TRUE(log.Contains("Could not initialise internal audio effect", kLogTypeError));
    // A failed effect keeps its slot with a null unit, so runtime indices still match those in the
    // constant and send targets stay correct.
    EXPECT_EQ(mixer.GetRuntime()->effects[named].unit, nullptr);
    EXPECT_EQ(mixer.GetRuntime()->effects[kit].unit, nullptr);
    EXPECT_NE(mixer.GetRuntime()->effects[next].unit, nullptr);
    EXPECT_EQ(mixer.GetRuntime()->effects[named].wetLevel, 0.0f);
}

TEST_F(AudioMixerTest, AKitLowPassEffectGetsItsUnitAndItsSnapshotCutoffIsHeard)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    uint32_t lowPass = builder.AddEffect(FMOD_DSP_TYPE_LOWPASS, 0);
    // Cutoff 22 kHz in the first snapshot, 100 Hz in the second; the resonance of a flat pass band.
    builder.constant.effects[lowPass].parameterIndices.push_back(builder.AddParameter(22000.0f, 100.0f));
    // The position in parameterIndices is the parameter number of the unit: the first entry drives
    // the cutoff, the second the resonance.
    builder.constant.effects[lowPass].parameterIndices.push_back(builder.AddParameter(0.7071f, 0.7071f));
    AudioMixer& mixer = MakeMixer(builder.constant);
    LogCapture log;
    ASSERT_TRUE(mixer.EnsureInitialized());
    EXPECT_FALSE(log.Contains("Could not initialise internal audio effect", kLogTypeError));
    ASSERT_NE(mixer.GetRuntime()->effects[lowPass].unit, nullptr);
    mixer.UpdateOutputRouting();
    mixer.BindGroupInstanceID(9001, 0);

    PlayTone(9001, 2.0);
    // A cutoff of 22 kHz leaves the 440 Hz tone practically untouched, so this serves as the
    // reference.
    double open = ToneLevel();
    ASSERT_GT(open, 0.1);
    mixer.TransitionToSnapshot(1, 0.0f);
    // Update passes the new cutoff to the unit. With 4.4^4 = 374.8, the expected ratio below is 1
    // / sqrt(375.8), about 0.052.
    mixer.Update(0.02f);
    float cutoff = 0.0f;
    mixer.GetRuntime()->effects[lowPass].unit->getParameter(FMOD_DSP_LOWPASS_CUTOFF, &cutoff, nullptr, 0);
    EXPECT_EQ(cutoff, 100.0f);
    // A second-order low-pass of 100 Hz passes 1 / sqrt(1 + (440 / 100)^4) of a 440 Hz tone.
    EXPECT_NEAR(ToneLevel() / open, 1.0 / std::sqrt(1.0 + std::pow(4.4, 4.0)), 0.005);
}

TEST_F(AudioMixerTest, OutputRoutingFollowsTheOutputGroupOrFallsBackToTheDevice)
{
    StartAudio();
    MixerBuilder parentBuilder;
    parentBuilder.AddGroup("Master", -1);
    parentBuilder.AddGroup("Music", 0);
    AudioMixer& parentMixer = MakeMixer(parentBuilder.constant, "Parent");

    MixerBuilder childBuilder;
    childBuilder.AddGroup("ChildMaster", -1);
    AudioMixerSettings settings;
    settings.constant = &childBuilder.constant;
    settings.name = "Child";
    settings.allocator = &m_Allocator;
    settings.output = AudioMixerGroupRef{&parentMixer, Guid(1)};
    AudioMixer& child = MakeMixer(settings);
    // Routing builds what it needs: neither mixer was initialized before, and this call creates
    // the child's runtime and the parent's as well.
    child.UpdateOutputRouting();
    FMOD::ChannelGroup* above = nullptr;
    child.GetRuntime()->groupChannelGroups[0]->getParentGroup(&above);
    EXPECT_EQ(GroupName(above), "Music");
    EXPECT_TRUE(parentMixer.HasRuntime());

    // MakeMixer takes the settings by value, so they can be reused: only the name and output
    // change, and the constant is copied again from childBuilder.
    settings.name = "Lost";
    settings.output = AudioMixerGroupRef{&parentMixer, Guid(42)};
    AudioMixer& lost = MakeMixer(settings);
    LogCapture log;
    lost.UpdateOutputRouting();
    EXPECT_TRUE(log.Contains("Invalid AudioMixerGroup output for mixer: Lost, routing directly to device output.", kLogTypeError));
    lost.GetRuntime()->groupChannelGroups[0]->getParentGroup(&above);
    EXPECT_EQ(above, m_Manager->GetChannelGroup_FX_UseVolume());
}

TEST_F(AudioMixerTest, KitFailuresArePrintedAndTheBuildGoesOn)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    AudioMixer& mixer = MakeMixer(builder.constant);
    LogCapture log;
    // Makes the next setMute call fail, which happens during the build. The mixer must still come
    // up, because one failed call is reported and not treated as fatal.
    FMOD::KitCallLog::FailNextCall("ChannelGroup::setMute", FMOD_ERR_INTERNAL);
    EXPECT_TRUE(mixer.EnsureInitialized());
    // The search text stops before the line number, so edits to the mixer source do not break the
    // test. The report goes to the console text only; the captured log has to stay empty.
    EXPECT_NE(log.ConsoleText().find("FMOD error in Runtime/Audio/mixer/AudioMixer.cpp line "), std::string::npos)
        << log.ConsoleText();
    EXPECT_NE(log.ConsoleText().find(FormatString(": code=%s (33)\n", FMODErrorText(FMOD_ERR_INTERNAL))), std::string::npos)
        << log.ConsoleText();
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioMixerTest, WithoutASoundSystemEveryOperationReportsTheMixerNotInitialized)
{
    // StartAudio is left out on purpose: the manager is produced and registered by hand, so it
    // exists without a sound system.
    m_Manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Manager->Reset();
    SetManagerInContext(kAudioManager, m_Manager);
    ASSERT_EQ(m_Manager->GetFMODSystem(), nullptr);
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    AudioMixer& mixer = MakeMixer(builder.constant);
    LogCapture log;
    EXPECT_FALSE(mixer.EnsureInitialized());
    EXPECT_EQ(mixer.GetGroupChannelGroup(Guid(0)), nullptr);
    mixer.UpdateOutputRouting();
    mixer.Resume();
    mixer.Update(0.02f);
    // Five calls were made above but four messages are expected, so at least one of them reports
    // failure only through its result.
    EXPECT_EQ(log.CountOf("Mixer is not initialized"), 4u);

    log.Clear();
    // With audio disabled on purpose, a missing runtime is normal: the calls still return nothing
    // but must not log an error.
    m_Manager->SetDisableAudio(true);
    EXPECT_EQ(mixer.GetGroupChannelGroup(Guid(0)), nullptr);
    mixer.Update(0.02f);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AudioMixerTest, ConstantWithIndicesOutsideItsArraysIsNeverBuilt)
{
    StartAudio();
    struct Case
    {
        const char* what;
        void (*damage)(AudioMixerConstant&);
    };
    // Each case breaks one rule of a constant with three groups, one effect and three values per
    // snapshot. Parents must come before their children, the root has none, and each index must
    // lie inside its array. Dropping a value leaves a snapshot with 2 against a parameterCount of
    // 3.
    const Case cases[] = {
        {"parent after child", [](AudioMixerConstant& c) { c.groups[1].parentIndex = 2; }},
        {"root with a parent", [](AudioMixerConstant& c) { c.groups[0].parentIndex = 1; }},
        {"volume outside the values", [](AudioMixerConstant& c) { c.groups[1].volumeParameter = 99; }},
        {"effect in no group", [](AudioMixerConstant& c) { c.effects[0].groupIndex = 7; }},
        {"send target outside", [](AudioMixerConstant& c) { c.effects[0].sendTargetEffect = 3; }},
        {"short snapshot", [](AudioMixerConstant& c) { c.snapshots[1].values.pop_back(); }},
        {"no snapshots", [](AudioMixerConstant& c) { c.snapshots.clear(); }},
        {"effect parameter outside", [](AudioMixerConstant& c) { c.effects[0].parameterIndices.push_back(50); }},
    };
    for (const Case& c : cases)
    {
        MixerBuilder builder;
        builder.AddGroup("Master", -1);
        builder.AddGroup("A", 0);
        builder.AddGroup("B", 0);
        builder.AddEffect(kMixerEffectReceive, 1);
        // The damage has to come before MakeMixer, as the mixer reads its own copy and would not
        // see a later change.
        c.damage(builder.constant);
        AudioMixer& mixer = MakeMixer(builder.constant);
        EXPECT_FALSE(mixer.EnsureInitialized()) << c.what;
    }
}

TEST_F(AudioMixerTest, ClosingTheSoundSystemReleasesTheRuntime)
{
    StartAudio();
    MixerBuilder builder;
    builder.AddGroup("Master", -1);
    // The effect gives the runtime a DSP unit to let go of in addition to its channel groups.
    builder.AddEffect(kMixerEffectDuckVolume, 0);
    AudioMixer& mixer = MakeMixer(builder.constant);
    ASSERT_TRUE(mixer.EnsureInitialized());
    // The mixer object outlives the sound system here, so it must drop the runtime now and not
    // keep units of a closed system until its destructor.
    m_Manager->CloseFMOD();
    EXPECT_FALSE(mixer.HasRuntime());
}
}  // namespace
