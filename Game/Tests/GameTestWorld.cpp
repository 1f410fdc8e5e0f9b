/*
 * Builds the engine, the managed runtime and the game's assemblies once per process, then gives
 * each test fresh input, time, delayed call and audio managers on top of them. A test drives this
 * world by hand: RunFrame moves the manual clock and runs the player's phases in order, and
 * RenderAudio mixes sound only when asked. The managers are reached both through the fixture's
 * members and through the manager context, so set-up and tear-down keep the two in step. Tear-down
 * runs from scripts to sounds to managers, and ends with a collection so that managed leftovers do
 * not reach the next test.
 */
#include "Game/Tests/GameTestWorld.h"

#include <sndfile.h>

#include <algorithm>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlaylist.h"
#include "Game/Gameplay/Tools/SaveProbe.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Tests/CallRecorder.h"
#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Managed/EngineAPI/Component.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptComponentTesting.h"
#include "Tools/DataBuilder/StoredAudio.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
// The constructor runs during static initialization, ahead of the fixtures, whose temporary
// folders are members and so are made before SetUp gets control.
struct FileSystemHooksBeforeMain
{
    FileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gFileSystemHooks;

// Masks for DelayedCallManager::Update: RunFrame passes the first right after the clock moves and
// the second as its last step.
constexpr int kDelayedCallStart = 4;
constexpr int kDelayedCallEndOfFrame = 32;

// Undoes the process-wide set-up after the last suite. SetUpTestSuite adds it once and gtest owns
// it from then on, so nothing here deletes it.
class GameWorldEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        ScriptComponentTesting::DeleteScriptAssetsMadeAtRunTime();
        DestroyPersistentManager();
        // The hidden transform the renderers' class set-up made.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
    }
};

// Runs at both ends of a test: before it, so that it starts without instances left by other code,
// and after its objects are destroyed, so that no static still points at them. A new game
// singleton that tests touch needs its line here.
void ClearGameStatics()
{
    Game::GameDataManager::instance = nullptr;
    Game::MusicPlaylist::instance = nullptr;
    Game::SaveProbe::instance = nullptr;
    OrvexEngine::Analytics::AnalyticsClient::s_Instance = nullptr;
    OrvexEngine::UI::ResetUIStatics();
}
}  // namespace

// The wrapper is made on first use if the native object has none yet. The cast, like the one in
// Managed<T>, is unchecked, so the caller must name the type that fits the native class.
XelcorObject* GameTest::ManagedObjectOf(Object* native)
{
    return reinterpret_cast<XelcorObject*>(GetOrCreateManagedWrapper(native));
}

// Only managed exceptions are turned into a name; any other C++ exception passes through to the
// test.
std::string GameTest::RaisedClassOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "(nothing raised)";
}

void GameWorldTest::SetUpTestSuite()
{
    // gtest calls this for each suite built on the fixture, but classes and runtime can be set up
    // only once per process, so later suites return at once.
    static bool started = false;
    if (started)
        return;
    started = true;
    testing::AddGlobalTestEnvironment(new GameWorldEnvironment);
    // Lives until the function returns, so it covers the whole start-up.
    LogCapture quiet;
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterSceneManagementClasses();
    RegisterPhysicsClasses();
    // The ship's scenes: 2D bodies and triggers, a camera for touch positions, renderers with
    // their materials, and particle effects.
    RegisterPhysics2DClasses();
    CreatePhysics2DModule();
    RegisterCameraRenderingClasses();
    RegisterMeshClasses();
    RegisterShaderAssetClasses();
    RegisterParticleSystemClasses();
    RegisterAudioClasses();
    // The UI's native side: canvas renderers and text under the front end's panels.
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterMonoClasses();
    RegisterAllClasses();
    // Needs the full class list, so every Register call has to stand above it.
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    // Built after both initialize passes; a class registered below this point would not have been
    // there for the tables.
    GetMessageHandler().BuildHandlerTables();
    CreatePersistentManager();

    // As the player does: the tables first, then the runtime, which registers them all.
    RegisterEngineBindings();
    const char* arguments[] = {"GameTests"};
    StartScriptingRuntime("", "", 1, arguments);
    // The assemblies are registered between the start of the runtime and the manager's AfterLoad,
    // which is given their names further down.
    RegisterOrvexEngineAssembly();
    RegisterGameManagedAssemblies();
    GameTest::RegisterGameTestScripts();
    InstallManagedWrapperBridge();
    // Scripts read keys and touches through the shell, as in the player.
    InstallScriptingShellServices();
    // Unlike the managers made in SetUp, this one is shared by all tests and stays in the context
    // between them.
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // The list has to be filled before AfterLoad. A new script assembly needs both its
    // registration above and its name here.
    manager->GetAssemblyNames() = {"OrvexEngine.dll", OrvexEngine::kAnalyticsImageName, OrvexEngine::UI::kUIImageName,
                                   "Quillomar.dll", GameScripts::kGameAssemblyName, GameTest::kTestScriptsImage};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
}

void GameWorldTest::SetUp()
{
    // A raising script is logged where it ran; the player would otherwise quit.
    SetForwardScriptExceptions(false);
    ClearGameStatics();
    m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Input->Reset();
    SetManagerInContext(kInputManager, m_Input);
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Time->Reset();
    // Keeps long frames whole: RunFrame(2.0) stays far below this limit, so its two seconds are
    // not cut short.
    m_Time->SetMaximumTimestep(100.0f);
    m_Time->ResetTime(true);
    SetManagerInContext(kTimeManager, m_Time);
    m_Calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManager, m_Calls);
    m_Audio = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Audio->Reset();
    // Set before AfterLoad brings up the output, and equal to the rate ToneClip writes its files
    // at.
    m_Audio->SetSampleRate(kOutputRate);
    SetManagerInContext(kAudioManager, m_Audio);
    m_Audio->CheckConsistency();
    m_Audio->AfterLoad(kAfterLoadFromFile);
    // Only the test's pumping mixes.
    FMOD::Test_StopOutput(m_Audio->GetFMODSystem());
    // The frame after a reset does not advance time.
    m_Clock.Advance(uint64_t(kFrameSeconds * 1e9));
    // Uses up that first frame here, so a test's first RunFrame already advances time by its full
    // length.
    m_Time->Update();
}

// What a test's scripts instantiated outside the objects it made (a boss, an effect at the
// scene's root) goes with the test, so the next test of the program does not inherit it.
void GameWorldTest::DestroyObjectsInstantiatedAtTheRoot()
{
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(GameObject::kClassID, gameObjects, false);
    // IDs are kept instead of pointers because destroying one root can run scripts that destroy
    // another; the lookup below then gives null and that root is skipped.
    std::vector<int32_t> roots;
    for (Object* object : gameObjects)
    {
        auto* gameObject = static_cast<GameObject*>(object);
        // Hidden objects belong to the engine's own set-up (the renderers' identity transform).
        if (gameObject->GetHideFlags() != 0)
            continue;
        // Children are left out, as they go with their root.
        Transform* transform = GetTransformOf(*gameObject);
        if (transform == nullptr || transform->GetParent() == nullptr)
            roots.push_back(gameObject->GetInstanceID());
    }
    for (int32_t id : roots)
        if (Object* root = Object::IDToPointer(id))
            DestroyObjectImmediate(root, true);
}

void GameWorldTest::TearDown()
{
    // Objects go first, while the managers their scripts and components may call are still in the
    // context.
    ScriptComponentTesting::DestroyObjectsKeptAcrossLoads();
    m_Created.DestroyAll();
    DestroyObjectsInstantiatedAtTheRoot();
    ClearGameStatics();
    // Sounds belong to the FMOD system, so they are released while the audio manager is alive; the
    // clip objects themselves are deleted after it.
    for (AudioClip* clip : m_Clips)
        clip->ReleaseSound();
    // Each manager leaves the context before it is deleted, so a lookup in between finds null and
    // not a dangling pointer.
    SetManagerInContext(kAudioManager, nullptr);
    DeleteObject(m_Audio);
    for (AudioClip* clip : m_Clips)
        DeleteObject(clip);
    SetManagerInContext(kDelayedCallManager, nullptr);
    DeleteObject(m_Calls);
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(m_Time);
    SetManagerInContext(kInputManager, nullptr);
    DeleteObject(m_Input);
    // Comes after the native objects are gone, so that their wrappers can be collected, and the
    // finalizers run now and not in the middle of the next test.
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
    SetForwardScriptExceptions(true);
}

GameObject& GameWorldTest::MakeGameObject(const char* name, GameObject* parent)
{
    return m_Created.Make(name, parent);
}

XelcorObject* GameWorldTest::AddScript(GameObject& gameObject, XelcorClass* klass)
{
    return ScriptComponentTesting::AddScriptComponent(gameObject, klass);
}

OrvexEngine::AudioSource* GameWorldTest::AddAudioSource(GameObject& gameObject, AudioClip* clip)
{
    return GameTest::AddAudioSource(gameObject, clip);
}

OrvexEngine::AudioSource* GameTest::AddAudioSource(GameObject& gameObject, AudioClip* clip)
{
    // The source is added while its object is inactive, so it cannot wake and start playing before
    // play-on-awake is off and the clip is set. An object that was inactive stays so.
    const bool wasActive = gameObject.IsActive();
    gameObject.SetActive(false);
    std::string error;
    auto* source = static_cast<AudioSource*>(AddComponent(gameObject, AudioSource::kClassID, &error));
    EXPECT_NE(source, nullptr) << error;
    source->SetPlayOnAwake(false);
    source->SetAudioClip(clip);
    gameObject.SetActive(wasActive);
    return GameTest::Managed<OrvexEngine::AudioSource>(source);
}

AudioClip* GameWorldTest::ToneClip(const std::string& name, double seconds)
{
    // The tone is written as a WAV file, packed into a resource file, and the clip is pointed at
    // the packed range. Half a second gives 22050 mono frames. Names must differ within a test, as
    // both files are named after the clip.
    const std::string wav = m_Sounds.Child(name + ".wav");
    EXPECT_TRUE(KitTest::WriteSoundFile(wav, KitTest::Sine(440.0, kOutputRate, 1, int64_t(seconds * kOutputRate), 0.5f),
                                        kOutputRate, 1, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    const std::string resource = m_Sounds.Child(name + ".resource");
    StreamedResource range;
    EXPECT_TRUE(WriteAudioClipResource(resource, resource, {wav}, range, 0));
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Listed for TearDown, which releases and deletes it; tests must not delete a clip themselves.
    m_Clips.push_back(clip);
    clip->SetName(name.c_str());
    clip->SetFormat(kOutputRate, 1, 16, float(seconds));
    clip->SetLoading(kDecodedSample, true, false);
    // Must precede AfterLoad, which loads the clip from this range.
    clip->SetResource(range, 0, 0);
    clip->AfterLoad(0);
    return clip;
}

void GameWorldTest::RunFrame(double seconds)
{
    // The fraction of a nanosecond is cut off: a default frame adds 16666666.
    m_Clock.Advance(uint64_t(seconds * 1e9));
    m_Time->Update();
    m_Calls->Update(kDelayedCallStart);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // Runs as many fixed steps as the elapsed time holds, which may be none in a short frame or
    // many in a long one.
    while (m_Time->StepFixedTime())
    {
        GetFixedBehaviourManager().Update();
        if (m_SimulateBodies && hooks.PhysicsStep != nullptr)
            hooks.PhysicsStep();
        if (hooks.Physics2DStep != nullptr)
            hooks.Physics2DStep();
        m_Calls->Update(kRunFixedFrameRate);
    }
    // Once per frame, even when no fixed step ran.
    if (hooks.Physics2DAfterFixedUpdates != nullptr)
        hooks.Physics2DAfterFixedUpdates();
    GetBehaviourManager().Update();
    // Runs before the late updates, so they see what coroutines changed in this frame; the same
    // mask gets a second pass after them.
    m_Calls->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    m_Calls->Update(kRunDynamicFrameRate);
    m_Audio->Update();
    if (SoundManager* sounds = m_Audio->GetSoundManager())
        sounds->Update();
    // Last, so an object whose destruction was delayed is still there for the late updates and
    // audio of its final frame.
    m_Calls->Update(kDelayedCallEndOfFrame);
}

std::vector<float> GameWorldTest::RenderAudio(int64_t frames)
{
    FMOD::System* system = m_Audio->GetFMODSystem();
    unsigned int block = 0;
    system->getDSPBufferSize(&block, nullptr);
    FMOD::Test_BeginCapture(system);
    // Whole blocks are mixed, so the count is rounded up. With blocks of 1024, 3000 frames take
    // (3000 + 1023) / 1024 = 3 blocks, or 3072 frames; the surplus 72 are dropped below, and a
    // later call goes on after them.
    FMOD::Test_MixBlocks(system, int((frames + block - 1) / block));
    std::vector<float> capture = FMOD::Test_TakeCapture(system);
    // Two floats per frame, so 3000 frames return 6000 values; a shorter capture would be filled
    // up with zeros.
    capture.resize(size_t(frames * 2));
    return capture;
}

int GameWorldTest::CoroutinesOf(OrvexEngine::MonoBehaviour* script)
{
    // Goes from the managed script to its native component by instance ID, so the script's
    // component must still exist.
    auto* native = static_cast<MonoBehaviour*>(Object::IDToPointer(script->GetInstanceID()));
    BehaviourListLinks& head = native->GetCoroutineList();
    int count = 0;
    // The list is circular and its head is no coroutine: the walk ends on coming back to it, and
    // an empty list, whose head links to itself, counts 0.
    for (BehaviourListLinks* link = head.next; link != &head; link = link->next)
        ++count;
    return count;
}
