#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

// The matrix that takes a module's values into the simulation space: none when the module's
// space ("inWorldSpace") is the simulation's, the local-to-world matrix for local values in a
// world simulation, the world-to-local matrix for world values in a local simulation.
inline const Matrix4x4f* ModuleToSimulationSpace(const ParticleSystemMainState& main,
                                                 const ParticleSystemRuntimeState& runtime, bool inWorldSpace)
{
    const bool simulatesInWorld = !main.moveWithTransform;
    if (simulatesInWorld == inWorldSpace)
        return nullptr;
    return simulatesInWorld ? &runtime.emitterMatrix : &runtime.inverseEmitterMatrix;
}

// The opposite of ModuleToSimulationSpace (none when that is none).
inline const Matrix4x4f* SimulationToModuleSpace(const ParticleSystemMainState& main,
                                                 const ParticleSystemRuntimeState& runtime, bool inWorldSpace)
{
    const bool simulatesInWorld = !main.moveWithTransform;
    if (simulatesInWorld == inWorldSpace)
        return nullptr;
    return simulatesInWorld ? &runtime.inverseEmitterMatrix : &runtime.emitterMatrix;
}
