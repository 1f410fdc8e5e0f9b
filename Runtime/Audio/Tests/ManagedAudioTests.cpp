// The managed audio classes as the engine reaches them: the configuration notification sent by
// the audio manager through the scripting bridge, and the clip's two reader entry points.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSettings.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sound/SoundHandle.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

namespace AudioFixtures
{
// The class definition, the assembly registration and the scripting manager's assembly list share
// this name and have to agree on it.
constexpr const char* kImage = "AudioTests.dll";

// A managed class whose static methods serve as delegate targets. Static methods cannot see the
// fixture, so what they record or need lives in function-local statics that the tests reach
// through the same accessors.
struct Handlers : System::Object
{
    XELCOR_MANAGED_CLASS();

    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    // Set by SetUp once the manager is loaded. A test that replaced its manager would have to set
    // this again before using Reconfigure.
    static AudioManager*& Manager()
    {
        static AudioManager* manager = nullptr;
        return manager;
    }
    static void Remember(bool deviceWasChanged) { Log().push_back(deviceWasChanged ? "changed true" : "changed false"); }
    // Records the call before it resets, so the log counts the notifications that got through,
    // including those nested inside ResetAudioSystem.
    static void Reconfigure(bool deviceWasChanged)
    {
        Remember(deviceWasChanged);
        Manager()->ResetAudioSystem();
    }
    static void Fail(bool) { xelcor::RaiseCorlibException("System", "InvalidOperationException", "handler failed"); }
    // Writes a ramp that starts over with each block: four samples become 0, 0.25, 0.5 and 0.75.
    static void Fill(System::SZArray<float>* data)
    {
        for (int32_t i = 0; i < data->Length(); ++i)
            data->Data()[i] = 0.25f * float(i);
    }
    // A mono 440 Hz sine at 44.1 kHz, its phase carried from block to block.
    static int64_t& SineFrame()
    {
        // Shared by all clips that use Sine, so a test sets it back to 0 before it starts a new
        // one.
        static int64_t frame = 0;
        return frame;
    }
    static void Sine(System::SZArray<float>* data)
    {
        for (int32_t i = 0; i < data->Length(); ++i)
            data->Data()[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(SineFrame()++) / 44100.0));
    }
    static void Throw(System::SZArray<float>*) { xelcor::RaiseCorlibException("System", "InvalidOperationException", "reader failed"); }
};
}  // namespace AudioFixtures

// Lists the methods used as delegate targets. The accessors Log, Manager and SineFrame are called
// from native code only and stay out of the managed class.
XELCOR_DEFINE_CLASS(AudioFixtures::Handlers, AudioFixtures::kImage, "AudioFixtures", "Handlers", System::Object)
{
    using AudioFixtures::Handlers;
    c.Method<&Handlers::Remember>("Remember");
    c.Method<&Handlers::Reconfigure>("Reconfigure");
    c.Method<&Handlers::Fail>("Fail");
    c.Method<&Handlers::Fill>("Fill");
    c.Method<&Handlers::Sine>("Sine");
    c.Method<&Handlers::Throw>("Throw");
}

namespace
{
using AudioFixtures::Handlers;
using Handler = OrvexEngine::AudioSettings::ConfigurationChangedHandler;

// Filled once while the runtime starts and read later by the test of the notification method, long
// after the capture itself is gone.
std::string gStartUpLog;

// One scripting runtime serves the whole suite, while each test gets its own audio manager.
class ManagedAudioTest : public AudioTest
{
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this again for each round of a repeated run, but the runtime is started
        // only once per process.
        static bool started = false;
        if (started)
            return;
        started = true;
        // Opened before the runtime starts, so that complaints about classes or methods that were
        // not found are caught as well.
        LogCapture startUp;
        const char* arguments[] = {"AudioTests"};
        StartScriptingRuntime("", "", 1, arguments);
        RegisterOrvexEngineAssembly();
        InstallManagedWrapperBridge();
        // The test assembly is registered before AfterLoad, because the name list given to the
        // scripting manager contains it.
        xelcor::RegisterAssembly(AudioFixtures::kImage, {&Handlers::Class});
        auto* scripting = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kMonoManager, scripting);
        scripting->GetAssemblyNames() = {"OrvexEngine.dll", AudioFixtures::kImage};
        scripting->AfterLoad(0);
        // The result is dropped. The call is made here so that anything the lookup logs still
        // falls inside the capture.
        GetCoreScriptingClasses();
        for (const CapturedLog& entry : startUp.Entries())
            gStartUpLog += entry.message + "\n";
    }

    // The log and the event are static and would carry over from the test before. Both are cleared
    // before LoadManager, so an old handler cannot hear of the new manager.
    void SetUp() override
    {
        // The player would quit on an unhandled script exception; here the caller's log is watched.
        SetForwardScriptExceptions(false);
        Handlers::Log().clear();
        OrvexEngine::AudioSettings::s_OnAudioConfigurationChanged = nullptr;
        LoadManager();
        Handlers::Manager() = m_Manager;
    }
    // Runs before the fixture's destructor, so no handler is attached any more when the manager is
    // destroyed.
    void TearDown() override
    {
        OrvexEngine::AudioSettings::s_OnAudioConfigurationChanged = nullptr;
        SetForwardScriptExceptions(true);
    }

    // The wrapper has no native clip behind it until a test passes it to SetManagedWrapper.
    static OrvexEngine::AudioClip* NewClipWrapper()
    {
        return reinterpret_cast<OrvexEngine::AudioClip*>(xelcor::NewObject(OrvexEngine::AudioClip::Class()));
    }
};

// Checks both sides of the lookup: start-up logged nothing that names the method, and the cached
// handle is not empty.
TEST_F(ManagedAudioTest, StartUpFindsTheNotificationMethod)
{
    EXPECT_EQ(gStartUpLog.find("InvokeOnAudioConfigurationChanged"), std::string::npos) << gStartUpLog;
    EXPECT_FALSE(GetCoreScriptingClasses().audioSettingsInvokeOnAudioConfigurationChanged.IsEmpty());
}

TEST_F(ManagedAudioTest, ConfigurationChangeWithNoListenerNotifiesNobodyAndRaisesNothing)
{
    LogCapture logs;
    m_Manager->ResetAudioSystem();
    EXPECT_EQ(logs.Count(), 0u);
    EXPECT_TRUE(Handlers::Log().empty());
}

// A reset asked for by code reports false. A changed device list is only signalled at first, and
// the manager's next Update turns it into a notification with true.
TEST_F(ManagedAudioTest, HandlerReceivesWhetherTheDeviceChanged)
{
    OrvexEngine::AudioSettings::s_OnAudioConfigurationChanged = Handler::Create<&Handlers::Remember>();
    m_Manager->ResetAudioSystem();
    FMOD::Test_SignalDeviceListChanged(m_Manager->GetFMODSystem());
    m_Manager->Update();
    EXPECT_EQ(Handlers::Log(), (std::vector<std::string>{"changed false", "changed true"}));
}

// The test's reset makes the first call, whose own reset makes the second. The reset inside that
// one would make a third, which is refused with a single message, so the log holds two entries.
TEST_F(ManagedAudioTest, HandlerThatReconfiguresOnEveryCallMeetsTheThirdCallRefusal)
{
    OrvexEngine::AudioSettings::s_OnAudioConfigurationChanged = Handler::Create<&Handlers::Reconfigure>();
    LogCapture logs;
    m_Manager->ResetAudioSystem();
    EXPECT_EQ(Handlers::Log().size(), 2u);
    EXPECT_EQ(logs.CountOf("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have "
                           "been aborted after two recursions. Use the deviceWasChanged argument to only call "
                           "AudioSettings.SetConfiguration in response to device changes."),
              1u);
}

TEST_F(ManagedAudioTest, ExceptionOfAHandlerIsLoggedByTheCallerAndStopsTheLaterTargets)
{
    auto* failing = Handler::Create<&Handlers::Fail>();
    auto* recording = Handler::Create<&Handlers::Remember>();
    // The order matters: the failing target comes first, and its exception ends the invocation
    // before the recording one is reached.
    OrvexEngine::AudioSettings::s_OnAudioConfigurationChanged =
        static_cast<Handler*>(System::Delegate::Combine(failing, recording));
    LogCapture logs;
    m_Manager->ResetAudioSystem();
    EXPECT_TRUE(logs.ContainsSubstring("handler failed")) << "logged by the native caller";
    EXPECT_TRUE(Handlers::Log().empty()) << "the later target is not called";
    // The reset still ran to its end, so the sound manager is there despite the exception.
    EXPECT_NE(m_Manager->GetSoundManager(), nullptr);
}

TEST_F(ManagedAudioTest, ClipReaderEntryPointsCallTheirDelegatesWhenSet)
{
    OrvexEngine::AudioClip* clip = NewClipWrapper();
    auto* data = System::SZArray<float>::New(4);
    // Fill cannot write a negative value, so -1 shows whether the array was touched.
    for (int i = 0; i < 4; ++i)
        data->Data()[i] = -1.0f;
    // Without delegates both entry points return quietly instead of raising.
    clip->InvokePCMReaderCallback_Internal(data);
    clip->InvokePCMSetPositionCallback_Internal(7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data->Data()[i], -1.0f) << "no reader: untouched";
    clip->m_PCMReaderCallback = OrvexEngine::AudioClip::PCMReaderCallback::Create<&Handlers::Fill>();
    clip->InvokePCMReaderCallback_Internal(data);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data->Data()[i], 0.25f * float(i));
}

TEST_F(ManagedAudioTest, ScriptFedClipIsHeardAsItsReaderWritesIt)
{
    PumpOnly();
    ASSERT_NE(m_Manager->GetScriptBufferManager(), nullptr);
    // The method is looked up by name and argument count. The native clip calls this entry point,
    // which passes the array on to the wrapper's delegate.
    ScriptingMethodHandle reader(
        xelcor_api_class_get_method_from_name(OrvexEngine::AudioClip::Class(), "InvokePCMReaderCallback_Internal", 1));
    ASSERT_FALSE(reader.IsEmpty());
    for (bool stream : {true, false})
    {
        // The second pass must start at phase zero again, as the counter outlives the clip.
        Handlers::SineFrame() = 0;
        AudioClip* clip = NewClip();
        OrvexEngine::AudioClip* wrapper = NewClipWrapper();
        wrapper->m_PCMReaderCallback = OrvexEngine::AudioClip::PCMReaderCallback::Create<&Handlers::Sine>();
        // Wrapper and delegate are in place before InitScriptFed, since creating the sound can
        // already ask the reader for data.
        clip->SetManagedWrapper(wrapper);
        clip->InitScriptFed(44100, 1, 44100, stream, reader, ScriptingMethodHandle());
        SoundChannel channel = clip->CreateChannel(false);
        ASSERT_TRUE(channel.IsValid()) << stream;
        std::vector<float> capture = Render(8192);
        // Both measurements leave out the first 1024 frames of the capture. A sine with peak 0.5
        // has an RMS of 0.5 / sqrt(2), about 0.354, so the second check also shows that the mono
        // clip reaches the first output channel at its own level.
        EXPECT_NEAR(KitTest::MeasuredFrequency(capture, 2, 0, 44100, 1024, 6144), 440.0, 5.0) << stream;
        EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 1024, 6144), 0.5 / std::sqrt(2.0), 0.01) << stream;
        channel->Stop();
        // The channel handle is dropped and the sound released before the wrapper is detached, so
        // the reader is not asked for data without a wrapper.
        channel = SoundChannel();
        clip->ReleaseSound();
        clip->SetManagedWrapper(nullptr);
    }
}

// Calls the read callback directly with a size that is no multiple of four. Ten bytes hold two
// whole floats, 0 and 0.25 from Fill; bytes 8 and 9 are zeroed, and byte 10 keeps its 0xEE.
TEST_F(ManagedAudioTest, ScriptReadCopiesWholeFloatsOnlyAndZeroesTheRest)
{
    PumpOnly();
    ASSERT_NE(m_Manager->GetScriptBufferManager(), nullptr);
    ScriptingMethodHandle reader(
        xelcor_api_class_get_method_from_name(OrvexEngine::AudioClip::Class(), "InvokePCMReaderCallback_Internal", 1));
    AudioClip* clip = NewClip();
    OrvexEngine::AudioClip* wrapper = NewClipWrapper();
    wrapper->m_PCMReaderCallback = OrvexEngine::AudioClip::PCMReaderCallback::Create<&Handlers::Fill>();
    clip->SetManagedWrapper(wrapper);
    clip->InitScriptFed(4410, 1, 44100, true, reader, ScriptingMethodHandle());
    ASSERT_TRUE(clip->GetSoundHandle().IsValid());
    // FMOD's callbacks take the C handle type, so the C++ sound pointer is cast to it.
    auto* kitSound = reinterpret_cast<FMOD_SOUND*>(clip->GetSoundHandle().GetInstance()->m_Sound);
    uint8_t buffer[12];
    std::memset(buffer, 0xEE, sizeof(buffer));
    EXPECT_EQ(AudioClip::ScriptPCMReadCallback(kitSound, buffer, 10), FMOD_OK);
    float first = -1.0f;
    float second = -1.0f;
    // Copied out with memcpy because a byte buffer need not be aligned for floats.
    std::memcpy(&first, buffer, 4);
    std::memcpy(&second, buffer + 4, 4);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(second, 0.25f);
    EXPECT_EQ(buffer[8], 0);
    EXPECT_EQ(buffer[9], 0);
    EXPECT_EQ(buffer[10], 0xEE) << "nothing past the byte count";
    clip->ReleaseSound();
    clip->SetManagedWrapper(nullptr);
}

TEST_F(ManagedAudioTest, ReaderThatRaisesIsLoggedAndLeavesTheBlockSilent)
{
    PumpOnly();
    ASSERT_NE(m_Manager->GetScriptBufferManager(), nullptr);
    ScriptingMethodHandle reader(
        xelcor_api_class_get_method_from_name(OrvexEngine::AudioClip::Class(), "InvokePCMReaderCallback_Internal", 1));
    AudioClip* clip = NewClip();
    OrvexEngine::AudioClip* wrapper = NewClipWrapper();
    wrapper->m_PCMReaderCallback = OrvexEngine::AudioClip::PCMReaderCallback::Create<&Handlers::Throw>();
    clip->SetManagedWrapper(wrapper);
    // Capturing starts before InitScriptFed, because the reader may already raise while the sound
    // is being created.
    LogCapture logs;
    clip->InitScriptFed(4410, 1, 44100, true, reader, ScriptingMethodHandle());
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    // Throw raises before it writes a sample. The mix has to go on regardless and stay silent
    // where the reader's data would have been.
    EXPECT_LT(KitTest::Peak(Render(4096), 2, 0), 1e-6);
    EXPECT_TRUE(logs.ContainsSubstring("reader failed"));
    channel->Stop();
    channel = SoundChannel();
    clip->ReleaseSound();
    clip->SetManagedWrapper(nullptr);
}

TEST_F(ManagedAudioTest, SourceMembersRaiseMissingMethodUntilTheModuleRegistersThem)
{
    auto* source = reinterpret_cast<OrvexEngine::AudioSource*>(xelcor::NewObject(OrvexEngine::AudioSource::Class()));
    try
    {
        source->Play();
        // Returns from the test. GoogleTest's failure is no ManagedException, so the handler below
        // does not swallow it.
        FAIL() << "no exception";
    }
    catch (const xelcor::ManagedException& exception)
    {
        // ManagedException can carry any managed exception, so the kind is told by the name of the
        // managed object's class.
        std::string name = xelcor_api_class_get_name(xelcor_api_object_get_class(exception.Exception()));
        EXPECT_EQ(name, "MissingMethodException");
    }
}
}  // namespace
