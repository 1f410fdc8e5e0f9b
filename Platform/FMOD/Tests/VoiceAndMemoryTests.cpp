/*
 * Checks the kit's limits and bookkeeping: virtual and real voices, output format, stream
 * readiness, memory counted by kind, the call log, error texts and how many ended channels are
 * kept. The playback tests write a short sine to a temporary folder, open it in a pumped system
 * and look at result codes, rendered frames or counters. The memory test also routes the kit's
 * allocations through counting functions that share global maps, so it has to install them before
 * its system exists and remove them after that system is gone.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr int kRate = 44100;

std::mutex gKindsLock;
std::map<FMOD_MEMORY_TYPE, long long> gBytesByKind;
// Remembers the kind and requested size by address, because the free function is given no size.
std::map<void*, std::pair<FMOD_MEMORY_TYPE, unsigned int>> gBlocks;

void* CountingAllocate(unsigned int size, FMOD_MEMORY_TYPE type, const char*)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so 20 bytes become 32. The
    // count below still uses the 20 that were asked for.
    void* block = std::aligned_alloc(16, (size + 15) & ~15u);
    std::lock_guard<std::mutex> lock(gKindsLock);
    gBytesByKind[type] += size;
    gBlocks[block] = {type, size};
    return block;
}

void CountingFree(void* block, FMOD_MEMORY_TYPE type, const char*)
{
    {
        std::lock_guard<std::mutex> lock(gKindsLock);
        auto found = gBlocks.find(block);
        // The recorded kind is used rather than the argument, so a block is subtracted from the
        // same count it was added to. A block with no record is freed without changing the counts.
        if (found != gBlocks.end())
        {
            gBytesByKind[found->second.first] -= found->second.second;
            gBlocks.erase(found);
        }
    }
    // Freed only after its record is gone. In the other order another thread could be given the
    // same address and have its new record erased here.
    std::free(block);
}

class VoicesAndMemory : public ::testing::Test
{
protected:
    // Writes a 440 Hz sine at half amplitude as a 16-bit WAV file in the fixture's folder and
    // returns its path; 0.5 seconds make 22050 frames. A failed write is reported, but the path is
    // returned all the same.
    std::string Tone(const char* name, int channels, double seconds)
    {
        std::string path = m_Folder.Child(name);
        EXPECT_TRUE(KitTest::WriteSoundFile(path, KitTest::Sine(440.0, kRate, channels, int64_t(seconds * kRate), 0.5f), kRate,
                                            channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
        return path;
    }

    TemporaryFolder m_Folder;
};

TEST_F(VoicesAndMemory, ExhaustedVirtualVoicesGiveChannelAlloc)
{
    KitTest::PumpedSystem system(3, 3);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(Tone("tone.wav", 1, 0.5).c_str(), FMOD_2D, nullptr, &sound), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    // The loop left the third channel in the variable, so the null check below shows that the
    // failed call cleared it.
    EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_EQ(channel, nullptr);
}

TEST_F(VoicesAndMemory, ChannelsBeyondTheRealVoicesAreSilentButAdvance)
{
    KitTest::PumpedSystem system(8, 1);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(Tone("tone.wav", 1, 0.5).c_str(), FMOD_2D, nullptr, &sound), FMOD_OK);
    FMOD::Channel* important = nullptr;
    FMOD::Channel* minor = nullptr;
    // Both start paused so that priority and pan are in place before either is mixed. The lower
    // number is the more important: 10 takes the single real voice from 200.
    system->playSound(FMOD_CHANNEL_FREE, sound, true, &minor);
    system->playSound(FMOD_CHANNEL_FREE, sound, true, &important);
    minor->setPriority(200);
    important->setPriority(10);
    minor->setPan(-1.0f);      // left only
    important->setPan(1.0f);   // right only
    minor->setPaused(false);
    important->setPaused(false);
    std::vector<float> capture = system.Render(4096);
    // With the two voices panned apart, each side of the capture tells whether its own voice was
    // heard.
    EXPECT_EQ(KitTest::Peak(capture, 2, 0), 0.0) << "the low priority is not heard";
    EXPECT_GT(KitTest::Peak(capture, 2, 1), 0.4);
    unsigned int position = 0;
    minor->getPosition(&position, FMOD_TIMEUNIT_PCM);
    // The unheard voice has moved by exactly the number of frames rendered, as if it had been
    // playing.
    EXPECT_EQ(position, 4096u);
}

TEST_F(VoicesAndMemory, RefusedSampleRateGivesInvalidParam)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    EXPECT_EQ(system->setSoftwareFormat(1000, FMOD_SOUND_FORMAT_PCM16, 0, 8, FMOD_DSP_RESAMPLER_LINEAR), FMOD_ERR_INVALID_PARAM);
    // The accepted call after the refused one shows that a refusal leaves the system usable.
    EXPECT_EQ(system->setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCM16, 0, 8, FMOD_DSP_RESAMPLER_LINEAR), FMOD_OK);
    int rate = 0;
    system->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(rate, 48000);
    system->release();
}

TEST_F(VoicesAndMemory, StreamPositionBeforeItHasBufferedIsNotReady)
{
    KitTest::PumpedSystem system;
    FMOD::Sound* stream = nullptr;
    ASSERT_EQ(system->createSound(Tone("tone.wav", 2, 0.5).c_str(), FMOD_2D | FMOD_CREATESTREAM, nullptr, &stream), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, stream, true, &channel), FMOD_OK);
    // The channel is paused, yet a single mixed block is enough to make the same call succeed.
    EXPECT_EQ(channel->setPosition(100, FMOD_TIMEUNIT_PCM), FMOD_ERR_NOTREADY);
    FMOD::Test_MixBlocks(system.Get(), 1);
    EXPECT_EQ(channel->setPosition(100, FMOD_TIMEUNIT_PCM), FMOD_OK);
}

TEST_F(VoicesAndMemory, StreamPlaysOnOneChannelAtATime)
{
    KitTest::PumpedSystem system;
    FMOD::Sound* stream = nullptr;
    ASSERT_EQ(system->createSound(Tone("tone.wav", 2, 0.5).c_str(), FMOD_2D | FMOD_CREATESTREAM, nullptr, &stream), FMOD_OK);
    FMOD::Channel* first = nullptr;
    FMOD::Channel* second = nullptr;
    system->playSound(FMOD_CHANNEL_FREE, stream, false, &first);
    system->playSound(FMOD_CHANNEL_FREE, stream, false, &second);
    bool playing = false;
    // Playing the stream again takes it away from the first channel, whose handle turns invalid
    // instead of reporting that it stopped.
    EXPECT_EQ(first->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(second->isPlaying(&playing), FMOD_OK);
}

TEST_F(VoicesAndMemory, SampleBytesCountUnderTheSampleKindAndStreamBuffersUnderTheStreamKinds)
{
    // Installed before the system is created, and the inner scope destroys the system before the
    // functions are put back. Otherwise a block could be taken with one allocator and returned to
    // another.
    ASSERT_EQ(FMOD::Memory_Initialize(nullptr, 0, &CountingAllocate, nullptr, &CountingFree, FMOD_MEMORY_ALL), FMOD_OK);
    {
        KitTest::PumpedSystem system;
        std::string path = Tone("tone.wav", 2, 1.0);
        long long before = gBytesByKind[FMOD_MEMORY_SAMPLEDATA];
        FMOD::Sound* sample = nullptr;
        ASSERT_EQ(system->createSound(path.c_str(), FMOD_2D | FMOD_CREATESAMPLE, nullptr, &sample), FMOD_OK);
        // The file holds 16-bit samples but memory holds floats: 44100 frames x 2 channels x 4
        // bytes = 352800. More is accepted, to leave room for padding.
        EXPECT_GE(gBytesByKind[FMOD_MEMORY_SAMPLEDATA] - before, kRate * 2 * 4) << "one second of stereo floats";

        long long streamBefore = gBytesByKind[FMOD_MEMORY_STREAM_FILE] + gBytesByKind[FMOD_MEMORY_STREAM_DECODE];
        long long sampleBefore = gBytesByKind[FMOD_MEMORY_SAMPLEDATA];
        FMOD::Sound* stream = nullptr;
        ASSERT_EQ(system->createSound(path.c_str(), FMOD_2D | FMOD_CREATESTREAM, nullptr, &stream), FMOD_OK);
        FMOD::Channel* channel = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, stream, false, &channel);
        FMOD::Test_MixBlocks(system.Get(), 1);
        // The two stream kinds are summed, so the check does not depend on how the buffers are
        // split between them. The sample count must stay as it was.
        EXPECT_GT(gBytesByKind[FMOD_MEMORY_STREAM_FILE] + gBytesByKind[FMOD_MEMORY_STREAM_DECODE], streamBefore);
        EXPECT_EQ(gBytesByKind[FMOD_MEMORY_SAMPLEDATA], sampleBefore);
        sample->release();
        // The stream is still open here, so the return to the earlier count is due to the sample
        // alone.
        EXPECT_EQ(gBytesByKind[FMOD_MEMORY_SAMPLEDATA], before);
    }
    FMOD::Memory_Initialize(nullptr, 0, nullptr, nullptr, nullptr, FMOD_MEMORY_ALL);
    // The system is gone by now, so a record still in the map is a block that was not given back.
    std::lock_guard<std::mutex> lock(gKindsLock);
    EXPECT_TRUE(gBlocks.empty()) << gBlocks.size() << " blocks left";
}

TEST_F(VoicesAndMemory, InjectedResultAnswersOneCallAndTheLogRecordsArguments)
{
    KitTest::PumpedSystem system;
    FMOD::KitCallLog::Enable(true);
    FMOD::KitCallLog::Clear();
    FMOD::KitCallLog::FailNextCall("System::getDSPClock", FMOD_ERR_INTERNAL);
    unsigned int hi = 0;
    unsigned int lo = 0;
    EXPECT_EQ(system->getDSPClock(&hi, &lo), FMOD_ERR_INTERNAL);
    EXPECT_EQ(system->getDSPClock(&hi, &lo), FMOD_OK);
    system->set3DSettings(1.5f, 1.0f, 2.0f);
    std::vector<std::string> entries = FMOD::KitCallLog::Entries();
    FMOD::KitCallLog::Enable(false);
    // The injected failure is logged like a normal call: two clock calls and then the settings
    // call, which is entry 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], "System::set3DSettings(1.5, 1, 2)");
}

// The texts are compared exactly, including the trailing space. 95 is the last code with a text;
// 96 and negative codes give null.
TEST(KitErrorStrings, QuotedTextsAndTheTableEnd)
{
    EXPECT_STREQ(FMOD_ErrorString(60), "Error initializing output device. ");
    EXPECT_STREQ(FMOD_ErrorString(37), "An invalid parameter was passed to this function. ");
    EXPECT_STREQ(FMOD_ErrorString(36), "An invalid object handle was used. ");
    EXPECT_STREQ(FMOD_ErrorString(80),
                 "A command issued was not supported by this object.  Possibly a plugin without certain callbacks specified. ");
    EXPECT_NE(FMOD_ErrorString(95), nullptr);
    EXPECT_EQ(FMOD_ErrorString(96), nullptr);
    EXPECT_EQ(FMOD_ErrorString(-1), nullptr);
}
}  // namespace

namespace
{
TEST(EndedChannels, ManyPlaysKeepABoundedNumberOfEndedChannels)
{
    TemporaryFolder folder;
    std::string path = folder.Child("tone.wav");
    ASSERT_TRUE(KitTest::WriteSoundFile(path, KitTest::Sine(440.0, 44100, 1, 4410, 0.5f), 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    KitTest::PumpedSystem system(4, 4);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_2D, nullptr, &sound), FMOD_OK);
    FMOD::Channel* recent = nullptr;
    for (int i = 0; i < 10000; ++i)
    {
        // Started paused and stopped at once, so each pass leaves one more ended channel: 10000 in
        // all, of which at most 4096 may be kept.
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, true, &recent), FMOD_OK);
        recent->stop();
    }
    EXPECT_LE(system.Get()->m_Retired.size(), 4096u);
    bool playing = true;
    EXPECT_EQ(recent->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE) << "a recently ended channel still answers";
}
}  // namespace
