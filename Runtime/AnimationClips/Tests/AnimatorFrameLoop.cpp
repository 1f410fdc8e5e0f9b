/*
 * Simulates player frames without a player and builds the small animated scene that tests play in
 * it. Each frame advances a manual clock, updates the time manager and then calls the player loop
 * hooks, with the fixed-step hooks repeated for as long as a fixed step is due. Time manager and
 * hook table are shared global state, so the loop installs its own on construction and puts the
 * old hooks back on destruction. The scene wires clip, controller and animator together but leaves
 * loading to the test, which can still change the animator first.
 */
#include "Runtime/AnimationClips/Tests/AnimatorFrameLoop.h"

#include <cmath>

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Director/DirectorManager.h"
#include "Runtime/AnimationClips/Tests/AnimationClipTestSupport.h"
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint64_t kTicksPerSecond = 1000000000;

// A null hook is an empty slot and is skipped, so a frame also runs when only some stages are
// filled.
void RunHook(PlayerLoopHooks::Hook hook)
{
    if (hook != nullptr)
        hook();
}
}  // namespace

// The hook table is copied in the initialiser list, before the body creates the director manager,
// so the copy holds the state to return to. The manual clock and timebase members also exist by
// then, so the time manager starts on them.
AnimatorFrameLoop::AnimatorFrameLoop(int workers) : m_Workers(workers), m_SavedHooks(GetPlayerLoopHooks())
{
    CreateDirectorManager();
    m_Time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Time->Reset();
    m_Time->AfterLoad(kAfterLoadFromFile);
    m_Time->CheckConsistency();
    SetManagerInContext(kTimeManager, m_Time);
    m_Time->ResetTime(true);
    // Two half-second frames put the first updates behind the loop before a test sees it; the
    // clock has then advanced by 1000000000 ticks.
    Frame(0.5);
    Frame(0.5);
}

AnimatorFrameLoop::~AnimatorFrameLoop()
{
    DestroyDirectorManager();
    // The context entry is cleared before the object is deleted, so the context never holds a
    // pointer to a freed time manager.
    SetManagerInContext(kTimeManager, nullptr);
    DeleteObject(m_Time);
    GetPlayerLoopHooks() = m_SavedHooks;
}

void AnimatorFrameLoop::Frame(double seconds)
{
    // Rounds to whole ticks, so 0.5 gives 500000000. The argument must not be negative, since the
    // unsigned conversion would turn it into a huge advance.
    m_Clock.Advance(uint64_t(std::llround(seconds * kTicksPerSecond)));
    m_Time->Update();
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    RunHook(hooks.BeforeFixedUpdates);
    // Runs zero, one or several times per frame, depending on how many fixed steps the elapsed
    // time covers.
    while (m_Time->StepFixedTime())
    {
        RunHook(GetPlayerLoopHooks().FixedStepBegin);
        RunHook(GetPlayerLoopHooks().AfterFixedBehaviours);
        RunHook(GetPlayerLoopHooks().AfterPhysicsStep);
    }
    RunHook(GetPlayerLoopHooks().AfterBehaviourUpdate);
    RunHook(GetPlayerLoopHooks().AfterDelayedCalls);
    RunHook(GetPlayerLoopHooks().AfterDelayedCallsLate);
    RunHook(GetPlayerLoopHooks().AfterLateUpdate);
    RunHook(GetPlayerLoopHooks().BeforeRenderDirector);
}

GameObject* NewGameObject(const char* name, Transform* parent)
{
    GameObject* object = CreateGameObjectWithTransform(name);
    if (parent != nullptr)
        GetTransformOf(*object)->SetParent(parent, kTransformKeepLocalValues);
    return object;
}

OneStateAnimatorScene::OneStateAnimatorScene(int32_t updateMode, int32_t cullingMode, bool withParameters)
{
    root = NewGameObject("Root", nullptr);
    child = GetTransformOf(*NewGameObject("Child", GetTransformOf(*root)));
    std::string error;
    animator = static_cast<Animator*>(AddComponent(*root, Animator::kClassID, &error));
    animator->SetUpdateMode(updateMode);
    animator->SetCullingMode(cullingMode);

    const GenericBinding position = PositionBinding("Child");
    // One curve per component in x, y, z order, all on the same binding; only x changes between
    // its two samples.
    std::vector<DenseCurve> curves = {{position, {0.0f, 1.0f}}, {position, {0.0f, 0.0f}}, {position, {0.0f, 0.0f}}};
    const uint32_t curveParameter = uint32_t(Animator::StringToHash("Curve"));
    if (withParameters)
        curves.push_back({AnimatorParameterBinding(curveParameter), {0.0f, 1.0f}});
    clip = NewDenseClip(curves, 1.0f, true);
    TestControllerBuilder builder;
    if (withParameters)
    {
        builder.AddParameter(uint32_t(Animator::StringToHash("Jump")), kinetra::animation::kTriggerType);
        builder.AddParameter(uint32_t(Animator::StringToHash("Speed")), kinetra::animation::kFloatType);
        builder.AddParameter(curveParameter, kinetra::animation::kFloatType);
    }
    builder.AddClip(clip);
    builder.AddState(1, 0, true);
    controller = builder.Finish();
    animator->SetControllerReference(PPtr<RuntimeAnimatorController>(controller));
}

OneStateAnimatorScene::~OneStateAnimatorScene()
{
    // The root goes first because its animator still refers to the controller, which in turn was
    // built from the clip.
    DestroyObjectImmediate(root, true);
    if (controller != nullptr)
        DestroyTestObject(controller);
    if (clip != nullptr)
        DestroyTestObject(clip);
}

void OneStateAnimatorScene::Load() { animator->AfterLoad(kAfterLoadFromFile); }

float OneStateAnimatorScene::ChildX() const { return child->GetLocalPosition().x; }
