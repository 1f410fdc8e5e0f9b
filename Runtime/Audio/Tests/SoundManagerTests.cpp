/*
 * Tests how the sound manager opens, shares, defers and disposes of sounds. Loading and
 * destruction advance in SoundManager::Update, so the tests call it one step at a time and check
 * load states, disposal counts and the kit's call log in between. For a non-blocking open they
 * first wait until the kit has finished its own part, which keeps the number of updates
 * predictable. SetUp stops the kit's own output and writes the plain stereo tone that most
 * requests use.
 */
#include <thread>

#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr FMOD_MODE kSampleMode = FMOD_LOOP_OFF | FMOD_2D | FMOD_SOFTWARE | FMOD_CREATESAMPLE;

class SoundManagerTest : public AudioTest
{
protected:
    void SetUp() override
    {
        LoadManager();
        PumpOnly();
        m_Sounds = m_Manager->GetSoundManager();
        ASSERT_NE(m_Sounds, nullptr);
        m_Wav = WriteToneWav("tone.wav", 2, 0.25, 0.5f);
    }

    // The tests leave offset and size at 0 when the sound is a file of its own, and give both when
    // it lies inside a larger one.
    StreamedResource Resource(const std::string& path, uint64_t offset = 0, uint64_t size = 0)
    {
        StreamedResource resource;
        resource.m_Source = path;
        resource.m_Offset = offset;
        resource.m_Size = size;
        return resource;
    }

    // The files have the indices 0, 1 and 2 in this order.
    std::string BankOfThree()
    {
        return WriteBankFile("bank.res", {WriteToneWav("a.wav", 2, 0.1, 0.2f), WriteToneWav("b.wav", 2, 0.1, 0.4f),
                                          WriteToneWav("c.wav", 2, 0.1, 0.8f)});
    }

    // Belongs to the audio manager, so it must not be used once DestroyManager has run.
    SoundManager* m_Sounds = nullptr;
    std::string m_Wav;
};

// A bank takes two steps after the kit has opened it: the first Update moves on to the subsound,
// the second finds it loaded. The container stays open beside the subsound, so m_FSB and m_Sound
// end up as two different sounds.
TEST_F(SoundManagerTest, NonBlockingBankOpenPassesThroughItsLoadStates)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(BankOfThree()), 1, kSampleMode | FMOD_NONBLOCKING, 0, nullptr, false);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.GetLoadState(), SoundHandle::kLoadingContainer);
    WaitUntilOpened(handle->m_FSB);
    m_Sounds->Update();
    EXPECT_EQ(handle.GetLoadState(), SoundHandle::kLoadingSubSound);
    m_Sounds->Update();
    EXPECT_EQ(handle.GetLoadState(), SoundHandle::kLoaded);
    EXPECT_NE(handle->m_FSB, nullptr);
    EXPECT_NE(handle->m_Sound, handle->m_FSB);
}

TEST_F(SoundManagerTest, BlockingOpenOfAPlainFileIsLoadedAtOnceWithoutSubsounds)
{
    ScopedKitCallLog log;
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, 0, nullptr, false);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.GetLoadState(), SoundHandle::kLoaded);
    EXPECT_EQ(handle->m_FSB, nullptr);
    EXPECT_NE(handle->m_Sound, nullptr);
    EXPECT_EQ(log.EntriesOf("System::createSound").size(), 2u) << "asked for a bank first, then without the type";
    // The tone has 11025 frames, which is 250 ms at 44100 Hz.
    EXPECT_EQ(handle.GetLengthMS(), 250.0f);
    EXPECT_EQ(handle.GetFrequency(), 44100.0f);
    // An empty handle can be asked as well and answers with the unloaded state and a length of 0.
    EXPECT_EQ(SoundHandle().GetLoadState(), SoundHandle::kUnloaded);
    EXPECT_EQ(SoundHandle().GetLengthMS(), 0.0f);
}

// Releasing a copy changes nothing while another handle is left. The last release only queues the
// sound, and the kit's own release comes with the next Update.
TEST_F(SoundManagerTest, LastHandleQueuesTheSoundAndTheNextUpdateDestroysIt)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, 0, nullptr, false);
    SoundHandle copy = handle;
    copy.Release();
    EXPECT_EQ(m_Sounds->DisposalCount(), 0u);
    ScopedKitCallLog log;
    handle.Release();
    EXPECT_EQ(m_Sounds->DisposalCount(), 1u);
    EXPECT_TRUE(log.EntriesOf("Sound::release").empty()) << "never inside a handle release";
    m_Sounds->Update();
    EXPECT_EQ(m_Sounds->DisposalCount(), 0u);
    EXPECT_EQ(log.EntriesOf("Sound::release").size(), 1u);
    EXPECT_EQ(m_Sounds->LoadedCount(), 0u);
}

TEST_F(SoundManagerTest, DisposalEmptiesEveryHandleCopiedEarlier)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, 0, nullptr, false);
    SoundHandle copy = handle;
    // Unloading does not wait for the handles to go: both are empty at once, before any Update,
    // and the Update then clears the queue.
    m_Sounds->DynamicUnload(handle.GetInstance());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(copy.IsValid());
    m_Sounds->Update();
    EXPECT_EQ(m_Sounds->DisposalCount(), 0u);
}

// Two requests share an instance when path, mode and the shareable flag agree and the last
// argument does not force a new one. The rest of the test changes one of these at a time.
TEST_F(SoundManagerTest, OnlyAShareableInstanceServesAnEqualRequest)
{
    const uint32_t shareable = SoundHandle::Instance::kInstanceShareable;
    SoundHandle first = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, shareable, nullptr, false);
    SoundHandle second = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, shareable, nullptr, false);
    EXPECT_EQ(first.GetInstance(), second.GetInstance());
    SoundHandle otherMode = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_3D, shareable, nullptr, false);
    EXPECT_NE(otherMode.GetInstance(), first.GetInstance());
    // The loop mode differs from the requests above, so these two could only match each other.
    // Without the flag they do not.
    SoundHandle plainA = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_LOOP_NORMAL, 0, nullptr, false);
    SoundHandle plainB = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_LOOP_NORMAL, 0, nullptr, false);
    EXPECT_NE(plainA.GetInstance(), plainB.GetInstance());
    SoundHandle forced = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, shareable, nullptr, true);
    EXPECT_NE(forced.GetInstance(), first.GetInstance());
}

// An instance of this kind carries one channel at a time. The second CreateChannel therefore opens
// another instance of the same resource, links the two in a ring and makes the handle point to the
// new one.
TEST_F(SoundManagerTest, SinglePlaybackPlayedTwiceOpensASiblingAndRepointsTheHandle)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, SoundHandle::Instance::kInstanceSinglePlayback, nullptr,
                                             false);
    SoundHandle::Instance* original = handle.GetInstance();
    SoundChannel first = handle.CreateChannel(false);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(handle.GetInstance(), original);
    SoundChannel second = handle.CreateChannel(false);
    ASSERT_TRUE(second.IsValid());
    SoundHandle::Instance* sibling = handle.GetInstance();
    EXPECT_NE(sibling, original);
    EXPECT_EQ(sibling->m_SiblingNext, original);
    EXPECT_EQ(original->m_SiblingNext, sibling);

    // The handle has moved on to the sibling, so the original needs a handle of its own to show
    // that it is emptied too.
    SoundHandle keepOriginal(original->GetWeakData());
    // Unloading one member of the ring takes the other with it, along with the channels of both.
    m_Sounds->DynamicUnload(sibling);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(keepOriginal.IsValid());
    EXPECT_FALSE(first.IsValid()) << "disposal stops the channels";
    EXPECT_FALSE(second.IsValid());
    m_Sounds->Update();
    EXPECT_EQ(m_Sounds->DisposalCount(), 0u);
    EXPECT_EQ(m_Sounds->LoadedCount(), 0u);
}

TEST_F(SoundManagerTest, ChannelOfALoadingSoundGetsItsParametersInOrderBeforeItIsUnpaused)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_3D | FMOD_NONBLOCKING, 0, nullptr, false);
    SoundChannel channel = handle.CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    // The kit has no channel for it yet, so the values set below are stored until the sound is
    // loaded.
    EXPECT_TRUE(channel->IsPending());
    channel->setPan(0.25f);
    channel->set3DMinMaxDistance(2.0f, 30.0f);
    channel->setMute(true);
    channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 0, 5000);
    channel->SetVolumeFactor(2, 0.5f);
    channel->SetPitch(2.0f);

    ScopedKitCallLog log;
    // While a non-blocking open is under way, m_FSB holds the sound being opened, even for a plain
    // file.
    WaitUntilOpened(handle->m_FSB);
    m_Sounds->Update();
    std::vector<std::string> calls = log.EntriesOf("Channel::");
    std::vector<std::string> order;
    // Leaves out the bookkeeping calls, whose place in the sequence does not matter here.
    for (const std::string& call : calls)
        if (call.rfind("Channel::setUserData", 0) != 0 && call.rfind("Channel::setCallback", 0) != 0 &&
            call.rfind("Channel::getFrequency", 0) != 0 && call.rfind("Channel::getUserData", 0) != 0)
            order.push_back(call);
    // Unpausing comes last, so nothing is heard with default settings. The volume is the single
    // factor 0.5, and the pitch of 2 turns 44100 Hz into 88200.
    const std::vector<std::string> expected = {
        "Channel::setMute(true)",      "Channel::setDelay(1, 0, 5000)", "Channel::setPan(0.25)",
        "Channel::set3DMinMaxDistance(2, 30)", "Channel::setVolume(0.5)",  "Channel::setFrequency(88200)",
        "Channel::setPaused(false)",
    };
    ASSERT_GE(order.size(), expected.size());
    // Only the beginning is compared, so further calls after the unpausing are allowed.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(expected.size())), expected);
    EXPECT_FALSE(channel->IsPending());
}

// Stop merely marks the pending channel, whose handle stays valid. The first Update finds nothing
// left to play, so it skips playSound and disposes of the sound; the second one empties the
// channel handle.
TEST_F(SoundManagerTest, ChannelStoppedWhileItsSoundLoadsIsNeverStartedAndTheSoundIsDisposed)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_NONBLOCKING, 0, nullptr, false);
    SoundChannel channel = handle.CreateChannel(false);
    channel->Stop();
    EXPECT_TRUE(channel->IsStoppedWhilePending());
    ScopedKitCallLog log;
    WaitUntilOpened(handle->m_FSB);
    m_Sounds->Update();
    EXPECT_TRUE(log.EntriesOf("System::playSound").empty());
    EXPECT_FALSE(handle.IsValid()) << "an instance whose pending channels were all stopped is disposed";
    m_Sounds->Update();
    EXPECT_FALSE(channel.IsValid());
    EXPECT_EQ(m_Sounds->DisposalCount(), 0u);
}

TEST_F(SoundManagerTest, DisposedInstanceRefusesToPlay)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, 0, nullptr, false);
    // The raw pointer is taken before the disposal. The instance itself stays in the queue until
    // an Update, so it can still be asked to play and refuse.
    SoundHandle::Instance* instance = handle.GetInstance();
    m_Sounds->DisposeSound(instance);
    LogCapture logs;
    SoundChannel channel = instance->CreateChannel(handle, false);
    EXPECT_FALSE(channel.IsValid());
    EXPECT_TRUE(logs.Contains("Error: Trying to play disposed sound!\n", kLogTypeError));
}

TEST_F(SoundManagerTest, BadOpensAndPlaysReportAsTheyShould)
{
    LogCapture logs;
    std::string missing = m_Folder.Child("missing.res");
    SoundHandle none = m_Sounds->GetHandle(Resource(missing), 0, kSampleMode, 0, nullptr, false);
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(logs.Contains("Error: Cannot create FMOD::Sound instance for resource " + missing + ", (The file was not found.)",
                              kLogTypeError));

    AudioClip* clip = NewClip();
    SoundHandle handle = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode, 0, clip, false);
    struct Case
    {
        FMOD_RESULT result;
        const char* message;
        LogType type;
        bool channelKept;
    };
    // Only "not ready" counts as temporary and keeps the channel for a later try. The other two
    // results give back an empty channel, one with a warning and one with an error.
    const Case cases[] = {
        {FMOD_ERR_CHANNEL_ALLOC, "Ran out of virtual channels. Sound will not be played.", kLogTypeWarning, false},
        {FMOD_ERR_NOTREADY,
         "Streaming system overload -- deferring playback. FMOD Error: The operation could not be done because the resource is not "
         "ready yet.",
         kLogTypeWarning, true},
        {FMOD_ERR_INTERNAL, "Sound could not be played. FMOD Error: An error occurred that was not expected.", kLogTypeError, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // Messages pile up in the capture, so it is emptied to keep one case from passing on the
        // text of another.
        logs.Clear();
        // Just one call fails, which lets the retry in the later Update go through.
        FMOD::KitCallLog::FailNextCall("System::playSound", c.result);
        SoundChannel channel = handle.CreateChannel(true);
        EXPECT_TRUE(logs.Contains(c.message, c.type));
        EXPECT_EQ(channel.IsValid(), c.channelKept);
        if (c.channelKept)
        {
            // The deferred channel starts in a later update of the loaded sound.
            EXPECT_TRUE(channel->IsPending());
            m_Sounds->Update();
            ASSERT_TRUE(channel.IsValid());
            EXPECT_FALSE(channel->IsPending());
            EXPECT_NE(channel->GetFMODChannel(), nullptr);
            channel->Stop();
        }
    }
    FMOD::KitCallLog::ClearInjectedFailures();
}

TEST_F(SoundManagerTest, ClosingTheManagerDuringABackgroundOpenDoesNotHang)
{
    SoundHandle handle = m_Sounds->GetHandle(Resource(BankOfThree()), 2, kSampleMode | FMOD_NONBLOCKING, 0, nullptr, false);
    SoundHandle other = m_Sounds->GetHandle(Resource(m_Wav), 0, kSampleMode | FMOD_NONBLOCKING, 0, nullptr, false);
    // This sound is queued for disposal while its open may still be running, so closing meets both
    // a loading and a disposed sound.
    m_Sounds->DisposeSound(other.GetInstance());
    auto start = std::chrono::steady_clock::now();
    DestroyManager();
    // The manager gives up waiting for open sounds after its flush limit; the extra second leaves
    // room for the rest of the shutdown.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(SoundManager::kFlushTimeLimitSeconds + 1.0));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(other.IsValid());
}

TEST_F(SoundManagerTest, ResourcePastFourGigabytesReadsItsOwnBytes)
{
    // A sparse resource file whose bank lies past 4 GiB: an offset cut to 32 bits would read
    // the zeros in front of it and fail the open.
    std::vector<uint8_t> bank = KitTest::ReadBytes(WriteBankFile("bank.res", {WriteToneWav("far.wav", 2, 0.1, 0.5f)}));
    // The offset is 4294968296. Cut to 32 bits it would be 1000, which lies in the empty part of
    // the file.
    const uint64_t offset = (uint64_t(1) << 32) + 1000;
    std::string path = m_Folder.Child("huge.res");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Seeking past the end and then writing leaves a hole, so a file system that supports sparse
    // files does not store the 4 GiB.
    ASSERT_EQ(fseeko(file, off_t(offset), SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(bank.data(), 1, bank.size(), file), bank.size());
    std::fclose(file);
    SoundHandle far = m_Sounds->GetHandle(Resource(path, offset, bank.size()), 0, kSampleMode, 0, nullptr, false);
    ASSERT_TRUE(far.IsValid());
    EXPECT_EQ(far.GetLoadState(), SoundHandle::kLoaded);
    EXPECT_NEAR(far.GetLengthMS(), 100.0f, 1.0f);
}

using SoundManagerDeathTest = SoundManagerTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which is why the
// fixture gets a second name.
TEST_F(SoundManagerDeathTest, OperationOnAnotherThreadStopsTheProgram)
{
    // In this style the child process runs the program again from its start up to this test,
    // instead of only forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so the worker thread and the abort do not touch this
    // process. The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(
        {
            std::thread worker([this] { m_Sounds->Update(); });
            worker.join();
        },
        "Function void SoundManager::Update\\(\\) may only be called from main thread!");
}
}  // namespace
