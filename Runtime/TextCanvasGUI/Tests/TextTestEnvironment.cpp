#include <gtest/gtest.h>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

namespace
{
// Textures, shaders, meshes, cameras, fonts, script components and the canvas classes as the
// player registers them; the font class starts FreeType, the Canvas class its manager.
class TextTestEnvironment : public testing::Environment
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
        RegisterTextClasses();
        RegisterMonoClasses();
        RegisterCanvasClasses();
        InitializeRegisteredClasses();
        InitializeRendererScene();
    }
    void TearDown() override
    {
        CleanupRendererScene();
        // Class clean-up forgets the renderers' hidden identity transform; the tests free it.
        if (Transform* identity = Renderer::GetIdentityTransform())
            DestroyObjectImmediate(identity->GetGameObject(), true);
        Object::CleanupAllClasses();
    }
};

testing::Environment* const gTextTestEnvironment = testing::AddGlobalTestEnvironment(new TextTestEnvironment);
}  // namespace
