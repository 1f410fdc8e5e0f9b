#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/ParticleSystems/Rendering/MeshParticleBatchPlan.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderParams.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

class BaseRenderer;
class Camera;
struct VertexInputBindings;

// Billboard quads drawn from one shared index list: at most this many quads per draw chunk.
constexpr uint32_t kMaxParticleQuadsPerChunk = 16384;
constexpr uint32_t kParticleVertexStride = 52;

// One renderer's geometry job for one camera, from queuing to the end of the job. The device
// fills the output first; the job holds one reference on the system's storage and render
// modules, so a system destroyed meanwhile is freed by the job, and the mesh plan's references
// on its meshes' vertex data, so a mesh edited or destroyed meanwhile is still read whole.
struct ParticleGeometryJobRecord
{
    GeometryJobOutput output;
    ParticleRenderParams params;
    MeshParticleBatchPlan plan;
    ParticleRenderScratch scratch;
    void* scratchBlock = nullptr;
    uint32_t particleCount = 0;
    ParticleRendererSettings settings;
    ParticleSystemSharedState shared;
    bool holdsStorage = false;
};

// The geometry job body: the shared quad index list, or one renderer's billboards or mesh copies.
void ParticleGeometryJob(void* record);

// Main thread, per camera, with the visible particle renderers: queues one geometry job per
// renderer whose geometry for this view is not made yet, all in one dynamic chunk.
void PrepareParticleRenderersForCamera(BaseRenderer* const* renderers, size_t count, Camera& camera);
// The same with the view given directly (the camera's matrices and viewport width).
struct ParticleViewForGeometry
{
    ParticleCameraView view;
    Matrix4x4f worldToClip;
    uint32_t cullingMask = 0;
};
void PrepareParticleRenderersForView(BaseRenderer* const* renderers, size_t count, const ParticleViewForGeometry& view);

// Draws the renderers' geometry from their chunks.
void DrawParticleRenderers(BaseRenderer* const* renderers, size_t count, const VertexInputBindings& bindings);
