/*
 * Runs in two steps: Perform drops the idle streams, then IntegrateMainThread collects the assets
 * and reports full progress.
 */
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssetsOperation.h"

#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"

UnloadUnusedAssetsOperation* UnloadUnusedAssetsOperation::Create(int32_t collectionMode)
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation(collectionMode);
    GetPreloadManager().AddToQueue(*operation);
    return operation;
}

void UnloadUnusedAssetsOperation::Perform()
{
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->UnloadUnusedStreams();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    // Nonzero modes act alike, so 1 and 2 both pass true. Progress reaches 1 after the collection
    // has returned.
    GarbageCollectSharedAssets(m_CollectionMode != 0);
    SetProgress(1.0f);
}
