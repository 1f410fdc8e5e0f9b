/*
 * Turns the result code of a bundle load into the sentence shown for it, with the source name in
 * quotes. Success gives an empty string, and a number without a case of its own still yields a
 * message through the default branch.
 */
#include "Runtime/AssetBundleLoading/AssetBundleLoadResult.h"

#include "Runtime/CoreServices/Strings/FormatString.h"

std::string GetAssetBundleLoadMessage(int code, const std::string& sourceName)
{
    // Borrowed from sourceName and used only while formatting, so the returned string owns its
    // text.
    const char* source = sourceName.c_str();
    switch (code)
    {
    case kAssetBundleLoadSucceeded:
        return std::string();
    case kAssetBundleLoadCancelled:
        return FormatString("Cancelled loading AssetBundle '%s'.", source);
    case kAssetBundleLoadInvalidCRC:
        return FormatString("AssetBundle '%s' has invalid crc!", source);
    case kAssetBundleLoadCacheFailed:
        return FormatString("Failed to initialize cache for the AssetBundle '%s'.", source);
    // Code 4 is for input that is no bundle at all; code 5 below is for an archive that opens but
    // holds no serialized file.
    case kAssetBundleLoadNotAnAssetBundle:
        return FormatString("The '%s' file is not a valid AssetBundle.", source);
    case kAssetBundleLoadNoSerializedData:
        return FormatString("The AssetBundle '%s' can't be loaded because it doesn't have serialized data.", source);
    case kAssetBundleLoadIncompatible:
        return FormatString("The AssetBundle '%s' can't be loaded because it was not built with the right version or "
                            "build target.", source);
    case kAssetBundleLoadAlreadyLoaded:
        return FormatString("The AssetBundle '%s' can't be loaded because another AssetBundle with the same files is "
                            "already loaded.", source);
    case kAssetBundleLoadReadFailed:
        return FormatString("Failed to read data for the AssetBundle '%s'.", source);
    case kAssetBundleLoadDecompressFailed:
        return FormatString("Failed to decompress data for the AssetBundle '%s'.", source);
    // A code such as 42 ends here, so a new enumerator without a case reads as an internal error.
    default:
        return FormatString("The AssetBundle '%s' can't be loaded because of internal error.", source);
    }
}
