/*
 * Registers the managed ParticleEmitter as a sealed component and forwards its two properties to
 * the engine; emit can only be set and particleCount can only be read.
 */
#include "Managed/EngineAPI/Components/ParticleEmitter.h"

#include "Managed/EngineAPI/Components/LegacyParticleInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// Yields wrappers for the whole legacy list, including the animator's; the two methods below use
// the emitter's.
ORVEX_LEGACY_PARTICLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::ParticleEmitter, OrvexEngine::kEngineImageName, "OrvexEngine", "ParticleEmitter",
                    OrvexEngine::Component)
{
    using OrvexEngine::ParticleEmitter;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<nullptr, &ParticleEmitter::set_emit>("emit");
    c.Property<&ParticleEmitter::get_particleCount>("particleCount");
}

namespace OrvexEngine
{
void ParticleEmitter::set_emit(bool value)
{
    InternalCalls::ParticleEmitter_set_emit::Invoke(this, value);
}

int32_t ParticleEmitter::get_particleCount()
{
    // Asks the engine on each read; no count is held on this side.
    return InternalCalls::ParticleEmitter_get_particleCount::Invoke(this);
}
}
