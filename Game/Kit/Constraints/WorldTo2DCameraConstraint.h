#pragma once

// Quillomar.WorldTo2DCameraConstraint: places its object on an orthographic camera over the
// image of its target in the camera that renders the target, with an offset in world or
// viewport space and an off-screen policy: follow (0), clamp to the limits (1), or hold still
// while outside them or behind the camera (2). Scale and rotation follow the target as a
// transform constraint's do.

#include "Game/Kit/Constraints/TransformConstraint.h"
#include "Managed/EngineAPI/Math/Vector2.h"

namespace OrvexEngine
{
struct Camera;
}

namespace Quillomar
{
struct WorldTo2DCameraConstraint : TransformConstraint
{
    OrvexEngine::Camera* targetCamera;
    OrvexEngine::Camera* outputCamera;
    OrvexEngine::Vector2 screenOffset;
    float outputDepth;
    int32_t offsetSpace;
    int32_t offscreenMode;
    OrvexEngine::Vector2 horizontalLimits;
    OrvexEngine::Vector2 verticalLimits;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    // Raises ReferenceRequiredException while either camera is missing.
    void OnConstraintUpdate();

private:
    // False when the policy holds the object still this frame.
    bool ApplyOffscreenPolicy(OrvexEngine::Vector3& viewport);
};
}
