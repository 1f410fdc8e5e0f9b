/*
 * Builds the update manager in memory from the kit's allocator, takes it down the same way, and
 * chooses which kind of system it creates.
 */
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"

#include <new>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"

HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties)
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(HLRTManager), "HLRTManager (properties)");
    return memory != nullptr ? new (memory) HLRTManager(properties) : nullptr;
}

void HLRTManager::Release()
{
    // Placement new made the object, so its destructor is run by hand before the block goes back.
    this->~HLRTManager();
    Geo::AnsiAllocator::Free(this);
}

Enlighten::CpuSystem* HLRTManager::CreateSystem()
{
    if (m_Host == nullptr)
        return Enlighten::MultithreadCpuUpdateManager::CreateSystem();
    return CreateAtlasedSystem(*m_Host, Geo::GeoGuid(), 0, 0);
}
