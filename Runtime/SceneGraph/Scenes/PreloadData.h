#pragma once

#include <string>
#include <vector>

#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

// The first object (local file ID 1) of a shared-assets file: the assets to load before the
// rest of the file, in order, and the asset bundles they come from.
class PreloadData : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150)
public:
    PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::vector<PPtr<Object>> m_Assets;
    std::vector<std::string> m_Dependencies;
};

// The asset list of a preload data object as instance IDs (the global managers' loader asks).
void ListPreloadDataAssets(Object& preloadData, std::vector<int>& instanceIDs);
