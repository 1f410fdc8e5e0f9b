#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Director/DirectorPlayer.h"
#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"
#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Player/TwoWayLinkList.h"

class RuntimeAnimatorController;
class Transform;
struct AnimationSetBindings;
struct AnimatorGenericBindings;
struct AvatarTransformBindings;

namespace kinetra
{
namespace animation
{
struct AvatarConstant;
struct AvatarInput;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct NodeOutput;
class AnimatorControllerPlayable;
}  // namespace animation
}  // namespace kinetra

// The type an Animator's avatar reference names in stored data. No avatar class exists here, so
// the reference never resolves and every Animator builds the default avatar.
struct AnimatorAvatarReference
{
    static constexpr int kClassID = 90;
    static const char* GetPPtrTypeString() { return "PPtr<Avatar>"; }
};

enum AnimatorCullingMode : int32_t
{
    kAnimatorCullAlwaysAnimate = 0,
    kAnimatorCullUpdateTransforms = 1,  // evaluates while invisible, writes nothing
    kAnimatorCullCompletely = 2,
};

enum AnimatorUpdateMode : int32_t
{
    kAnimatorUpdateNormal = 0,
    kAnimatorUpdateAnimatePhysics = 1,
    kAnimatorUpdateUnscaledTime = 2,
};

// The root the animator moves: the game object's world pose, read after every root-motion step.
struct AnimatorRootState
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f scale = Vector3f(1.0f, 1.0f, 1.0f);
    bool forceUpdate = false;  // an animator that became visible evaluates once more
    bool written = false;
};

// Guards against scripts re-entering the animator from its own callbacks.
enum AnimatorRuntimeFlags : int32_t
{
    kAnimatorInRootMotionStep = 1 << 1,
    kAnimatorFiringEvents = 1 << 3,
};

// Plays a controller on the game object it sits on, through the director.
class Animator : public DirectorPlayer
{
    ORVEX_DECLARE_OBJECT_CLASS(Animator, DirectorPlayer, 95)
public:
    static constexpr int kVersion = 3;

    // The asset links hand the animator the change messages of its controller and clips.
    Animator(MemoryLabel label, ObjectCreationMode mode) : DirectorPlayer(label, mode) { m_AssetLinks.SetOwner(this); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Message handlers, the runtime's start-up registrations, the humanoid name lists and the
    // state-machine behaviour messages; the name lists live until clean-up.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void AddStageCallbacks(dynamic_array<StageCallback>& callbacks) override;
    void OnGraphTopologyChanged(kinetra::animation::FrameData& frameData, kinetra::animation::Playable* root,
                                int32_t port) override;
    int32_t GetTimeUpdateMode() const override;
    void OnEngineCleanup() override;
    void UpdatePrepareStage() override;
    void OnTransformChanged(int32_t mask);

    // The animation name hash; 0 for null and for the empty name.
    static int32_t StringToHash(const char* name);
    // 1 done; 2 another type; 4 no such parameter; 8 no controller memory; 16 curve-driven;
    // 64 nothing to play.
    int32_t SetTrigger(int32_t id);
    int32_t ResetTrigger(int32_t id);
    static void ReportParameterError(int32_t status, const char* name);

    // Setup and teardown.
    void Rebind();
    void ClearObject();
    bool EnsureInitialized();
    void SetActivePlayable(kinetra::animation::AnimationPlayable* root);
    void SetupCulling();
    void SetVisible(bool visible);

    int32_t GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int32_t mode) { m_CullingMode = mode; }
    int32_t GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int32_t mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetLinearVelocityBlending() const { return m_LinearVelocityBlending; }
    bool HasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool has) { m_HasTransformHierarchy = has; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    const PPtr<RuntimeAnimatorController>& GetControllerReference() const { return m_Controller; }
    void SetControllerReference(const PPtr<RuntimeAnimatorController>& controller) { m_Controller = controller; }
    int32_t GetAvatarInstanceID() const { return m_Avatar.GetInstanceID(); }
    float GetSpeed() const { return m_Speed; }
    bool IsVisible() const { return m_Visible; }
    bool IsInitialized() const { return m_Initialized; }
    bool HasSetBindings() const { return m_SetBindings != nullptr; }
    bool IsBound() const { return m_Initialized && m_SetBindings != nullptr; }
    const dynamic_array<int32_t>& GetWatchedRenderers() const { return m_WatchedRenderers; }

    // The avatar's name as messages show it; no avatar class exists here, so always "NULL".
    const char* GetAvatarName() const { return "NULL"; }
    // The avatar constant the animator evaluates with; null until one is built or given. A
    // given constant stays owned by the caller.
    const kinetra::animation::AvatarConstant* GetAvatarConstant() const { return m_AvatarConstant; }
    void SetAvatarConstant(const kinetra::animation::AvatarConstant* constant) { m_AvatarConstant = constant; }
    // Work of other subsystems that reads the animator's results leaves its handle here.
    JobWaitHandle* GetJobFence() { return &m_JobFence; }

    kinetra::animation::AnimatorControllerPlayable* GetControllerPlayable() const { return m_ControllerPlayable; }
    kinetra::animation::AnimationPlayable* GetActivePlayable() const { return m_ActivePlayable; }
    AnimatorGenericBindings* GetGenericBindings() const { return m_GenericBindings; }
    const kinetra::animation::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    const kinetra::animation::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    AnimatorRootState& GetRootState() { return m_Root; }
    int32_t& RuntimeFlags() { return m_RuntimeFlags; }

    // The update batches' steps (Animator/AnimatorUpdate.cpp).
    void PrepareAvatarInput(float deltaTime);
    void UpdateControllerDirectly(float deltaTime);
    void EvaluateInJob();
    void WriteInJob();
    void WriteValuesOnMainThread(bool clearForceUpdate);
    void FireAnimationEvents();
    bool SendStateMachineMessages(uint32_t mask);
    void AnimatorMoveStep();
    void MarkControllersStarted();
    bool IsWritePending() const { return m_WritePending; }
    // Another animator above or below this one may bind the same transforms: such animators
    // are written one after another in one job.
    bool SharesTransforms() const { return m_SharesTransforms; }
    void SetWritePending() { m_WritePending = true; }

private:
    void InitializeAvatarData();
    void ReleaseAvatarData();
    void BindController();
    void CreateControllerPlayable();
    void DestroyControllerPlayable();
    void ReleaseSetBindings();
    void FillContexts();
    void ClearWatchedRenderers();
    void CollectAnimatedMaterialRenderers();
    void ReleaseAnimatedMaterialProperties();
    bool AnyWatchedRendererVisible() const;
    void CatchUp();
    void WriteRootMotionStepValues();
    void ApplyBuiltinRootMotion();
    void ReadRootFromTransform();
    bool HasRootMotionCurves() const;
    bool FindNestedAnimators() const;
    void FireEventWindow(const kinetra::animation::AnimationEventWindow& window);
    RuntimeAnimatorController* ResolveController() const;
    Transform* GetOwnTransform() const;
    static void RendererEvent(void* userData, Object* renderer, int eventType);

    PPtr<AnimatorAvatarReference> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    int32_t m_CullingMode = kAnimatorCullAlwaysAnimate;
    int32_t m_UpdateMode = kAnimatorUpdateNormal;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    const kinetra::animation::AvatarConstant* m_AvatarConstant = nullptr;
    kinetra::animation::AvatarConstant* m_OwnedAvatarConstant = nullptr;
    kinetra::animation::AvatarInput* m_AvatarInput = nullptr;
    kinetra::animation::AvatarMemory* m_AvatarMemory = nullptr;
    kinetra::animation::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    kinetra::animation::AvatarOutput* m_AvatarOutput = nullptr;
    AnimatorGenericBindings* m_GenericBindings = nullptr;
    AvatarTransformBindings* m_AvatarTransformBindings = nullptr;  // null without an avatar skeleton
    const AnimationSetBindings* m_SetBindings = nullptr;
    AnimationSetBindings* m_OwnedSetBindings = nullptr;  // a foreign graph's own set
    kinetra::animation::AnimationPlayableBindContext m_BindContext;
    kinetra::animation::AnimationPlayableEvaluationContext m_EvaluationContext;
    AnimatorRootState m_Root;
    JobWaitHandle m_JobFence;
    int32_t m_RuntimeFlags = 0;
    bool m_Initialized = false;
    bool m_WritePending = false;
    bool m_SharesTransforms = false;
    bool m_Visible = false;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    Vector3f m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_AngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);

    dynamic_array<int32_t> m_WatchedRenderers{kMemAnimation};
    dynamic_array<int32_t> m_AnimatedMaterialRenderers{kMemAnimation};
    TwoWayLinkList m_AssetLinks{kMemAnimation};
    kinetra::animation::AnimationEventWindowList m_EventWindows{kMemTempJobAlloc};
    kinetra::animation::ControllerPlayableList m_ControllerPlayables{kMemAnimation};
    kinetra::animation::AnimationClipList m_ClipList{kMemDynamicArray};
    kinetra::animation::AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    kinetra::animation::AnimationPlayable* m_ActivePlayable = nullptr;
};
