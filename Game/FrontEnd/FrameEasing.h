#pragma once

// The front end's motions and fades ease by Lerp(value, target, rate x frame time) once a frame,
// so they approach their target geometrically and end by snapping within a tolerance.

#include "Managed/EngineAPI/Time.h"

namespace Game
{
inline float EaseFactor(float rate)
{
    return rate * OrvexEngine::Time::get_deltaTime();
}
}
