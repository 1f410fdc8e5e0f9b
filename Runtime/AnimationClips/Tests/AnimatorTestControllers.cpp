/*
 * Builds animation clips and controller assets in code, so that tests can play them without asset
 * files. Binding helpers say what a curve drives, NewDenseClip bakes curves into a clip, and
 * TestControllerBuilder collects clips, states and parameters, keeping its records in the
 * controller's blob allocator. Order matters: a clip is added before the states that play it, and
 * a state before the transitions that leave it. Finish comes last, as it turns the collected
 * parameters into blob arrays and hands the constant to the controller.
 */
#include "Runtime/AnimationClips/Tests/AnimatorTestControllers.h"

#include "Runtime/AnimationClips/Clips/AnimationClip.h"
#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/AnimationStateMachines/Clips/Clip.h"
#include "Runtime/AnimationStateMachines/Clips/ClipMuscleConstant.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/Object.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
constexpr uint16_t kTransformClassForBindings = 4;
constexpr uint16_t kAnimatorClassForBindings = 95;

// Grows the array by one through a new pointer array that replaces the old one. The records stay
// where they are, so a record returned by AddState can still be used after more states are added.
// Each append copies the earlier pointers again, 0 + 1 + 2 = 3 copies for three records.
template <class T>
void AppendRecord(BlobArray<OffsetPtr<T>>& array, T* record, memory::Allocator& allocator)
{
    OffsetPtr<T>* grown = NewZeroedBlobArray<OffsetPtr<T>>(allocator, array.count + 1);
    for (uint32_t i = 0; i < array.count; ++i)
        grown[i].Set(array[i].Get());
    // The new record takes the slot at the old count, so the count may go up only after this line.
    grown[array.count].Set(record);
    array.data.Set(grown);
    array.count += 1;
}

// Triggers are numbered together with bools because Finish stores both in the bool values. Counted
// apart, the first bool and the first trigger would share index 0.
uint32_t ParameterSection(uint32_t type) { return type == kTriggerType ? uint32_t(kBoolType) : type; }
}  // namespace

GenericBinding PositionBinding(const std::string& path)
{
    GenericBinding binding;
    binding.path = ComputeCRC32(path.c_str());
    binding.attribute = 1;
    binding.classID = kTransformClassForBindings;
    return binding;
}

GenericBinding RotationBinding(const std::string& path)
{
    // Reuses the path hash and class of the position binding; the attribute alone tells position
    // (1), rotation (2) and scale (3) apart.
    GenericBinding binding = PositionBinding(path);
    binding.attribute = 2;
    return binding;
}

GenericBinding ScaleBinding(const std::string& path)
{
    GenericBinding binding = PositionBinding(path);
    binding.attribute = 3;
    return binding;
}

GenericBinding AnimatorParameterBinding(uint32_t parameterID)
{
    GenericBinding binding;
    binding.attribute = parameterID;
    binding.classID = kAnimatorClassForBindings;
    return binding;
}

// The first curve sets the frame count, and the others must have at least as many frames, since
// the copy loop indexes them unchecked. With two or more frames the stop time divides by
// sampleRate, which must then not be zero.
AnimationClip* NewDenseClip(const std::vector<DenseCurve>& curves, float sampleRate, bool loop)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    memory::Allocator& blob = clip->GetBlobAllocator();
    const uint32_t frames = curves.empty() ? 0 : uint32_t(curves[0].frames.size());
    muscle->m_StartTime = 0.0f;
    // n frames span n - 1 intervals: 2 frames at rate 1 stop at 1 s, and so do 31 frames at rate
    // 30. One frame or none gives a stop time of 0.
    muscle->m_StopTime = frames > 1 ? float(frames - 1) / sampleRate : 0.0f;
    muscle->m_LoopTime = loop;
    Clip* baked = NewBlobRecord<Clip>(blob);
    DenseClip& dense = baked->m_DenseClip;
    dense.m_FrameCount = int32_t(frames);
    dense.m_CurveCount = uint32_t(curves.size());
    dense.m_SampleRate = sampleRate;
    // Samples lie frame by frame, the curves of a frame side by side: with 3 curves, curve 2 of
    // frame 1 lands at 1 * 3 + 2 = 5.
    ResizeBlobArray(dense.m_SampleArray, blob, frames * uint32_t(curves.size()));
    for (uint32_t frame = 0; frame < frames; ++frame)
        for (size_t curve = 0; curve < curves.size(); ++curve)
            dense.m_SampleArray[frame * uint32_t(curves.size()) + uint32_t(curve)] = curves[curve].frames[frame];
    muscle->m_Clip.Set(baked);
    // A position binding takes three curves; the fixture passes them as three entries of one
    // binding, so each binding is kept once.
    for (size_t curve = 0; curve < curves.size(); ++curve)
    {
        const GenericBinding& binding = curves[curve].binding;
        // Looks back one entry, so the curves of a binding must be neighbours: A A B B is stored
        // as A B, but A B A stays A B A.
        const bool repeat = curve > 0 && curves[curve - 1].binding.path == binding.path &&
                            curves[curve - 1].binding.attribute == binding.attribute &&
                            curves[curve - 1].binding.classID == binding.classID;
        if (!repeat)
            clip->GetGenericBindings().push_back(binding);
    }
    clip->SetMuscleClip(muscle, 1);
    return clip;
}

TestControllerBuilder::TestControllerBuilder()
{
    m_Controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    memory::Allocator& blob = m_Controller->GetBlobAllocator();
    m_Constant = NewBlobRecord<ControllerConstant>(blob);
    m_Machine = NewBlobRecord<StateMachineConstant>(blob);
    m_Machine->m_MotionSetCount = 0;
    // The machine lands at index 0, which AddLayer writes into each layer.
    AppendRecord(m_Constant->m_StateMachineArray, m_Machine, blob);
}

// The two lists run in parallel, entry i of both belonging to one parameter. The default is held
// as a float whatever the type; Finish truncates it for an int (2.7 becomes 2) and takes non-zero
// as true for a bool or trigger.
void TestControllerBuilder::AddParameter(uint32_t id, uint32_t type, float defaultValue)
{
    m_Parameters.emplace_back(id, type);
    m_Defaults.push_back(defaultValue);
}

void TestControllerBuilder::AddLayer(float defaultWeight, int32_t blendingMode, bool syncedTiming)
{
    memory::Allocator& blob = m_Controller->GetBlobAllocator();
    LayerConstant* layer = NewBlobRecord<LayerConstant>(blob);
    layer->m_StateMachineIndex = 0;
    layer->m_StateMachineMotionSetIndex = m_Machine->m_MotionSetCount++;
    layer->m_DefaultWeight = defaultWeight;
    layer->m_LayerBlendingMode = blendingMode;
    layer->m_SyncedLayerAffectsTiming = syncedTiming;
    AppendRecord(m_Constant->m_LayerArray, layer, blob);
}

StateConstant* TestControllerBuilder::AddState(uint32_t nameID, int32_t clip, bool loop)
{
    memory::Allocator& blob = m_Controller->GetBlobAllocator();
    StateConstant* state = NewBlobRecord<StateConstant>(blob);
    state->m_NameID = nameID;
    // The three IDs are kept distinct by fixed offsets: nameID 1 gives path ID 1001 and full path
    // ID 2001, and 2001 is what AddBehaviour needs for that state.
    state->m_PathID = nameID + 1000;
    state->m_FullPathID = nameID + 2000;
    state->m_Loop = loop;
    ResizeBlobArray(state->m_BlendTreeConstantIndexArray, blob, 1);
    state->m_BlendTreeConstantIndexArray[0] = clip >= 0 ? 0 : -1;
    if (clip >= 0)
    {
        BlendTreeConstant* tree = NewBlobRecord<BlendTreeConstant>(blob);
        ResizeBlobArray(tree->m_NodeArray, blob, 1);
        BlendTreeNodeConstant* leaf = NewBlobRecord<BlendTreeNodeConstant>(blob);
        leaf->m_ClipID = uint32_t(clip);
        // The length is known only if AddClip ran before this call; otherwise the leaf gets a
        // duration of 1 second, whatever the clip's real length.
        leaf->m_Duration = size_t(clip) < m_ClipLengths.size() ? m_ClipLengths[size_t(clip)] : 1.0f;
        tree->m_NodeArray[0].Set(leaf);
        ResizeBlobArray(state->m_BlendTreeConstantArray, blob, 1);
        state->m_BlendTreeConstantArray[0].Set(tree);
    }
    AppendRecord(m_Machine->m_StateConstantArray, state, blob);
    return state;
}

TransitionConstant* TestControllerBuilder::AddTransition(StateConstant* from, uint32_t destination, float duration,
                                                         std::initializer_list<ConditionConstant> conditions)
{
    memory::Allocator& blob = m_Controller->GetBlobAllocator();
    TransitionConstant* transition = NewBlobRecord<TransitionConstant>(blob);
    transition->m_DestinationState = destination;
    transition->m_TransitionDuration = duration;
    for (const ConditionConstant& condition : conditions)
    {
        // Each condition is copied into the blob because the initializer list ends with the call,
        // while the transition keeps pointers to its conditions.
        ConditionConstant* stored = NewBlobRecord<ConditionConstant>(blob);
        *stored = condition;
        AppendRecord(transition->m_ConditionConstantArray, stored, blob);
    }
    AppendRecord(from->m_TransitionConstantArray, transition, blob);
    return transition;
}

// The clip's position in this list is the index AddState takes, and m_ClipLengths grows in step
// with it. The caller still has to destroy the clip.
void TestControllerBuilder::AddClip(AnimationClip* clip)
{
    m_Controller->GetWritableAnimationClips().push_back(AnimationClipReference{clip->GetInstanceID()});
    m_ClipLengths.push_back(clip->GetLength());
}

void TestControllerBuilder::AddBehaviour(uint32_t stateFullPathID, MonoBehaviour* behaviour)
{
    dynamic_array<PPtr<MonoBehaviour>>& behaviours = m_Controller->GetWritableStateMachineBehaviours();
    StateMachineBehaviourVectorDescription& description = m_Controller->GetWritableBehaviourDescription();
    const uint32_t index = uint32_t(behaviours.size());
    behaviours.push_back(PPtr<MonoBehaviour>(behaviour));
    description.m_StateMachineBehaviourIndices.push_back(index);
    // Each call adds a range of length 1 that starts at the index just pushed: the first call
    // gives {0, 1}, the second {1, 1}.
    description.m_StateMachineBehaviourRanges.push_back(
        {StateKey{stateFullPathID, 0}, StateRange{uint32_t(description.m_StateMachineBehaviourIndices.size() - 1), 1}});
}

AnimatorController* TestControllerBuilder::Finish()
{
    memory::Allocator& blob = m_Controller->GetBlobAllocator();
    if (m_Constant->m_LayerArray.count == 0)
        AddLayer(1.0f);
    ValueArrayConstant* parameters = NewBlobRecord<ValueArrayConstant>(blob);
    ResizeBlobArray(parameters->m_ValueArray, blob, uint32_t(m_Parameters.size()));
    // Each type section has its own running index. Parameters declared as float, bool, trigger,
    // float get the indices 0, 0, 1, 1. The type is used as a subscript here, so it must be below
    // 16.
    uint32_t counts[16] = {};
    for (size_t i = 0; i < m_Parameters.size(); ++i)
    {
        const auto [id, type] = m_Parameters[i];
        parameters->m_ValueArray[uint32_t(i)] = ValueConstant{id, 0, type, counts[ParameterSection(type)]++};
    }
    m_Constant->m_Values.Set(parameters);
    // The default arrays are created from the finished parameter layout, so the loop above must be
    // complete before any default is written.
    ValueArray* defaults = CreateValueArray(parameters, blob);
    for (size_t i = 0; i < m_Parameters.size(); ++i)
    {
        const ValueConstant& value = parameters->m_ValueArray[uint32_t(i)];
        if (value.m_Type == kFloatType)
            defaults->m_FloatValues[value.m_Index] = m_Defaults[i];
        else if (value.m_Type == kIntType)
            defaults->m_IntValues[value.m_Index] = int32_t(m_Defaults[i]);
        else
            defaults->m_BoolValues[value.m_Index] = m_Defaults[i] != 0.0f;
    }
    m_Constant->m_DefaultValues.Set(defaults);
    // The constant is set before AfterLoad, so the load step finds the whole asset in place.
    m_Controller->SetControllerConstant(m_Constant, 0);
    m_Controller->AfterLoad(0);
    return m_Controller;
}
