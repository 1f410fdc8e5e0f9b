#include <gtest/gtest.h>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
// Runtime start-up (before main) creates the process file system the GI files are read through.
struct RealtimeGIFileSystemBeforeMain
{
    RealtimeGIFileSystemBeforeMain() { InstallRuntimeFileSystemHooks(); }
} gRealtimeGIFileSystem;

// The lighting classes, so tests can make the lightmap settings the runtime reads, and the shader
// classes the sky capture draws with.
class RealtimeGIClassEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterTransformClasses();
        RegisterLightingClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        Object::CleanupAllClasses();
    }
};

testing::Environment* const gRealtimeGIClassEnvironment =
    testing::AddGlobalTestEnvironment(new RealtimeGIClassEnvironment);
}  // namespace
