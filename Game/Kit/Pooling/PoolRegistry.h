#pragma once

// Quillomar.PoolRegistry: where the game finds its spawn pools, by name. Its one member is the
// table of every woken pool, made when the class is first used.

#include "Game/Kit/Pooling/SpawnPoolTable.h"

namespace Quillomar
{
struct PoolRegistry : System::Object
{
    static SpawnPoolTable* pools;

    XELCOR_MANAGED_CLASS();

    static SpawnPoolTable* Pools();
    static void StaticConstructor();
};
}
