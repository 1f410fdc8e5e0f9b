#pragma once

#include <cstdint>
#include <string>

#include "Runtime/MeshesRenderers/PackedBitVector.h"

struct AnimationCurveQuat;

// A rotation curve in packed form: key times in hundredths of a second as differences
// ("m_Times"), key values as 32-bit quaternions ("m_Values") and slopes in 6 bits ("m_Slopes",
// in-slopes only when every key's in- and out-slope are equal, else in-slopes then out-slopes).
// Its stored form ("m_Path", "m_Times", "m_Values", "m_Slopes", "m_PreInfinity",
// "m_PostInfinity") belongs to the animation clips.
struct CompressedAnimationCurve
{
    explicit CompressedAnimationCurve(MemoryLabel label = kMemAnimation)
        : m_Times(label), m_Values(label), m_Slopes(label)
    {
    }

    void CompressQuatCurve(const AnimationCurveQuat& curve);
    // Fills the curve's keys, wrap modes and path. Keys beyond the stored values keep a time
    // only; slopes the record does not hold read as zero.
    void DecompressQuatCurve(AnimationCurveQuat& curve) const;
    void CompressTimeKeys(const AnimationCurveQuat& curve);
    // Resizes the curve's keys to the stored count and sets their times (from 0: times below 0
    // are not shifted back).
    void DecompressTimeKeys(AnimationCurveQuat& curve) const;

    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;
    std::string m_Path;
};
