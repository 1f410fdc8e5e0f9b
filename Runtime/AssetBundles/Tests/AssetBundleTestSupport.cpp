/*
 * Builds bundles and asset entries for the tests; a bundle gets its instance ID here, belongs to
 * the calling test and is not registered with any manager.
 */
#include "Runtime/AssetBundles/Tests/AssetBundleTestSupport.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

AssetBundle* NewTestAssetBundle(const char* name)
{
    AssetBundle* bundle = NewLabeled<AssetBundle>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(bundle);
    bundle->m_AssetBundleName = name;
    return bundle;
}

AssetInfo TestAssetInfo(int32_t preloadIndex, int32_t preloadSize, int assetInstanceID)
{
    AssetInfo info;
    info.preloadIndex = preloadIndex;
    info.preloadSize = preloadSize;
    info.asset = PPtr<Object>(assetInstanceID);
    return info;
}
