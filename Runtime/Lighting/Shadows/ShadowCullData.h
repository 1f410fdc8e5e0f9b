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

// Fills the data for one culling pass of the camera.
void SetupShadowCullData(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                         int32_t replacementTag, const SceneCullingParameters* parameters, ShadowCullData& out);
// The stable-fit sphere around the shadowed part of the view; false (centre and radius left as
// they are) when the quality level's shadow projection is not the stable fit.
bool CalculateShadowCullSphere(const Camera& camera, Vector3f& center, float& radius);
// How far ahead of the eye the sphere's centre sits, as a fraction of the shadow distance.
float GetShadowSphereOffset(const Camera& camera, float fieldOfView);
// Centre (xyz) and whether the sphere applies (w), with the distance and radius of the fade.
void GetShadowFadeCenterAndType(const Camera& camera, Vector4f& centerAndType, float& distance, float& radius);
// (1 - strength, far clip / distance, k, -start k) for a fade starting at radius - 0.2 distance.
Vector4f CalculateShadowFadeParams(const Camera& camera, float strength, float distance, float radius);
