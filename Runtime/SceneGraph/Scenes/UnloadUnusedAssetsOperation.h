#pragma once

#include <cstdint>

#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

// Closes the serialized files nothing is loaded from on the loading thread, then destroys the
// assets nothing refers to on the main thread. The loading thread waits from the end of the
// first half until the second has run, so no load overlaps the collection.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // Queued on the preload manager; the caller holds the one reference returned.
    static UnloadUnusedAssetsOperation* Create(int32_t collectionMode);

    void Perform() override;
    void IntegrateMainThread() override;
    bool LoadingThreadMayContinue() override { return false; }

private:
    explicit UnloadUnusedAssetsOperation(int32_t collectionMode) : m_CollectionMode(collectionMode) {}

    int32_t m_CollectionMode;
};
