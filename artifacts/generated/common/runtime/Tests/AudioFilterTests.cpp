// Script audio filters end to end: a game script's OnAudioFilterRead on the object of a source
// or a listener, run by the kit's mixer through the audio module, with the engine's real
// scripting runtime. (The filters join the behaviour through IAudio; the scripting bridge and
// the audio library meet only here and in the player.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/StoredAudio.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// The peak of the test sine. Its RMS level is the peak divided by the square root of 2, about
// 0.354.
constexpr float kToneAmplitude = 0.5f;

// The kit reads the clips' banks through the engine's file system, whose hooks go in before the
// runtime starts.
struct AudioFilterFileSystemHooks
{
    AudioFilterFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
} gAudioFilterFileSystemHooks;

class AudioFilterTest : public BindingTest
{
protected:
    // The run-time script assets made for the fixture scripts on their first use.
    static void TearDownTestSuite()
    {
        // Runs once after the last test of the suite. A class that no test used has no script
        // asset, so the lookup is checked before the delete.
        for (ScriptingClassPtr klass : {BindingFixture::HalvingFilterClass(), BindingFixture::MouseRecorderClass()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
    void SetUp() override
    {
        // The recorded blocks and the raise flag are shared with the fixture scripts and outlive a
        // test, so they are reset here.
        BindingFixture::FilterBlocks().clear();
        BindingFixture::gFilterRaises = false;
        // Installed before any script is added, because the behaviours reach the audio library
        // through this interface.
        SetAudioInterface(&m_Module);
    }
    void TearDown() override
    {
        // The game objects go first, then the clips they used, then the manager, and last the
        // interface. The module is a member of this fixture, so the interface must not point to it
        // once the test is over.
        BindingTest::TearDown();
        for (Object* clip : m_Clips)
            DeleteObject(clip);
        if (m_Manager != nullptr)
        {
            // Taken out of the context before it is deleted, so that nothing finds a dead manager
            // there.
            SetManagerInContext(kAudioManager, nullptr);
            DeleteObject(m_Manager);
        }
        SetAudioInterface(nullptr);
    }

    // The audio manager on its own output, or pumped by the test.
    void StartAudio(bool pumped = true, bool disabled = false)
    {
        m_Manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        // The disable flag and the buffer size are set before AfterLoad, which starts the audio
        // system with them.
        m_Manager->SetDisableAudio(disabled);
        m_Manager->SetDSPBufferSize(1024);
        SetManagerInContext(kAudioManager, m_Manager);
        m_Manager->AfterLoad(kAfterLoadFromFile);
        // Stopping the output leaves mixing to Render, so the test decides when blocks run and on
        // which thread. With audio disabled there may be no system, hence the null check.
        if (pumped && m_Manager->GetFMODSystem() != nullptr)
            FMOD::Test_StopOutput(m_Manager->GetFMODSystem());
    }

    // Writes one second of a 440 Hz mono tone, packs it into a resource file and loads a clip from
    // that range. The format given to the clip must agree with the samples written.
    AudioClip* ToneClip()
    {
        std::string wav = m_Folder.Child("tone.wav");
        EXPECT_TRUE(KitTest::WriteSoundFile(wav, KitTest::Sine(440.0, 44100, 1, 44100, kToneAmplitude), 44100, 1,
                                            0x010000 | 0x0006));
        std::string resource = m_Folder.Child("tone.resource");
        StreamedResource range;
        EXPECT_TRUE(WriteAudioClipResource(resource, resource, {wav}, range, 0));
        auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetFormat(44100, 1, 16, 1.0f);
        clip->SetLoading(kDecodedSample, true, false);
        clip->SetResource(range, 0, 0);
        clip->AfterLoad(0);
        // Kept for TearDown, which deletes the clips only after the objects that play them are
        // gone.
        m_Clips.push_back(clip);
        return clip;
    }

    // Adds the script by its managed type, as a script's own AddComponent would, and then follows
    // the wrapper back to the native behaviour.
    static MonoBehaviour* AddFilterScript(GameObject& gameObject, ScriptingClassPtr klass = BindingFixture::HalvingFilterClass())
    {
        ScriptingObjectPtr wrapper = AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(klass));
        return static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }

    AudioSource& SourceOn(GameObject& gameObject, AudioClip* clip)
    {
        std::string error;
        gameObject.SetActive(false);
        auto* source = static_cast<AudioSource*>(AddComponent(gameObject, AudioSource::kClassID, &error));
        EXPECT_NE(source, nullptr) << error;
        source->SetPlayOnAwake(false);
        gameObject.SetActive(true);
        source->SetAudioClip(clip);
        // A spatial blend of 0 keeps the source's position out of the result, so the measured
        // level depends only on the clip and the filter.
        source->GetSpatialBlendCurve().GetKeys()[0].value = 0.0f;
        return *source;
    }

    std::vector<float> Render(int64_t frames)
    {
        FMOD::System* system = m_Manager->GetFMODSystem();
        FMOD::Test_BeginCapture(system);
        // Rounds up to whole blocks of 1024 frames: 8192 gives 8 blocks and 1025 would give 2. The
        // block size matches the buffer size set in StartAudio.
        FMOD::Test_MixBlocks(system, int((frames + 1023) / 1024));
        return FMOD::Test_TakeCapture(system);
    }

    // Calls the unit's read callback without the mixer, so a test can choose block sizes and
    // channel counts that the mixer would not produce here.
    FMOD_RESULT ReadDirectly(FMOD::DSP* dsp, float* input, float* output, unsigned int length, int inChannels, int outChannels)
    {
        return dsp->m_Description.read(&dsp->m_State, input, output, length, inChannels, outChannels);
    }

    AudioModule m_Module;
    AudioManager* m_Manager = nullptr;
    TemporaryFolder m_Folder;
    std::vector<Object*> m_Clips;
};

TEST_F(AudioFilterTest, AFilterThatHalvesItsBlockHalvesTheSourcesLevelWithTheLentArray)
{
    StartAudio();
    GameObject& speaker = MakeGameObject("Speaker", {});
    AudioSource& source = SourceOn(speaker, ToneClip());
    MonoBehaviour* script = AddFilterScript(speaker);
    // The unit must already exist without a call to the creating getter, because enabling the
    // script makes it.
    ASSERT_NE(script->GetDSPFromAudioCustomFilter(), nullptr) << "enabling made the unit";
    source.Play();
    // Update runs after Play and before the mixing, so the source's state has reached the channel
    // by the time blocks are rendered.
    m_Manager->Update();
    std::vector<float> capture = Render(8192);
    // Measures one channel of the stereo capture and leaves out its beginning, where the sound is
    // only starting.
    double level = KitTest::Rms(capture, 2, 0, 2048, 4096);
    // 0.5 / 1.414 * 0.5 is about 0.177. An unfiltered tone would measure about 0.354, far outside
    // the tolerance.
    EXPECT_NEAR(level, kToneAmplitude / std::sqrt(2.0) * 0.5, 2e-3);

    const std::vector<BindingFixture::FilterBlock>& blocks = BindingFixture::FilterBlocks();
    ASSERT_GE(blocks.size(), 4u);
    for (const BindingFixture::FilterBlock& block : blocks)
    {
        // The length counts samples and not frames: 1024 frames of two channels make 2048.
        EXPECT_EQ(block.length, 2048);
        EXPECT_EQ(block.channels, 2);
        EXPECT_EQ(block.array, blocks.front().array) << "every block of the usual size lends the same array";
    }
}

TEST_F(AudioFilterTest, BlocksOfAnotherSizeGetAFreshArrayAndFewerOutputChannelsAreNeverOverrun)
{
    StartAudio();
    GameObject& speaker = MakeGameObject("Speaker", {});
    MonoBehaviour* script = AddFilterScript(speaker);
    ASSERT_NE(script, nullptr);
    ASSERT_NE(GetAudioInterface(), nullptr);
    // Without the method no unit would be made, so a failed lookup is reported here and not as a
    // missing unit below.
    ASSERT_FALSE(script->GetMethod(kScriptMethodOnAudioFilterRead).IsEmpty());
    FMOD::DSP* dsp = script->GetOrCreateDSPFromCustomFilter();
    ASSERT_NE(dsp, nullptr);
    // 512 frames of two channels, half the usual block.
    std::vector<float> input(1024, 0.8f);
    // The 16 extra samples hold -1 as a guard. The filter must write 0.4 up to index 1023 and
    // leave index 1024 untouched.
    std::vector<float> output(1024 + 16, -1.0f);
    ReadDirectly(dsp, input.data(), output.data(), 512, 2, 2);
    ASSERT_EQ(BindingFixture::FilterBlocks().size(), 1u);
    EXPECT_EQ(BindingFixture::FilterBlocks()[0].length, 1024);
    EXPECT_FLOAT_EQ(output[1023], 0.4f);
    EXPECT_EQ(output[1024], -1.0f);

    // One output channel: the copy back takes one channel per frame and stops at the block.
    std::vector<float> mono(512 + 16, -1.0f);
    // Two channels in and one out: the script still gets 1024 samples, but only 512 may be written
    // back, so index 512 must keep its -1.
    ReadDirectly(dsp, input.data(), mono.data(), 512, 2, 1);
    EXPECT_FLOAT_EQ(mono[511], 0.4f);
    EXPECT_EQ(mono[512], -1.0f);
}

TEST_F(AudioFilterTest, ARaisingScriptIsLoggedPassesItsBlockThroughAndRunsAgain)
{
    StartAudio();
    GameObject& speaker = MakeGameObject("Speaker", {});
    MonoBehaviour* script = AddFilterScript(speaker);
    FMOD::DSP* dsp = script->GetOrCreateDSPFromCustomFilter();
    std::vector<float> input(2048, 0.8f);
    std::vector<float> output(2048, 0.0f);
    // Makes the fixture's filter raise on its next block, until the flag is cleared below.
    BindingFixture::gFilterRaises = true;
    {
        LogCapture logs;
        ReadDirectly(dsp, input.data(), output.data(), 1024, 2, 2);
        EXPECT_TRUE(logs.ContainsSubstring("filter failed"));
    }
    // The input value 0.8 comes out unhalved: after an exception the block passes through instead
    // of falling silent.
    EXPECT_FLOAT_EQ(output[0], 0.8f);
    BindingFixture::gFilterRaises = false;
    ReadDirectly(dsp, input.data(), output.data(), 1024, 2, 2);
    // Both calls count, because the script records its block before it raises. The second one
    // shows that a single exception does not switch the filter off.
    EXPECT_EQ(BindingFixture::FilterBlocks().size(), 2u);
    EXPECT_FLOAT_EQ(output[0], 0.4f);
}

TEST_F(AudioFilterTest, DisablingTheBehaviourBypassesTheUnitAndEnablingRemovesIt)
{
    StartAudio();
    GameObject& speaker = MakeGameObject("Speaker", {});
    AudioSource& source = SourceOn(speaker, ToneClip());
    MonoBehaviour* script = AddFilterScript(speaker);
    // The same pointer is asked about its bypass after disabling and again after enabling, so the
    // unit is kept and only its bypass changes.
    FMOD::DSP* dsp = script->GetDSPFromAudioCustomFilter();
    ASSERT_NE(dsp, nullptr);
    source.Play();
    m_Manager->Update();
    script->SetEnabled(false);
    bool bypassed = false;
    dsp->getBypass(&bypassed);
    EXPECT_TRUE(bypassed);
    // Four blocks are mixed while the source plays, yet the script must see none of them.
    Render(4096);
    EXPECT_TRUE(BindingFixture::FilterBlocks().empty());
    script->SetEnabled(true);
    dsp->getBypass(&bypassed);
    EXPECT_FALSE(bypassed);
    Render(4096);
    EXPECT_FALSE(BindingFixture::FilterBlocks().empty());
}

TEST_F(AudioFilterTest, FiltersAreMadeOnlyForScriptsWithTheMethodOnActiveObjectsAndWithAudio)
{
    StartAudio();
    GameObject& plain = MakeGameObject("Plain", {});
    MonoBehaviour* other = AddFilterScript(plain, BindingFixture::MouseRecorderClass());
    // This script has no audio method, so even the getter that creates on demand returns null, and
    // no filter object is left behind.
    EXPECT_EQ(other->GetOrCreateDSPFromCustomFilter(), nullptr);
    EXPECT_EQ(other->GetAudioCustomFilter(), nullptr);

    GameObject& hidden = MakeGameObject("Hidden", {});
    hidden.SetActive(false);
    MonoBehaviour* waiting = AddFilterScript(hidden);
    // On an inactive object the request is refused for now. The same call succeeds once the object
    // is active.
    EXPECT_EQ(waiting->GetOrCreateDSPFromCustomFilter(), nullptr);
    hidden.SetActive(true);
    EXPECT_NE(waiting->GetOrCreateDSPFromCustomFilter(), nullptr);

    // The running manager is removed and deleted first, because StartAudio overwrites m_Manager
    // and the context entry.
    SetManagerInContext(kAudioManager, nullptr);
    DeleteObject(m_Manager);
    StartAudio(true, true);
    GameObject& silent = MakeGameObject("Silent", {});
    MonoBehaviour* unitless = AddFilterScript(silent);
    // With audio disabled the filter object is still made, but there is no system to create its
    // unit in. The two getters therefore differ.
    EXPECT_NE(unitless->GetAudioCustomFilter(), nullptr);
    EXPECT_EQ(unitless->GetOrCreateDSPFromCustomFilter(), nullptr);
}

TEST_F(AudioFilterTest, TwoFiltersOnTheListenersObjectEndInTheEffectGroupTheLaterNearerTheHead)
{
    StartAudio();
    GameObject& ear = MakeGameObject("Ear", {});
    // Both filters are on the object before the listener is added, so it is the listener that has
    // to collect them.
    MonoBehaviour* first = AddFilterScript(ear);
    MonoBehaviour* second = AddFilterScript(ear);
    std::string error;
    ASSERT_NE(AddComponent(ear, AudioListener::kClassID, &error), nullptr) << error;
    FMOD::DSP* head = nullptr;
    m_Manager->GetChannelGroup_FX_IgnoreVolume()->getDSPHead(&head);
    EXPECT_EQ(head, second->GetDSPFromAudioCustomFilter());
    FMOD::DSP* next = nullptr;
    // Input 0 of the head is the unit that feeds it. The sound thus passes through the first
    // script's filter and then the second's.
    head->getInput(0, &next, nullptr);
    EXPECT_EQ(next, first->GetDSPFromAudioCustomFilter());
    EXPECT_NE(FilterOfUnit(next)->GetListener(), nullptr);

    // A source without a clip on the same object finds its filter taken by the listener.
    LogCapture logs;
    // The source has no clip and would play the object's filter instead, but the listener already
    // holds it, so Play only logs the conflict.
    SourceOn(ear, nullptr).Play();
    EXPECT_TRUE(logs.ContainsSubstring("GameObject has both an AudioSource and an AudioListener attached."));
}

TEST_F(AudioFilterTest, ASourceWithoutAClipPlaysItsFirstFilterAndKeepsItFromTheListener)
{
    StartAudio();
    GameObject& speaker = MakeGameObject("Speaker", {});
    // With no clip there is nothing to stream, so the channel plays the output of the first
    // filter's unit.
    AudioSource& source = SourceOn(speaker, nullptr);
    MonoBehaviour* first = AddFilterScript(speaker);
    AddFilterScript(speaker);
    FMOD::KitCallLog::Clear();
    // The log is on only around Play, so the calls found below come from starting the source.
    FMOD::KitCallLog::Enable(true);
    source.Play();
    FMOD::KitCallLog::Enable(false);
    std::vector<std::string> calls = FMOD::KitCallLog::Entries();
    FMOD::KitCallLog::Clear();
    // 82 is 2 + 16 + 64, the FMOD mode flags for normal looping, 3D and software mixing.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Channel::setMode(82)"), calls.end()) << "looping, 3D, software";
    ASSERT_TRUE(source.GetChannel().IsValid());
    FMOD::Channel* channel = source.GetChannel()->GetFMODChannel();
    ASSERT_NE(channel, nullptr);
    FMOD_MODE mode = 0;
    channel->getMode(&mode);
    EXPECT_NE(mode & FMOD_3D, 0u);
    float frequency = 0.0f;
    channel->getFrequency(&frequency);
    int rate = 0;
    m_Manager->GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The channel runs at the mixer's own rate, so the script's samples are played one for one
    // without resampling.
    EXPECT_EQ(frequency, float(rate));
    EXPECT_EQ(FilterOfUnit(first->GetDSPFromAudioCustomFilter())->GetPlayingSource(), &source);

    std::string error;
    // The listener comes after the source has started, the reverse of the previous test. Whoever
    // takes the filter first keeps it.
    ASSERT_NE(AddComponent(speaker, AudioListener::kClassID, &error), nullptr) << error;
    FMOD::DSP* head = nullptr;
    m_Manager->GetChannelGroup_FX_IgnoreVolume()->getDSPHead(&head);
    EXPECT_NE(head, first->GetDSPFromAudioCustomFilter()) << "the played filter stays with its source";
    EXPECT_EQ(FilterOfUnit(first->GetDSPFromAudioCustomFilter())->GetListener(), nullptr);

    m_Manager->Update();
    Render(2048);
    EXPECT_FALSE(BindingFixture::FilterBlocks().empty()) << "the played unit runs its script";
    source.Stop();
    // Stopping gives the filter up again, so it no longer names a source.
    EXPECT_EQ(FilterOfUnit(first->GetDSPFromAudioCustomFilter())->GetPlayingSource(), nullptr);
}

TEST_F(AudioFilterTest, OnTheKitsOwnOutputTheScriptRunsOnTheMixerThread)
{
    // Leaves the kit's output running, so blocks are mixed on its own thread and not by Render.
    StartAudio(false);
    GameObject& speaker = MakeGameObject("Speaker", {});
    AudioSource& source = SourceOn(speaker, ToneClip());
    AddFilterScript(speaker);
    // Looping keeps the tone going however long the wait below turns out to be.
    source.SetLoop(true);
    source.Play();
    m_Manager->Update();
    // The blocks are read once the output has stopped, so the test never races the mixer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_Manager->CloseFMOD();
    // At 44100 frames a second a block of 1024 lasts about 23 ms, so 300 ms has room for about a
    // dozen. Asking for three leaves a wide margin on a slow machine.
    ASSERT_GE(BindingFixture::FilterBlocks().size(), 3u);
    EXPECT_FALSE(BindingFixture::FilterBlocks()[1].onMainThread);
}
}  // namespace
