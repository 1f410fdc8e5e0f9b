#pragma once

// The scene's spawn pools, found by name in the kit's registry; a missing pool raises the
// registry's KeyNotFoundException naming it.

#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline Quillomar::SpawnPool* PoolNamed(const char* name)
{
    return Quillomar::PoolRegistry::Pools()->get_Item(System::String::FromUtf8(name));
}

// Into the named pool when the pool handed the instance out; an instance the scene placed itself
// is deactivated instead, so it ends as a pooled one would rather than staying in play.
inline void DespawnOrDeactivate(const char* name, OrvexEngine::Transform* instance)
{
    Quillomar::SpawnPool* pool = PoolNamed(name);
    if (pool->IsSpawned(instance))
        pool->Despawn(instance);
    else
        xelcor::NullCheck(instance)->get_gameObject()->SetActive(false);
}
}
