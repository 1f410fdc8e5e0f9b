// Links: Game EngineBindings Mono SceneGraph ObjectModel AssetLoading CoreServices Kit EngineAPI Xelcor PhysicsIntegration Physics2D
// The stored fields of the game's script components (the table in
// Tests/Support/GameStoredComponentClasses.h), read through their stored tree with the engine's
// checked script-field read into a component on an inactive game object, the child of a creature
// root with its reward, in a scene with the game data object, the game controller's layout and
// the creature and smoke pools, and a targetable of each physics module by the origin; the object
// is then activated (awake, enable) and a few frames run: a step of both physics modules, the
// start calls, the behaviours' updates with their coroutines and the end of the frame. A kit area
// is then given the next shape, which rebuilds it, and stepped again. The first byte chooses the
// class (wrapping past the last), the second the byte order of the tree (bit 0) and of the data
// (bit 1); the tree follows in the blob encoding, then the data.
#include <cstdint>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Kit/Targeting/AreaTargetTracker.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Managed/Analytics/AnalyticsImage.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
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
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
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
constexpr int kFramesPerInput = 3;
constexpr int kKitTargetLayer = 13;

// The kit's areas and the game's bodies are made on both physics modules; the 3D step hands its
// work to the job scheduler.
void RegisterGameStandaloneClasses()
{
    RegisterFrameManagerClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    CreatePhysics2DModule();
    if (!HasGlobalJobScheduler())
        CreateDefaultJobScheduler();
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
    auto* physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kPhysicsManager, physics);
    physics->Reset();
    physics->AfterLoad(0);
    auto* physics2D = static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    physics2D->Reset();
    physics2D->AfterLoad(0);
    SetManagerInContext(kPhysics2DSettings, physics2D);
}

void RunOneFrame()
{
    GetTimeManager().Update();
    GetPhysicsManagerPtr()->Simulate();
    static_cast<Physics2DManager*>(GetPhysics2DInterface())->StepWorld2D();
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
    // Something for the kit's areas and contact trackers to find, on the layer the cargo level's
    // trackers look at: a solid targetable of each physics module at the origin.
    GameObject& body2D = MakeObject("Targetable 2D");
    body2D.SetLayer(kKitTargetLayer);
    AddComponent(body2D, Rigidbody2D::kClassID, nullptr);
    AddComponent(body2D, CircleCollider2D::kClassID, nullptr);
    AddScript(body2D, Quillomar::Targetable::Class());
    GameObject& body3D = MakeObject("Targetable 3D");
    body3D.SetLayer(kKitTargetLayer);
    AddComponent(body3D, Rigidbody::kClassID, nullptr);
    AddComponent(body3D, SphereCollider::kClassID, nullptr);
    AddScript(body3D, Quillomar::Targetable::Class());
    RunOneFrame();
}

// The next defined shape after the area's own, so that every shape is also built as a rebuild.
bool RebuildArea(XelcorObject* instance)
{
    auto* tracker = xelcor::IsInstance<Quillomar::AreaTargetTracker>(instance);
    // A component may have destroyed itself or its object in the frames it ran.
    if (tracker == nullptr || !OrvexEngine::Object::op_Implicit(tracker))
        return false;
    constexpr int32_t kShapes = 5;
    const int32_t stored = int32_t(tracker->areaShape);
    const int32_t next = stored >= 0 && stored < kShapes ? (stored + 1) % kShapes : 0;
    try
    {
        tracker->set_AreaShape(Quillomar::AreaShape(next));
        tracker->set_AreaSize(tracker->areaSize);
    }
    catch (const xelcor::ManagedException&)
    {
        // Raised as the component's own call would raise it, and logged there.
    }
    return true;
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
    for (int frame = 0; frame < kFramesPerInput; ++frame)
        RunOneFrame();
    if (instance != nullptr && RebuildArea(reinterpret_cast<XelcorObject*>(instance)))
    {
        for (int frame = 0; frame < kFramesPerInput; ++frame)
            RunOneFrame();
    }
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
