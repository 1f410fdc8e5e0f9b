// Links: Game EngineBindings Mono SceneGraph ObjectModel AssetLoading CoreServices Kit EngineAPI Xelcor
// The stored fields of the game's script components (the table in
// Tests/Support/GameStoredComponentClasses.h), read through their stored tree with the engine's
// checked script-field read into a component on an inactive game object, the child of a creature
// root with its reward, in a scene with the game data object, the game controller's layout and
// the creature and smoke pools; the object is then activated (awake, enable) and one frame runs:
// the start calls, the behaviours' updates with their coroutines and the end of the frame. The
// first byte chooses the class (wrapping past the last), the second the byte order of the tree
// (bit 0) and of the data (bit 1); the tree follows in the blob encoding, then the data.
#include <cstdint>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "Tests/Fuzz/StoredScriptFields.h"
#include "Tests/Support/GameStoredComponentClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int kStoredTreeVersion = 15;
constexpr int kDelayedCallStart = 4;
constexpr int kDelayedCallEndOfFrame = 32;

void RegisterGameStandaloneClasses()
{
    RegisterFrameManagerClasses();
    RegisterEngineBindings();
}

void StartManagers()
{
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    SetManagerInContext(kTimeManager, time);
    auto* calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManager, calls);
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerInContext(kInputManager, input);
    auto* tags = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    tags->Reset();
    tags->RegisterTag(kFirstUserTag, Game::Names::kCreatureTallyTag);
    tags->RegisterTag(kFirstUserTag + 1, Game::Names::kHazardTargetTag);
    SetManagerInContext(kTagManager, tags);
}

void RunOneFrame()
{
    GetTimeManager().Update();
    GetDelayedCallManager().Update(kDelayedCallStart);
    GetBehaviourManager().Update();
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    GetDelayedCallManager().Update(kDelayedCallEndOfFrame);
    GetInputManager().NextFrame();
}

ScriptingObjectPtr AddScript(GameObject& gameObject, XelcorClass* klass)
{
    return AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(klass));
}

GameObject& MakeObject(const char* name, GameObject* parent = nullptr)
{
    GameObject* made = CreateGameObjectWithTransform(name);
    if (parent != nullptr)
        GetTransformOf(*made)->SetParent(GetTransformOf(*parent));
    return *made;
}

// The scene the components run in, made once: the game data, the game controller with the
// level layout, and the two pools the spawner uses.
void MakeLevelScene()
{
    AddScript(MakeObject(Game::Names::kGameDataObject), Game::GameDataManager::Class());
    GameObject& controller = MakeObject("GameController");
    controller.SetTag(uint16_t(kGameControllerTag));
    AddScript(controller, Game::LevelLayout::Class());
    for (const char* poolName : {Game::Names::kCreaturePool, Game::Names::kSmokePool})
    {
        GameObject& holder = MakeObject(poolName);
        holder.SetActive(false);
        auto* pool = reinterpret_cast<Quillomar::SpawnPool*>(AddScript(holder, Quillomar::SpawnPool::Class()));
        pool->poolName = System::String::FromUtf8(poolName);
        holder.SetActive(true);
    }
    RunOneFrame();
}

XelcorClass* StoredGameClass(uint8_t lowByte, uint8_t flags)
{
    static const std::vector<XelcorClass*> classes = GameStoredComponentClasses();
    return classes[StoredClassIndex(lowByte, flags) % classes.size()];
}

void RunOneFrameWith(XelcorClass* klass, const TypeTree& tree, const dynamic_array<uint8_t>& bytes, bool swapData)
{
    GameObject& root = MakeObject("Stored creature");
    AddScript(root, Game::CreatureReward::Class());
    GameObject& host = MakeObject("Stored component", &root);
    host.SetActive(false);
    ScriptingObjectPtr instance = AddScript(host, klass);
    if (instance != nullptr)
        ReadStoredScriptFields(reinterpret_cast<XelcorObject*>(instance), klass, tree, bytes, swapData);
    host.SetActive(true);
    RunOneFrame();
    DestroyObjectImmediate(&root, true);
    Game::CreatureSpawner::instance = nullptr;
    xelcor_api_gc_collect(0);
    xelcor::RunPendingFinalizers();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    StartStandaloneScripting("GameStoredComponentsFuzz", "GameStoredComponentsFuzz.dll", {}, &RegisterGameStandaloneClasses,
                             &RegisterGameManagedAssemblies,
                             {OrvexEngine::kAnalyticsImageName, OrvexEngine::UI::kUIImageName, "Quillomar.dll",
                              GameScripts::kGameAssemblyName});
    RegisterAllFieldConversions();
    // A raising script is logged where it ran, as in the editor; the player would quit.
    SetForwardScriptExceptions(false);
    StartManagers();
    MakeLevelScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[1];
    XelcorClass* klass = StoredGameClass(data[0], flags);
    const uint8_t* cursor = data + 2;
    const uint8_t* end = data + size;
    TypeTree tree(kMemTypeTree);
    if (!ReadTypeTree(tree, cursor, end, kStoredTreeVersion, (flags & 1) != 0))
        return 0;
    dynamic_array<uint8_t> bytes;
    bytes.resize(static_cast<size_t>(end - cursor));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = cursor[i];
    RunOneFrameWith(klass, tree, bytes, (flags & 2) != 0);
    return 0;
}
