/*
 * Hands out seeds from one atomic process-wide counter, the first being 4920.
 */
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> gParticleSeedCounter{4919};
}

uint32_t ParticleRandom::NextFreshSeed()
{
    return gParticleSeedCounter.fetch_add(1) + 1;
}
