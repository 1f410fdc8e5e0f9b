/*
 * Transfers the asset list and its dependencies after the base class's data, and hands the assets
 * out as instance IDs.
 */
#include "Runtime/SceneGraph/Scenes/PreloadData.h"

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(PreloadData)

void ListPreloadDataAssets(Object& preloadData, std::vector<int>& instanceIDs)
{
    // Guards the static_cast below: an object of another class adds nothing.
    if (!preloadData.IsDerivedFrom(PreloadData::kClassID))
        return;
    // Appends in stored order without clearing the vector or filtering, so earlier entries stay
    // and duplicates are kept.
    for (const PPtr<Object>& asset : static_cast<PreloadData&>(preloadData).m_Assets)
        instanceIDs.push_back(asset.GetInstanceID());
}
