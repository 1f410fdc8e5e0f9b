#pragma once

#include <cstdint>

#include "Runtime/AnimationStateMachines/Clips/ClipSampling.h"
#include "Runtime/AnimationStateMachines/Values/ValueArray.h"
#include "Runtime/AnimationStateMachines/Values/ValueArrayConstant.h"

class Object;

namespace kinetra
{
namespace animation
{
// How a clip's sampled curves reach the values of an animation set: per value of each section
// the curve that animates it, -1 for none. Rotations come from four quaternion curves or from
// three Euler curves in degrees with their rotation order (0 to 5). An integer curve selects
// an entry of the integer table (object references).
struct ClipBindings
{
    uint32_t m_PositionCount = 0;
    int16_t* m_PositionMap = nullptr;
    uint32_t m_QuaternionCount = 0;
    int16_t* m_QuaternionMap = nullptr;
    int16_t* m_EulerMap = nullptr;  // m_QuaternionCount entries
    uint8_t* m_RotationOrderMap = nullptr;  // m_QuaternionCount entries
    uint32_t m_ScaleCount = 0;
    int16_t* m_ScaleMap = nullptr;
    uint32_t m_FloatCount = 0;
    int16_t* m_FloatMap = nullptr;
    uint32_t m_IntCount = 0;
    int16_t* m_IntMap = nullptr;
    const uint8_t* m_IntegerTable = nullptr;  // m_IntegerTableCount entries, each an int32 at stride bytes
    uint32_t m_IntegerTableCount = 0;
};

struct AnimationSetClip
{
    Object* m_Clip = nullptr;
    uint32_t m_TotalUsedCurveCount = 0;
    ClipBindings m_Bindings;
};

// The clips an Animator may play, the values they drive and one value mask per layer.
struct AnimationSet
{
    uint32_t m_LayerCount = 0;
    uint32_t m_ClipCount = 0;
    AnimationSetClip* m_ClipConstArray = nullptr;
    uint32_t m_ParameterCount = 0;
    // For each controller parameter, the curve on the Animator itself that drives it, -1 for none.
    int32_t* m_ParameterCurveMap = nullptr;
    ValueArrayConstant* m_ValueConstant = nullptr;  // every value any clip animates
    ValueArrayMask** m_LayerMaskArray = nullptr;
    int32_t m_GravityWeightIndex = -1;
    int32_t m_IntegerStride = -1;
    uint32_t m_MotionCurveFlags = 0;
};

// What the clip nodes of one Animator sample into: one memory per clip entry (null without a
// clip) and one output sized for the largest clip.
struct SetClipMemory
{
    uint32_t m_ClipCount = 0;
    ClipMemory** m_ClipMemory = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
};

AnimationSet* CreateAnimationSet(uint32_t clipCount, uint32_t layerCount, uint32_t parameterCount,
                                 memory::Allocator& allocator);
// Releases the layer masks, each entry's binding tables, the entries, the curve map, the
// layer-mask array, the value constant and the record.
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& allocator);
// Clip constants come from the clip layer; a memory covers the entry's stored curve count when
// asked, else the clip's own.
SetClipMemory* CreateSetClipMemory(const AnimationSet& set, bool useStoredCurveCounts, memory::Allocator& allocator);
void DestroySetClipMemory(SetClipMemory* memory, memory::Allocator& allocator);
}  // namespace animation
}  // namespace kinetra
