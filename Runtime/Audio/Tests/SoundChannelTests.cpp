/*
 * Tests one sound's channels by comparing the calls they send to the kit, the state of their
 * handles or the samples they render. SetUp opens a quarter second of stereo tone and stops the
 * kit's own output, so playback moves only when a test calls Render. Some tests create the channel
 * through the sound handle and get a kit channel at once. Others create a pending instance, link
 * it into the sound's lists by hand and attach a kit channel later, which shows what is stored in
 * the meantime and what is sent on attaching.
 */
#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"

namespace
{
// The 3D flag gives the distance, pan level and spread calls something to act on. The non-blocking
// flag is left out, so the sound can be played as soon as GetHandle returns.
constexpr FMOD_MODE kSample3D = FMOD_LOOP_OFF | FMOD_3D | FMOD_SOFTWARE | FMOD_CREATESAMPLE;

// Keeps the records it is told about only to count and compare them; it does not look inside.
struct EndedOwner : SoundChannelOwner
{
    void ChannelEnded(WeakPtr<SoundChannelInstance>::SharedData* channel) override { ended.push_back(channel); }
    std::vector<WeakPtr<SoundChannelInstance>::SharedData*> ended;
};

class SoundChannelTest : public AudioTest
{
protected:
    void SetUp() override
    {
        LoadManager();
        PumpOnly();
        StreamedResource resource;
        resource.m_Source = WriteToneWav("tone.wav", 2, 0.25, 0.5f);
        m_Sound = m_Manager->GetSoundManager()->GetHandle(resource, 0, kSample3D, 0, nullptr, false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // m_Sound unchecked.
        ASSERT_TRUE(m_Sound.IsValid());
    }

    SoundHandle m_Sound;
};

TEST_F(SoundChannelTest, SettersClampWhatTheySendToAPlayingChannel)
{
    SoundChannel channel = m_Sound.CreateChannel(true);
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    struct Case
    {
        std::function<void(SoundChannelInstance&)> set;
        const char* sent;
    };
    // The minimum distance is raised to 0 and the maximum to at least the minimum, so (8, 5) is
    // sent as (8, 8). The pan level stops at 1, and the spread stays within 0 and 360.
    const Case cases[] = {
        {[](SoundChannelInstance& c) { c.set3DMinMaxDistance(-1.0f, 5.0f); }, "Channel::set3DMinMaxDistance(0, 5)"},
        {[](SoundChannelInstance& c) { c.set3DMinMaxDistance(8.0f, 5.0f); }, "Channel::set3DMinMaxDistance(8, 8)"},
        {[](SoundChannelInstance& c) { c.set3DPanLevel(2.0f); }, "Channel::set3DPanLevel(1)"},
        {[](SoundChannelInstance& c) { c.set3DSpread(-10.0f); }, "Channel::set3DSpread(0)"},
        {[](SoundChannelInstance& c) { c.set3DSpread(400.0f); }, "Channel::set3DSpread(360)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sent);
        // A new log for each case, opened after the channel was created, so it holds only what
        // this setter caused.
        ScopedKitCallLog log;
        c.set(*channel.GetInstance());
        // The kit asks the rolloff callback, which reads the channel's user data.
        std::vector<std::string> sent;
        for (const std::string& entry : log.Entries())
            if (entry != "Channel::getUserData()")
                sent.push_back(entry);
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
    EXPECT_EQ(channel->GetBuffer().minDistance, 8.0f) << "the buffer keeps the value as set";
}

// Attaching a kit channel sends the stored values as they are: a minimum of -1 arrives as -1,
// where the setter of a playing channel would have sent 0.
TEST_F(SoundChannelTest, PendingChannelSendsItsDistancesAsStored)
{
    SoundChannelInstance* pending = SoundChannel::Create(m_Sound, true);
    pending->set3DMinMaxDistance(-1.0f, 5.0f);
    ScopedKitCallLog log;
    FMOD::Channel* fmodChannel = nullptr;
    // The test plays the sound itself and hands the channel over, so the pending instance is
    // attached at a known point.
    m_Manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, m_Sound->m_Sound, true, &fmodChannel);
    m_Sound->m_Channels.PushBack(pending->m_InstanceNode);
    pending->SetFMODChannel(fmodChannel);
    EXPECT_EQ(log.EntriesOf("Channel::set3DMinMaxDistance"), std::vector<std::string>{"Channel::set3DMinMaxDistance(-1, 5)"});
    pending->Stop();
}

TEST_F(SoundChannelTest, PositionRefusedAsNotReadyIsAppliedByALaterUpdate)
{
    SoundChannel channel = m_Sound.CreateChannel(true);
    // Only the next setPosition fails. The setter still reports success and the paused channel
    // stays at 0, until the sound manager's Update sends the position again and 1234 is read back.
    FMOD::KitCallLog::FailNextCall("Channel::setPosition", FMOD_ERR_NOTREADY);
    EXPECT_EQ(channel->SetPositionPCM(1234), FMOD_OK);
    uint32_t position = 0;
    channel->GetPositionPCM(&position);
    EXPECT_EQ(position, 0u);
    m_Manager->GetSoundManager()->Update();
    channel->GetPositionPCM(&position);
    EXPECT_EQ(position, 1234u);
    FMOD::KitCallLog::ClearInjectedFailures();
}

TEST_F(SoundChannelTest, EndTimeDelayIsStoredButNeverSent)
{
    SoundChannelInstance* pending = SoundChannel::Create(m_Sound, true);
    m_Sound->m_Channels.PushBack(pending->m_InstanceNode);
    // The pair 3 and 4 can be read back from the pending instance, yet attaching a kit channel
    // logs no setDelay at all.
    pending->setDelay(FMOD_DELAYTYPE_END_MS, 3, 4);
    uint32_t high = 0;
    uint32_t low = 0;
    pending->getDelay(FMOD_DELAYTYPE_END_MS, &high, &low);
    EXPECT_EQ(high, 3u);
    EXPECT_EQ(low, 4u);
    ScopedKitCallLog log;
    FMOD::Channel* fmodChannel = nullptr;
    m_Manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, m_Sound->m_Sound, true, &fmodChannel);
    pending->SetFMODChannel(fmodChannel);
    EXPECT_TRUE(log.EntriesOf("Channel::setDelay").empty());
    pending->Stop();
}

TEST_F(SoundChannelTest, EndOfTheSoundEmptiesEveryChannelHandleAndTellsTheOwner)
{
    EndedOwner owner;
    SoundChannel channel = m_Sound.CreateChannel(false);
    SoundChannel copy = channel;
    // Taken while the channel is valid, since the handle is empty by the time the owner's list is
    // compared.
    auto* record = channel->GetWeakData();
    channel->SetOwner(&owner);
    // Half a second is twice the length of the sound, so its end surely lies within the rendered
    // part.
    Render(44100 / 2);
    EXPECT_TRUE(channel.IsValid()) << "the end arrives with the kit's update";
    m_Manager->Update();
    EXPECT_FALSE(channel.IsValid());
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(owner.ended, std::vector<WeakPtr<SoundChannelInstance>::SharedData*>{record});
}

// Stopping a pending channel tells the owner at once but leaves the handle valid. The handle
// empties only after the sound itself has been unloaded and the manager updated.
TEST_F(SoundChannelTest, StoppedPendingChannelTellsItsOwnerAndEmptiesWithItsSound)
{
    EndedOwner owner;
    SoundChannelInstance* pending = SoundChannel::Create(m_Sound, true);
    m_Sound->m_PendingChannels.PushBack(pending->m_PendingNode);
    m_Sound->m_Channels.PushBack(pending->m_InstanceNode);
    SoundChannel handle(pending->GetWeakData());
    pending->SetOwner(&owner);
    pending->Stop();
    EXPECT_EQ(owner.ended.size(), 1u);
    EXPECT_TRUE(handle.IsValid());
    m_Manager->GetSoundManager()->DynamicUnload(m_Sound.GetInstance());
    m_Manager->GetSoundManager()->Update();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(SoundChannelTest, VolumeIsTheProductOfItsFactorsAndPitchScalesTheBaseFrequency)
{
    SoundChannel channel = m_Sound.CreateChannel(true);
    channel->SetVolumeFactor(0, 0.5f);
    channel->SetVolumeFactor(2, 0.5f);
    channel->SetVolumeFactor(3, 0.1f);
    channel->SetPitch(0.5f);
    ScopedKitCallLog log;
    channel->UpdateVolume();
    channel->UpdatePitch();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Channel::setVolume(0.25)", "Channel::setFrequency(22050)"}))
        << "the fourth factor counts only when its flag is set";
    channel->Stop();
}

TEST_F(SoundChannelTest, BankSoundUnderTheVolumeGroupIsCapturedAtTheManagersVolume)
{
    // SetUp's manager has the default volume, so it is replaced by one that loads with 0.5.
    DestroyManager();
    LoadManager([](AudioManager& manager) { manager.SetVolume(0.5f); });
    PumpOnly();
    std::string wav = WriteToneWav("bank-tone.wav", 2, 0.2, 0.8f);
    StreamedResource resource;
    resource.m_Source = WriteBankFile("sounds.res", {WriteToneWav("other.wav", 2, 0.1, 0.3f), wav});
    SoundHandle sound = m_Manager->GetSoundManager()->GetHandle(resource, 1, kSample3D, 0, nullptr, false);
    SoundChannel channel = sound.CreateChannel(true);
    ASSERT_TRUE(channel.IsValid());
    // The group is chosen while the channel is paused, so no sample is mixed outside it.
    channel->setChannelGroup(m_Manager->GetChannelGroup_FX_UseVolume());
    channel->SetPaused(false);
    channel->UpdatePauseState();
    std::vector<float> capture = Render(4096);
    int channels = 0;
    std::vector<float> source = KitTest::DecodeWithSoundFile(wav, &channels);
    // Both sides are interleaved stereo, so equal indices mean the same sample. The 4096 captured
    // frames lie well inside the 8820 of the 0.2 s tone.
    for (size_t i = 0; i < capture.size(); ++i)
        ASSERT_FLOAT_EQ(capture[i], source[i] * 0.5f) << "sample " << i;
}
}  // namespace
