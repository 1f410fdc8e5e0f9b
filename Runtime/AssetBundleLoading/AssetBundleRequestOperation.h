#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

class AssetBundle;
class Object;

// The operation behind a script's asset request: the assets of one container path of a bundle
// (every path when the path is empty), or the bundle's main asset, that are of a requested type.
// The results are gathered when asked, from the bundle as it is then: a bundle unloaded meanwhile
// gives none, an asset unloaded meanwhile is skipped, so no answer ever names a freed object.
// Whether an object is of the type is the caller's test, since the type is a scripting class
// this library does not know. Main thread only, apart from the preload manager's halves.
class AssetBundleRequestOperation : public PreloadManagerOperation
{
public:
    // Keeps an object of the request: true when it is of the requested type.
    using TypeTest = bool (*)(Object& object, const void* requestedType);

    AssetBundleRequestOperation(AssetBundle& bundle, std::string path, const void* requestedType, bool mainAsset);

    void Perform() override {}

    // The first object kept, or null (also while the operation is not done).
    Object* GetAsset(TypeTest test);
    // Every object kept, in container order; empty while the operation is not done.
    std::vector<Object*> GetAllAssets(TypeTest test);

    const void* GetRequestedType() const { return m_RequestedType; }

private:
    void Collect(TypeTest test, bool firstOnly, std::vector<Object*>& kept);

    int32_t m_BundleID;
    std::string m_Path;
    const void* m_RequestedType;
    bool m_MainAsset;
};
