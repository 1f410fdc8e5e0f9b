// The runtime start-up of this test binary creates the file system as the player's does.
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"

namespace
{
struct InstallFileSystemHooksBeforeMain
{
    InstallFileSystemHooksBeforeMain() { InstallRuntimeFileSystemHooks(); }
};
InstallFileSystemHooksBeforeMain gInstallFileSystemHooks;
}
