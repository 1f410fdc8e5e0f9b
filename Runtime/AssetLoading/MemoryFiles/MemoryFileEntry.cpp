#include "Runtime/AssetLoading/MemoryFiles/MemoryFileEntry.h"

#include "Runtime/AssetLoading/FileSystem/FileEntryData.h"
#include "Runtime/AssetLoading/FileSystem/IFileAdapter.h"
#include "Runtime/AssetLoading/MemoryFiles/MemoryFile.h"
#include "Runtime/AssetLoading/MemoryFiles/SingleBlockMemoryFileData.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

void CreateMemoryFileEntry(FileEntryData& entry, MemoryLabel label, FileOpenMode mode, void* buffer, uint64_t length,
                           bool takeOwnership)
{
    SingleBlockMemoryFileData* data = NewLabeled<SingleBlockMemoryFileData>(label, label, buffer, length, takeOwnership);
    MemoryFile* file = nullptr;
    if (data != nullptr)
    {
        // The file holds its own reference on the data; the creator's goes now.
        file = NewLabeled<MemoryFile>(label, label, data, mode);
        data->Release(label);
    }
    // Without a file the entry's open fails as for a missing file.
    CreateFileEntryForFile(entry, label, file, true);
}
