#pragma once

#include <string>

// The first failure of an asset-bundle load; 0 is none.
enum AssetBundleLoadResult : int
{
    kAssetBundleLoadSucceeded = 0,
    kAssetBundleLoadCancelled = 1,
    kAssetBundleLoadInvalidCRC = 2,
    kAssetBundleLoadCacheFailed = 3,
    kAssetBundleLoadNotAnAssetBundle = 4,
    kAssetBundleLoadNoSerializedData = 5,
    kAssetBundleLoadIncompatible = 6,
    kAssetBundleLoadAlreadyLoaded = 7,
    kAssetBundleLoadReadFailed = 8,
    kAssetBundleLoadDecompressFailed = 9,
};

// The default message of a code, naming the bundle's source.
std::string GetAssetBundleLoadMessage(int code, const std::string& sourceName);
