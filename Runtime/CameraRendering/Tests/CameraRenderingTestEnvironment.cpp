#include <gtest/gtest.h>

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"

namespace
{
// Game objects, transforms, shaders, materials and renderers, as the player registers them.
class CameraRenderingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        InitializeRendererScene();
    }
    void TearDown() override
    {
        CleanupRendererScene();
        // Class clean-up forgets the hidden identity transform; the tests free it.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        Object::CleanupAllClasses();
    }
};

testing::Environment* const gCameraRenderingTestEnvironment =
    testing::AddGlobalTestEnvironment(new CameraRenderingTestEnvironment);
}  // namespace
