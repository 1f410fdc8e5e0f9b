/*
 * Brings up the object system and the renderer scene once for the whole test program. SetUp
 * registers the classes before initialising them, builds the message tables after that and creates
 * the scene last; TearDown goes the other way and cleans up the scene while the classes still
 * exist.
 */
#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
// Game objects, transforms, textures, shaders, materials and the two settings managers, as the
// player registers them, with the renderer scene created.
class RendererSceneTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterGraphicsSettingsClass();
        RegisterQualitySettingsClass();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // Created only when none exists yet; BuildHandlerTables below needs it.
        if (!HasMessageHandler())
            CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        InitializeRendererScene();
    }
    void TearDown() override
    {
        CleanupRendererScene();
        Object::CleanupAllClasses();
    }
};

// Registered during static initialisation, before the tests run. gtest owns the environment and
// deletes it, so this pointer must not be deleted.
testing::Environment* const gRendererSceneTestEnvironment =
    testing::AddGlobalTestEnvironment(new RendererSceneTestEnvironment);
}  // namespace
