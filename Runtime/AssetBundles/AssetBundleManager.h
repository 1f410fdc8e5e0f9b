#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Threads/Mutex.h"

class AssetBundle;

// Every registered bundle by its name and every scene of a registered scene bundle by scene
// name. Registration runs on the main thread; preload collection runs on the loading thread,
// so one lock keeps the two apart (and the bundles it leads to alive while it reads them).
// Holds plain pointers: bundles unregister themselves when unloaded.
class AssetBundleManager
{
public:
    void RegisterAssetBundle(AssetBundle* bundle);
    void UnregisterAssetBundle(AssetBundle* bundle);
    AssetBundle* FindBundleByName(const std::string& name);
    // archive:/<directory of the bundle's first entry>/BuildPlayer-<scene>, or "".
    std::string GetSceneBundlePath(const std::string& sceneName);
    // Expands the instance IDs through the bundles that offer them as assets (the given bundle
    // first, then the named dependencies, recursively through each holder's own dependencies),
    // then orders them: scripts first, then by file and local identifier.
    void CollectPreloadData(AssetBundle* bundle, const std::vector<std::string>& dependencyNames,
                            std::vector<int>& instanceIDs);

private:
    AssetBundle* FindBundleByNameLocked(const std::string& name);
    void ExpandPreloadData(AssetBundle* bundle, const std::vector<std::string>& names, const std::vector<int>& ids,
                           std::vector<int>& visited);

    std::vector<std::pair<std::string, AssetBundle*>> m_BundlesByName;
    std::map<std::string, AssetBundle*> m_BundlesByScene;
    Mutex m_Mutex;
};

// Made by runtime start-up and destroyed by its clean-up; null outside them.
AssetBundleManager* GetAssetBundleManager();
