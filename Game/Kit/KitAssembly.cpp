#include "Game/Kit/KitAssembly.h"

#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Game/Kit/Pooling/InstanceHooks.h"
#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/PreRuntimePoolItem.h"
#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/PrefabTable.h"
#include "Game/Kit/Pooling/SelfDespawn.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Kit/Pooling/SpawnPoolTable.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterKitAssembly()
{
    using namespace Quillomar;
    xelcor::RegisterAssembly(kKitAssemblyName,
                             {&InstanceHooks::Class, &InstanceHooks::InstantiateDelegate::Class,
                              &InstanceHooks::DestroyDelegate::Class, &InstanceHelper::Class, &PrefabTable::Class,
                              &PrefabPool::Class, &SpawnPool::Class, &SpawnPool::InstantiateHook::Class,
                              &SpawnPool::DestroyHook::Class, &SpawnPoolTable::Class,
                              &SpawnPoolTable::PoolCreatedCallback::Class, &PoolRegistry::Class, &PreRuntimePoolItem::Class,
                              &SelfDespawn::Class});
}
