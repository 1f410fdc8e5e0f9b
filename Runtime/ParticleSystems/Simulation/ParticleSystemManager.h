#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class ParticleSystem;

// The one list of playing particle systems, walked once per frame; each system keeps its own
// position in it so leaving the list is constant-time. It also holds the frame's two job batches
// and the graphics fence the particle geometry was last read under.
class ParticleSystemManager
{
public:
    ParticleSystemManager();
    ~ParticleSystemManager();
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    dynamic_array<ParticleSystem*>& GetActiveSystems() { return m_ActiveSystems; }
    void Add(ParticleSystem& system);
    // The last entry moves into the freed place.
    void Remove(ParticleSystem& system);

    JobWaitHandle& GetCollisionFence() { return m_CollisionFence; }
    JobWaitHandle& GetUpdateFence() { return m_UpdateFence; }
    bool AreJobsInFlight() const { return m_JobsInFlight; }
    void SetJobsInFlight(bool inFlight) { m_JobsInFlight = inFlight; }

    // The device fence after which the geometry jobs no longer read particles; 0 for none.
    void SetRenderFence(uint64_t fence) { m_RenderFence = fence; }
    uint64_t GetRenderFence() const { return m_RenderFence; }
    // Has the graphics device wait for the recorded fence, then forgets it.
    void WaitForRenderFence();

private:
    dynamic_array<ParticleSystem*> m_ActiveSystems;
    JobWaitHandle m_CollisionFence;
    JobWaitHandle m_UpdateFence;
    uint64_t m_RenderFence = 0;
    bool m_JobsInFlight = false;
};

void CreateParticleSystemManager();
void DestroyParticleSystemManager();
// Null before the particle system class is initialised.
ParticleSystemManager* GetParticleSystemManagerPtr();
