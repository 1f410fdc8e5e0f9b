#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"

#include <new>

#include "Platform/Enlighten/GeoAllocator.h"

HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties)
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(HLRTManager), "HLRTManager (properties)");
    return memory != nullptr ? new (memory) HLRTManager(properties) : nullptr;
}

void HLRTManager::Release()
{
    this->~HLRTManager();
    Geo::AnsiAllocator::Free(this);
}
