/*
 * Runs a batch of animators through one frame in two phases. The evaluate phase picks the
 * animators, hands them their delta time, runs their evaluation as jobs, then fires events, state
 * messages and root motion on the calling thread. The write phase marks the visible animators,
 * writes their values in jobs and finishes with the writes that may call scripts. The phases meet
 * in each animator's output values, which evaluation fills and writing reads, so evaluation must
 * come first. Scripts can unbind an animator in between, so the bound state is tested again after
 * such calls.
 */
#include "Runtime/AnimationClips/Animator/AnimatorUpdate.h"

#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationClips/Animator/AnimatorGlobalPose.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;

namespace
{
// Job pairs of up to this many animators stay on the stack.
constexpr size_t kStackJobCount = 124;

// The scratch list of {job function, animator} pairs of one step.
class AnimatorJobList
{
public:
    // The member initialisers already point at the stack arrays; only a larger capacity replaces
    // them. With a capacity of 124 the list stays on the stack, with 125 both arrays come from the
    // temp heap. The capacity must cover every later Add, which does not check it.
    explicit AnimatorJobList(size_t capacity)
    {
        if (capacity > kStackJobCount)
        {
            m_Functions = static_cast<JobFunction*>(ORVEX_MALLOC(kMemTempAlloc, capacity * sizeof(JobFunction)));
            m_Animators = static_cast<void**>(ORVEX_MALLOC(kMemTempAlloc, capacity * sizeof(void*)));
            m_Heap = true;
        }
    }
    ~AnimatorJobList()
    {
        if (!m_Heap)
            return;
        ORVEX_FREE(kMemTempAlloc, m_Functions);
        ORVEX_FREE(kMemTempAlloc, m_Animators);
    }
    // A copy would point into the other list's stack arrays, or free the same heap arrays a second
    // time.
    AnimatorJobList(const AnimatorJobList&) = delete;
    AnimatorJobList& operator=(const AnimatorJobList&) = delete;

    // After a failed heap allocation the pair is dropped, so m_Count stays 0 and RunAndWait
    // returns at once.
    void Add(JobFunction function, void* animator)
    {
        if (m_Functions == nullptr || m_Animators == nullptr)
            return;
        m_Functions[m_Count] = function;
        m_Animators[m_Count] = animator;
        ++m_Count;
    }
    // Every job at once, then the wait; inline without a scheduler.
    void RunAndWait()
    {
        if (m_Count == 0)
            return;
        // The inline path runs the pairs in the order they were added. With a scheduler the pairs
        // have no dependency on each other, so work that needs an order must sit inside one job.
        if (!HasGlobalJobScheduler())
        {
            for (uint32_t i = 0; i < m_Count; ++i)
                m_Functions[i](m_Animators[i]);
            return;
        }
        JobWaitHandle handle;
        ScheduleJobListNoDependency(handle, m_Functions, m_Animators, m_Count);
        // The wait must stay in here: the jobs use this list's arrays and data on the caller's
        // stack, such as the SharedWriteJob in WriteAnimators.
        WaitForJobWaitHandle(handle);
    }

private:
    JobFunction m_StackFunctions[kStackJobCount];
    void* m_StackAnimators[kStackJobCount];
    JobFunction* m_Functions = m_StackFunctions;
    void** m_Animators = m_StackAnimators;
    uint32_t m_Count = 0;
    bool m_Heap = false;
};

// Immediate destruction stays refused while scripts run inside a batch step.
class ForbidImmediateDestroy
{
public:
    // The earlier state is saved and put back instead of being set to false, so a nested scope
    // does not lift the ban of the scope around it.
    ForbidImmediateDestroy() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(true); }
    ~ForbidImmediateDestroy() { SetImmediateDestroyForbidden(m_Previous); }
    ForbidImmediateDestroy(const ForbidImmediateDestroy&) = delete;
    ForbidImmediateDestroy& operator=(const ForbidImmediateDestroy&) = delete;

private:
    bool m_Previous;
};

// Points at a list owned by the caller, which must outlive the job.
struct SharedWriteJob
{
    const dynamic_array<Animator*>* animators;
};

// One job walks the whole list in turn, so two animators that reach the same transform never write
// it at the same time, and the later entry's value is the one that stays.
void WriteSharingAnimatorsJob(void* userData)
{
    for (Animator* animator : *static_cast<SharedWriteJob*>(userData)->animators)
        animator->WriteInJob();
}

// Gives null for an entry without a record, for a released record and for a player that is not an
// Animator. Both phases skip such entries. The record is tested first, so the player of a released
// one is not touched.
Animator* EntryAnimator(const StageEntry& entry)
{
    if (entry.record == nullptr || entry.record->released)
        return nullptr;
    return dynamic_cast<Animator*>(entry.player);
}

// The animator's world root as the avatar skeleton's root node.
kinetra::math::xform RootXform(const AnimatorRootState& root)
{
    kinetra::math::xform x;
    // The fourth component is unused by a position and set to 0; the scale below gets 1 there.
    x.t = kinetra::math::float4(root.position.x, root.position.y, root.position.z, 0.0f);
    x.q = kinetra::math::float4(root.rotation.x, root.rotation.y, root.rotation.z, root.rotation.w);
    x.s = kinetra::math::float4(root.scale.x, root.scale.y, root.scale.z, 1.0f);
    return x;
}

// The first entry's frame data stands for the whole batch. With m_PreviousTime 2.00 and m_Time
// 2.02 the result is 0.02. An empty batch or a first entry without a record gives 0, which the
// write phase treats like a frame in which no time passed.
float BatchDelta(const dynamic_array<StageEntry>& entries)
{
    if (entries.empty() || entries[0].record == nullptr)
        return 0.0f;
    const FrameData& frame = entries[0].record->frameData;
    return float(frame.m_Time - frame.m_PreviousTime);
}

// Only animators in unscaled mode leave the batch delta, and they too fall back to it when there
// is no time manager.
float AnimatorDelta(const Animator& animator, float batchDelta)
{
    TimeManager* time = GetTimeManagerPtr();
    if (animator.GetUpdateMode() == kAnimatorUpdateUnscaledTime && time != nullptr)
        return float(time->GetUnscaledDeltaTime());
    return batchDelta;
}

// Collects the animators to evaluate, in entry order. A forced run also takes disabled animators,
// but it does not get round initialisation or culling.
void SelectForEvaluation(dynamic_array<StageEntry>& entries, bool forced, dynamic_array<Animator*>& selected)
{
    for (StageEntry& entry : entries)
    {
        Animator* animator = EntryAnimator(entry);
        if (animator == nullptr)
            continue;
        // Done before the tests below, so even an animator that is disabled or culled this frame
        // knows its current root playable.
        if (AnimationPlayable* root = entry.root != nullptr ? entry.root->AsAnimationPlayable() : nullptr)
            animator->SetActivePlayable(root);
        if ((!animator->GetEnabled() && !forced) || !animator->EnsureInitialized())
            continue;
        // An animator that culls completely is skipped while invisible, unless forceUpdate is set.
        // The write phase clears that flag only for animators it writes, so an invisible one keeps
        // it and goes on being evaluated.
        if (animator->GetCullingMode() != kAnimatorCullCompletely || animator->GetRootState().forceUpdate ||
            animator->IsVisible())
            selected.push_back(animator);
    }
}

// The order of the loops matters: inputs are ready before a job starts, all jobs are done before a
// script runs, and root motion follows the events and state messages. Each loop covers the whole
// selection before the next begins.
void EvaluateAnimators(dynamic_array<StageEntry>& entries, bool forced)
{
    dynamic_array<Animator*> selected(kMemTempAlloc);
    selected.reserve(entries.size());
    SelectForEvaluation(entries, forced, selected);
    const float batchDelta = BatchDelta(entries);
    for (Animator* animator : selected)
    {
        const float delta = AnimatorDelta(*animator, batchDelta);
        animator->PrepareAvatarInput(delta);
        // Only a forced run steps the state machines here. It happens before the jobs because they
        // evaluate the controller this call prepares.
        if (forced)
            animator->UpdateControllerDirectly(delta);
    }

    AnimatorJobList jobs(selected.size());
    for (Animator* animator : selected)
        if (animator->IsBound())
            jobs.Add(&EvaluateAnimatorJob, animator);
    jobs.RunAndWait();

    {
        ForbidImmediateDestroy forbid;
        for (Animator* animator : selected)
        {
            // A script called for an earlier animator may have unbound this one, so the test is
            // made per animator and not once for the batch.
            if (!animator->IsBound())
                continue;
            animator->FireAnimationEvents();
            // The animation events just fired may have unbound this very animator, hence the
            // second test.
            if (animator->IsBound())
                animator->SendStateMachineMessages(kOnStateEnter | kOnStateExit | kOnStateUpdate);
        }
    }
    for (Animator* animator : selected)
    {
        if (!animator->IsBound())
            continue;
        animator->AnimatorMoveStep();
        // Comes after the enter, exit, update and move messages of this animator, so those still
        // see the controllers as they were before the mark.
        animator->MarkControllersStarted();
    }
}

// Visibility is required here whatever the culling mode, so an animator that always evaluates
// still writes nothing while invisible. A forced run only lifts the need to be enabled.
void WriteAnimators(dynamic_array<StageEntry>& entries, bool forced)
{
    dynamic_array<Animator*> selected(kMemTempAlloc);
    selected.reserve(entries.size());
    for (StageEntry& entry : entries)
    {
        Animator* animator = EntryAnimator(entry);
        if (animator == nullptr || (!animator->GetEnabled() && !forced) || !animator->EnsureInitialized() ||
            !animator->IsVisible())
            continue;
        // WriteInJob does nothing without this mark, so it has to be set before the jobs run.
        animator->SetWritePending();
        selected.push_back(animator);
    }

    // Animators that may share transforms are written by one job, in entry order; every other
    // animator gets its own job.
    dynamic_array<Animator*> sharing(kMemTempAlloc);
    // The extra slot is for the shared job. With 124 selected animators the capacity is 125, which
    // already moves the list to the heap.
    AnimatorJobList jobs(selected.size() + 1);
    for (Animator* animator : selected)
    {
        if (!animator->IsBound())
            continue;
        if (animator->SharesTransforms())
            sharing.push_back(animator);
        else
            jobs.Add(&WriteAnimatorJob, animator);
    }
    // The job keeps a pointer to the list, so both stay in this scope until RunAndWait has
    // returned.
    SharedWriteJob sharedJob{&sharing};
    if (!sharing.empty())
        jobs.Add(&WriteSharingAnimatorsJob, &sharedJob);
    jobs.RunAndWait();

    // A frame with no time in it keeps forceUpdate, so the forced evaluation is still due when
    // time moves on.
    const bool clearForceUpdate = BatchDelta(entries) != 0.0f;
    ForbidImmediateDestroy forbid;
    // These writes can reach scripts and therefore wait until all jobs are done. Animators on
    // inactive objects are left out, so they also keep forceUpdate.
    for (Animator* animator : selected)
    {
        GameObject* gameObject = animator->GetGameObject();
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
            animator->WriteValuesOnMainThread(clearForceUpdate);
    }
}
}  // namespace

// With both flags set the whole batch is evaluated before any of it is written. The two stage
// batches below each run one half and never force.
void UpdateAnimatorsInJobs(dynamic_array<StageEntry>& entries, bool evaluate, bool write, bool forced)
{
    if (evaluate)
        EvaluateAnimators(entries, forced);
    if (write)
        WriteAnimators(entries, forced);
}

void EvaluateAnimatorBatch(dynamic_array<StageEntry>& entries) { UpdateAnimatorsInJobs(entries, true, false, false); }

void WriteAnimatorBatch(dynamic_array<StageEntry>& entries) { UpdateAnimatorsInJobs(entries, false, true, false); }

void EvaluateAnimatorJob(void* animator) { static_cast<Animator*>(animator)->EvaluateInJob(); }

void WriteAnimatorJob(void* animator) { static_cast<Animator*>(animator)->WriteInJob(); }

// ---- The Animator's steps -------------------------------------------------------------------

void Animator::PrepareAvatarInput(float deltaTime)
{
    if (m_AvatarInput != nullptr)
        m_AvatarInput->m_DeltaTime = deltaTime;
    // Work still running from an earlier frame may be reading the pose, so the ready flag must not
    // drop before this wait is over.
    if (!m_JobFence.IsEmpty())
        WaitForJobWaitHandle(m_JobFence);
    // The skinning work that read last frame's pose is done; the pose is stale until written again.
    if (m_AvatarMemory != nullptr)
        m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    m_Root.written = false;
}

// Steps the controller's state machines on the calling thread, then prepares the memory that the
// evaluation job will use for the resulting playable tree.
void Animator::UpdateControllerDirectly(float deltaTime)
{
    if (m_ControllerPlayable == nullptr)
        return;
    if (ControllerMemory* memory = const_cast<ControllerMemory*>(m_ControllerPlayable->GetControllerMemory()))
        if (memory->m_FirstEval == 0 && (deltaTime != 0.0f || !GetEnabled()))
            memory->m_FirstEval = 1;
    m_ControllerPlayable->UpdateStateMachines(deltaTime);
    PrepareAnimationMemoryTree(m_ControllerPlayable, m_BindContext);
}

// Runs on a job thread when there is a scheduler. A controller takes precedence as the root; the
// active playable is evaluated only without one.
void Animator::EvaluateInJob()
{
    // Cleared ahead of the early return, so an animator with nothing to evaluate reports no motion
    // instead of last frame's.
    m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_AngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    AnimationPlayable* root = m_ControllerPlayable != nullptr ? static_cast<AnimationPlayable*>(m_ControllerPlayable)
                                                              : m_ActivePlayable;
    if (root == nullptr || m_AvatarOutput == nullptr || m_AvatarOutput->m_Values == nullptr)
        return;
    NodeOutput output;
    // The output refers to the avatar's own buffers, so the result lands where WriteInJob and
    // WriteValuesOnMainThread read it.
    output.m_Values = m_AvatarOutput->m_Values;
    output.m_ValuesMask = m_AvatarOutput->m_ValuesMask;
    output.m_MotionOutput = m_AvatarOutput->m_MotionOutput;
    root->BeforeEvaluate(m_EvaluationContext, output);
    root->Evaluate(m_EvaluationContext, AnimationPlayableEvaluationConstant(), output);
    // The avatar's first evaluation lasts until a frame with time in it.
    if (m_AvatarMemory != nullptr && m_AvatarInput != nullptr && m_AvatarInput->m_DeltaTime != 0.0f)
        m_AvatarMemory->m_FirstEval = false;
    // FireAnimationEvents walks m_EventWindows while the flag is set. An evaluation started from
    // inside an event must not change that list under it.
    if (m_ActivePlayable != nullptr && (m_RuntimeFlags & kAnimatorFiringEvents) == 0)
        m_ActivePlayable->CollectEventWindows(m_EventWindows, 1.0f);
}

// Writes the evaluated values either to the scene's transforms or, without a transform hierarchy,
// to the avatar's global pose and the exposed children.
void Animator::WriteInJob()
{
    if (!m_WritePending)
        return;
    // Cleared before the early returns, so one mark allows one attempt; a second call in the same
    // frame does nothing.
    m_WritePending = false;
    if (m_GenericBindings == nullptr || m_AvatarOutput == nullptr || m_AvatarOutput->m_Values == nullptr)
        return;
    // The root was written by the root-motion step.
    if (m_HasTransformHierarchy)
    {
        WriteTransformValues(*m_GenericBindings, *m_AvatarOutput->m_Values, GetOwnTransform());
        return;
    }
    // Without transforms the pose lives in the avatar skeleton, which the default avatar does
    // not have: skinned meshes read it once it is ready, the exposed children right away.
    if (m_AvatarConstant == nullptr || m_AvatarOutput->m_GlobalPose == nullptr || m_AvatarMemory == nullptr)
        return;
    m_AvatarMemory->m_SkeletonPoseOutputReady =
        ComputeAnimatorGlobalPose(*m_AvatarConstant, *m_GenericBindings, *m_AvatarOutput->m_Values,
                                  RootXform(m_Root), *m_AvatarOutput->m_GlobalPose, m_Allocator);
    if (m_AvatarTransformBindings != nullptr)
        WriteExposedTransforms(*m_AvatarConstant, *m_GenericBindings, *m_AvatarOutput->m_Values,
                               *m_AvatarTransformBindings, m_Allocator);
}

// Float values go first, then object references, then the notices for transform changes the write
// job left pending. The last step also covers animators whose only change was a transform.
void Animator::WriteValuesOnMainThread(bool clearForceUpdate)
{
    if (m_GenericBindings == nullptr || m_AvatarOutput == nullptr || m_AvatarOutput->m_Values == nullptr)
        return;
    WriteFloatValues(*m_GenericBindings, *m_AvatarOutput->m_Values);
    // A script hearing of a changed value may have unbound the animator.
    if (!IsBound())
        return;
    WriteObjectReferenceValues(*m_GenericBindings, *m_AvatarOutput->m_Values);
    if (Transform* transform = GetOwnTransform())
        SendPendingTransformChanges(*transform);
    if (clearForceUpdate)
        m_Root.forceUpdate = false;
}

void Animator::FireAnimationEvents()
{
    // The flag stops an event handler that updates this animator from starting the same events
    // again.
    if (!m_FireEvents || m_ActivePlayable == nullptr || (m_RuntimeFlags & kAnimatorFiringEvents) != 0)
        return;
    m_RuntimeFlags |= kAnimatorFiringEvents;
    // Size and bound state are read again on each pass because a handler can change both. Windows
    // left over after an unbind are dropped by the clear below.
    for (size_t i = 0; i < m_EventWindows.size() && IsBound(); ++i)
        FireEventWindow(m_EventWindows[i]);
    m_EventWindows.clear();
    m_RuntimeFlags &= ~kAnimatorFiringEvents;
}

// Returns true if a behaviour was called, which AnimatorMoveStep takes as the root motion having
// been handled.
bool Animator::SendStateMachineMessages(uint32_t mask)
{
    // Most controllers carry no behaviours: then there is nothing to copy or walk.
    bool anyBehaviours = false;
    for (AnimationPlayable* playable : m_ControllerPlayables)
        anyBehaviours |= static_cast<AnimatorControllerPlayable*>(playable)->HasBehaviours();
    if (!anyBehaviours)
        return false;
    // A behaviour may destroy controller playables: walk a copy.
    ControllerPlayableList playables(m_ControllerPlayables);
    bool called = false;
    for (AnimationPlayable* playable : playables)
    {
        auto* controller = static_cast<AnimatorControllerPlayable*>(playable);
        if (!IsBound())
            break;
        // The callback lets the controller ask between its own messages whether the animator is
        // still bound, as the loop here does between controllers.
        called |= controller->SendPendingStateMessages(
            mask, [](void* self) { return static_cast<Animator*>(self)->IsBound(); }, this);
    }
    return called;
}

// Gives scripts the first chance at root motion and applies the built-in motion only if none took
// it. The flag keeps a script that updates this animator from entering the step again.
void Animator::AnimatorMoveStep()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || (m_RuntimeFlags & kAnimatorInRootMotionStep) != 0)
        return;
    m_RuntimeFlags |= kAnimatorInRootMotionStep;
    bool handled = false;
    {
        // The batch goes on with this animator and the next ones after the scripts return, so
        // none of them may be destroyed at once from "OnAnimatorMove" either.
        ForbidImmediateDestroy forbid;
        if (gameObject->WillHandleMessage(kOnAnimatorMove))
        {
            MessageData none;
            gameObject->SendMessageToComponents(kOnAnimatorMove, none);
            handled = true;
        }
        // The right side runs even when handled is already true, so state behaviours get their
        // move message alongside OnAnimatorMove.
        handled |= IsBound() && SendStateMachineMessages(kOnStateMove);
    }
    if (!handled && IsBound())
        WriteRootMotionStepValues();
    // Also done when a script handled the move, since the script may have placed the transform
    // itself.
    ReadRootFromTransform();
    m_RuntimeFlags &= ~kAnimatorInRootMotionStep;
}

void Animator::WriteRootMotionStepValues()
{
    if (m_ApplyRootMotion)
        ApplyBuiltinRootMotion();
    Transform* transform = GetOwnTransform();
    // The built-in root motion sends messages, so the bound state and the bindings are checked
    // after it and not before.
    if (transform == nullptr || !IsBound() || m_GenericBindings == nullptr || m_AvatarOutput == nullptr ||
        m_AvatarOutput->m_Values == nullptr || !m_HasTransformHierarchy)
        return;
    if (RootTransformIsAnimated(*m_GenericBindings, m_ApplyRootMotion))
        WriteRootTransformValues(*m_GenericBindings, *m_AvatarOutput->m_Values, *transform, m_ApplyRootMotion);
}

void Animator::ApplyBuiltinRootMotion()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = GetOwnTransform();
    if (gameObject == nullptr || transform == nullptr)
        return;
    // Receivers get a pointer to this local payload and may use it only during the send. Setting
    // handled there stops the transform write below.
    AnimatorMovePayload message{};
    message.deltaPosition = m_DeltaPosition;
    message.rotation = m_Initialized ? Normalize(m_Root.rotation) : Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    message.gravityWeight = 0.0f;
    message.handled = false;
    MessageData data = MessageData::With<AnimatorMovePayload*>(kOnAnimatorMoveBuiltin.parameterClassID, &message);
    gameObject->SendMessageToComponents(kOnAnimatorMoveBuiltin, data);
    if (message.handled)
        return;
    const bool stillCurves = m_Velocity == Vector3f(0.0f, 0.0f, 0.0f) && m_AngularVelocity == Vector3f(0.0f, 0.0f, 0.0f);
    // With root curves but neither linear nor angular velocity there is nothing to apply, so the
    // transform stays as it is.
    if (HasRootMotionCurves() && stillCurves)
        return;
    transform->SetPositionAndRotation(m_Root.position, message.rotation);
}

// Takes over position and rotation but not scale. RootXform later builds the skeleton's root from
// these values.
void Animator::ReadRootFromTransform()
{
    Transform* transform = GetOwnTransform();
    if (!m_Initialized || transform == nullptr)
        return;
    transform->GetPositionAndRotation(m_Root.position, m_Root.rotation);
}

void Animator::MarkControllersStarted()
{
    for (AnimationPlayable* playable : m_ControllerPlayables)
        static_cast<AnimatorControllerPlayable*>(playable)->MarkControllerStarted();
}
