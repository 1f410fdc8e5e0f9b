// Animation as scripts reach it, each beside the native work it stands for, in one run:
// - 10,000 Animator.SetTrigger(name) calls per frame over 100 animators, against the native
//   set-trigger call with the same names. Target: within 1.3x.
// - One state whose 1,000 state-machine behaviours each receive OnStateUpdate through the
//   message dispatch, against a loop calling the same methods through the runtime's invocation
//   without the message match. Target: within 1.5x.
// - A graph of 1,000 managed playables built and torn down per frame (Connect with explicit
//   ports, SetInputWeight, Disconnect, Dispose), against the native connect, weight and
//   disconnect calls on native nodes made and released alike. Target: within 2x.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Platform/Playable.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationClips/Playables/Playable.h"
#include "Runtime/AnimationClips/Playables/PlayableScriptCallbacks.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace AnimationScriptingBench
{
// Counts its updates, so that every timed dispatch is seen to reach every behaviour.
struct CountingBehaviour : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    // One counter for all instances. Both state update benchmarks set it to zero before their loop
    // and afterwards expect exactly 1,000 updates per iteration.
    static inline int64_t s_Updates = 0;
    void OnStateUpdate(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t) { ++s_Updates; }
};
}  // namespace AnimationScriptingBench

XELCOR_DEFINE_CLASS(AnimationScriptingBench::CountingBehaviour, "AnimationScriptingBench.dll", "AnimationScriptingBench",
                    "CountingBehaviour", OrvexEngine::StateMachineBehaviour)
{
    // The method is found by this string: BehaviourState looks it up under the same name for the
    // direct calls.
    c.Method<&AnimationScriptingBench::CountingBehaviour::OnStateUpdate>("OnStateUpdate");
}

namespace
{
using OrvexEngine::Experimental::Director::Playable;
using namespace kinetra::animation;

constexpr int kAnimatorCount = 100;
constexpr int kTriggerCount = 100;  // 100 names on each of 100 animators: 10,000 calls a frame
constexpr int kBehaviourCount = 1000;
constexpr int kPlayableCount = 1000;

// Gives "Trigger0" to "Trigger99". The controller's parameters are hashed from these strings and
// the benchmarks pass the same strings to SetTrigger, so both sides have to take them from here.
std::string TriggerName(int index) { return "Trigger" + std::to_string(index); }

// 100 animators sharing one controller of one state and 100 triggers, each with its managed
// wrapper, and the trigger names in both forms.
struct TriggerScene
{
    TriggerScene()
    {
        const GenericBinding position = PositionBinding("Child");
        // Three curves of zeros on the position of "Child", the object made under every root
        // below. The clip is there to give the controller's single state something to play.
        clip = NewDenseClip({{position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}}, 1.0f, true);
        TestControllerBuilder builder;
        for (int i = 0; i < kTriggerCount; ++i)
            builder.AddParameter(uint32_t(Animator::StringToHash(TriggerName(i).c_str())), kTriggerType);
        builder.AddClip(clip);
        builder.AddState(uint32_t(Animator::StringToHash("Idle")), 0, true);
        controller = builder.Finish();
        managedAnimators = System::SZArray<OrvexEngine::Animator*>::New(kAnimatorCount);
        for (int i = 0; i < kAnimatorCount; ++i)
        {
            GameObject* root = CreateGameObjectWithTransform("Root");
            roots.push_back(root);
            NewGameObject("Child", GetTransformOf(*root));
            std::string error;
            auto* animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, &error));
            animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
            // Runs after the controller reference is set and after the child exists, so the
            // animator has its whole setup in place when it is told that loading is done.
            animator->AfterLoad(kAfterLoadFromFile);
            animators.push_back(animator);
            managedAnimators->Set(i, reinterpret_cast<OrvexEngine::Animator*>(GetOrCreateManagedWrapper(animator)));
        }
        managedNames = System::SZArray<System::String*>::New(kTriggerCount);
        for (int i = 0; i < kTriggerCount; ++i)
        {
            names.push_back(TriggerName(i));
            // The names are converted to managed strings once, here, which keeps the conversion
            // out of the timed script loop.
            managedNames->Set(i, System::String::FromUtf8(names.back().c_str()));
        }
        // One frame runs before any timing, so both trigger benchmarks start from animators that
        // have already been updated once.
        loop.Frame(1.0 / 60.0);
    }
    // Users go before what they use: first the roots with their animators, then the controller,
    // then the clip it plays.
    ~TriggerScene()
    {
        for (GameObject* root : roots)
            DestroyObjectImmediate(root, true);
        DestroyObjectImmediate(controller, false);
        DestroyObjectImmediate(clip, false);
    }

    AnimatorFrameLoop loop{0};
    std::vector<GameObject*> roots;
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    std::vector<Animator*> animators;
    std::vector<std::string> names;
    // The scene itself is made with plain new, memory the collector does not search for
    // references. As static members the two arrays stay reachable, and with them the wrappers and
    // strings they hold.
    static inline System::SZArray<OrvexEngine::Animator*>* managedAnimators = nullptr;
    static inline System::SZArray<System::String*>* managedNames = nullptr;
};

// Hands out the pointer itself, so that Triggers can fill it on first use and main can delete the
// scene at a chosen moment instead of leaving it to static destruction. It stays null when a
// filter skips both trigger benchmarks.
TriggerScene*& TriggerSceneSlot()
{
    static TriggerScene* scene = nullptr;
    return scene;
}

TriggerScene& Triggers()
{
    if (TriggerSceneSlot() == nullptr)
        TriggerSceneSlot() = new TriggerScene;
    return *TriggerSceneSlot();
}

void BM_ScriptSetTrigger(benchmark::State& state)
{
    TriggerScene& scene = Triggers();
    // One iteration is the full 10,000 calls. No frame runs in between, so from the second
    // iteration on the calls meet triggers that are already set; the native loop below works under
    // the same condition.
    for (auto _ : state)
        for (int a = 0; a < kAnimatorCount; ++a)
            for (int t = 0; t < kTriggerCount; ++t)
                TriggerScene::managedAnimators->Get(a)->SetTrigger(TriggerScene::managedNames->Get(t));
    // Every call found its trigger: the last animator's last trigger is set.
    bool set = false;
    const uint32_t last = uint32_t(Animator::StringToHash(scene.names.back().c_str()));
    // The trigger is read back through GetBool, which must both return 1 and write true. The flag
    // starts as false, so a lookup that writes nothing cannot pass.
    if (scene.animators.back()->GetControllerPlayable()->GetBool(last, set) != 1 || !set)
        state.SkipWithError("the script's triggers were not set");
    state.SetItemsProcessed(state.iterations() * kAnimatorCount * kTriggerCount);
}
BENCHMARK(BM_ScriptSetTrigger)->Unit(benchmark::kMicrosecond);

void BM_NativeSetTrigger(benchmark::State& state)
{
    TriggerScene& scene = Triggers();
    int32_t status = 0;
    // The name is hashed inside the loop because the script call also starts from a name. Hashing
    // beforehand would spare the native side work that the script side has to do.
    for (auto _ : state)
        for (Animator* animator : scene.animators)
            for (const std::string& name : scene.names)
                status |= animator->SetTrigger(Animator::StringToHash(name.c_str()));
    if (status != 1)
        state.SkipWithError("the native triggers were not all set");
    state.SetItemsProcessed(state.iterations() * kAnimatorCount * kTriggerCount);
}
BENCHMARK(BM_NativeSetTrigger)->Unit(benchmark::kMicrosecond);

// A sender whose one state carries 1,000 behaviours of the counting class.
class BehaviourState final : public IStateMachineBehaviourSender
{
public:
    BehaviourState()
    {
        // The three names have to match those in the class definition above, and the lookup needs
        // the assembly that StartEngine registers, so no BehaviourState can be made before
        // StartEngine has run.
        ScriptingClassPtr klass = FindScriptingClass("AnimationScriptingBench.dll", "AnimationScriptingBench",
                                                     "CountingBehaviour");
        for (int i = 0; i < kBehaviourCount; ++i)
        {
            auto* behaviour = static_cast<MonoBehaviour*>(
                Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            behaviour->SetScriptClass(klass, nullptr);
            m_Behaviours.push_back(PPtr<MonoBehaviour>(behaviour));
            // The indices point into m_Behaviours, and here entry i simply names behaviour i.
            m_Description.m_StateMachineBehaviourIndices.push_back(uint32_t(i));
            natives.push_back(behaviour);
        }
        // The single range covers indices 0 to 999 under the key of kState and 0, the same pair
        // the message benchmark passes to SendStateMessage.
        m_Description.m_StateMachineBehaviourRanges.push_back({StateKey{kState, 0}, StateRange{0, kBehaviourCount}});
        root = CreateGameObjectWithTransform("Behaviours");
        std::string error;
        context.m_Animator = AddComponent(*root, Animator::kClassID, &error);
        // The context holds a plain pointer to this object, so the object must not move while the
        // context is in use. The slot below keeps it at one address on the heap.
        context.m_Sender = this;
        // All behaviours have the same class, so the handle found through the first one serves
        // every direct invocation.
        updateMethod = natives.front()->FindMethod("OnStateUpdate");
    }

    ~BehaviourState()
    {
        for (MonoBehaviour* behaviour : natives)
            DestroyObjectImmediate(behaviour, false);
        DestroyObjectImmediate(root, true);
    }

    // The sender always reports itself active and with behaviours, so neither answer gives the
    // dispatch a reason to stop before its range search.
    bool IsActive() const override { return true; }
    bool HasBehaviours() const override { return true; }
    const dynamic_array<PPtr<MonoBehaviour>>& GetBehaviours() const override { return m_Behaviours; }
    const StateMachineBehaviourVectorDescription& GetDescription() const override { return m_Description; }

    // The range's key and the state given to SendStateMessage must both be this value. If they
    // differed, the dispatch would find no range for the state and the update count would stay at
    // zero.
    static constexpr uint32_t kState = 0x1234u;
    StateMachineBehaviourContext context;
    GameObject* root = nullptr;
    std::vector<MonoBehaviour*> natives;
    ScriptingMethodHandle updateMethod;

private:
    dynamic_array<PPtr<MonoBehaviour>> m_Behaviours{kMemDynamicArray};
    StateMachineBehaviourVectorDescription m_Description;
};

BehaviourState*& BehaviourStateSlot()
{
    static BehaviourState* state = nullptr;
    return state;
}

BehaviourState& Behaviours()
{
    if (BehaviourStateSlot() == nullptr)
        BehaviourStateSlot() = new BehaviourState;
    return *BehaviourStateSlot();
}

void BM_ScriptStateUpdateMessages(benchmark::State& state)
{
    BehaviourState& behaviours = Behaviours();
    OrvexEngine::AnimatorStateInfo info{};
    info.m_FullPath = int32_t(BehaviourState::kState);
    // Reset on every entry, since the library may enter this function several times and the direct
    // benchmark adds to the same counter.
    AnimationScriptingBench::CountingBehaviour::s_Updates = 0;
    for (auto _ : state)
        SendStateMessage(behaviours.context, &info, BehaviourState::kState, 0, kOnStateUpdate);
    if (AnimationScriptingBench::CountingBehaviour::s_Updates != int64_t(state.iterations()) * kBehaviourCount)
        state.SkipWithError("not every behaviour received every update");
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_ScriptStateUpdateMessages)->Unit(benchmark::kMicrosecond);

void BM_DirectStateUpdateInvocations(benchmark::State& state)
{
    BehaviourState& behaviours = Behaviours();
    OrvexEngine::AnimatorStateInfo info{};
    info.m_FullPath = int32_t(BehaviourState::kState);
    AnimationScriptingBench::CountingBehaviour::s_Updates = 0;
    for (auto _ : state)
    {
        // The same arguments the dispatch builds, without its range search and method match.
        ScriptingArguments arguments;
        // The arguments follow the order of OnStateUpdate's parameters: the animator's wrapper,
        // the state info, then the integer. They are built once per iteration and shared by its
        // 1,000 invocations, while each invocation object is set up anew.
        arguments.AddObject(GetOrCreateManagedWrapper(behaviours.context.m_Animator));
        arguments.AddStruct(&info);
        arguments.AddInt(0);
        for (MonoBehaviour* behaviour : behaviours.natives)
        {
            ScriptingInvocation invocation(behaviours.updateMethod);
            invocation.object = behaviour->GetInstance();
            invocation.arguments = arguments;
            // An exception would land in the local below without being logged. The count after the
            // loop is what shows that every call reached its method.
            invocation.logException = false;
            ScriptingExceptionPtr exception = nullptr;
            invocation.Invoke(&exception);
        }
    }
    if (AnimationScriptingBench::CountingBehaviour::s_Updates != int64_t(state.iterations()) * kBehaviourCount)
        state.SkipWithError("not every behaviour received every update");
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_DirectStateUpdateInvocations)->Unit(benchmark::kMicrosecond);

// The root whose 1,000 input ports the frame's playables connect to, made once in both forms;
// static storage keeps the managed one reachable for the collector.
Playable* ManagedRoot()
{
    static Playable* root = [] {
        auto* playable = reinterpret_cast<Playable*>(xelcor::NewObject(Playable::Class()));
        playable->_ctor();
        // Each pass connects a passing input without naming a port and then empties port i, so
        // every Connect has to open a new port and not take an emptied one again. After 1,000
        // passes ports 0 to 999 exist and are free, which the explicit port numbers in the timed
        // loop depend on.
        for (int i = 0; i < kPlayableCount; ++i)
        {
            auto* input = reinterpret_cast<Playable*>(xelcor::NewObject(Playable::Class()));
            input->_ctor();
            Playable::Connect(input, playable);
            Playable::Disconnect(playable, i);
            input->Dispose();
        }
        return playable;
    }();
    return root;
}

kinetra::animation::Playable* NativeRoot()
{
    static kinetra::animation::Playable* root = [] {
        auto* playable = NewLabeled<kinetra::animation::Playable>(kMemDirector);
        // The same preparation as for the managed root: the input is connected, taken off port i
        // and released, and the port stays behind for the timed loop.
        for (int i = 0; i < kPlayableCount; ++i)
        {
            auto* input = NewLabeled<kinetra::animation::Playable>(kMemDirector);
            ConnectPlayables(input, playable, -1, -1);
            playable->DisconnectInput(i);
            ReleasePlayable(input);
        }
        return playable;
    }();
    return root;
}

void BM_ScriptPlayableGraph(benchmark::State& state)
{
    // Fetched before the loop, so the opening of the 1,000 ports on first use is not timed.
    Playable* root = ManagedRoot();
    // A managed array, because it has to keep the inputs reachable until they are disposed of. The
    // collector follows it from the stack, whereas it would not look into the heap block of a
    // std::vector.
    auto* inputs = System::SZArray<Playable*>::New(kPlayableCount);
    int64_t connected = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPlayableCount; ++i)
        {
            auto* input = reinterpret_cast<Playable*>(xelcor::NewObject(Playable::Class()));
            input->_ctor();
            inputs->Set(i, input);
            // Port i must be free here. It is on the first iteration because the root was left
            // that way, and on later ones because the second loop below empties every port again.
            connected += Playable::Connect(input, root, 0, i) ? 1 : 0;
            root->SetInputWeight(i, 0.5f);
        }
        // Teardown is a pass of its own, so the root really carries 1,000 connected inputs at once
        // before the first is removed.
        for (int i = 0; i < kPlayableCount; ++i)
        {
            Playable::Disconnect(root, i);
            inputs->Get(i)->Dispose();
        }
    }
    if (connected != int64_t(state.iterations()) * kPlayableCount)
        state.SkipWithError("not every managed playable was connected");
    state.SetItemsProcessed(state.iterations() * kPlayableCount);
}
BENCHMARK(BM_ScriptPlayableGraph)->Unit(benchmark::kMicrosecond);

void BM_NativePlayableGraph(benchmark::State& state)
{
    kinetra::animation::Playable* root = NativeRoot();
    std::vector<kinetra::animation::Playable*> inputs(kPlayableCount);
    int64_t connected = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPlayableCount; ++i)
        {
            // A std::vector is enough on this side: native nodes are not collected, and each one
            // lives until its ReleasePlayable call below.
            inputs[size_t(i)] = NewLabeled<kinetra::animation::Playable>(kMemDirector);
            connected += ConnectPlayables(inputs[size_t(i)], root, 0, i) ? 1 : 0;
            root->SetInputWeight(i, 0.5f);
        }
        for (int i = 0; i < kPlayableCount; ++i)
        {
            // The input leaves the root before it is released, so the root never keeps a port that
            // points to a released node.
            root->DisconnectInput(i);
            ReleasePlayable(inputs[size_t(i)]);
        }
    }
    if (connected != int64_t(state.iterations()) * kPlayableCount)
        state.SkipWithError("not every native playable was connected");
    state.SetItemsProcessed(state.iterations() * kPlayableCount);
}
BENCHMARK(BM_NativePlayableGraph)->Unit(benchmark::kMicrosecond);

// The order matters throughout: classes are registered before they are initialized, handler tables
// are built from the initialized classes, and the scripting runtime starts before assemblies are
// registered with it.
void StartEngine()
{
    RuntimeInitialize();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMonoClasses();
    RegisterAnimationClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    RegisterEngineBindings();
    const char* arguments[] = {"AnimationScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    // Registers this program's own assembly beside the engine's. The name has to be the one used
    // in the class definition, in the manager's list below and in BehaviourState's lookup.
    xelcor::RegisterAssembly("AnimationScriptingBench.dll", {&AnimationScriptingBench::CountingBehaviour::Class});
    InstallManagedWrapperBridge();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manager takes its place in the context and receives both assembly names before AfterLoad
    // runs, so it is complete and can be found by then.
    SetManagerInContext(kMonoManager, manager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll", "AnimationScriptingBench.dll"};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
}
}  // namespace

// A main of its own instead of BENCHMARK_MAIN, because the engine has to start before any
// benchmark runs and the scenes have to be deleted after the last one.
int main(int argc, char** argv)
{
    StartEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A slot whose benchmarks were filtered out still holds null, and deleting null does nothing.
    delete TriggerSceneSlot();
    delete BehaviourStateSlot();
    return 0;
}
