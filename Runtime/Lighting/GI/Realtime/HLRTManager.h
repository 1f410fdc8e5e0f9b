#pragma once

#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"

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
};

// Null when memory runs out.
HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties);
