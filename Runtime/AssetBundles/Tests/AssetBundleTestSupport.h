#pragma once

#include "Runtime/AssetBundles/AssetBundle.h"

// A bundle object with a run-time instance ID, as the loading code makes one.
AssetBundle* NewTestAssetBundle(const char* name = "");
AssetInfo TestAssetInfo(int32_t preloadIndex, int32_t preloadSize, int assetInstanceID);
