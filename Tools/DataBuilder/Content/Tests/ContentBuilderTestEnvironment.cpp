#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

namespace
{
// The engine file system's hooks go in before the test main starts the runtime.
struct ContentBuilderTestFileSystemHooks
{
    ContentBuilderTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
ContentBuilderTestFileSystemHooks gContentBuilderTestFileSystemHooks;

// The classes the data builder makes, registered and initialised as its command does.
class ContentBuilderTestEnvironment : public testing::Environment
{
public:
    void SetUp() override { StartContentBuilderClasses(); }
    void TearDown() override { StopContentBuilderClasses(); }
};

testing::Environment* const gContentBuilderTestEnvironment =
    testing::AddGlobalTestEnvironment(new ContentBuilderTestEnvironment);
}  // namespace
