#pragma once

#include <vector>

#include "Runtime/AnimationStateMachines/Behaviours/StateMachineBehaviourMessages.h"
#include "Runtime/AnimationStateMachines/StateMachine/StateMachineEvaluation.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationClipDouble.h"
#include "Runtime/AnimationStateMachines/Tests/AnimationTestSupport.h"

// A sender that is active while the test says so and has no behaviours.
class TestBehaviourSender : public kinetra::animation::IStateMachineBehaviourSender
{
public:
    bool IsActive() const override { return active; }
    bool HasBehaviours() const override { return !behaviours.empty(); }
    const dynamic_array<PPtr<MonoBehaviour>>& GetBehaviours() const override { return behaviours; }
    const kinetra::animation::StateMachineBehaviourVectorDescription& GetDescription() const override
    {
        return description;
    }

    bool active = true;
    dynamic_array<PPtr<MonoBehaviour>> behaviours{kMemDynamicArray};
    kinetra::animation::StateMachineBehaviourVectorDescription description;
};

// One state machine of one motion set, its parameters, clips of length 1 s, memory, workspace
// and a motion-set mixer in the recording playable graph; stepped frame by frame.
class StateMachineRig
{
public:
    // Parameter IDs of the rig.
    static constexpr uint32_t kTrigger = 1, kFloat = 2, kInt = 3, kBool = 4;

    StateMachineRig();
    ~StateMachineRig();

    // A state playing clip (or no clip for -1).
    kinetra::animation::StateConstant* AddState(uint32_t nameID, int32_t clip = 0);
    kinetra::animation::TransitionConstant* AddTransition(kinetra::animation::StateConstant* from, uint32_t destination,
                                                          std::initializer_list<kinetra::animation::ConditionConstant> conditions);
    kinetra::animation::SelectorStateConstant* AddSelector(uint32_t fullPathID, bool entry, uint32_t destination);
    // Builds memory and workspace; call after the constant is complete.
    void Start();
    void Step(float deltaTime);

    kinetra::animation::ClipPlayableState* ClipOf(int32_t slot, int32_t input = 0);
    kinetra::animation::Playable* SlotPlayable(int32_t slot);

    TestBlob blob;
    kinetra::memory::KinetraAllocator heap{kMemAnimation};
    ScopedRecordingServices recording;
    kinetra::animation::StateMachineConstant* constant;
    kinetra::animation::ValueArrayConstant* parameters;
    kinetra::animation::ValueArray* values = nullptr;
    kinetra::animation::StateMachineMemory* memory = nullptr;
    kinetra::animation::StateMachineWorkspace* workspace = nullptr;
    kinetra::animation::StateMachineOutput output;
    kinetra::animation::StateMachineInput input;
    kinetra::animation::GotoStateInfo gotoInfo;
    TestBehaviourSender sender;
    kinetra::animation::StateMachineBehaviourContext context;
    kinetra::animation::Playable* mixer = nullptr;
    kinetra::animation::Playable* mixers[1] = {nullptr};
    std::vector<Object*> clips;
    bool triggerMarks[2] = {false, false};
    float motionSetWeights[1] = {1.0f};

private:
    std::vector<kinetra::animation::StateConstant*> m_States;
    std::vector<kinetra::animation::SelectorStateConstant*> m_Selectors;
};
