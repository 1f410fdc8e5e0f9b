// Links: SceneGraph ObjectModel AssetLoading CoreServices
// The stored resource table read from arbitrary bytes, then looked up and walked: counts,
// strings and references come straight from the input.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"

namespace
{
// Registers the scene management classes ahead of the general registration and initializes classes
// only after both. It returns true merely so that a static can hold the result and the work is
// done once per process.
bool StartOnce()
{
    RegisterSceneManagementClasses();
    RuntimeInitialize();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartOnce();
    (void)started;
    auto* manager = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (manager == nullptr)
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    {
        // The inner block ends the stream and destroys the reader before the table is used, so the
        // lookups below work only on what the manager itself holds.
        MemoryCacheReader source(bytes);
        StreamReadTransfer transfer(0);
        transfer.GetStream().Init(source, 0, size);
        manager->TransferRead(transfer);
        transfer.GetStream().End();
    }
    // The literal holds a single backslash, so the lookup gets a path with that separator.
    manager->GetPathRange("Textures\\Stone");
    // Asks once for each stored record, including duplicates and records whose reference leads
    // nowhere.
    for (const ResourceManager::Dependency& record : manager->m_DependentAssets)
        manager->PreloadDependencies(record.m_Object.GetInstanceID());
    DeleteObject(manager);
    return 0;
}
