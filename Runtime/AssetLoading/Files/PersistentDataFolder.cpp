/*
 * The documents path is checked on every call and created again when it is missing, so a folder
 * deleted while the application runs comes back on the next call.
 */
#include "Runtime/AssetLoading/Files/PersistentDataFolder.h"

#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"

std::string GetPersistentDataFolder()
{
    const char* documents = GetDocumentsFolder();
    if (documents == nullptr || documents[0] == '\0')
        return std::string();
    std::string folder = documents;
    if (IsDirectoryCreated(folder) || CreateDirectoryRecursive(folder))
        return folder;
    return std::string();
}
