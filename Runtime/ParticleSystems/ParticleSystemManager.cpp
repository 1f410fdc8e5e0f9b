/*
 * Keeps the active particle systems in an unordered list and owns the single manager object. Each
 * system stores its own index, which Add and Remove must keep equal to its place in the list.
 */
#include "Runtime/ParticleSystems/ParticleSystemManager.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

namespace
{
constexpr size_t kInitialActiveCapacity = 32;
ParticleSystemManager* gParticleSystemManager = nullptr;
}  // namespace

ParticleSystemManager::ParticleSystemManager() : m_ActiveSystems(kMemDynamicArray)
{
    m_ActiveSystems.reserve(kInitialActiveCapacity);
}

void ParticleSystemManager::Add(ParticleSystem& system)
{
    // The size before the push is the index the new entry will get.
    system.SetActiveIndex(int32_t(m_ActiveSystems.size()));
    m_ActiveSystems.push_back(&system);
}

void ParticleSystemManager::Remove(ParticleSystem& system)
{
    const int32_t index = system.GetActiveIndex();
    // A system already removed has index -1 and is left alone.
    if (index < 0 || size_t(index) >= m_ActiveSystems.size())
        return;
    // Removing A from A, B, C gives C, B, with C's index set to 0.
    ParticleSystem* last = m_ActiveSystems.back();
    m_ActiveSystems[size_t(index)] = last;
    last->SetActiveIndex(index);
    m_ActiveSystems.pop_back();
    // Must come last: if the system is itself the last entry, the line that updates the moved
    // entry has just written its old index back.
    system.SetActiveIndex(-1);
}

void CreateParticleSystemManager()
{
    if (gParticleSystemManager == nullptr)
        gParticleSystemManager = NewLabeled<ParticleSystemManager>(kMemParticles);
}

void DestroyParticleSystemManager()
{
    DeleteLabeled(gParticleSystemManager, kMemParticles);
    gParticleSystemManager = nullptr;
}

ParticleSystemManager* GetParticleSystemManagerPtr()
{
    return gParticleSystemManager;
}
