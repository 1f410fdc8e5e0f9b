#pragma once

#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

class EnlightenRuntimeManager;

// The engine's update manager: the kit's own, made and freed through the kit's allocator.
class HLRTManager : public Enlighten::MultithreadCpuUpdateManager
{
public:
    explicit HLRTManager(const Enlighten::UpdateManagerProperties& properties)
        : Enlighten::MultithreadCpuUpdateManager(properties)
    {
    }

    void Release() override;
    void Update() override { Enlighten::MultithreadCpuUpdateManager::Update(); }
    // With a host every system is an atlased one whose outputs live in the host's atlases.
    Enlighten::CpuSystem* CreateSystem() override;
    void SetSystemHost(EnlightenRuntimeManager* host) { m_Host = host; }

private:
    EnlightenRuntimeManager* m_Host = nullptr;
};

// Null when memory runs out.
HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties);
