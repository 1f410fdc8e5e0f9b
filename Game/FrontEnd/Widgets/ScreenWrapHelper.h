#pragma once

// Screen-space helpers of a scene object: a world point to this rectangle's local units, a point
// kept inside the rectangle, a point wrapped around it horizontally, and the facing of the
// object (kind 1 right, kind 2 turned about y).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"

namespace Game
{
struct ScreenWrapHelper : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* origin;
    float scale;
    OrvexEngine::Rect bounds;

    XELCOR_MANAGED_CLASS();

    void Start();
    OrvexEngine::Vector2 ToLocal(OrvexEngine::Vector3 point);
    OrvexEngine::Vector2 Clamp(OrvexEngine::Vector2 point);
    OrvexEngine::Vector2 Wrap(OrvexEngine::Vector2 point);
    void SetFacing(int32_t kind);
};
}
