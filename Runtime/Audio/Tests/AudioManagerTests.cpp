/*
 * Takes the audio manager through start-up, fallbacks, rebuilds, device changes, pausing and
 * loading from stored settings, and checks the FMOD memory, file and error helpers beside it. Most
 * tests load the manager, with a function that adjusts its settings before the system starts, and
 * then compare the recorded FMOD calls with the expected ones. Failures are armed in the call log
 * ahead of the step that should meet them. Configuration notifications go through a global hook
 * into a global list, which the fixture clears at the start of each test.
 */
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/AudioFMODCallbacks.h"
#include "Runtime/Audio/AudioHostInfo.h"
#include "Runtime/Audio/FMODCallCheck.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Tests/Support/LogCapture.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

namespace
{
// One entry for each delivery, holding its deviceWasChanged argument, so a test can check both the
// number and the kind.
std::vector<bool> gNotifications;
// The hook is a plain function without context, so the manager it should rebuild is handed over
// here. It must be set before that hook is installed.
AudioManager* gRebuildingManager = nullptr;

void RecordNotification(bool deviceWasChanged)
{
    gNotifications.push_back(deviceWasChanged);
}

// Resets the system from inside a notification, and as the reset notifies again, deliveries nest
// until the manager refuses one.
void RebuildOnEveryNotification(bool deviceWasChanged)
{
    gNotifications.push_back(deviceWasChanged);
    gRebuildingManager->ResetAudioSystem();
}

class AudioManagerTest : public AudioTest
{
protected:
    AudioManagerTest()
    {
        gNotifications.clear();
        SetAudioConfigurationChangedHook(&RecordNotification);
    }
    // The hook outlives the fixture, so it is taken out before the base fixture is torn down and
    // before another test starts.
    ~AudioManagerTest() override { SetAudioConfigurationChangedHook(nullptr); }

    std::string GroupName(FMOD::ChannelGroup* group)
    {
        // Zeroed so that the name is terminated even if the call writes nothing.
        char name[64] = {};
        group->getName(name, sizeof(name));
        return name;
    }
};

TEST_F(AudioManagerTest, DisabledAudioMakesNoKitCallAtAll)
{
    // Opened before the manager is loaded, so the start-up itself is covered by the check for an
    // empty log.
    ScopedKitCallLog log;
    LoadManager([](AudioManager& manager) { manager.SetDisableAudio(true); });
    m_Manager->Update();
    m_Manager->FixedUpdate();
    m_Manager->CloseFMOD();
    // Even an explicit reset, or a direct request to initialise as at the end of the test, must
    // not bring a system up while audio is disabled.
    m_Manager->ResetAudioSystem();
    m_Manager->AfterLoad(kAfterLoadFromFile);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(m_Manager->GetDSPClock(), 0u);
    EXPECT_EQ(m_Manager->GetFMODSystem(), nullptr);
    EXPECT_FALSE(m_Manager->InitAudioSystem());
}

TEST_F(AudioManagerTest, StoredSettingsAreClampedIntoTheirRanges)
{
    // The getter returns double so that float and integer settings fit in one table; the expected
    // values are exact in both.
    struct Case
    {
        const char* what;
        std::function<void(AudioManager&)> set;
        std::function<double(AudioManager&)> get;
        double expected;
    };
    // Every case stores a value outside its range and expects the nearest limit. NaN has no
    // nearest limit and compares false with everything, so it is expected to end as 0.
    const Case cases[] = {
        {"volume above", [](AudioManager& m) { m.SetVolume(1.5f); }, [](AudioManager& m) { return m.GetVolume(); }, 1.0},
        {"volume below", [](AudioManager& m) { m.SetVolume(-0.5f); }, [](AudioManager& m) { return m.GetVolume(); }, 0.0},
        {"rolloff scale", [](AudioManager& m) { m.SetRolloffScale(20.0f); }, [](AudioManager& m) { return m.GetRolloffScale(); }, 10.0},
        {"doppler factor", [](AudioManager& m) { m.SetDopplerFactor(11.0f); }, [](AudioManager& m) { return m.GetDopplerFactor(); }, 10.0},
        {"speaker mode 0", [](AudioManager& m) { m.SetDefaultSpeakerMode(0); }, [](AudioManager& m) { return m.GetDefaultSpeakerMode(); }, 1},
        {"speaker mode 9", [](AudioManager& m) { m.SetDefaultSpeakerMode(9); }, [](AudioManager& m) { return m.GetDefaultSpeakerMode(); }, 7},
        {"rate above", [](AudioManager& m) { m.SetSampleRate(100000); }, [](AudioManager& m) { return m.GetSampleRate(); }, 96000},
        {"rate below", [](AudioManager& m) { m.SetSampleRate(-5); }, [](AudioManager& m) { return m.GetSampleRate(); }, 0},
        {"dsp buffer", [](AudioManager& m) { m.SetDSPBufferSize(10000); }, [](AudioManager& m) { return m.GetDSPBufferSize(); }, 8192},
        {"virtual 0", [](AudioManager& m) { m.SetVirtualVoiceCount(0); }, [](AudioManager& m) { return m.GetVirtualVoiceCount(); }, 1},
        {"virtual 5000", [](AudioManager& m) { m.SetVirtualVoiceCount(5000); }, [](AudioManager& m) { return m.GetVirtualVoiceCount(); }, 4095},
        {"real 0", [](AudioManager& m) { m.SetRealVoiceCount(0); }, [](AudioManager& m) { return m.GetRealVoiceCount(); }, 1},
        {"real 300", [](AudioManager& m) { m.SetRealVoiceCount(300); }, [](AudioManager& m) { return m.GetRealVoiceCount(); }, 255},
        {"volume NaN", [](AudioManager& m) { m.SetVolume(std::nanf("")); }, [](AudioManager& m) { return m.GetVolume(); }, 0.0},
    };
    // Clamping needs no FMOD system, so audio stays disabled.
    LoadManager([](AudioManager& manager) { manager.SetDisableAudio(true); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the settings back to their defaults, so that no case sees the value of the one
        // before.
        m_Manager->Reset();
        c.set(*m_Manager);
        // Values are read back only after this call, so the test does not say whether the setter
        // or the consistency check does the clamping.
        m_Manager->CheckConsistency();
        EXPECT_EQ(c.get(*m_Manager), c.expected);
    }
}

TEST_F(AudioManagerTest, WithoutADriverTheNoSoundOutputIsUsedAndEverythingElseProceeds)
{
    ScopedKitCallLog log;
    LoadManager();
    ASSERT_NE(m_Manager->GetFMODSystem(), nullptr);
    // Output type 2 is the no-sound output, chosen once because there is no driver to play on.
    EXPECT_EQ(log.EntriesOf("System::setOutput"), std::vector<std::string>{"System::setOutput(2)"});
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
    EXPECT_NE(m_Manager->GetChannelGroup_FX_UseVolume(), nullptr);
    // Running without sound is different from disabled audio: the system, the sound manager and
    // the groups all exist.
    EXPECT_FALSE(m_Manager->IsAudioDisabled());
}

TEST_F(AudioManagerTest, SpeakerModeFollowsADriverThatHasFewerSpeakersExceptForMode7)
{
    struct Case
    {
        int requested;
        const char* sent;
    };
    // The driver has two speakers, so a request for mode 6 is sent as 2. Mode 7 is passed on
    // unchanged, and mode 2 already fits.
    const Case cases[] = {{6, "System::setSpeakerMode(2)"}, {7, "System::setSpeakerMode(7)"}, {2, "System::setSpeakerMode(2)"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        ScopedKitCallLog log;
        LoadManager([&](AudioManager& manager) { manager.SetDefaultSpeakerMode(c.requested); });
        EXPECT_EQ(log.EntriesOf("System::setSpeakerMode"), std::vector<std::string>{c.sent});
        // Reports the requested mode even where a smaller one was sent. Comparing the setting with
        // the sent mode would make 6 differ from 2 and rebuild on each load.
        EXPECT_EQ(m_Manager->GetActiveSpeakerMode(), c.requested);
        // Drops the start-up calls, so that only those of the reload are examined.
        FMOD::KitCallLog::Clear();
        m_Manager->AfterLoad(kAfterLoadFromFile);
        EXPECT_TRUE(log.EntriesOf("System::close").empty()) << "no rebuild";
        // The next round loads a manager of its own, so this one has to go first.
        DestroyManager();
    }
}

TEST_F(AudioManagerTest, FailedSpeakerModeWarnsOnceAndFallsBackToStereo)
{
    ScopedKitCallLog log;
    LogCapture logs;
    // Fails one call only, so the fallback to stereo that follows goes through.
    FMOD::KitCallLog::FailNextCall("System::setSpeakerMode", FMOD_ERR_INVALID_PARAM);
    // Mode 7 is sent as it is whatever the driver offers, so the failing call differs from the
    // stereo call that comes after it.
    LoadManager([](AudioManager& manager) { manager.SetDefaultSpeakerMode(7); });
    EXPECT_EQ(logs.CountOf("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo."), 1u);
    EXPECT_EQ(log.EntriesOf("System::setSpeakerMode"),
              (std::vector<std::string>{"System::setSpeakerMode(7)", "System::setSpeakerMode(2)"}));
    EXPECT_NE(m_Manager->GetFMODSystem(), nullptr);
}

TEST_F(AudioManagerTest, FailedInitRetriesOnTheNullOutput)
{
    ScopedKitCallLog log;
    LogCapture logs;
    FMOD::KitCallLog::FailNextCall("System::init", FMOD_ERR_OUTPUT_INIT);
    LoadManager();
    EXPECT_TRUE(logs.Contains("FMOD failed to initialize the output device, attempting to initialize the null output.", kLogTypeError));
    // The complete log is needed here, because the test is about the order of different calls.
    std::vector<std::string> calls = log.Entries();
    auto init = std::find(calls.begin(), calls.end(), "System::init(512)");
    ASSERT_NE(init, calls.end());
    // The output must be switched between the two attempts: a second init on the device that just
    // failed would gain nothing.
    EXPECT_EQ(*(init + 1), "System::setOutput(2)");
    EXPECT_EQ(*(init + 2), "System::init(512)");
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
}

TEST_F(AudioManagerTest, FailedOutputStepReleasesTheSystemAndDisablesAudioForTheRun)
{
    ScopedKitCallLog log;
    LogCapture logs;
    // Unlike a failed init, a failure at this step has no fallback: the system is released and
    // audio is turned off.
    FMOD::KitCallLog::FailNextCall("System::getDriverCaps", FMOD_ERR_OUTPUT_INIT);
    LoadManager();
    EXPECT_TRUE(logs.Contains("FMOD failed to get driver capabilities ... Error initializing output device. ", kLogTypeError));
    EXPECT_EQ(m_Manager->GetFMODSystem(), nullptr);
    EXPECT_TRUE(m_Manager->IsAudioDisabled());
    EXPECT_EQ(m_Manager->GetLastErrorCode(), FMOD_ERR_OUTPUT_INIT);
    EXPECT_EQ(log.EntriesOf("System::release").size(), 1u);
    FMOD::KitCallLog::Clear();
    // The failure holds for the rest of the run, so loading settings again must not try to start
    // FMOD.
    m_Manager->AfterLoad(kAfterLoadFromFile);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, ChangedVoiceCountRebuildsAndNotifiesScriptsOnce)
{
    LoadManager();
    FMOD::System* before = m_Manager->GetFMODSystem();
    ScopedKitCallLog log;
    m_Manager->SetRealVoiceCount(16);
    // Together with the load below this repeats what happens when changed settings are read:
    // values are checked first, then applied.
    m_Manager->CheckConsistency();
    m_Manager->AfterLoad(kAfterLoadFromFile);
    // Closing once shows a single rebuild. The system object is closed and initialised again, not
    // released, so pointers to it stay good.
    EXPECT_EQ(log.EntriesOf("System::close").size(), 1u);
    EXPECT_EQ(log.EntriesOf("System::setSoftwareChannels"), std::vector<std::string>{"System::setSoftwareChannels(16)"});
    EXPECT_EQ(m_Manager->GetFMODSystem(), before) << "the system object stays";
    // False tells scripts that settings changed and not the device. The single entry also shows
    // that the first start sent no notification.
    EXPECT_EQ(gNotifications, std::vector<bool>{false});
}

TEST_F(AudioManagerTest, HandlerThatRebuildsEveryTimeIsRefusedAtTheThirdNestedDelivery)
{
    LoadManager();
    gRebuildingManager = m_Manager;
    SetAudioConfigurationChangedHook(&RebuildOnEveryNotification);
    LogCapture logs;
    // The reset delivers the first notification, whose handler resets and causes the second, whose
    // handler resets again. The third delivery is refused with the logged error, which leaves two
    // entries.
    m_Manager->ResetAudioSystem();
    EXPECT_EQ(gNotifications.size(), 2u);
    EXPECT_EQ(logs.CountOf("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have "
                           "been aborted after two recursions. Use the deviceWasChanged argument to only call "
                           "AudioSettings.SetConfiguration in response to device changes."),
              1u);
    // Refusing the notification must not leave the last rebuild half done.
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
}

TEST_F(AudioManagerTest, DeviceListChangeSwitchesToTheDefaultDriverAndTellsScripts)
{
    LoadManager();
    ScopedKitCallLog log;
    // The signal alone changes nothing that scripts can see; the manager reacts in its next
    // update.
    FMOD::Test_SignalDeviceListChanged(m_Manager->GetFMODSystem());
    m_Manager->Update();
    EXPECT_EQ(log.EntriesOf("System::setDriver"), std::vector<std::string>{"System::setDriver(0)"});
    EXPECT_EQ(gNotifications, std::vector<bool>{true});
    // A successful switch of driver needs no rebuild, so sounds are not lost to one.
    EXPECT_TRUE(log.EntriesOf("System::close").empty());
}

TEST_F(AudioManagerTest, FailedDeviceSwitchWarnsRebuildsAndTellsScriptsOnceOfTheDeviceChange)
{
    LoadManager();
    ScopedKitCallLog log;
    LogCapture logs;
    // Refuses the switch to the default driver once, which pushes the manager into its second
    // choice, a full rebuild.
    FMOD::KitCallLog::FailNextCall("System::setDriver", FMOD_ERR_OUTPUT_INIT);
    FMOD::Test_SignalDeviceListChanged(m_Manager->GetFMODSystem());
    // The kit reports the change from inside its update, so the rebuild follows in the same
    // manager update, ahead of the notification.
    m_Manager->Update();
    EXPECT_TRUE(logs.Contains("Default audio device was changed, but the audio system failed to initialize it (Error initializing "
                              "output device. ). Attempting to reset sound system.",
                              kLogTypeWarning));
    EXPECT_EQ(log.EntriesOf("System::close").size(), 1u);
    // The rebuild must not add a notification of its own with false: scripts hear once, and hear
    // that the device changed.
    EXPECT_EQ(gNotifications, std::vector<bool>{true});
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
    // A second update shows that the request to rebuild was used up and does not repeat.
    m_Manager->Update();
    EXPECT_EQ(log.EntriesOf("System::close").size(), 1u);
    EXPECT_EQ(gNotifications, std::vector<bool>{true});
}

TEST_F(AudioManagerTest, OutputDriverByGuid)
{
    LoadManager();
    ScopedKitCallLog log;
    // Null asks for the default, which is driver 0.
    EXPECT_TRUE(m_Manager->SetOutputDriverByGUID(nullptr));
    EXPECT_EQ(log.EntriesOf("System::setDriver"), std::vector<std::string>{"System::setDriver(0)"});

    FMOD::KitCallLog::Clear();
    FMOD_GUID unknown{};
    // An identifier that no driver reports. The lookup has to fail before a driver is set, so the
    // current output is left as it was.
    unknown.Data1 = 0x12345678;
    EXPECT_FALSE(m_Manager->SetOutputDriverByGUID(&unknown));
    EXPECT_TRUE(log.EntriesOf("System::setDriver").empty());

    FMOD_GUID known{};
    char name[64];
    // Takes the identifier from the first driver, so the lookup below is certain to have a match.
    ASSERT_EQ(m_Manager->GetFMODSystem()->getDriverInfo(0, name, sizeof(name), &known), FMOD_OK);
    EXPECT_TRUE(m_Manager->SetOutputDriverByGUID(&known));
    FMOD::KitCallLog::Clear();
    // Only the first of the two calls fails. The second puts the remembered driver back, and both
    // name driver 0 because that is also the one in use.
    FMOD::KitCallLog::FailNextCall("System::setDriver", FMOD_ERR_OUTPUT_INIT);
    EXPECT_FALSE(m_Manager->SetOutputDriverByGUID(&known));
    EXPECT_EQ(log.EntriesOf("System::setDriver"), (std::vector<std::string>{"System::setDriver(0)", "System::setDriver(0)"}))
        << "the remembered driver is restored";

    m_Manager->SetRequestedOutputGUID(&known);
    EXPECT_EQ(std::memcmp(&m_Manager->GetRequestedOutputGUID(), &known, sizeof(known)), 0);
    // Null is accepted here too and clears the stored request.
    m_Manager->SetRequestedOutputGUID(nullptr);
    EXPECT_EQ(m_Manager->GetRequestedOutputGUID().Data1, 0u);
}

TEST_F(AudioManagerTest, PausedSpanCountsOnceFromTheFirstSetToTheLastClear)
{
    LoadManager();
    PumpOnly();
    unsigned int block = 0;
    // The block size is read from the system, so the expected tick count holds for whatever size
    // is in use.
    m_Manager->GetFMODSystem()->getDSPBufferSize(&block, nullptr);
    FMOD::Test_MixBlocks(m_Manager->GetFMODSystem(), 2);
    m_Manager->SetPause(true);
    // With false the question is whether any pause is set, with true only whether the application
    // pause is. The plain pause therefore answers true and then false.
    EXPECT_TRUE(m_Manager->IsPaused(false));
    EXPECT_FALSE(m_Manager->IsPaused(true));
    FMOD::Test_MixBlocks(m_Manager->GetFMODSystem(), 3);
    // The second pause begins while the first is still on, so the four blocks mixed next belong to
    // both and must count once.
    m_Manager->SetApplicationPause(true);
    EXPECT_TRUE(m_Manager->IsPaused(true));
    FMOD::Test_MixBlocks(m_Manager->GetFMODSystem(), 4);
    // Clearing one pause does not end the span while the other still holds.
    m_Manager->SetPause(false);
    FMOD::Test_MixBlocks(m_Manager->GetFMODSystem(), 5);
    m_Manager->SetApplicationPause(false);
    FMOD::Test_MixBlocks(m_Manager->GetFMODSystem(), 6);
    // Blocks mixed between the first set and the last clear count, 3 + 4 + 5 = 12. The 2 before
    // and the 6 after do not.
    EXPECT_EQ(m_Manager->GetTotalPausedDSPTicks(), uint64_t(3 + 4 + 5) * block);
    EXPECT_FALSE(m_Manager->IsPaused(false));
}

TEST_F(AudioManagerTest, GroupTreeAndTheMasterUnit)
{
    LoadManager();
    PumpOnly();
    FMOD::ChannelGroup* master = m_Manager->GetChannelGroup_FMODMaster();
    struct Expected
    {
        FMOD::ChannelGroup* group;
        const char* name;
        FMOD::ChannelGroup* parent;
    };
    // Each group that uses the volume hangs under its counterpart that ignores it, so both
    // branches reach the master through a group that ignores volume.
    const Expected tree[] = {
        {m_Manager->GetChannelGroup_FX_IgnoreVolume(), "FX_IgnoreVol", master},
        {m_Manager->GetChannelGroup_FX_UseVolume(), "FX_UseVol", m_Manager->GetChannelGroup_FX_IgnoreVolume()},
        {m_Manager->GetChannelGroup_NoFX_IgnoreVolume(), "NoFX_IgnoreVol", master},
        {m_Manager->GetChannelGroup_NoFX_UseVolume(), "NoFX_UseVol", m_Manager->GetChannelGroup_NoFX_IgnoreVolume()},
    };
    for (const Expected& node : tree)
    {
        ASSERT_NE(node.group, nullptr);
        EXPECT_EQ(GroupName(node.group), node.name);
        FMOD::ChannelGroup* parent = nullptr;
        node.group->getParentGroup(&parent);
        EXPECT_EQ(parent, node.parent) << node.name;
    }
    // The manager's own unit has to be the head of the master group, where the whole mix passes
    // through it.
    FMOD::DSP* head = nullptr;
    master->getDSPHead(&head);
    EXPECT_EQ(head, m_Manager->GetMasterDSP());
    char name[32] = {};
    head->getInfo(name, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, "MasterDSP");

    // The unit adds each block to the host tick and leaves the signal as it was.
    FMOD::Sound* sound = nullptr;
    std::string path = WriteToneWav("tone.wav", 2, 0.5, 0.5f);
    ASSERT_EQ(m_Manager->GetFMODSystem()->createSound(path.c_str(), FMOD_2D, nullptr, &sound), FMOD_OK);
    FMOD::Channel* with = nullptr;
    m_Manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, sound, false, &with);
    // The counter is shared by the whole process and need not start at zero, so only its growth is
    // compared.
    uint64_t tickBefore = GetAudioHostInfo().dspTick.load();
    std::vector<float> withUnit = Render(8192);
    EXPECT_EQ(GetAudioHostInfo().dspTick.load(), tickBefore + 8192);
    with->stop();
    // Set before the sound is played again, so that the second rendering differs from the first
    // only in the missing unit.
    head->setBypass(true);
    FMOD::Channel* without = nullptr;
    m_Manager->GetFMODSystem()->playSound(FMOD_CHANNEL_FREE, sound, false, &without);
    // Exact equality is intended: the unit must pass the samples on without altering a single one.
    EXPECT_EQ(Render(8192), withUnit);
    EXPECT_EQ(GetAudioHostInfo().dspTick.load(), tickBefore + 8192) << "bypassed, it is not run";
}

TEST_F(AudioManagerTest, UpdateMarksTheHostInfoAndFollowsThePlayersPause)
{
    LoadManager([](AudioManager& manager) { manager.SetDSPBufferSize(512); });
    AudioHostInfo& host = GetAudioHostInfo();
    EXPECT_EQ(host.dspBufferSize.load(), 512);
    EXPECT_EQ(host.sampleRate.load(), 44100);
    // A bit that is neither of the two flags checked below, placed here to show that an update
    // changes only its own.
    host.flags.store(1u << 7);
    SetPlayerPauseStateOnly(1);
    m_Manager->Update();
    EXPECT_EQ(host.flags.load(), (1u << 7) | AudioHostInfo::kFlagUpdated | AudioHostInfo::kFlagPlayerPaused);
    SetPlayerPauseStateOnly(0);
    // Ending the pause removes the paused flag alone; the updated flag stays set along with the
    // foreign bit.
    m_Manager->Update();
    EXPECT_EQ(host.flags.load(), (1u << 7) | AudioHostInfo::kFlagUpdated) << "other bits are kept";
}

TEST_F(AudioManagerTest, KitMemoryKindsLandUnderTheirLabelsAligned)
{
    struct Case
    {
        FMOD_MEMORY_TYPE type;
        MemoryLabel label;
    };
    // A single low bit picks the label: 1 and 2 give stream, 4 sample, 8 extra DSP. Combinations
    // such as 3 or 5 fall back to the general label. The high bit in 0x10004 is ignored, which
    // leaves 4, and 0x200000 leaves no low bit at all.
    const Case cases[] = {{1, kMemFMODStream}, {2, kMemFMODStream}, {4, kMemFMODSample}, {8, kMemFMODExtraDSP},
                          {0, kMemFMOD},       {3, kMemFMOD},       {5, kMemFMOD},       {0x200000, kMemFMOD},
                          {0x10004, kMemFMODSample}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(AudioFMODCallbacks::LabelForMemoryType(c.type), c.label);
        void* block = AudioFMODCallbacks::Allocate(24, c.type, "test");
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // Growing from 24 to 4000 bytes may move the block, so the alignment is checked again and
        // the old pointer is replaced.
        block = AudioFMODCallbacks::Reallocate(block, 4000, c.type, "test");
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        // Given back with the type it was allocated under, so that both calls come to the same
        // label.
        AudioFMODCallbacks::Free(block, c.type, "test");
    }
}

TEST_F(AudioManagerTest, FileCallbacksAnswerMissingShortAndHandleless)
{
    unsigned long long size = 0;
    void* handle = nullptr;
    EXPECT_EQ(AudioFMODCallbacks::FileOpen(m_Folder.Child("missing.wav").c_str(), 0, &size, &handle, nullptr), FMOD_ERR_FILE_NOTFOUND);
    std::string path = WriteToneWav("tone.wav", 1, 0.01, 0.5f);
    ASSERT_EQ(AudioFMODCallbacks::FileOpen(path.c_str(), 0, &size, &handle, nullptr), FMOD_OK);
    // Larger than the file, so that the read below cannot overrun it.
    std::vector<char> buffer(size_t(size) + 100);
    unsigned int read = 0;
    EXPECT_EQ(AudioFMODCallbacks::FileSeek(handle, 10, nullptr), FMOD_OK);
    // Asking for the full size from offset 10 runs past the end. The callback reports end of file
    // but still delivers and counts the bytes that were there, size - 10.
    EXPECT_EQ(AudioFMODCallbacks::FileRead(handle, buffer.data(), unsigned(size), &read, nullptr), FMOD_ERR_FILE_EOF);
    EXPECT_EQ(read, unsigned(size) - 10);
    EXPECT_EQ(AudioFMODCallbacks::FileClose(handle, nullptr), FMOD_OK);
    EXPECT_EQ(AudioFMODCallbacks::FileRead(nullptr, buffer.data(), 4, &read, nullptr), FMOD_ERR_INTERNAL);
    EXPECT_EQ(AudioFMODCallbacks::FileSeek(nullptr, 0, nullptr), FMOD_ERR_INTERNAL);
    // A null handle gives a different code on closing than on reading and seeking.
    EXPECT_EQ(AudioFMODCallbacks::FileClose(nullptr, nullptr), FMOD_ERR_FILE_BAD);
}

TEST_F(AudioManagerTest, FailingKitCallPostsItsSourceCallAndText)
{
    LogCapture logs;
    CheckFMODResult(FMOD_ERR_INVALID_PARAM, "Runtime/Audio/sound/SoundManager", 12, "m_Sound->release()");
    // The kit has no text for code 120, so the message falls back to a general one.
    CheckFMODResult(120, "Runtime/Audio/sound/SoundChannel", 7, "channel->setPan(pan)");
    // Success must post nothing, which is why only two entries are expected from three calls.
    CheckFMODResult(FMOD_OK, "Runtime/Audio/sound/SoundChannel", 7, "never");
    ASSERT_EQ(logs.Count(), 2u);
    // The format is source, line in brackets, the failed call as written, then the kit's text for
    // the result.
    EXPECT_EQ(logs.Entries()[0].message,
              "Runtime/Audio/sound/SoundManager(12) : Error executing m_Sound->release() (An invalid parameter was passed to this "
              "function. )");
    EXPECT_EQ(logs.Entries()[1].message, "Runtime/Audio/sound/SoundChannel(7) : Error executing channel->setPan(pan) (Unknown error.)");
}

TEST_F(AudioManagerTest, SettingsStoredByTheDataBuilderLoadAndBuildTheSystem)
{
    // Writes the settings files with the builder's own code, so the test covers both sides of the
    // stored format.
    ASSERT_TRUE(WritePlayerManagerFiles(m_Folder.Path(), std::vector<std::string>{}));
    SerializedFile* file = NewLabeled<SerializedFile>(kMemSerialization);
    ASSERT_EQ(file->InitializeRead(m_Folder.Child("globalgamemanagers"), nullptr, kSerializedFileCacheBlockSize, 0, 0, -1),
              kSerializedFileOpened);
    // Produced directly instead of through LoadManager, since the stored settings have to be read
    // in before the system starts.
    m_Manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Values that the stored ones must replace.
    m_Manager->SetVolume(0.1f);
    m_Manager->SetVirtualVoiceCount(3);
    // If the stored flag did not replace this one, the load further down would build no system.
    m_Manager->SetDisableAudio(true);
    LogCapture logs;
    // Object identifiers in this file are one higher than the manager's index, hence the added 1.
    file->ReadObject(kAudioManager + 1, false, false, nullptr, nullptr, *m_Manager);
    file->Release();
    // A field that does not match between writer and reader could be logged, so silence is part of
    // the check.
    EXPECT_EQ(logs.Count(), 0u);
    EXPECT_EQ(m_Manager->GetVolume(), 1.0f);
    EXPECT_EQ(m_Manager->GetRolloffScale(), 1.0f);
    EXPECT_EQ(m_Manager->GetDefaultSpeakerMode(), 2);
    EXPECT_EQ(m_Manager->GetVirtualVoiceCount(), 512);
    EXPECT_EQ(m_Manager->GetRealVoiceCount(), 32);
    EXPECT_FALSE(m_Manager->IsAudioDisabled());
    // LoadManager is not used here, so the test registers the manager itself and then runs the
    // check and the load in that order.
    SetManagerInContext(kAudioManager, m_Manager);
    ScopedKitCallLog log;
    m_Manager->CheckConsistency();
    m_Manager->AfterLoad(kAfterLoadFromFile);
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
    // Reaching the output step shows that the settings as stored are enough to start the system.
    EXPECT_EQ(log.EntriesOf("System::setOutput"), std::vector<std::string>{"System::setOutput(2)"});
}
}  // namespace
