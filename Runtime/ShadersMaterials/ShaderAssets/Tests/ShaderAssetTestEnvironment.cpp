// The shader-asset classes registered for a whole test program, with the file system able to
// write and read the built-in resource file.
#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/ShaderAssetTestSupport.h"

namespace
{
// Before the runtime starts, so that the built-in resource file can be written and read.
const bool gFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

class ShaderAssetTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterShaderAssetClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        Object::CallInitializeClass();
    }
    void TearDown() override
    {
        ShaderAssetTest::ResetMapper();
        Object::CleanupAllClasses();
    }
};

testing::Environment* const gShaderAssetTestEnvironment =
    testing::AddGlobalTestEnvironment(new ShaderAssetTestEnvironment);
}  // namespace
