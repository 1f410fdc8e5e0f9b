#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ParticleSystems/Rendering/ParticleRenderParams.h"

// One corner of a particle quad as the dynamic vertex buffer holds it (channels position,
// normal, colour, texture coordinate 0 and the tangent slot): the tangent slot carries the next
// sheet frame's u and v and the blend towards it.
struct ParticleBillboardVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float u, v;
    float nextU, nextV, blend, unused;
};
static_assert(sizeof(ParticleBillboardVertex) == 52, "the particle vertex is 52 bytes");

// Four vertices per particle for the billboard modes (0 to 3) into out, which holds
// 4 x particles.Count() vertices. Reads the particles and the job's scratch values only.
void GenerateParticleBillboards(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                                const ParticleSystemParticles& particles, const ParticleRenderScratch& scratch,
                                ParticleBillboardVertex* out);
