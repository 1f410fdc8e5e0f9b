/*
 * Keeps the two process-wide generators as function-local statics, seeded on first use and
 * returned to the same fixed seeds by the reseed functions. Callers share the object by reference,
 * so each draw moves the sequence on for the next user.
 */
#include "Runtime/ParticleSystems/Legacy/LegacyParticle.h"

namespace
{
constexpr uint32_t kLegacyAnimatorSeed = 2;
constexpr uint32_t kLegacyEmitterSeed = 5;

ParticleRandom SeededWith(uint32_t seed)
{
    ParticleRandom random;
    random.SeedExactly(seed);
    return random;
}
}  // namespace

ParticleRandom& LegacyAnimatorRandom()
{
    static ParticleRandom random = SeededWith(kLegacyAnimatorSeed);
    return random;
}

ParticleRandom& LegacyEmitterRandom()
{
    static ParticleRandom random = SeededWith(kLegacyEmitterSeed);
    return random;
}

void ReseedLegacyAnimatorRandom()
{
    LegacyAnimatorRandom().SeedExactly(kLegacyAnimatorSeed);
}

void ReseedLegacyEmitterRandom()
{
    LegacyEmitterRandom().SeedExactly(kLegacyEmitterSeed);
}
