#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class ParticleSystem;

// The one list of playing particle systems, walked once per frame; each system keeps its own
// position in it so leaving the list is constant-time.
class ParticleSystemManager
{
public:
    ParticleSystemManager();

    dynamic_array<ParticleSystem*>& GetActiveSystems() { return m_ActiveSystems; }
    void Add(ParticleSystem& system);
    // The last entry moves into the freed place.
    void Remove(ParticleSystem& system);

private:
    dynamic_array<ParticleSystem*> m_ActiveSystems;
};

void CreateParticleSystemManager();
void DestroyParticleSystemManager();
// Null before the particle system class is initialised.
ParticleSystemManager* GetParticleSystemManagerPtr();
