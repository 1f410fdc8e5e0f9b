#pragma once

// One frame of an object shrinking away: its scale eased toward nothing until its x is below the
// vanishing size. The movers that end this way loop on it a frame at a time.

#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

namespace Game
{
inline constexpr float kVanishingScale = 0.05f;
// The movers that shrink away wait a random delay between these, then shrink at this rate.
inline constexpr float kShrinkShortestDelay = 0.5f;
inline constexpr float kShrinkLongestDelay = 3.0f;
inline constexpr float kShrinkRate = 6.0f;

// Eases the scale one frame toward zero at `rate` per second; false, doing nothing, once it has
// vanished.
inline bool ShrinkStep(OrvexEngine::Transform* shrunk, float rate)
{
    const OrvexEngine::Vector3 scale = shrunk->get_localScale();
    if (scale.x < kVanishingScale)
        return false;
    const float step = OrvexEngine::Time::get_deltaTime() * rate;
    shrunk->set_localScale(OrvexEngine::Vector3::Lerp(scale, OrvexEngine::Vector3::get_zero(), step));
    return true;
}
}
