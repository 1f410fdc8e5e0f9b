/*
 * Builds, on first use, one table that pairs each predefined value name with its
 * AnimationNameHash, and serves it whole or one id at a time. An entry's index is the name's
 * position in the list, so both accessors depend on that order.
 */
#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayOperations.h"

namespace kinetra
{
namespace animation
{
namespace
{
// Order matters: callers address entries by position, so "T" is index 0, "Q" 1 and "S" 2.
// Inserting or moving a name shifts the index of those after it. Should the list be shorter than
// kPredefinedValueCount, the remaining pointers are null and hash to 0.
const char* const kPredefinedValueNames[kPredefinedValueCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve",
};

struct PredefinedValueTable
{
    PredefinedValueName entries[kPredefinedValueCount];

    PredefinedValueTable()
    {
        for (uint32_t i = 0; i < kPredefinedValueCount; ++i)
            entries[i] = PredefinedValueName{AnimationNameHash(kPredefinedValueNames[i]), kPredefinedValueNames[i]};
    }
};
}  // namespace

const PredefinedValueName* GetPredefinedIDTable()
{
    // Constructed once, on the first call, with initialisation guarded by the language against
    // concurrent callers; the returned pointer stays valid until static destruction.
    static const PredefinedValueTable table;
    return table.entries;
}

// The index is not range-checked: it must be below kPredefinedValueCount.
uint32_t GetPredefinedID(uint32_t index)
{
    return GetPredefinedIDTable()[index].id;
}
}  // namespace animation
}  // namespace kinetra
