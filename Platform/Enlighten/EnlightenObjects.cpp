/*
 * Creates and frees the kit's precomputed objects as raw, zeroed memory from AnsiAllocator,
 * without constructors or destructors. An object owns the data of its blocks, so whatever is put
 * there must come from the same allocator.
 */
#include "Platform/Enlighten/EnlightenObjects.h"

#include <cstring>

#include "Platform/Enlighten/GeoAllocator.h"

namespace Enlighten
{
template <class T>
T* CreatePrecomputedObject(const char* description)
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(T), description);
    if (memory == nullptr)
        return nullptr;
    // Null block pointers let a partly loaded object be destroyed, since Free ignores null.
    std::memset(memory, 0, sizeof(T));
    T* object = static_cast<T*>(memory);
    object->platform = kThisPlatform;
    return object;
}

// The blocks go first, because their pointers live inside the object.
template <class T>
void DestroyPrecomputedObject(T* object)
{
    if (object == nullptr)
        return;
    for (GeoBlock& block : object->blocks)
        Geo::AnsiAllocator::Free(block.data);
    Geo::AnsiAllocator::Free(object);
}

// The template bodies are visible only in this source, so a new object type needs its own pair of
// instantiations here to link elsewhere.
template InputWorkspace* CreatePrecomputedObject<InputWorkspace>(const char*);
template ClusterAlbedoWorkspaceMaterialData* CreatePrecomputedObject<ClusterAlbedoWorkspaceMaterialData>(const char*);
template RadSystemCore* CreatePrecomputedObject<RadSystemCore>(const char*);
template RadProbeSetCore* CreatePrecomputedObject<RadProbeSetCore>(const char*);
template void DestroyPrecomputedObject<InputWorkspace>(InputWorkspace*);
template void DestroyPrecomputedObject<ClusterAlbedoWorkspaceMaterialData>(ClusterAlbedoWorkspaceMaterialData*);
template void DestroyPrecomputedObject<RadSystemCore>(RadSystemCore*);
template void DestroyPrecomputedObject<RadProbeSetCore>(RadProbeSetCore*);

VisibilityData* CreateVisibilityData()
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(VisibilityData), "VisibilityData");
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(VisibilityData));
    return static_cast<VisibilityData*>(memory);
}

// Frees the bytes before the record that points to them.
void DestroyVisibilityData(VisibilityData* data)
{
    if (data == nullptr)
        return;
    Geo::AnsiAllocator::Free(data->data);
    Geo::AnsiAllocator::Free(data);
}
}  // namespace Enlighten
