#pragma once

// OrvexEngine.Keyframe: one key of a curve as four floats (time, value, in slope, out slope),
// laid out as the engine's key so that key arrays cross by address.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct Keyframe
{
    float m_Time;
    float m_Value;
    float m_InTangent;
    float m_OutTangent;

    XELCOR_MANAGED_CLASS();

    void _ctor(float time, float value) { *this = Keyframe{time, value, 0.0f, 0.0f}; }
    void _ctor(float time, float value, float inTangent, float outTangent)
    {
        *this = Keyframe{time, value, inTangent, outTangent};
    }

    float get_time() { return m_Time; }
    void set_time(float time) { m_Time = time; }
    float get_value() { return m_Value; }
    void set_value(float value) { m_Value = value; }
    float get_inTangent() { return m_InTangent; }
    void set_inTangent(float slope) { m_InTangent = slope; }
    float get_outTangent() { return m_OutTangent; }
    void set_outTangent(float slope) { m_OutTangent = slope; }
    // The key has no storage for a slope mode: it reads 0 and ignores writes.
    int32_t get_slopeMode() { return 0; }
    void set_slopeMode(int32_t) {}
};
}
