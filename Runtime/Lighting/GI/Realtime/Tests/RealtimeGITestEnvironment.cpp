#include "Runtime/AssetLoading/FileSystem/FileSystem.h"

namespace
{
// Runtime start-up (before main) creates the process file system the GI files are read through.
struct RealtimeGIFileSystemBeforeMain
{
    RealtimeGIFileSystemBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gRealtimeGIFileSystem;
}  // namespace
