#pragma once

// The push that keeps a flying body within two units of a target's height: down when it is more
// than that above, up when more than that below, nothing inside the band.

#include "Managed/EngineAPI/Components/Rigidbody.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline constexpr float kHeightBandHalfWidth = 2.0f;

// -1 above the band, 1 below it, 0 within it.
inline float HeightBandDirection(float bodyY, float targetY)
{
    if (bodyY > targetY + kHeightBandHalfWidth)
        return -1.0f;
    if (bodyY < targetY - kHeightBandHalfWidth)
        return 1.0f;
    return 0.0f;
}

inline void PushTowardHeight(OrvexEngine::Rigidbody* body, float bodyY, float targetY, float force)
{
    const float direction = HeightBandDirection(bodyY, targetY);
    if (direction == 0.0f)
        return;
    xelcor::NullCheck(body)->AddForce(OrvexEngine::Vector3{0.0f, direction * force * OrvexEngine::Time::get_deltaTime(), 0.0f});
}
}
