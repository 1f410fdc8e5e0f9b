/*
 * Lays out the touch record and reads it back through getters that use only its own fields.
 */
#pragma once

// One touch of the current frame, in exactly the layout the engine copies from its touch table.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch
{
    int32_t m_FingerId;
    Vector2 m_Position;
    Vector2 m_RawPosition;
    Vector2 m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
    int32_t m_Type;
    float m_Pressure;
    float m_maximumPossiblePressure;
    float m_Radius;
    float m_RadiusVariance;
    float m_AltitudeAngle;
    float m_AzimuthAngle;

    XELCOR_MANAGED_CLASS();

    int32_t get_fingerId() { return m_FingerId; }
    Vector2 get_position() { return m_Position; }
    int32_t get_tapCount() { return m_TapCount; }
    TouchPhase get_phase() { return static_cast<TouchPhase>(m_Phase); }
    int32_t get_type() { return m_Type; }
};

// Three vectors of 8 bytes and eleven 4-byte fields give 24 + 44 = 68. The check sees only the
// total, so swapping two fields of equal size would still compile yet change what each one reads.
static_assert(sizeof(Touch) == 68, "the engine copies touches as 68-byte records");
}
XELCOR_MANAGED_ENUM(OrvexEngine::TouchPhase);
