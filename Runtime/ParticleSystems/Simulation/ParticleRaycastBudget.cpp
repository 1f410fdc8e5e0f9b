/*
 * Decides how many collision raycasts each active system may spend in its update.
 * DistributeRaycastBudget lets each system settle its own case through PrepareRaycastBudget, then
 * splits the quality setting's budget among those that asked to share. The result stays in
 * m_RaycastBudget, where RunUpdateJob picks it up, so the distribution has to come before the
 * jobs.
 */
#include <algorithm>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/RendererScene/QualitySettings.h"

namespace
{
constexpr int32_t kWorldCollision = 1;
constexpr int32_t kLowCollisionQuality = 2;
// Low quality collides with the world on one frame in this many plus one.
constexpr int32_t kLowQualitySkipFrames = 4;

// Without quality settings the budget of a default-constructed setting applies.
int64_t QualityRaycastBudget()
{
    const QualitySettings* settings = FindQualitySettings();
    return settings != nullptr ? settings->GetCurrent().particleRaycastBudget : QualitySetting().particleRaycastBudget;
}
}  // namespace

// Returns true if the system wants part of the shared budget; otherwise its own budget is already
// final, either zero or one ray per particle for quality below 1. Each call advances the skip
// countdown, so it belongs once in a frame.
bool ParticleSystem::PrepareRaycastBudget()
{
    const CollisionModule& collision = *m_CollisionModule;
    const int32_t quality = collision.quality;
    if (quality != m_CollisionQualitySeen)
    {
        m_CollisionSkipInterval = quality == kLowCollisionQuality ? kLowQualitySkipFrames : 0;
        m_CollisionSkipCountdown = m_CollisionSkipInterval;
        m_CollisionQualitySeen = quality;
    }
    m_RaycastBudget = 0;
    bool shares = false;
    GameObject* gameObject = GetGameObject();
    if (collision.enabled && collision.type == kWorldCollision && m_CollisionSkipCountdown == 0 &&
        gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        if (quality < 1)
            m_RaycastBudget = int32_t(std::min<size_t>(GetParticleCount(), INT32_MAX));
        else
            shares = true;
    }
    // Advanced after the test above. At low quality five calls see 4, 3, 2, 1, 0, and only the
    // fifth may collide; with interval 0 every call may.
    if (m_CollisionSkipCountdown != 0)
        --m_CollisionSkipCountdown;
    else
        m_CollisionSkipCountdown = m_CollisionSkipInterval;
    return shares;
}

void ParticleSystem::DistributeRaycastBudget()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr)
        return;
    dynamic_array<ParticleSystem*> sharing(kMemTempAlloc);
    for (ParticleSystem* system : manager->GetActiveSystems())
        if (system->PrepareRaycastBudget())
            sharing.push_back(system);
    if (sharing.empty())
        return;
    int64_t remaining = QualityRaycastBudget();
    // For a budget of 100 and systems of 10, 50 and 80 particles the share is 33. The first pass
    // gives 10, 33 and 33 and leaves 24; the second adds 17 and 7 in list order, ending at 10, 50
    // and 40. A negative budget counts as zero.
    const int64_t share = std::max<int64_t>(remaining / int64_t(sharing.size()), 0);
    for (ParticleSystem* system : sharing)
    {
        const int64_t given = std::min<int64_t>(share, int64_t(system->GetParticleCount()));
        system->m_RaycastBudget = int32_t(given);
        remaining = std::max<int64_t>(remaining - given, 0);
    }
    for (ParticleSystem* system : sharing)
    {
        const int64_t more = std::min<int64_t>(int64_t(system->GetParticleCount()) - system->m_RaycastBudget, remaining);
        system->m_RaycastBudget += int32_t(more);
        remaining -= more;
    }
}

void ParticleSystem::RunUpdateJob()
{
    Update(GetParticles(), false, false, m_RaycastBudget, m_JobDeltaTime);
}
