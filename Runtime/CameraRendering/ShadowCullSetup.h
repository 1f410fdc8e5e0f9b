#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/Lighting/Shadows/ShadowMapJobHeader.h"
#include "Runtime/RendererScene/ShadowCullData.h"

class Camera;
class Shader;
struct SceneCullingParameters;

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
// What the shadow maps read of the camera: its projection settings, its camera-to-world matrix,
// the stable-fit sphere's offset and the camera being rendered.
ShadowCameraParameters MakeShadowCameraParameters(const Camera& camera);
