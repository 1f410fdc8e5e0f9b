#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Camera;
class ParticleSystem;
class ParticleSystemParticles;
class ParticleSystemRenderer;
struct ParticleRendererSettings;
struct ParticleSystemSharedState;

// What one geometry job knows of its system, renderer and camera. The main thread fills the
// view half, the job completes the rest, the vertex writers only read it.
struct ParticleRenderParams
{
    static constexpr uint16_t kSheetFlag = 0x8000;
    static constexpr uint16_t kTilesYMask = 0x7FFF;

    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    Matrix4x4f simulationToWorld;
    Matrix4x4f simulationToCamera;
    Matrix4x4f emitterRotation;
    Vector3f cameraVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    uint16_t tilesX = 1;
    uint16_t tilesYAndSheetFlag = 1;
    float minSizeSlope = 0.0f;
    float maxSizeSlope = 0.0f;
    float minSizeConstant = 0.0f;
    float maxSizeConstant = 0.0f;
    float frameCount = 1.0f;
    float inverseTilesX = 1.0f;
    float inverseTilesY = 1.0f;
    Vector3f rightAxis = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f upAxis = Vector3f(0.0f, 0.0f, 0.0f);
    float normalBlend = 0.0f;
    Vector3f normalOffset = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f particleScale = Vector3f(1.0f, 1.0f, 1.0f);
    bool sameRotation = false;

    uint16_t TilesY() const { return tilesYAndSheetFlag & kTilesYMask; }
    bool HasSheet() const { return (tilesYAndSheetFlag & kSheetFlag) != 0; }
};

// The view a camera gives the particles, as the main thread reads it off the camera.
struct ParticleCameraView
{
    Matrix4x4f worldToCamera;
    Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f);
    bool orthographic = false;
    float farClip = 1000.0f;
    // World-space width of the viewport at the far plane.
    float viewportWidth = 1.0f;
};

ParticleCameraView GetParticleCameraView(Camera& camera, float viewportWidth);

// Main thread, once per renderer and camera: the renderer's settings, the system's emitter state
// and the camera condensed into the record.
void PrepareParticleRenderParams(const ParticleRendererSettings& settings, ParticleSystem& system,
                                 const ParticleCameraView& view, ParticleRenderParams& params);

// Where the job writes the particles' drawn values; sheet is null without a texture sheet.
struct ParticleRenderScratch
{
    uint32_t* colors = nullptr;
    float* sizes = nullptr;
    float* sheet = nullptr;
};

// The job's first step: the composed matrices, the sort, the drawn values of every particle, the
// quad axes, the normal terms and the same-rotation shortcut.
void PrepareParticleGeometryFrame(const ParticleSystemSharedState& shared, const ParticleRenderScratch& scratch,
                                  ParticleSystemParticles& particles, ParticleRenderParams& params,
                                  const ParticleRendererSettings& settings);
