/*
 * Answers an asset request at the moment a getter is called: the constructor stores the bundle's
 * instance ID, the path and the type, and both getters share one pass over the bundle's container.
 */
#include "Runtime/AssetBundleLoading/AssetBundleRequestOperation.h"

#include <utility>

#include "Runtime/AssetBundles/AssetBundle.h"

AssetBundleRequestOperation::AssetBundleRequestOperation(AssetBundle& bundle, std::string path, const void* requestedType,
                                                         bool mainAsset)
    : m_BundleID(bundle.GetInstanceID()), m_Path(std::move(path)), m_RequestedType(requestedType), m_MainAsset(mainAsset)
{
}

Object* AssetBundleRequestOperation::GetAsset(TypeTest test)
{
    std::vector<Object*> kept;
    Collect(test, true, kept);
    return kept.empty() ? nullptr : kept.front();
}

std::vector<Object*> AssetBundleRequestOperation::GetAllAssets(TypeTest test)
{
    // For a main-asset request the vector has one element, which may be null.
    std::vector<Object*> kept;
    Collect(test, false, kept);
    return kept;
}

void AssetBundleRequestOperation::Collect(TypeTest test, bool firstOnly, std::vector<Object*>& kept)
{
    if (!IsDone())
        return;
    // Looking the bundle up by ID gives null once it is deleted, where a stored pointer would
    // dangle.
    auto* bundle = dynamic_cast<AssetBundle*>(Object::IDToPointer(m_BundleID));
    if (bundle == nullptr)
        return;
    if (m_MainAsset)
    {
        // The main asset is the answer whatever its type, null included.
        kept.push_back(bundle->m_MainAsset.asset.Dereference());
        return;
    }
    // An unknown path gives an empty range, so nothing is kept.
    auto range = m_Path.empty() ? std::make_pair(bundle->m_Container.begin(), bundle->m_Container.end())
                                : bundle->m_Container.equal_range(m_Path);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* asset = entry->second.asset.Dereference();
        // Without a test function no asset is kept.
        if (asset == nullptr || test == nullptr || !test(*asset, m_RequestedType))
            continue;
        kept.push_back(asset);
        if (firstOnly)
            return;
    }
}
