/*
 * Registers the managed ParticleAnimator as a sealed component with one write-only property, whose
 * setter goes straight to the engine.
 */
#include "Managed/EngineAPI/Components/ParticleAnimator.h"

#include "Managed/EngineAPI/Components/LegacyParticleInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// The list is shared with the emitter, so this expansion also yields the emitter's wrappers,
// though only the animator's is called here.
ORVEX_LEGACY_PARTICLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::ParticleAnimator, OrvexEngine::kEngineImageName, "OrvexEngine", "ParticleAnimator",
                    OrvexEngine::Component)
{
    using OrvexEngine::ParticleAnimator;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<nullptr, &ParticleAnimator::set_autodestruct>("autodestruct");
}

namespace OrvexEngine
{
void ParticleAnimator::set_autodestruct(bool value)
{
    InternalCalls::ParticleAnimator_set_autodestruct::Invoke(this, value);
}
}
