#pragma once

#include <cstdint>

#include "Runtime/AnimationClips/Playables/AnimationPlayable.h"
#include "Runtime/AnimationClips/Playables/AnimatorStateInfo.h"
#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerMemory.h"

class RuntimeAnimatorController;
class TwoWayLinkList;

namespace kinetra
{
namespace animation
{
struct ControllerConstant;
struct ControllerWorkspace;
struct ValueConstant;
struct StateMachineMemory;
class AnimationLayerMixerPlayable;
class AnimationMixerPlayable;

// Results of the parameter operations.
enum AnimatorParameterResult : int32_t
{
    kParameterDone = 1,
    kParameterTypeMismatch = 2,
    kParameterNotFound = 4,
    kParameterNoControllerMemory = 8,
    kParameterDrivenByCurve = 16,
};

// Runs one controller inside a graph: owns its run-time memory, steps its state machines each
// frame, answers parameter and layer queries, holds its behaviour instances and builds its own
// sub-graph: a layer mixer as input 0 with one mixer per layer, whose inputs 0 and 1 take the
// current and next state's playables built by the state-machine runtime.
class AnimatorControllerPlayable : public AnimationPlayable, public IStateMachineBehaviourSender
{
public:
    // The playable is its own behaviour sender from the start: the state machines ask it
    // whether evaluation may go on even before any behaviour exists.
    AnimatorControllerPlayable() { m_BehaviourContext.m_Sender = this; }
    ~AnimatorControllerPlayable() override;

    void SetController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetController() const { return m_Controller; }

    int32_t GetFloat(uint32_t id, float& value) const;
    int32_t SetFloat(uint32_t id, float value);
    int32_t GetInteger(uint32_t id, int32_t& value) const;
    int32_t SetInteger(uint32_t id, int32_t value);
    int32_t GetBool(uint32_t id, bool& value) const;
    int32_t SetBool(uint32_t id, bool value);
    int32_t ResetTrigger(uint32_t id) { return SetBool(id, false); }
    int32_t SetTrigger(uint32_t id) { return SetBool(id, true); }
    bool IsValid() const { return m_Memory.memory != nullptr; }

    // IStateMachineBehaviourSender
    bool IsActive() const override { return IsValid(); }
    bool HasBehaviours() const override { return !m_BehaviourInstances.empty(); }
    const dynamic_array<PPtr<MonoBehaviour>>& GetBehaviours() const override { return m_BehaviourInstances; }
    const StateMachineBehaviourVectorDescription& GetDescription() const override;
    // The engine keeps the playable: a script disposing this object only detaches it.
    ScriptingObjectPtr GetManagedControllerPlayable() override;

    int32_t GetLayerCount() const;
    bool IsLayerIndexValid(int32_t index) const;
    bool GetLayerInTransition(int32_t layer) const;
    StateMachineMemory* GetLayerStateMachineMemory(int32_t layer) const;
    bool GetStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& info) const;

    void PackControllerMemory();
    void RestoreControllerMemory(const ControllerMemory& recorded);
    const ControllerMemory* GetControllerMemory() const { return m_Memory.memory; }
    void UpdateStateMachines(float deltaTime);
    void MarkControllerStarted();
    // The Animator writes its speed here before each update.
    void SetSpeedSource(const float* speed) { m_Speed = speed; }

    // Clones the controller's behaviours for this animator (shared ones are used as they are).
    void CreateStateMachineBehaviours(Object* animator, ScriptingObjectPtr managedPlayable);
    void DestroyStateMachineBehaviours();
    const StateMachineBehaviourContext& GetBehaviourContext() const { return m_BehaviourContext; }
    // The behaviour messages the last state-machine update left for each layer's states, those
    // in mask only; stops when stillBound answers false. True when a behaviour method ran.
    bool SendPendingStateMessages(uint32_t mask, bool (*stillBound)(void*), void* context);
    void LinkUsers(TwoWayLinkList& users);

    void PrepareFrame(FrameData& frameData) override;
    void BeforeEvaluate(const AnimationPlayableEvaluationContext& context, NodeOutput& output) override;
    void Evaluate(const AnimationPlayableEvaluationContext& context, const AnimationPlayableEvaluationConstant& constant,
                  NodeOutput& output) override;
    void CollectClips(AnimationClipList& clips) override;
    void CollectControllerPlayables(ControllerPlayableList& playables) override;
    void ReleaseClipMemory() override;
    void ReleaseScriptObject() override;
    Object* GetAnimationAsset() const override;
    void DestroySelf(memory::Allocator& allocator) override;

    AnimationLayerMixerPlayable* GetLayerMixer() const;

private:
    void Rebuild();
    void ReleaseMemory();
    void RemoveInputs();
    void BuildGraph();
    void FreeMixerTable();
    bool ConstantChanged() const;
    const ValueConstant* FindParameter(uint32_t id, int32_t& index) const;
    bool IsDrivenByCurve(int32_t parameterIndex) const;
    template <class T>
    int32_t SetParameter(uint32_t id, T value, uint32_t type);
    template <class T>
    int32_t GetParameter(uint32_t id, T& value, uint32_t type) const;
    void SetMotionSetWeights(uint32_t machine);
    bool EvaluateStateMachines(float deltaTime);
    void ResetConsumedTriggers();
    void SetLayerWeights();
    void TearDownStateGraphs();
    void CopyCurveDrivenParameters(const NodeOutput& output);
    bool SendStateGroup(int32_t layer, int32_t which, uint32_t messages);

    RuntimeAnimatorController* m_Controller = nullptr;
    const ControllerConstant* m_Constant = nullptr;
    ControllerMemorySlot m_Memory;
    ControllerWorkspace* m_Workspace = nullptr;
    ControllerInput* m_Input = nullptr;
    dynamic_array<PPtr<MonoBehaviour>> m_BehaviourInstances{kMemDynamicArray};
    StateMachineBehaviourContext m_BehaviourContext;
    const float* m_Speed = nullptr;
    // Per state machine, one mixer per motion set.
    Playable*** m_MixersByStateMachine = nullptr;
    uint32_t m_MixerTableCount = 0;
};

AnimatorControllerPlayable* CreateAnimatorControllerPlayable(memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
