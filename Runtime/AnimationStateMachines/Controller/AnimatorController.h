/*
 * Declares the controller asset through which the state-machine runtime reaches what loading
 * produced. Transfer fills the fields, AfterLoad adds the bindings and CleanupBeforeDestroy
 * empties them again, so pointers and references taken from the getters should not be kept past
 * cleanup. The GetWritable methods and SetControllerConstant reach the same fields for controllers
 * built in code, where AfterLoad still has to run before there are bindings.
 */
#pragma once

#include <map>
#include <string>

#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/StateMachineBehaviourVectorDescription.h"

class MonoBehaviour;

// The concrete controller asset: its compiled state machines as one blob in its own allocator,
// the names behind the blob's hashes, the clips the blob's indices refer to and the behaviour
// scripts attached to states.
class AnimatorController : public RuntimeAnimatorController
{
    ORVEX_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91)
public:
    static constexpr int kVersion = 5;
    static constexpr size_t kBlobBlockSize = 4096;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;

    const kinetra::animation::ControllerConstant* GetControllerConstant() const override { return m_Controller; }
    // Null until AfterLoad has run with both a controller constant and runtime services present.
    void* GetAnimationSetBindings() const override { return m_AnimationSetBindings; }
    const dynamic_array<AnimationClipReference>& GetAnimationClipList() const override { return m_AnimationClips; }
    // Gives an empty string for an ID that is not in m_TOS, which a caller cannot tell from a
    // stored empty name.
    std::string StringFromID(uint32_t id) const override;
    const dynamic_array<PPtr<MonoBehaviour>>& GetStateMachineBehaviours() const override
    {
        return m_StateMachineBehaviours;
    }
    const kinetra::animation::StateMachineBehaviourVectorDescription&
    GetStateMachineBehaviourVectorDescription() const override
    {
        return m_StateMachineBehaviourVectorDescription;
    }
    // Returns a copy, unlike GetAnimationClipList, so the result does not follow later changes to
    // the controller's own list.
    dynamic_array<AnimationClipReference> GetAnimationClips() const override { return m_AnimationClips; }

    uint32_t GetControllerSize() const { return m_ControllerSize; }
    kinetra::memory::ChainedAllocator& GetBlobAllocator() { return m_Allocator; }
    const std::map<uint32_t, std::string>& GetNameTable() const { return m_TOS; }

    // For building controllers in code (tools and tests): the fields a read would fill.
    kinetra::animation::ControllerConstant* GetWritableControllerConstant() { return m_Controller; }
    void SetControllerConstant(kinetra::animation::ControllerConstant* constant, uint32_t size);
    std::map<uint32_t, std::string>& GetWritableNameTable() { return m_TOS; }
    dynamic_array<AnimationClipReference>& GetWritableAnimationClips() { return m_AnimationClips; }
    dynamic_array<PPtr<MonoBehaviour>>& GetWritableStateMachineBehaviours() { return m_StateMachineBehaviours; }
    kinetra::animation::StateMachineBehaviourVectorDescription& GetWritableBehaviourDescription()
    {
        return m_StateMachineBehaviourVectorDescription;
    }

private:
    template <class TransferFunction>
    void TransferControllerBlob(TransferFunction& transfer);
    template <class TransferFunction>
    size_t StoredBytesLeft(TransferFunction& transfer);

    dynamic_array<AnimationClipReference> m_AnimationClips{kMemDynamicArray};
    // Holds the memory of a loaded constant and of the bindings; one Reset in CleanupBeforeDestroy
    // releases both, and neither is deleted on its own.
    kinetra::memory::ChainedAllocator m_Allocator{kBlobBlockSize};
    kinetra::animation::ControllerConstant* m_Controller = nullptr;
    // Comes from the stored data or from SetControllerConstant and is not recomputed when the
    // constant is edited; a read uses it to reserve memory for the blob.
    uint32_t m_ControllerSize = 0;
    void* m_AnimationSetBindings = nullptr;
    std::map<uint32_t, std::string> m_TOS;
    kinetra::animation::StateMachineBehaviourVectorDescription m_StateMachineBehaviourVectorDescription;
    dynamic_array<PPtr<MonoBehaviour>> m_StateMachineBehaviours{kMemDynamicArray};
};

// Registers classes 93 and 91 with their factories and start-up callbacks.
void RegisterAnimatorControllerClasses();
