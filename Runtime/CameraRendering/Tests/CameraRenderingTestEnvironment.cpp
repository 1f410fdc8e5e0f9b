#include <gtest/gtest.h>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
// Game objects, transforms, textures, shaders, materials, renderers and cameras, as the player
// registers them, and the camera tests' render-texture stand-in.
class CameraRenderingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTransformClasses();
        RegisterFrameManagerClasses();
        RegisterTextureClasses();
        RegisterShaderAssetClasses();
        RegisterMeshClasses();
        RegisterCameraRenderingClasses();
        RegisterNativeClass<RenderTextureStandIn>(&RenderTexture::InitializeClass, nullptr, &RenderTexture::CleanupClass);
        RegisterCullingTestClasses();
        // The forward loop reads the scene's fog and ambient through it.
        RegisterNativeClass<RenderSettings>(nullptr, nullptr, nullptr);
        // Lights, for the scenes that are lit and shadowed through a camera.
        RegisterNativeClass<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass);
        // The sky component a camera's game object may carry.
        RegisterNativeClass<Skybox>(nullptr, nullptr, &Skybox::CleanupClass);
        InitializeRegisteredClasses();
        InitializeRendererScene();
        SetTestScreenSize(200, 100);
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
