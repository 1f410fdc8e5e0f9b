#pragma once

// The scene's spawn pools, found by name in the kit's registry; a missing pool raises the
// registry's KeyNotFoundException naming it.

#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
inline Quillomar::SpawnPool* PoolNamed(const char* name)
{
    return Quillomar::PoolRegistry::Pools()->get_Item(System::String::FromUtf8(name));
}
}
