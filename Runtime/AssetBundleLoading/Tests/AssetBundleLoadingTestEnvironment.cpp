// Starts the object model and the persistent manager once for this test binary, as engine
// initialisation does.
#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"

namespace
{
struct AssetBundleLoadingTestFileSystemHooks
{
    AssetBundleLoadingTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
// Constructed during static initialisation, so the hooks are installed before main starts and thus
// before SetUp runs.
AssetBundleLoadingTestFileSystemHooks gAssetBundleLoadingTestFileSystemHooks;

class AssetBundleLoadingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Classes are registered before they are initialised, and the persistent manager comes
        // last; TearDown goes the opposite way.
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here may.
testing::Environment* const gAssetBundleLoadingTestEnvironment = testing::AddGlobalTestEnvironment(new AssetBundleLoadingTestEnvironment);
}
