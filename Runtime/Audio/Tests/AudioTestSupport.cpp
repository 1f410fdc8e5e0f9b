/*
 * Sets up the object system once for the test program and gives the audio tests their fixtures: an
 * audio manager in its slot, tone clips and banks written to a temporary folder, and a mix that
 * can be captured. A test calls LoadManager first, because PumpOnly, Render and UpdateAudio use
 * m_Manager without checking it. Clips and game objects are recorded as they are made, so that the
 * destructors can undo a test in order: scene objects first, then the manager, then the clips.
 */
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tools/DataBuilder/SampleBankWriter.h"
#include "Tools/DataBuilder/StoredAudio.h"

namespace
{
// The constructor of the global object runs during static initialisation, so the hooks are
// installed before main and before any test opens a file.
struct FileSystemHooksBeforeMain
{
    FileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gFileSystemHooks;

class AudioTestEnvironment : public testing::Environment
{
public:
    // GoogleTest runs this ahead of the first test. Classes are registered before
    // InitializeAllClasses, and the message tables are built only after the class initialisers
    // have run.
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterMonoClasses();
        RegisterAudioClasses();
        RegisterNativeClass<AudioTestRigidbody>(nullptr, nullptr, nullptr);
        RegisterNativeClass<TimeManager>(nullptr, nullptr, nullptr);
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

// The initialiser is here for its side effect: an environment has to be added before
// RUN_ALL_TESTS. GoogleTest takes ownership and deletes the object.
testing::Environment* const gAudioTestEnvironment = testing::AddGlobalTestEnvironment(new AudioTestEnvironment);
}  // namespace

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioTestRigidbody)

AudioTest::AudioTest() = default;

// The manager goes first because DestroyManager still walks m_Clips. Injected failures are global,
// so one that a test left unused would otherwise hit a call of the next test.
AudioTest::~AudioTest()
{
    DestroyManager();
    for (Object* clip : m_Clips)
        DeleteObject(clip);
    FMOD::KitCallLog::ClearInjectedFailures();
}

// `configure` runs between Reset and CheckConsistency, so a test's values replace the defaults,
// pass the same check as loaded ones and are in place when AfterLoad runs. The old pointer is
// overwritten, so a test that wants a second manager calls DestroyManager first.
AudioManager* AudioTest::LoadManager(const std::function<void(AudioManager&)>& configure)
{
    m_Manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Manager->Reset();
    SetManagerInContext(kAudioManager, m_Manager);
    if (configure)
        configure(*m_Manager);
    m_Manager->CheckConsistency();
    m_Manager->AfterLoad(kAfterLoadFromFile);
    return m_Manager;
}

// Returns at once without a manager, so a test may call it and the destructor may call it again.
void AudioTest::DestroyManager()
{
    if (m_Manager == nullptr)
        return;
    // The clips outlive the manager, so they give up their sounds while it still exists.
    for (Object* clip : m_Clips)
        static_cast<AudioClip*>(clip)->ReleaseSound();
    DeleteObject(m_Manager);
    SetManagerInContext(kAudioManager, nullptr);
    m_Manager = nullptr;
}

void AudioTest::PumpOnly()
{
    FMOD::Test_StopOutput(m_Manager->GetFMODSystem());
}

std::vector<float> AudioTest::Render(int64_t frames)
{
    FMOD::System* system = m_Manager->GetFMODSystem();
    unsigned int block = 0;
    system->getDSPBufferSize(&block, nullptr);
    FMOD::Test_BeginCapture(system);
    // Whole blocks are mixed, so the count is rounded up. With a block of 1024 frames, 5000 frames
    // take (5000 + 1023) / 1024 = 5 blocks, which is 5120 frames.
    FMOD::Test_MixBlocks(system, static_cast<int>((frames + block - 1) / block));
    std::vector<float> capture = FMOD::Test_TakeCapture(system);
    // Cuts off the surplus of the last block. The capture holds two floats per frame, so 5000
    // frames leave 10000 values.
    capture.resize(size_t(frames * 2));
    return capture;
}

void AudioTest::UpdateAudio(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        m_Manager->Update();
        // Asked for again after each manager update and skipped when null, so no pointer is
        // carried from one pass to the next.
        if (SoundManager* sounds = m_Manager->GetSoundManager())
            sounds->Update();
    }
}

// The fixture owns the clip through m_Clips, so tests must not delete it.
AudioClip* AudioTest::NewClip()
{
    AudioClip* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Clips.push_back(clip);
    return clip;
}

// Writes the tone, packs it into a resource and points the clip at the range the writer filled in.
// Both file names come from `name`, so two clips of one test need different names. Format, loading
// mode and resource are set before AfterLoad, which acts on them.
AudioClip* AudioTest::NewToneClip(const std::string& name, double seconds, float amplitude, int rate, int channels)
{
    std::string wav = WriteToneWav(name + ".wav", channels, seconds, amplitude, rate);
    std::string resource = m_Folder.Child(name + ".resource");
    StreamedResource range;
    EXPECT_TRUE(WriteAudioClipResource(resource, resource, {wav}, range, 0));
    AudioClip* clip = NewClip();
    clip->SetName(name.c_str());
    clip->SetFormat(rate, channels, 16, float(seconds));
    clip->SetLoading(kDecodedSample, true, false);
    clip->SetResource(range, 0, 0);
    clip->AfterLoad(0);
    return clip;
}

// The frame count is cut to a whole number: 0.25 s at 44100 Hz gives 11025 frames. Float samples
// keep the sine free of integer rounding, which lets tests compare a mix with it closely.
std::string AudioTest::WriteToneWav(const std::string& name, int channels, double seconds, float amplitude, int rate)
{
    std::string path = m_Folder.Child(name);
    EXPECT_TRUE(KitTest::WriteSoundFile(path, KitTest::Sine(440.0, rate, channels, int64_t(seconds * rate), amplitude), rate,
                                        channels, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    return path;
}

std::string AudioTest::WriteBankFile(const std::string& name, const std::vector<std::string>& soundFiles, size_t lead)
{
    std::vector<SampleBankSubsound> subsounds;
    for (const std::string& file : soundFiles)
        subsounds.push_back({KitTest::ReadBytes(file), 1, 0, 0, 0});
    // The filler moves the bank to offset `lead`, which a reader of the file then has to pass. The
    // order of `soundFiles` is the order of the subsounds, so the second file has index 1.
    std::vector<uint8_t> bytes(lead, 0x5A);
    std::vector<uint8_t> bank = WriteSampleBank(subsounds);
    bytes.insert(bytes.end(), bank.begin(), bank.end());
    std::string path = m_Folder.Child(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}

// Polls for roughly two seconds at most. A failed open also ends the wait, and a timeout returns
// without a word, so callers check the result themselves.
void AudioTest::WaitUntilOpened(FMOD::Sound* sound)
{
    for (int i = 0; i < 2000; ++i)
    {
        FMOD_OPENSTATE state = FMOD_OPENSTATE_LOADING;
        sound->getOpenState(&state, nullptr, nullptr, nullptr);
        if (state != FMOD_OPENSTATE_LOADING)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Keeps the order of the log. An entry shorter than the prefix does not match, and "Channel::"
// selects the calls of that one class.
std::vector<std::string> ScopedKitCallLog::EntriesOf(const std::string& prefix) const
{
    std::vector<std::string> matching;
    for (const std::string& entry : Entries())
        if (entry.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(entry);
    return matching;
}

AudioSceneTest::AudioSceneTest()
{
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Time->Reset();
    SetManagerInContext(kTimeManager, m_Time);
    m_Time->ResetTime(true);
}

// Runs before the base destructor, so components go while the audio manager still exists. IDs are
// kept instead of pointers because a test, or the removal of a parent, may already have destroyed
// an object; its ID then gives null and is skipped. Going backwards takes later objects first, and
// so children before the parents they were made under.
AudioSceneTest::~AudioSceneTest()
{
    for (auto id = m_GameObjectIDs.rbegin(); id != m_GameObjectIDs.rend(); ++id)
        if (Object* gameObject = Object::IDToPointer(*id))
            DestroyObjectImmediate(gameObject, true);
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(m_Time);
}

GameObject& AudioSceneTest::MakeGameObject(const char* name, const Vector3f& position, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    m_GameObjectIDs.push_back(gameObject->GetInstanceID());
    if (parent != nullptr)
        TransformOf(*gameObject).SetParent(&TransformOf(*parent));
    // Set after the parent, so that attaching the object cannot change the position asked for.
    TransformOf(*gameObject).SetPosition(position);
    return *gameObject;
}

Transform& AudioSceneTest::TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(gameObject.GetTransform());
}

Component* AudioSceneTest::AddComponentOfClass(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, &error);
    // Records the reason but does not end the test, so the null still reaches the caller.
    EXPECT_NE(component, nullptr) << error;
    return component;
}
