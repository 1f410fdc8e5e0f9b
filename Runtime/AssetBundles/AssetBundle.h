#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/AssetBundles/AssetInfo.h"
#include "Runtime/ObjectModel/NamedObject.h"

class ArchiveStorageReader;

// One loaded archive of serialized files: the assets it offers by path, the objects each must
// be loaded with (a range of the preload table), its main asset, its name and the names of
// the bundles it depends on. Owns its archive reader from the hand-over by the loading code
// until Unload. No factory produces it by class ID; only the loading code creates one.
class AssetBundle : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142)
public:
    using Container = std::multimap<std::string, AssetInfo>;

    static constexpr uint32_t kHideFlags = 61;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    ~AssetBundle() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Appends the preload instance IDs of the asset's range; false (list untouched) for an
    // instance ID that is not one of the container's assets or whose range leaves the table.
    bool GetPreloadData(int instanceID, std::vector<int>& preload) const;
    // Whether every asset's preload range lies inside the preload table; stored bundles whose
    // ranges do not are corrupt and must not be loaded.
    bool HasValidPreloadRanges() const;
    // Unregisters, unloads the archive's serialized files (deleting their loaded objects when
    // asked), destroys this object, unmounts the archive and releases its data folder.
    void Unload(bool unloadAllLoadedObjects);

    // The scene names of a scene bundle: each container path's last component without
    // extension, in container order.
    std::vector<std::string> GetSceneNames() const;
    // Every read does this; code that fills the container directly calls it afterwards.
    void RebuildAssetIndex();

    uint32_t m_RuntimeCompatibility = 1;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    std::unordered_map<int32_t, const AssetInfo*> m_AssetIndex;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    std::string m_DataPath;
    bool m_DataPathIsCached = false;
    std::string m_AssetBundleName;
    std::vector<std::string> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = false;

private:
    template <class TransferFunction>
    void TransferVersion1(TransferFunction& transfer);
};
