/*
 * Owns the process-wide list of active particle systems through a single manager object.
 * Construction hooks the preparation of visible renderers into the callback list of the particle
 * renderer type; destruction unhooks it first and then waits for both job batches. Add and Remove
 * keep each system's stored index equal to its slot, so leaving the list needs no search.
 */
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"

namespace
{
constexpr size_t kInitialActiveCapacity = 32;
constexpr int kParticleRendererType = 8;
ParticleSystemManager* gParticleSystemManager = nullptr;

auto& ParticleRendererCallbacks()
{
    return GetGlobalCallbacks().rendererType[kParticleRendererType];
}
}  // namespace

ParticleSystemManager::ParticleSystemManager() : m_ActiveSystems(kMemDynamicArray)
{
    m_ActiveSystems.reserve(kInitialActiveCapacity);
    ParticleRendererCallbacks().Register(&PrepareVisibleParticleRenderers);
}

ParticleSystemManager::~ParticleSystemManager()
{
    ParticleRendererCallbacks().Unregister(&PrepareVisibleParticleRenderers);
    // Jobs still running reference systems; none may outlive the manager's fences.
    if (HasGlobalJobScheduler())
    {
        WaitForJobWaitHandle(m_CollisionFence);
        WaitForJobWaitHandle(m_UpdateFence);
    }
}

void ParticleSystemManager::Add(ParticleSystem& system)
{
    system.SetActiveIndex(int32_t(m_ActiveSystems.size()));
    m_ActiveSystems.push_back(&system);
}

void ParticleSystemManager::Remove(ParticleSystem& system)
{
    // An index of -1 means the system is not listed, so a second removal returns here.
    const int32_t index = system.GetActiveIndex();
    if (index < 0 || size_t(index) >= m_ActiveSystems.size())
        return;
    ParticleSystem* last = m_ActiveSystems.back();
    m_ActiveSystems[size_t(index)] = last;
    // If the system is itself the last entry, this writes its own index back, which is why -1 is
    // stored only afterwards. Removing A from A, B, C leaves C, B.
    last->SetActiveIndex(index);
    m_ActiveSystems.pop_back();
    system.SetActiveIndex(-1);
}

void ParticleSystemManager::WaitForRenderFence()
{
    if (m_RenderFence == 0)
        return;
    if (HasGfxDevice())
        GetGfxDevice()->WaitOnCPUFence(uint32_t(m_RenderFence));
    // Without a device the fence is dropped unwaited.
    m_RenderFence = 0;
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
