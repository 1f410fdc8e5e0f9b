#pragma once

#include <cstdint>

#include "Runtime/ParticleSystems/Rendering/MeshParticleBatchPlan.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderParams.h"

class ParticleSystemParticles;
struct ParticleRendererSettings;

// The geometry job's mesh path: one transformed copy of its mesh per particle, in storage order,
// into `vertices` (the plan's total vertices x its stride) and `indices` (its total indices),
// with each batch at the plan's offsets. A particle that does not fit the batch it falls in goes
// to the next one, and room a batch does not use is left as zero vertices and degenerate
// triangles, so the draws by the plan's offsets stay right whatever order the particles are in.
void GenerateMeshParticles(const MeshParticleBatchPlan& plan, const ParticleRenderParams& params,
                           const ParticleRendererSettings& settings, const ParticleSystemParticles& particles,
                           const ParticleRenderScratch& scratch, uint8_t* vertices, uint16_t* indices);
