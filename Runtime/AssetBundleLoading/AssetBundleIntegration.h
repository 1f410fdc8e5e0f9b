#pragma once

#include <cstdint>
#include <string>

class ArchiveStorageReader;
class AssetBundleLoadFromAsyncOperation;

// The main-thread half of a bundle load. With the operation's opened reader: mounts it under
// "archive:/", registers the archive's serialized files with the persistent manager, checks
// their stored types against this build (when the checks are on), finds or creates the
// AssetBundle, hands it the reader and the data folder and registers it. Answers the bundle's
// instance ID, or 0 after a failure, which is recorded in the operation and logged.
int32_t IntegrateAssetBundleLoad(AssetBundleLoadFromAsyncOperation& operation, ArchiveStorageReader*& reader,
                                 std::string& dataPath, bool& dataPathIsCached, bool compatibilityChecks);
