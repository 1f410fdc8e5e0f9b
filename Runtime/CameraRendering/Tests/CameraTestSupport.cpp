#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(RenderTextureStandIn)

RenderTextureStandIn::RenderTextureStandIn(MemoryLabel label, ObjectCreationMode mode) : RenderTexture(label, mode)
{
    // The surface sizes are copied here once, from the default 256 by 128. A test that later
    // changes width or height must change both surfaces too, because getSize reads the texture's
    // own fields.
    color.colorSurface = true;
    color.width = width;
    color.height = height;
    depth.width = width;
    depth.height = height;
}

namespace
{
std::vector<Object*> gObjects;

RenderTextureStandIn* AsStandIn(Object& texture)
{
    return dynamic_cast<RenderTextureStandIn*>(&texture);
}

}  // namespace

void InstallRenderTextureStandInSeam()
{
    CameraRenderTextureSeam& seam = GetCameraRenderTextureSeam();
    seam.getSize = [](Object& texture, int& width, int& height) {
        RenderTextureStandIn* standIn = AsStandIn(texture);
        if (standIn == nullptr)
            return false;
        width = standIn->width;
        height = standIn->height;
        return true;
    };
    // Pool textures are plain render textures: they give their own surfaces.
    seam.getColorSurface = [](Object& texture) -> RenderSurface* {
        if (RenderTextureStandIn* standIn = AsStandIn(texture))
            return &standIn->color;
        auto* plain = dynamic_cast<RenderTexture*>(&texture);
        return plain != nullptr ? plain->GetColorSurface() : nullptr;
    };
    seam.getDepthSurface = [](Object& texture) -> RenderSurface* {
        if (RenderTextureStandIn* standIn = AsStandIn(texture))
            return &standIn->depth;
        auto* plain = dynamic_cast<RenderTexture*>(&texture);
        return plain != nullptr ? plain->GetDepthSurface() : nullptr;
    };
    seam.getAntiAliasing = [](Object& texture) {
        RenderTextureStandIn* standIn = AsStandIn(texture);
        return standIn != nullptr ? standIn->antiAliasing : 1;
    };
    seam.releaseSurfaces = [](Object& texture) {
        // Only the call is counted; the surface records keep their contents, so a test can still
        // read them after a release.
        if (RenderTextureStandIn* standIn = AsStandIn(texture))
            ++standIn->releaseCount;
    };
}

void RemoveRenderTextureStandInSeam()
{
    // Assigning a default seam drops all hooks at once, including those a test has set by itself.
    GetCameraRenderTextureSeam() = CameraRenderTextureSeam{};
}

void SetTestScreenSize(int width, int height)
{
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(width, height, 3);
}

Camera* NewCamera(const char* name, float depth)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    auto* camera = static_cast<Camera*>(Object::Produce(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    camera->Reset();
    // The depth is set before activation and AfterLoad, so those steps already find the requested
    // value.
    camera->SetDepth(depth);
    gameObject->AddComponentInternal(camera);
    // Only the game object is listed, since its transform and camera are deleted through it.
    // Listing them as well would delete them twice.
    gObjects.push_back(gameObject);
    gameObject->SetActive(true);
    camera->AfterLoad(kAfterLoadCreatedOrCloned);
    return camera;
}

RenderTextureStandIn* NewRenderTexture()
{
    auto* texture = static_cast<RenderTextureStandIn*>(
        Object::Produce(RenderTextureStandIn::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gObjects.push_back(texture);
    return texture;
}

void DestroyTestObjects()
{
    // Newest objects go first, the reverse of the order in which they were made.
    for (auto it = gObjects.rbegin(); it != gObjects.rend(); ++it)
    {
        if (auto* gameObject = dynamic_cast<GameObject*>(*it))
        {
            // Deactivation comes while the components are all still attached.
            gameObject->SetActive(false);
            // Components leave from the last index down, so for NewCamera's objects the camera
            // goes before the transform. Each is detached before its deletion, so the game object
            // never holds a pointer to a deleted component.
            while (gameObject->GetComponentCount() > 0)
            {
                Component* component = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
                gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
                DeleteObject(component);
            }
        }
        DeleteObject(*it);
    }
    gObjects.clear();
}

Transform& CameraTransformOf(Camera& camera)
{
    // The camera must be attached to a game object that has a transform; neither pointer is
    // checked.
    return *static_cast<Transform*>(camera.GetGameObject()->GetTransform());
}
