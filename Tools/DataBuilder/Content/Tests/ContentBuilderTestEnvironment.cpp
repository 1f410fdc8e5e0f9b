#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Scenes/SceneManagementClasses.h"
#include "Tests/ContentScripts/ContentFieldFamilies.h"
#include "Tests/ContentScripts/ContentTestAssembly.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Tools/DataBuilder/Content/ContentDataFolder.h"

namespace
{
// The engine file system's hooks go in before the test main starts the runtime.
struct ContentBuilderTestFileSystemHooks
{
    ContentBuilderTestFileSystemHooks() { InstallRuntimeFileSystemHooks(); }
};
ContentBuilderTestFileSystemHooks gContentBuilderTestFileSystemHooks;

// The cube scene's assembly serves the tests that build the cube scene's content folder.
const ContentExtraAssembly kPlayerSceneAssembly{PlayerSceneScripts::kAssemblyName, &RegisterPlayerSceneScriptsAssembly};
const ContentExtraAssembly kContentTestAssembly{ContentTests::kContentTestAssemblyName, &RegisterContentTestAssembly,
                                                &kPlayerSceneAssembly};

// The classes the data builder makes, registered and initialised as its command does, and the
// managed runtime with the content tests' and the cube scene's assemblies beside the game's band.
class ContentBuilderTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The managers the tests read back beside those the builder makes.
        RegisterSceneManagementClasses();
        RegisterPlayerClasses();
        StartContentBuilderClasses(&kContentTestAssembly);
    }
    void TearDown() override { StopContentBuilderClasses(); }
};

testing::Environment* const gContentBuilderTestEnvironment =
    testing::AddGlobalTestEnvironment(new ContentBuilderTestEnvironment);
}  // namespace
