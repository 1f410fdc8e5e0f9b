/*
 * Makes the single table of spawn pools on first use and hands out that same table from then on.
 */
#include "Game/Kit/Pooling/PoolRegistry.h"

#include "Game/Kit/KitAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(Quillomar::PoolRegistry, Quillomar::kKitAssemblyName, "Quillomar", "PoolRegistry", System::Object)
{
    using Quillomar::PoolRegistry;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    // Init-only fixes the reference, not the contents: pools can still be added and removed.
    c.StaticField<&PoolRegistry::pools>("pools", kFieldPublic | kFieldInitOnly);
    c.StaticConstructor(&PoolRegistry::StaticConstructor);
}

namespace Quillomar
{
SpawnPoolTable* PoolRegistry::pools = nullptr;

SpawnPoolTable* PoolRegistry::Pools()
{
    // Runs StaticConstructor before the first read; the bare field is null until then.
    xelcor::EnsureInitialized<PoolRegistry>();
    return pools;
}

void PoolRegistry::StaticConstructor() { pools = xelcor::New<SpawnPoolTable>(); }
}
