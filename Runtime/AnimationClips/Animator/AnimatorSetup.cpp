// The Animator's binding, teardown and culling: building its avatar data and bindings, making
// and playing its controller playable, undoing all of it, and watching its renderers.

#include "Runtime/AnimationClips/Animator/Animator.h"

#include "Runtime/AnimationClips/Animator/AnimatorGenericBindings.h"
#include "Runtime/AnimationClips/Animator/AvatarTransformBindings.h"
#include "Runtime/AnimationClips/Animator/AnimatorUpdate.h"
#include "Runtime/AnimationClips/Bindings/AnimationSetBindings.h"
#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationClips/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimatorControllerPlayable.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarConstant.h"
#include "Runtime/AnimationStateMachines/Avatar/AvatarDataSet.h"
#include "Runtime/AnimationStateMachines/Avatar/NodeOutput.h"
#include "Runtime/AnimationStateMachines/Controller/AnimationRuntimeServices.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/RendererAnimationBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace kinetra::animation;

namespace
{
bool IsGameObjectActive(const Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// The first component of the game object that is a renderer, or null.
Renderer* FindRenderer(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component != nullptr && component->IsDerivedFrom(Renderer::kClassID))
            return static_cast<Renderer*>(component);
    }
    return nullptr;
}

// Takes at most one renderer per game object, the transform's own before those below it. Activity
// is not tested, so renderers on inactive objects are collected too.
void CollectRenderers(Transform& transform, dynamic_array<Renderer*>& renderers)
{
    if (GameObject* gameObject = transform.GetGameObject())
        if (Renderer* renderer = FindRenderer(*gameObject))
            renderers.push_back(renderer);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), renderers);
}
}  // namespace

Transform* Animator::GetOwnTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
}

RuntimeAnimatorController* Animator::ResolveController() const
{
    // Looked up by instance ID on each call, so a controller that no longer exists, or an object
    // of another class, gives null instead of a stale pointer.
    Object* object = Object::IDToPointer(m_Controller.GetInstanceID());
    return object != nullptr && object->IsDerivedFrom(RuntimeAnimatorController::kClassID)
               ? static_cast<RuntimeAnimatorController*>(object)
               : nullptr;
}

// ---- Setup ------------------------------------------------------------------------------------

void Animator::Rebind()
{
    // On an inactive game object nothing is torn down or built; what is bound stays as it was.
    if (!IsGameObjectActive(*this))
        return;
    // Teardown has to come first, because the steps below assign new objects over the old pointers
    // without freeing them.
    ClearObject();
    // No avatar class exists: the reference never resolves and the default constant is used.
    InitializeAvatarData();
    // The order matters: binding needs m_Initialized from the avatar step, the playable's memory
    // is prepared from the context that binding fills, and the renderer list is read from the
    // finished bindings.
    BindController();
    CreateControllerPlayable();
    CollectAnimatedMaterialRenderers();
}

// Renderers whose material properties the bindings animate hold what the animator wrote until
// it is deactivated.
void Animator::CollectAnimatedMaterialRenderers()
{
    if (m_GenericBindings == nullptr)
        return;
    // Only neighbouring repeats are skipped: targets A, A, B, A are recorded as A, B, A.
    Object* previous = nullptr;
    for (uint32_t i = 0; i < m_GenericBindings->floatBindingCount; ++i)
    {
        const BoundProperty& bound = m_GenericBindings->floatBindings[i];
        if (bound.kind != kRendererMaterialPropertyBindingType || bound.targetObject == nullptr ||
            bound.targetObject == previous)
            continue;
        previous = bound.targetObject;
        // Kept as an ID because the renderer may be destroyed before its properties are released.
        m_AnimatedMaterialRenderers.push_back(bound.targetObject->GetInstanceID());
    }
}

void Animator::ReleaseAnimatedMaterialProperties()
{
    for (int32_t id : m_AnimatedMaterialRenderers)
    {
        Object* object = Object::IDToPointer(id);
        if (object != nullptr && object->IsDerivedFrom(Renderer::kClassID))
            static_cast<Renderer*>(object)->ClearPropertySheet();
    }
    m_AnimatedMaterialRenderers.clear();
}

void Animator::InitializeAvatarData()
{
    Transform* root = GetOwnTransform();
    if (root == nullptr)
        return;
    // A constant given by the caller stays; otherwise the default avatar's is built.
    if (m_AvatarConstant == nullptr)
    {
        // Remembered apart from m_AvatarConstant so that ReleaseAvatarData destroys only a
        // constant built here, never one supplied by the caller.
        m_OwnedAvatarConstant = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1,
                                                     kinetra::math::xform(), m_Allocator);
        m_AvatarConstant = m_OwnedAvatarConstant;
    }
    if (m_AvatarConstant == nullptr)
        return;
    m_AvatarWorkspace = CreateAvatarWorkspace(*m_AvatarConstant, m_Allocator);
    m_AvatarInput = CreateAvatarInput(*m_AvatarConstant, m_Allocator);
    m_AvatarMemory = CreateAvatarMemory(*m_AvatarConstant, m_Allocator);
    m_AvatarOutput = CreateAvatarOutput(*m_AvatarConstant, false, m_ApplyRootMotion, m_Allocator);
    m_AvatarTransformBindings = m_HasTransformHierarchy ? BindAvatarTransforms(*root, *m_AvatarConstant, m_Allocator)
                                                        : BindExposedTransforms(*root, *m_AvatarConstant, m_Allocator);
    m_Root.position = root->GetPosition();
    m_Root.rotation = root->GetRotation();
    m_Root.scale = root->GetWorldScale();
    // The transform bindings are not part of the test: without them BindController falls back to
    // binding through the hierarchy.
    m_Initialized = m_AvatarWorkspace != nullptr && m_AvatarInput != nullptr && m_AvatarMemory != nullptr &&
                    m_AvatarOutput != nullptr;
}

// Gathers the clips, obtains an animation set for them and ties its values to the scene. When any
// stage fails, m_SetBindings ends up null, which is how EnsureInitialized knows that the Animator
// is still unbound.
void Animator::BindController()
{
    RuntimeAnimatorController* controller = ResolveController();
    m_ClipList.clear();
    if (m_ActivePlayable != nullptr && m_ActivePlayable != m_ControllerPlayable)
        m_ActivePlayable->CollectClips(m_ClipList);
    else if (controller != nullptr)
        for (const AnimationClipReference& reference : controller->GetAnimationClipList())
            m_ClipList.push_back(static_cast<AnimationClip*>(AsAnimationClip(reference.Resolve())));

    // Run before new bindings are assigned, since the pointers are overwritten below. It also
    // empties the contexts, so an early return leaves them without a set.
    ReleaseSetBindings();
    if (controller != nullptr)
    {
        m_AssetLinks.AddList(controller->GetUsers());
        // This set belongs to the controller. m_OwnedSetBindings stays null here, so
        // ReleaseSetBindings only forgets the set, whereas one built for a foreign graph is
        // destroyed.
        m_SetBindings = static_cast<const AnimationSetBindings*>(controller->GetAnimationSetBindings());
    }
    else if (m_ActivePlayable != nullptr && m_ActivePlayable != m_ControllerPlayable)
    {
        // A foreign graph: the animator binds the clips the graph plays.
        m_OwnedSetBindings = BuildClipsAnimationSetBindings(m_ClipList.data(), uint32_t(m_ClipList.size()), m_Allocator);
        m_SetBindings = m_OwnedSetBindings;
        for (AnimationClip* clip : m_ClipList)
            if (clip != nullptr)
                m_AssetLinks.AddList(clip->GetUsers());
    }
    Transform* root = GetOwnTransform();
    if (m_SetBindings == nullptr || m_SetBindings->animationSet == nullptr || root == nullptr || !m_Initialized)
    {
        // Only the working pointer is dropped; a set built above stays in m_OwnedSetBindings until
        // the next ReleaseSetBindings frees it.
        m_SetBindings = nullptr;
        return;
    }
    // Without its transforms the animator writes an avatar skeleton pose, which only an avatar
    // with a skeleton has.
    if (!m_HasTransformHierarchy && m_AvatarTransformBindings != nullptr)
        m_GenericBindings = BindAnimatorValuesOptimized(*m_SetBindings, *root, *m_AvatarConstant, *m_AvatarTransformBindings,
                                                        m_AllowConstantClipSamplingOptimization, m_Allocator);
    else
        m_GenericBindings = BindAnimatorValues(*m_SetBindings, *root, m_AvatarConstant,
                                               m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (m_GenericBindings == nullptr)
    {
        ReleaseSetBindings();
        return;
    }
    // Takes the defaults made by the binding step, so it cannot run before m_GenericBindings
    // exists.
    BindAvatarOutputToAnimationSet(*m_AvatarConstant, *m_SetBindings->animationSet, m_GenericBindings->defaults,
                                   *m_AvatarOutput, m_Allocator);
    m_SharesTransforms = FindNestedAnimators();
    // ReleaseSetBindings left the contexts empty, so they must be filled again with the new set
    // and defaults.
    FillContexts();
}

namespace
{
bool HasOtherAnimator(const Transform& transform, const Animator& self)
{
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return false;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* component = gameObject->GetComponentAtIndex(i);
        // This Animator itself does not count, but a second one on the same game object does.
        if (component != &self && component != nullptr && component->IsDerivedFrom(Animator::kClassID))
            return true;
    }
    return false;
}

// Searches depth-first and stops at the first match. The starting transform is not tested, as
// FindNestedAnimators has already looked at it on its way up.
bool HasAnimatorBelow(const Transform& transform, const Animator& self)
{
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        const Transform& child = transform.GetChild(i);
        if (HasOtherAnimator(child, self) || HasAnimatorBelow(child, self))
            return true;
    }
    return false;
}
}  // namespace

// Animators on one game object, above or below this one can bind the same transforms.
bool Animator::FindNestedAnimators() const
{
    Transform* own = GetOwnTransform();
    if (own == nullptr)
        return false;
    // Starts at the Animator's own transform and climbs to the scene root, so it covers the same
    // object and its ancestors; branches beside that path are not searched.
    for (const Transform* transform = own; transform != nullptr; transform = transform->GetParent())
        if (HasOtherAnimator(*transform, *this))
            return true;
    return HasAnimatorBelow(*own, *this);
}

// The contexts hold plain pointers to the set and its defaults, so this must run after every
// change to m_SetBindings or m_GenericBindings; otherwise they would point at released memory.
void Animator::FillContexts()
{
    const AnimationSet* set = m_SetBindings != nullptr ? m_SetBindings->animationSet : nullptr;
    const ValueArray* defaults = m_GenericBindings != nullptr ? m_GenericBindings->defaults : nullptr;
    m_BindContext = AnimationPlayableBindContext{set, defaults, m_AllowConstantClipSamplingOptimization, false, false};
    // Unbound, the contexts read nothing of the avatar, which may already be gone.
    const kinetra::animation::Human* human =
        set != nullptr && m_AvatarConstant != nullptr ? m_AvatarConstant->m_Human.Get() : nullptr;
    m_EvaluationContext = AnimationPlayableEvaluationContext{set, defaults, false, false, &m_Allocator, human};
}

// Keeps one controller playable across rebinds and gives it the current controller each time.
// Without a controller, a foreign graph keeps its place as the active playable.
void Animator::CreateControllerPlayable()
{
    RuntimeAnimatorController* controller = ResolveController();
    if (controller != nullptr)
    {
        if (m_ControllerPlayable == nullptr)
        {
            m_ControllerPlayable = CreateAnimatorControllerPlayable(m_Allocator);
            if (m_ControllerPlayable == nullptr)
                return;
            // Receives the address of m_Speed, not a copy, so the Animator has to outlive the
            // playable.
            m_ControllerPlayable->SetSpeedSource(&m_Speed);
        }
        m_ControllerPlayable->SetController(controller);
        m_ActivePlayable = m_ControllerPlayable;
        m_ControllerPlayable->CreateStateMachineBehaviours(this, nullptr);
        // An Animator not yet added to the manager only gets its playable prepared; it is not
        // started here.
        if (IsAddedToManager())
            Play(m_ControllerPlayable, nullptr);
    }
    else if (m_ActivePlayable != nullptr && m_ActivePlayable != m_ControllerPlayable)
    {
        // A foreign root can be another kind of playable; behaviours are created only when the
        // root itself is a controller playable.
        if (auto* foreign = dynamic_cast<AnimatorControllerPlayable*>(m_ActivePlayable))
            foreign->CreateStateMachineBehaviours(this, nullptr);
    }
    // Has to precede the memory preparation, which reads m_BindContext on the next line.
    FillContexts();
    PrepareAnimationMemoryTree(m_ActivePlayable, m_BindContext);
    // Collected once and then kept until ClearObject empties the list.
    if (m_ControllerPlayables.empty() && m_ActivePlayable != nullptr)
        m_ActivePlayable->CollectControllerPlayables(m_ControllerPlayables);
}

// Binds on demand. The result can still be false, for instance when the game object is inactive
// and Rebind returns at once.
bool Animator::EnsureInitialized()
{
    if (!m_Initialized || m_SetBindings == nullptr)
        Rebind();
    return m_Initialized && m_SetBindings != nullptr;
}

// Switches the root without binding the new one. Moving between two foreign graphs changes only
// the pointer, while leaving the Animator's own controller also tears down its bindings and
// playable.
void Animator::SetActivePlayable(AnimationPlayable* root)
{
    if (root == m_ActivePlayable)
        return;
    if (m_ActivePlayable != nullptr && m_ActivePlayable == m_ControllerPlayable)
    {
        // The reference is cleared first so that a later Rebind cannot resolve the old controller
        // and take over from the new graph.
        m_Controller = PPtr<RuntimeAnimatorController>();
        ClearObject();
        DestroyControllerPlayable();
    }
    m_ActivePlayable = root;
}

// ---- Teardown ---------------------------------------------------------------------------------

void Animator::ReleaseSetBindings()
{
    // The value bindings go before the set they were made from.
    DestroyAnimatorGenericBindings(m_GenericBindings, m_Allocator);
    m_GenericBindings = nullptr;
    DestroyAnimationSetBindings(m_OwnedSetBindings, m_Allocator);
    m_OwnedSetBindings = nullptr;
    m_SetBindings = nullptr;
    // Drops the set and defaults just destroyed from both contexts.
    FillContexts();
}

void Animator::ReleaseAvatarData()
{
    DestroyAvatarTransformBindings(m_AvatarTransformBindings, m_Allocator);
    m_AvatarTransformBindings = nullptr;
    DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    DestroyAvatarInput(m_AvatarInput, m_Allocator);
    DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    m_AvatarOutput = nullptr;
    m_AvatarMemory = nullptr;
    m_AvatarInput = nullptr;
    m_AvatarWorkspace = nullptr;
    if (m_OwnedAvatarConstant != nullptr)
    {
        // A caller's constant keeps its place for the next setup. An owned one is cleared, which
        // makes InitializeAvatarData build a fresh one.
        if (m_AvatarConstant == m_OwnedAvatarConstant)
            m_AvatarConstant = nullptr;
        // Destroyed last, after the workspace, input, memory and output that were created from it.
        DestroyAvatarConstant(m_OwnedAvatarConstant, m_Allocator);
        m_OwnedAvatarConstant = nullptr;
    }
    m_Initialized = false;
}

void Animator::ClearObject()
{
    // Listeners are told first, while the bindings and avatar data still exist.
    Object::InvokeEventCallbacks(this, kObjectEventAnimatorEvent);
    // Pending jobs may still use the bindings and avatar memory, so they must finish before
    // anything below is freed.
    if (!m_JobFence.IsEmpty())
        WaitForJobWaitHandle(m_JobFence);
    ReleaseSetBindings();
    ReleaseAvatarData();
    m_ClipList.clear();
    if (m_ControllerPlayable != nullptr)
    {
        // The playable loses its memory and its controller but stays allocated for the next setup;
        // DestroyControllerPlayable is what ends it.
        ReleaseAnimationMemoryTree(m_ControllerPlayable);
        m_ControllerPlayable->SetController(nullptr);
    }
    if (m_ActivePlayable != nullptr)
        m_ActivePlayable->ReleaseClipMemory();
    m_ControllerPlayables.clear();
    if (auto* controllerPlayable = dynamic_cast<AnimatorControllerPlayable*>(m_ActivePlayable))
        controllerPlayable->DestroyStateMachineBehaviours();
    if (!IsAddedToManager())
        Stop();
    // While events fire the list is being walked; the walk empties it when it ends.
    if ((m_RuntimeFlags & kAnimatorFiringEvents) == 0)
        m_EventWindows.clear();
    m_AssetLinks.Clear();
}

void Animator::DestroyControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    // Stopped and detached before its tree is destroyed, so m_ActivePlayable never points at a
    // destroyed playable. A foreign active graph is left running.
    if (m_ActivePlayable == m_ControllerPlayable)
    {
        Stop();
        m_ActivePlayable = nullptr;
    }
    m_ControllerPlayable->DestroyStateMachineBehaviours();
    // The memory is released while the tree still exists, as the next call destroys its nodes.
    ReleaseAnimationMemoryTree(m_ControllerPlayable);
    m_ControllerPlayable->DestroyTree(m_Allocator);
    m_ControllerPlayable = nullptr;
}

void Animator::OnGraphTopologyChanged(FrameData&, Playable*, int32_t)
{
    // A controller playable stripped of its controller, as ClearObject leaves it, has nothing to
    // bind.
    if (m_ControllerPlayable != nullptr && m_ControllerPlayable->GetController() == nullptr)
        return;
    if (m_ActivePlayable != nullptr && m_ActivePlayable->HasTopologyChanged())
    {
        // The defaults go back into the scene before binding again, because the hierarchy case
        // reads new defaults from there. Otherwise a position default of 0 animated to 5 would
        // come back as a default of 5.
        if (m_GenericBindings != nullptr)
            RestoreDefaultValues(*m_GenericBindings);
        ReleaseSetBindings();
        // Only the clip and value bindings are renewed here; the avatar data stays, unlike in the
        // branch below, where Rebind rebuilds both.
        BindController();
        CreateControllerPlayable();
    }
    else if (!m_Initialized || m_SetBindings == nullptr)
    {
        if (m_GenericBindings != nullptr)
            RestoreDefaultValues(*m_GenericBindings);
        Rebind();
    }
    PrepareAnimationMemoryTree(m_ActivePlayable, m_BindContext);
}

// ---- Culling ----------------------------------------------------------------------------------

void Animator::ClearWatchedRenderers()
{
    // A callback is removed with the same function and user data it was added with; renderers that
    // no longer resolve are passed over.
    for (int32_t id : m_WatchedRenderers)
        if (Object* renderer = Object::IDToPointer(id))
            Object::RemoveEventCallback(renderer, &Animator::RendererEvent, this);
    m_WatchedRenderers.clear();
}

void Animator::SetupCulling()
{
    if (!IsGameObjectActive(*this))
        return;
    // Old watches are removed first, so running the setup again does not register a renderer
    // twice.
    ClearWatchedRenderers();
    if (m_CullingMode == kAnimatorCullAlwaysAnimate)
    {
        // This mode watches no renderer, so the flag is set here and no event changes it later.
        m_Visible = true;
        return;
    }
    dynamic_array<Renderer*> renderers(kMemTempAlloc);
    if (Transform* transform = GetOwnTransform())
        CollectRenderers(*transform, renderers);
    for (Renderer* renderer : renderers)
    {
        m_WatchedRenderers.push_back(renderer->GetInstanceID());
        Object::AddEventCallback(renderer, &Animator::RendererEvent, this);
    }
    // Assigned directly, not through SetVisible, so setting up culling does not trigger a catch-up
    // update.
    m_Visible = AnyWatchedRendererVisible();
}

// One renderer that is in a scene and visible is enough. With an empty list the answer is false,
// so an Animator without renderers counts as out of view in the culled modes.
bool Animator::AnyWatchedRendererVisible() const
{
    for (int32_t id : m_WatchedRenderers)
    {
        Object* object = Object::IDToPointer(id);
        if (object != nullptr && object->IsDerivedFrom(Renderer::kClassID))
        {
            auto* renderer = static_cast<Renderer*>(object);
            if (renderer->IsInScene() && renderer->IsVisible())
                return true;
        }
    }
    return false;
}

void Animator::RendererEvent(void* userData, Object* renderer, int eventType)
{
    auto* animator = static_cast<Animator*>(userData);
    switch (eventType)
    {
    case kObjectEventBecameVisible:
        // One visible renderer settles it, so the others need no check.
        animator->SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        // The others have to be asked: when A leaves view while B is still visible, the Animator
        // stays visible.
        animator->SetVisible(animator->AnyWatchedRendererVisible());
        break;
    case kObjectEventWillDelete:
    {
        dynamic_array<int32_t>& watched = animator->m_WatchedRenderers;
        const int32_t id = renderer != nullptr ? renderer->GetInstanceID() : 0;
        for (size_t i = 0; i < watched.size(); ++i)
        {
            if (watched[i] != id)
                continue;
            // The last entry fills the gap, as order does not matter: removing 7 from 7, 9, 4
            // leaves 4, 9. This comes before the visibility check so that the renderer being
            // deleted is not counted.
            watched[i] = watched.back();
            watched.pop_back();
            break;
        }
        animator->SetVisible(animator->AnyWatchedRendererVisible());
        break;
    }
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    // Worked out before m_Visible is overwritten, so only a change from hidden to visible catches
    // up; repeated visible events do nothing more.
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    if (becameVisible)
        CatchUp();
}

// An animator that comes back into view is brought up to date in the same frame.
void Animator::CatchUp()
{
    TimeManager* time = GetTimeManagerPtr();
    DirectorPlayerRecord* record = GetRecord();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // With no time step, no record or no controller playable there is nothing to advance.
    if (delta == 0.0f || record == nullptr || !m_Initialized || m_ControllerPlayable == nullptr)
        return;
    // Saved because the next line overwrites it, and the choice of passes below depends on the
    // earlier value.
    const bool alreadyForced = m_Root.forceUpdate;
    m_Root.forceUpdate = true;
    // Moves the record's time on by one step: from time 2.0 with a delta of 0.25, the previous
    // time becomes 2.0 and the time 2.25.
    record->frameData.m_PreviousTime = record->frameData.m_Time;
    record->frameData.m_Time += double(delta);
    dynamic_array<StageEntry> entries(kMemTempAlloc);
    entries.push_back(StageEntry{record, this, 0, nullptr, 0});
    // The first pass runs only for complete culling or when an update was already forced;
    // otherwise the Animator goes through the second pass alone.
    if (m_CullingMode == kAnimatorCullCompletely || alreadyForced)
        UpdateAnimatorsInJobs(entries, true, false, true);
    UpdateAnimatorsInJobs(entries, false, true, true);
}
