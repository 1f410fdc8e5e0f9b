#pragma once

// OrvexEngine.Keyframe: one key of a curve as four floats (time, value, in slope, out slope),
// laid out as the engine's key so that key arrays cross by address.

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
    float get_value() { return m_Value; }
    float get_inTangent() { return m_InTangent; }
    float get_outTangent() { return m_OutTangent; }
};
}
