#pragma once

// OrvexEngine.CanvasGroup: alpha and interaction flags for a subtree of a canvas; as a raycast
// filter it lets a point through exactly when the group blocks raycasts.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Camera;

struct CanvasGroup : Behaviour
{
    XELCOR_MANAGED_CLASS();

    float get_alpha();
    void set_alpha(float value);
    bool get_interactable();
    bool get_blocksRaycasts();
    bool get_ignoreParentGroups();
    // The point and camera do not matter.
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera);
};
}
