#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class Camera;
class Shader;
struct SceneCullingParameters;

// A camera's view of where shadows can matter, made once per culling pass and only read
// afterwards (by light gathering, shadow-caster culling and the receiver tests).
struct ShadowCullData
{
    const Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    // The camera's world-to-clip, or a standard projection rebuilt from its settings when its
    // own projection is no plain frustum seen from the eye.
    Matrix4x4f cullingWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f eyePosition;
    Vector3f viewDir;               // unit forward axis; zero for a degenerate camera
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    Plane cameraPlanes[6];          // far plane at the far clip distance
    Plane shadowCullPlanes[6];      // far plane at the shadow distance
    Vector3f shadowCullCenter;
    float shadowCullRadius = 0.0f;
    float shadowCullSquaredRadius = 0.0f;
    bool useSphereCulling = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
    float farFraction = 0.0f;
    const SceneCullingParameters* sceneCullingParameters = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
};
