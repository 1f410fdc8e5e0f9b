/*
 * Brings the runtime core up and down under one flag, so a shutdown without a start-up does
 * nothing. The file-system hooks are optional and read when their step comes, so install them
 * before RuntimeInitialize.
 */
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

#include "Runtime/CoreServices/Memory/MemoryManager.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

namespace
{
bool gRuntimeInitialized = false;
RuntimeFileSystemHook gCreateFileSystem = nullptr;
RuntimeFileSystemHook gCleanupFileSystem = nullptr;
}

void SetRuntimeFileSystemHooks(RuntimeFileSystemHook create, RuntimeFileSystemHook cleanup)
{
    gCreateFileSystem = create;
    gCleanupFileSystem = cleanup;
}

bool IsRuntimeInitialized()
{
    return gRuntimeInitialized;
}

void RuntimeInitialize()
{
    if (gRuntimeInitialized)
        return;
    RememberMainThread();
    MemoryManager::ThreadInitialize();
    if (gCreateFileSystem)
        gCreateFileSystem();
    // Comes after memory and the file system, since an initialiser may use both.
    RunRegisteredInitializers();
    // Set last: an initialiser that asks IsRuntimeInitialized is still told false.
    gRuntimeInitialized = true;
}

void RuntimeCleanup()
{
    if (!gRuntimeInitialized)
        return;
    RunRegisteredCleanups();
    if (gCleanupFileSystem)
        gCleanupFileSystem();
    MemoryManager::PerformMaintenance(true);
    MemoryManager::ThreadCleanup();
    gRuntimeInitialized = false;
}
