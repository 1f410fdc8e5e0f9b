/*
 * Checks how a clip's stored settings become FMOD mode flags, and when its sound is loaded,
 * integrated and dropped. Most of the loading tests point clips at a small bank of generated tones
 * in the test folder, and one writes clips to a serialized file and loads them back. Preloaded
 * clips get their sound as part of loading, the others wait for LoadAudioData. The sound manager's
 * Update moves pending loads and disposals forward, so tests call it before they expect the final
 * state.
 */
#include <gtest/gtest.h>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredAudio.h"

namespace
{
const char* const kTrackerInBackground =
    "At present background loading of tracked music files is not supported and will therefore block the system. Consider "
    "changing the load type of the AudioClip such that it is loaded when the scene is initialized.";

class AudioClipTest : public AudioTest
{
protected:
    void SetUp() override
    {
        LoadManager();
        PumpOnly();
    }

    // Writes a bank of two tones, 0.1 and 0.2 seconds long, and gives the clip the one that
    // subsound selects. A second call in the same test writes the same files again with the same
    // content, so clips made earlier still match the bank.
    AudioClip* ClipOfBank(bool preload, int subsound = 0)
    {
        AudioClip* clip = NewClip();
        StreamedResource range;
        std::vector<std::string> files = {WriteToneWav("a.wav", 2, 0.1, 0.3f), WriteToneWav("b.wav", 2, 0.2, 0.6f)};
        EXPECT_TRUE(WriteAudioClipResource(m_Folder.Child("clips.resource"), m_Folder.Child("clips.resource"), files, range, 64));
        // The stored length is that of the second tone whichever subsound is chosen; for subsound
        // 0 it differs from the 0.1 seconds in the bank.
        clip->SetFormat(44100, 2, 16, 0.2f);
        clip->SetLoading(kDecodedSample, preload, false);
        clip->SetResource(range, subsound, 0);
        return clip;
    }
};

TEST_F(AudioClipTest, ModeAndFlagsFollowTheLoadTypeChannelsAndFormat)
{
    struct Case
    {
        const char* what;
        AudioLoadType loadType;
        int channels;
        float length;
        int compressionFormat;
        bool tracker;
        FMOD_MODE creation;
        bool singlePlayback;
    };
    // The load type is a request and not the final word: a 0.3 second stream becomes a compressed
    // sample, while six channels in format 1 turn a compressed sample into a stream. Single
    // playback goes with the streams and with the tracker, which stays a compressed sample.
    const Case cases[] = {
        {"short stream", kStream, 2, 0.3f, 0, false, FMOD_CREATECOMPRESSEDSAMPLE, false},
        {"long stream", kStream, 2, 3.0f, 0, false, FMOD_CREATESTREAM, true},
        {"six channels, format 1", kCompressedSample, 6, 3.0f, 1, false, FMOD_CREATESTREAM, true},
        {"six channels, format 0", kCompressedSample, 6, 3.0f, 0, false, FMOD_CREATECOMPRESSEDSAMPLE, false},
        {"decoded", kDecodedSample, 1, 1.0f, 0, false, FMOD_CREATESAMPLE, false},
        {"tracker, compressed", kCompressedSample, 2, 3.0f, 0, true, FMOD_CREATECOMPRESSEDSAMPLE, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioClip* clip = NewClip();
        clip->SetFormat(44100, c.channels, 16, c.length);
        clip->SetLoading(c.loadType, true, false);
        clip->SetTracker(c.tracker);
        // The resource is left empty because just the flags are computed here and no sound is
        // opened.
        clip->SetResource(StreamedResource(), 0, c.compressionFormat);
        FMOD_MODE mode = clip->CalculateFMODMode();
        // The mask keeps the three creation bits, so a mode with two of them set fails too.
        // Looping and 3D are expected in each case, accurate time for the tracker alone.
        EXPECT_EQ(mode & (FMOD_CREATESTREAM | FMOD_CREATESAMPLE | FMOD_CREATECOMPRESSEDSAMPLE), c.creation);
        EXPECT_EQ(mode & FMOD_LOOP_NORMAL, FMOD_LOOP_NORMAL);
        EXPECT_EQ(mode & FMOD_3D, FMOD_3D);
        EXPECT_EQ((mode & FMOD_ACCURATETIME) != 0, c.tracker);
        EXPECT_EQ(clip->CalculateSoundFlags() == SoundHandle::Instance::kInstanceSinglePlayback, c.singlePlayback);
    }
    AudioClip* hardware = NewClip();
    hardware->SetResource(StreamedResource(), 0, 5);
    EXPECT_EQ(hardware->CalculateFMODMode() & (FMOD_HARDWARE | FMOD_SOFTWARE), FMOD_HARDWARE);
}

TEST_F(AudioClipTest, TrackerInTheBackgroundLogsAndOpensBlocking)
{
    AudioClip* clip = NewClip();
    clip->SetTracker(true);
    clip->SetLoading(kCompressedSample, true, true);
    LogCapture logs;
    // The error does not stop the clip: it still gets a mode, but without FMOD_NONBLOCKING, so the
    // open will block. The plain clip below has the same loading settings and keeps the flag.
    EXPECT_EQ(clip->CalculateFMODMode() & FMOD_NONBLOCKING, 0u);
    EXPECT_TRUE(logs.Contains(kTrackerInBackground, kLogTypeError));
    AudioClip* plain = NewClip();
    plain->SetLoading(kCompressedSample, true, true);
    EXPECT_EQ(plain->CalculateFMODMode() & FMOD_NONBLOCKING, FMOD_NONBLOCKING);
}

TEST_F(AudioClipTest, LoadAndUnloadAudioDataOnDemand)
{
    AudioClip* preloaded = ClipOfBank(true);
    // For a preloaded clip both calls return false, but just the unload logs an error.
    EXPECT_FALSE(preloaded->LoadAudioData());
    LogCapture logs;
    EXPECT_FALSE(preloaded->UnloadAudioData());
    EXPECT_TRUE(logs.Contains("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().", kLogTypeError));

    AudioClip* onDemand = ClipOfBank(false, 1);
    logs.Clear();
    // There is nothing to unload yet. This also returns false, but silently, which sets it apart
    // from the refusal above.
    EXPECT_FALSE(onDemand->UnloadAudioData());
    EXPECT_EQ(logs.Count(), 0u);
    EXPECT_EQ(onDemand->GetLoadState(), SoundHandle::kUnloaded);
    // True means that this call started the load, so the second call returns false although the
    // sound is there.
    EXPECT_TRUE(onDemand->LoadAudioData());
    EXPECT_FALSE(onDemand->LoadAudioData());
    EXPECT_EQ(onDemand->GetLoadState(), SoundHandle::kLoaded);
    EXPECT_TRUE(onDemand->UnloadAudioData());
    EXPECT_EQ(onDemand->GetLoadState(), SoundHandle::kUnloaded) << "disposal empties the handle at once";
    // The clip's handle is already empty, but the sound manager still has its own lists to settle.
    // After one Update neither the loaded nor the disposal list may hold anything.
    m_Manager->GetSoundManager()->Update();
    EXPECT_EQ(m_Manager->GetSoundManager()->LoadedCount(), 0u);
    EXPECT_EQ(m_Manager->GetSoundManager()->DisposalCount(), 0u);
}

TEST_F(AudioClipTest, UnloadingWhileTheSoundStillOpensWarns)
{
    AudioClip* clip = ClipOfBank(false, 1);
    // Switches the clip to background loading, so LoadAudioData returns while the sound is still
    // opening. No Update runs before the unload, which therefore succeeds with a warning.
    clip->SetLoading(kDecodedSample, false, true);
    ASSERT_TRUE(clip->LoadAudioData());
    LogCapture logs;
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_TRUE(logs.ContainsSubstring("Dynamically unloading a sound that hasn't finished loading yet."));
}

TEST_F(AudioClipTest, StoredLengthIsAnsweredBeforeTheSoundLoads)
{
    AudioClip* clip = ClipOfBank(false);
    // These values differ on purpose from the bank, which has 44100 Hz and 0.1 seconds, so the
    // answers can come only from the stored format.
    clip->SetFormat(22050, 2, 16, 1.75f);
    EXPECT_EQ(clip->GetLength(), 1.75f);
    EXPECT_EQ(clip->GetFrequency(), 22050u);
}

TEST_F(AudioClipTest, StartClockIsSplitIntoTheDelayWords)
{
    AudioClip* clip = ClipOfBank(true, 1);
    // This clip was not read from a file, so the test makes the call that gives a preloaded clip
    // its sound. Without it there would be nothing to make a channel from.
    clip->AfterLoad(0);
    // The upper 32 bits go to the high word and the lower 32 to the low word, here 5 and 16. The 5
    // is widened first because shifting a 32-bit value by 32 is undefined.
    SoundChannel delayed = clip->CreateChannel(true, (uint64_t(5) << 32) | 16);
    ASSERT_TRUE(delayed.IsValid());
    uint32_t high = 0;
    uint32_t low = 0;
    delayed->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(high, 5u);
    EXPECT_EQ(low, 16u);
    // The log starts after the delayed channel was made, so it records just the second one. A
    // start clock of 0 must not set a delay at all.
    ScopedKitCallLog log;
    SoundChannel now = clip->CreateChannel(true, 0);
    ASSERT_TRUE(now.IsValid());
    EXPECT_TRUE(log.EntriesOf("Channel::setDelay").empty());
}

TEST_F(AudioClipTest, ClipsLoadedFromAFileArePreparedAndIntegratedOrWaitForLoadAudioData)
{
    StreamedResource range;
    std::vector<std::string> files = {WriteToneWav("a.wav", 2, 0.1, 0.3f), WriteToneWav("b.wav", 1, 0.3, 0.6f)};
    std::string resourcePath = m_Folder.Child("level0.resource");
    ASSERT_TRUE(WriteAudioClipResource(resourcePath, resourcePath, files, range, 100));
    AudioClip* preloaded = NewClip();
    preloaded->SetName("coin");
    preloaded->SetFormat(44100, 1, 16, 0.3f);
    preloaded->SetLoading(kDecodedSample, true, false);
    // The preloaded clip takes the second tone, 0.3 seconds in mono, and the other clip the first,
    // 0.1 seconds in stereo. The different lengths show at the end that each clip got its own part
    // of the shared resource.
    preloaded->SetResource(range, 1, 0);
    AudioClip* onDemand = NewClip();
    onDemand->SetName("jump");
    onDemand->SetFormat(44100, 2, 16, 0.1f);
    onDemand->SetLoading(kCompressedSample, false, false);
    onDemand->SetResource(range, 0, 0);
    SerializedFileBuilder builder;
    builder.AddObject(1, *preloaded);
    builder.AddObject(2, *onDemand);
    std::string scenePath = m_Folder.Child("clips.assets");
    ASSERT_TRUE(builder.WriteFile(scenePath));

    ASSERT_FALSE(GetPersistentManager().LoadFileCompletely(scenePath)) << "true means it failed";
    // The objects read back are found by path and by the local IDs 1 and 2 given to the builder.
    // The cast gives null for a missing object as well as for one of another type.
    auto* coin = dynamic_cast<AudioClip*>(Object::IDToPointer(GetPersistentManager().PathAndLocalIDToInstanceID(scenePath, 1)));
    auto* jump = dynamic_cast<AudioClip*>(Object::IDToPointer(GetPersistentManager().PathAndLocalIDToInstanceID(scenePath, 2)));
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(jump, nullptr);
    // Clips made by the load are unknown to the fixture until they are added to its list next to
    // those from NewClip.
    m_Clips.push_back(coin);
    m_Clips.push_back(jump);
    EXPECT_STREQ(coin->GetName(), "coin");
    EXPECT_EQ(coin->GetLoadState(), SoundHandle::kLoadingContainer) << "prepared on load, integrated by AfterLoad";
    EXPECT_EQ(jump->GetLoadState(), SoundHandle::kUnloaded);
    // Integration may take more than one Update, so up to three are allowed. The same updates must
    // leave the other clip unloaded.
    for (int update = 0; update < 3 && coin->GetLoadState() != SoundHandle::kLoaded; ++update)
        m_Manager->GetSoundManager()->Update();
    EXPECT_EQ(coin->GetLoadState(), SoundHandle::kLoaded);
    EXPECT_EQ(coin->GetSoundHandle().GetLengthMS(), 300.0f);
    EXPECT_EQ(jump->GetLoadState(), SoundHandle::kUnloaded);
    EXPECT_TRUE(jump->LoadAudioData());
    EXPECT_EQ(jump->GetLoadState(), SoundHandle::kLoaded);
    EXPECT_EQ(jump->GetSoundHandle().GetLengthMS(), 100.0f);
}

TEST_F(AudioClipTest, ExitingPlayModeUnloadsClipsLoadedOnDemand)
{
    AudioClip* clip = ClipOfBank(false, 1);
    ASSERT_TRUE(clip->LoadAudioData());
    // Leaving play mode has to undo the load without a call to UnloadAudioData: the on-demand mark
    // is cleared and the handle is empty at once, with no Update in between.
    m_Manager->GetSoundManager()->OnExitPlayMode();
    EXPECT_FALSE(clip->IsLoadedOnDemand());
    EXPECT_EQ(clip->GetLoadState(), SoundHandle::kUnloaded);
}
}  // namespace
