/*
 * Brings stored main settings back into range; a NaN length becomes 0.1, a NaN speed or delay 0.
 */
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"

#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

void ParticleSystemMainState::CheckConsistency()
{
    lengthInSec = ClampStoredFloat(lengthInSec, kMinLength, kMaxLength);
    startDelay.SetScalar(AtLeastStoredFloat(startDelay.scalar, 0.0f));
    speed = AtLeastStoredFloat(speed, 0.0f);
}
