/*
 * Checks how the mixer combines groups, channels and DSP units by rendering a known tone and
 * comparing the captured samples with it. The fixture writes a 440 Hz stereo tone to a temporary
 * file and opens it, and its helpers build scaling units and start channels for the tests. Tests
 * that listen pull the sound through Render on the fixture's system, so a setting made between two
 * renders takes effect at a known point. The scaling callback reports through file-level counters
 * that SetUp resets, and one test runs it on the output thread of a second system.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr int kRate = 44100;

// Atomic because a mixer thread may increment it while the test thread polls it.
std::atomic<int> gReads{0};
// Stays at -1 until the callback has run, so a unit that was never read cannot pass for one that
// saw a real channel count.
std::atomic<int> gLastOutputChannels{-1};
std::atomic<bool> gReadOnCaller{false};
// Needs no atomic: SetUp writes it before the test creates its units, and the callback only reads
// it.
std::thread::id gCaller;

// Scales by the factor kept in the unit's plug-in data.
FMOD_RESULT ScaleRead(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int inchannels, int outchannels)
{
    ++gReads;
    gLastOutputChannels = outchannels;
    if (std::this_thread::get_id() == gCaller)
        gReadOnCaller = true;
    float factor = *static_cast<float*>(state->plugindata);
    // length counts frames, so the loop covers length times channels interleaved floats: 1024
    // stereo frames are 2048 values. The output is filled by the input's channel count, which
    // relies on both counts being equal.
    for (unsigned int i = 0; i < length * unsigned(inchannels); ++i)
        out[i] = in[i] * factor;
    return FMOD_OK;
}

// The units keep the address of these factors and read through it on each callback, so they need
// to live as long as the program.
float gHalf = 0.5f;
float gThird = 1.0f / 3.0f;

// A create callback receives only the state and has no parameter for a factor, hence one callback
// for each factor.
FMOD_RESULT AttachHalf(FMOD_DSP_STATE* state)
{
    state->plugindata = &gHalf;
    return FMOD_OK;
}

FMOD_RESULT AttachThird(FMOD_DSP_STATE* state)
{
    state->plugindata = &gThird;
    return FMOD_OK;
}

// Ignores the distance, so the expected level does not depend on where the source is placed.
float QuarterRolloff(FMOD_CHANNEL*, float) { return 0.25f; }

class MixerGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gReads = 0;
        gLastOutputChannels = -1;
        gReadOnCaller = false;
        gCaller = std::this_thread::get_id();
        // Half a second is 22050 frames, more than any test here renders in total, so the tone
        // never ends during a capture. The float file format keeps the samples exact, which lets
        // captures be compared with m_Tone directly.
        m_Tone = KitTest::Sine(440.0, kRate, 2, kRate / 2, 0.5f);
        std::string path = m_Folder.Child("tone.wav");
        ASSERT_TRUE(KitTest::WriteSoundFile(path, m_Tone, kRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        ASSERT_EQ(m_System->createSound(path.c_str(), FMOD_2D | FMOD_CREATESAMPLE, nullptr, &m_Sound), FMOD_OK);
        ASSERT_EQ(m_System->getMasterChannelGroup(&m_Master), FMOD_OK);
    }

    FMOD::DSP* ScaleUnit(const char* name, FMOD_DSP_CREATECALLBACK attach)
    {
        FMOD_DSP_DESCRIPTION description;
        // Clears the callbacks that are not set below, and also leaves the terminating zero that
        // the shortened strncpy does not write for a long name.
        std::memset(&description, 0, sizeof(description));
        std::strncpy(description.name, name, sizeof(description.name) - 1);
        description.read = &ScaleRead;
        description.create = attach;
        FMOD::DSP* unit = nullptr;
        EXPECT_EQ(m_System->createDSP(&description, &unit), FMOD_OK);
        return unit;
    }

    // Starts the channel paused so that it is already in its group when its first sample is mixed.
    // A null group leaves it where playSound put it.
    FMOD::Channel* Play(FMOD::ChannelGroup* group)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, m_Sound, true, &channel), FMOD_OK);
        if (group != nullptr)
            channel->setChannelGroup(group);
        channel->setPaused(false);
        return channel;
    }

    // Gives the gain of the whole chain on the left channel. 440 Hz at 44100 Hz repeats after 2205
    // frames (22 periods), so a 4096-frame capture contains the same peaks as the full tone.
    double PeakRatio(const std::vector<float>& capture) { return KitTest::Peak(capture, 2, 0) / KitTest::Peak(m_Tone, 2, 0); }

    // Declared before the system and therefore destroyed after it, so the files outlast the system
    // that opened them.
    TemporaryFolder m_Folder;
    KitTest::PumpedSystem m_System;
    std::vector<float> m_Tone;
    FMOD::Sound* m_Sound = nullptr;
    FMOD::ChannelGroup* m_Master = nullptr;
};

TEST_F(MixerGraph, GroupVolumesMultiplyDownTheTree)
{
    FMOD::ChannelGroup* outer = nullptr;
    FMOD::ChannelGroup* inner = nullptr;
    m_System->createChannelGroup("outer", &outer);
    m_System->createChannelGroup("inner", &inner);
    ASSERT_EQ(outer->addGroup(inner), FMOD_OK);
    outer->setVolume(0.5f);
    inner->setVolume(0.5f);
    Play(inner);
    std::vector<float> capture = m_System.Render(4096);
    // 0.5 times 0.5 gives 0.25. The comparison begins at sample 0, so a volume that ramped up to
    // its value would fail.
    for (size_t i = 0; i < capture.size(); ++i)
        ASSERT_FLOAT_EQ(capture[i], m_Tone[i] * 0.25f) << "sample " << i;
}

TEST_F(MixerGraph, MuteOrPauseOfAParentSilencesTheChild)
{
    FMOD::ChannelGroup* outer = nullptr;
    FMOD::ChannelGroup* inner = nullptr;
    m_System->createChannelGroup("outer", &outer);
    m_System->createChannelGroup("inner", &inner);
    outer->addGroup(inner);
    Play(inner);
    outer->setMute(true);
    EXPECT_EQ(KitTest::Peak(m_System.Render(2048), 2, 0), 0.0);
    outer->setMute(false);
    outer->setPaused(true);
    EXPECT_EQ(KitTest::Peak(m_System.Render(2048), 2, 0), 0.0);
    outer->setPaused(false);
    // Three renders of 2048 frames stay well inside the tone's 22050, so the sound has to come
    // back whether or not the channel advanced while silent.
    EXPECT_GT(KitTest::Peak(m_System.Render(2048), 2, 0), 0.4);
}

TEST_F(MixerGraph, AddGroupMovesAGroupAndRefusesACycle)
{
    FMOD::ChannelGroup* a = nullptr;
    FMOD::ChannelGroup* b = nullptr;
    m_System->createChannelGroup("a", &a);
    m_System->createChannelGroup("b", &b);
    ASSERT_EQ(a->addGroup(b), FMOD_OK);
    FMOD::ChannelGroup* parent = nullptr;
    b->getParentGroup(&parent);
    EXPECT_EQ(parent, a);
    int count = -1;
    m_Master->getNumGroups(&count);
    // With both groups still directly under the master the count would be 2; 1 shows that b was
    // moved rather than linked twice.
    EXPECT_EQ(count, 1);
    // a already holds b, so this link would make each group the other's ancestor.
    EXPECT_EQ(b->addGroup(a), FMOD_ERR_INVALID_PARAM);
}

TEST_F(MixerGraph, AddedUnitsStackAtTheHeadAndRemovingTheMiddleOneKeepsTheChainSounding)
{
    FMOD::DSP* first = ScaleUnit("first", &AttachHalf);
    FMOD::DSP* second = ScaleUnit("second", &AttachThird);
    FMOD::DSP* third = ScaleUnit("third", &AttachHalf);
    m_Master->addDSP(first, nullptr);
    m_Master->addDSP(second, nullptr);
    m_Master->addDSP(third, nullptr);
    FMOD::DSP* head = nullptr;
    m_Master->getDSPHead(&head);
    // Each added unit becomes the new head and takes the former head as its input, so the order
    // from the head down is third, second, first.
    EXPECT_EQ(head, third);
    FMOD::DSP* below = nullptr;
    head->getInput(0, &below, nullptr);
    EXPECT_EQ(below, second);

    Play(nullptr);
    // 0.5 × 1/3 × 0.5 is about 0.0833. Once the middle unit is gone, 0.5 × 0.5 leaves 0.25, and a
    // gap left in the chain would give silence instead.
    EXPECT_NEAR(PeakRatio(m_System.Render(4096)), 0.5 / 3.0 * 0.5, 1e-5);
    ASSERT_EQ(second->remove(), FMOD_OK);
    head->getInput(0, &below, nullptr);
    EXPECT_EQ(below, first);
    EXPECT_NEAR(PeakRatio(m_System.Render(4096)), 0.25, 1e-5);
}

TEST_F(MixerGraph, CustomUnitReadsOnTheMixerThreadWithOutputChannelsEqualToInput)
{
    // The system's own output thread, not the test's pump, runs the unit.
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    ASSERT_EQ(system->init(8, 0, nullptr), FMOD_OK);
    FMOD_DSP_DESCRIPTION description;
    std::memset(&description, 0, sizeof(description));
    description.channels = 0;
    description.read = &ScaleRead;
    description.create = &AttachHalf;
    FMOD::DSP* unit = nullptr;
    ASSERT_EQ(system->createDSP(&description, &unit), FMOD_OK);
    FMOD::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->addDSP(unit, nullptr);
    // Waits at most 400 × 5 ms, two seconds, and ends early after two reads. No channel plays on
    // this system, so the unit has to be read even when there is nothing to hear.
    for (int wait = 0; wait < 400 && gReads.load() < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    system->close();
    system->release();
    EXPECT_GE(gReads.load(), 2);
    EXPECT_FALSE(gReadOnCaller.load());
    EXPECT_EQ(gLastOutputChannels.load(), 2);
}

TEST_F(MixerGraph, BypassedUnitPassesItsInputWithoutItsReadCallback)
{
    FMOD::DSP* unit = ScaleUnit("half", &AttachHalf);
    m_Master->addDSP(unit, nullptr);
    unit->setBypass(true);
    Play(nullptr);
    // The unit would halve the level if it ran, so a ratio of 1 together with zero reads shows the
    // signal went around it.
    EXPECT_NEAR(PeakRatio(m_System.Render(4096)), 1.0, 1e-6);
    EXPECT_EQ(gReads.load(), 0);
}

TEST_F(MixerGraph, RolloffCallbackOfAQuarterLowersTheLevelBy12Decibels)
{
    m_System->set3DRolloffCallback(&QuarterRolloff);
    FMOD::Sound* sound3D = nullptr;
    std::string path = m_Folder.Child("tone.wav");
    // The tone is opened again as a 3D sound because the fixture's m_Sound is 2D, and distance
    // rolloff applies to 3D sounds.
    ASSERT_EQ(m_System->createSound(path.c_str(), FMOD_3D | FMOD_CREATESAMPLE, nullptr, &sound3D), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound3D, true, &channel), FMOD_OK);
    FMOD_VECTOR ahead = {0, 0, 5};
    channel->set3DAttributes(&ahead, nullptr);
    channel->setPaused(false);
    std::vector<float> capture = m_System.Render(8192);
    // 20·log10(0.25) is -12.04 dB. Only the left channel is measured, so the source sits straight
    // ahead, where panning favours neither side.
    double level = 20.0 * std::log10(KitTest::Rms(capture, 2, 0, 0, 8192) / KitTest::Rms(m_Tone, 2, 0, 0, 8192));
    EXPECT_NEAR(level, -12.04, 0.05);
}

TEST_F(MixerGraph, OutputUnitSeesTheMasterHeadAndNoOtherUnit)
{
    FMOD::DSP* head = nullptr;
    m_Master->getDSPHead(&head);
    FMOD::DSP* output = nullptr;
    ASSERT_EQ(head->getOutput(0, &output, nullptr), FMOD_OK);
    int inputs = 0;
    output->getNumInputs(&inputs);
    // Fatal, because the lookup of input 0 below only means something when that input exists.
    ASSERT_EQ(inputs, 1);
    FMOD::DSP* only = nullptr;
    output->getInput(0, &only, nullptr);
    EXPECT_EQ(only, head);
}
}  // namespace
