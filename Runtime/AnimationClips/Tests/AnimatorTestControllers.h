#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Modules/IAnimation.h"

class AnimationClip;
class AnimatorController;
class MonoBehaviour;

namespace kinetra
{
namespace animation
{
struct ConditionConstant;
struct ControllerConstant;
struct StateConstant;
struct StateMachineConstant;
struct TransitionConstant;
}  // namespace animation
}  // namespace kinetra

// One curve of a dense clip: its binding and its value at every frame.
struct DenseCurve
{
    GenericBinding binding;
    std::vector<float> frames;
};

// A clip baked in the runtime's dense form: frames of floats at the sample rate, from time 0 to
// (frames - 1) / rate, with the bindings in curve order (a binding of several curves repeats
// for each of its curves). Tests and the animator benchmark share these builders.
AnimationClip* NewDenseClip(const std::vector<DenseCurve>& curves, float sampleRate, bool loop);
// The binding of a transform's local position (3 curves) below the animated root.
GenericBinding PositionBinding(const std::string& path);
// The binding of a transform's local rotation (4 quaternion curves).
GenericBinding RotationBinding(const std::string& path);
// The binding of a transform's local scale (3 curves).
GenericBinding ScaleBinding(const std::string& path);
GenericBinding AnimatorParameterBinding(uint32_t parameterID);

// A controller asset built in code: parameters, layers over one state machine, states playing
// clips of its clip list, transitions and behaviours; Finish compiles the set bindings.
class TestControllerBuilder
{
public:
    TestControllerBuilder();

    void AddParameter(uint32_t id, uint32_t type, float defaultValue = 0.0f);
    // Every layer plays the one state machine, each in a motion set of its own; without any,
    // Finish adds one of weight 1.
    void AddLayer(float defaultWeight, int32_t blendingMode = 0, bool syncedTiming = false);
    // A state playing clip index clip of the clip list (-1: no motion).
    kinetra::animation::StateConstant* AddState(uint32_t nameID, int32_t clip, bool loop = true);
    kinetra::animation::TransitionConstant* AddTransition(kinetra::animation::StateConstant* from, uint32_t destination,
                                                          float duration,
                                                          std::initializer_list<kinetra::animation::ConditionConstant> conditions);
    void AddClip(AnimationClip* clip);
    void AddBehaviour(uint32_t stateFullPathID, MonoBehaviour* behaviour);

    AnimatorController* Finish();
    AnimatorController* Get() const { return m_Controller; }

private:
    AnimatorController* m_Controller;
    kinetra::animation::ControllerConstant* m_Constant;
    kinetra::animation::StateMachineConstant* m_Machine;
    std::vector<std::pair<uint32_t, uint32_t>> m_Parameters;
    std::vector<float> m_Defaults;
    std::vector<float> m_ClipLengths;
};
