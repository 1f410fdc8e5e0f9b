#pragma once

// The flames' wobble: the frame time times the speed, bounced back and forth between 0 and the
// length. A length of 0 (or less) is no wobble rather than the bounce's division by zero.

#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"

namespace Game
{
inline float Wobble(float speed, float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    return OrvexEngine::Mathf::PingPong(OrvexEngine::Time::get_deltaTime() * speed, length);
}
}
