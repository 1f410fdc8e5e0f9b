#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// A camera's view of where shadows can matter, made once per culling and read by light
// gathering, shadow-caster culling and the receiver tests.
struct ShadowCullData
{
    Vector3f eyePosition;
    Vector3f viewDir;               // unit forward axis of the camera
    float shadowDistance = 0.0f;
    // When useSphereCulling is false, shadowCullPlanes[5] (the far plane moved to the shadow
    // distance) bounds the shadow region instead of the sphere.
    Plane shadowCullPlanes[6];
    bool useSphereCulling = false;
    Vector3f shadowCullCenter;
    float shadowCullRadius = 0.0f;
    float shadowCullSquaredRadius = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
};
