/*
 * Adapts File to the table of open, read and close functions that the asynchronous reader calls,
 * passing the File as an opaque handle that the open function creates and the close function
 * destroys.
 */
#include "Runtime/ObjectModel/AsyncReadFileBinding.h"

#include "Runtime/AssetLoading/Files/File.h"
#include "Runtime/CoreServices/AsyncRead/AsyncReadFileOperations.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
void* OpenEngineFileForAsyncRead(const char* path)
{
    File* file = NewLabeled<File>(kMemFile);
    if (file != nullptr && file->OpenPath(path, kFileOpenRead, 0))
        return file;
    // Reached with a null file when the allocation failed, and with a File that would not open
    // otherwise.
    DeleteLabeled(file, kMemFile);
    return nullptr;
}

uint64_t ReadEngineFileForAsyncRead(void* file, uint64_t offset, void* buffer, uint64_t size)
{
    // An empty read answers 0 without touching the file.
    if (size == 0)
        return 0;
    return static_cast<File*>(file)->ReadAt(offset, buffer, size);
}

void CloseEngineFileForAsyncRead(void* file)
{
    static_cast<File*>(file)->Close();
    DeleteLabeled(static_cast<File*>(file), kMemFile);
}

const AsyncReadFileOperations kEngineFileOperationsForAsyncRead = {
    &OpenEngineFileForAsyncRead, &ReadEngineFileForAsyncRead, &CloseEngineFileForAsyncRead};
}

void InstallAsyncReadEngineFileOperations()
{
    SetAsyncReadFileOperations(&kEngineFileOperationsForAsyncRead);
}
