#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Material;

// What the sky needs of the camera that draws it; the camera side fills it.
struct SkyboxView
{
    Vector3f position;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    // The camera's perspective projection with its near plane moved to nearClip x 0.01;
    // unused for an orthographic camera.
    Matrix4x4f perspective;
};

// The camera's sky: an infinitely distant box or sphere around the camera, with neutral
// lighting. Nothing happens without a material or device. The device matrices are put back.
void DrawSkybox(Material* material, const SkyboxView& view);

// The sky projection: the camera's (or, orthographic, the identity) with the far plane moved
// to infinity for the given near distance.
Matrix4x4f MakeSkyboxProjection(const Matrix4x4f& cameraProjection, bool orthographic, float nearPlane);

// The sun's direction and colour for sky shaders, no vertex lights and an empty ambient probe.
void SetupSkyboxLighting();

// One face of the sky cube with pass `face` of the material; nothing for a grab pass.
void DrawSkyboxFace(Material& material, int face);
// The sky sphere once per unlit or forward-base pass of the material.
void DrawSkyboxSphere(Material& material);

// Deletes both sky buffers on the device that made them (a device made since only forgets
// them); a second call does nothing.
void ReleaseSkyboxBuffers();

// The reflection-probe renderer tells the sky while it draws a cube map: the sky then shows
// no sun colour, so that probes do not bake the sun's highlight in twice.
struct SkyboxLightingHooks
{
    bool (*isRenderingReflectionProbe)() = nullptr;
};
void SetSkyboxLightingHooks(const SkyboxLightingHooks& hooks);
