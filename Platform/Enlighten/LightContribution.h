#pragma once

#include "Platform/Enlighten/Lights.h"

namespace Enlighten
{
// What one light brings to a surface point: its colour times the cosine of its incidence, its
// falloff over its range and, for a spot, its cone; and the direction towards it.
struct LightAtPoint
{
    float colour[3] = {0.0f, 0.0f, 0.0f};
    float towardsLight[3] = {0.0f, 0.0f, 0.0f};
};

// False (nothing added) when the light does not reach the point or faces away from it. The
// normal is a unit vector.
bool EvaluateLight(const LightRecord& light, const float position[3], const float normal[3], LightAtPoint& result);
}  // namespace Enlighten
