/*
 * Draws the shapes that cover a light's pixels in the deferred paths, and sets up the stencil
 * marking and cookie that go with them. DrawLightVolume picks a sphere, a pyramid or a screen
 * rectangle; the meshes come from a small table that LoadLightVolumeMeshes fills and that has to
 * be loaded before they are drawn, while rectangles need no mesh. The caller applies a pass first
 * and hands its vertex bindings to the drawing functions.
 */
#include "Runtime/CameraRendering/RenderLoops/LightVolumeDrawing.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr int32_t kMeshClassID = 43;
// The rectangle of a quad-drawn light lies just behind the near plane, so no surface is
// clipped away in front of it.
constexpr float kQuadDepthFactor = 1.001f;

// Remembers a mesh by instance ID and not by pointer, so a mesh that has since been destroyed
// resolves to null instead of dangling. ID 0 means not loaded.
struct LightVolumeMeshSlot
{
    const char* name;
    int32_t instanceID;
};
LightVolumeMeshSlot gLightVolumeMeshes[3] = {{"icosahedron.fbx", 0}, {"icosphere.fbx", 0}, {"pyramid.fbx", 0}};

// The indices follow the order of the table above, so the two must change together. A screen
// rectangle has no mesh and gives null.
LightVolumeMeshSlot* LightVolumeSlotOf(LightVolumeShape shape)
{
    switch (shape)
    {
        case LightVolumeShape::kCoarseSphere: return &gLightVolumeMeshes[0];
        case LightVolumeShape::kFineSphere: return &gLightVolumeMeshes[1];
        case LightVolumeShape::kPyramid: return &gLightVolumeMeshes[2];
        default: return nullptr;
    }
}

void DrawWholeLightVolumeMesh(RenderLoopContext& context, Mesh& mesh, const Matrix4x4f& matrix, const VertexInputBindings& bindings)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    // Changed vertex or index data is uploaded first, or the draw would use the buffers from
    // before the change.
    if ((mesh.GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged)) != 0)
        mesh.UploadMeshData();
    DrawMeshWithMatrix(bindings, mesh.GetDrawableMesh(), matrix, -1, 0, &context.worldToCamera);
}
}  // namespace

void LoadLightVolumeMeshes()
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    for (LightVolumeMeshSlot& slot : gLightVolumeMeshes)
    {
        // A mesh that is still alive is kept, so repeated calls only load what is missing.
        if (PPtr<Mesh>(slot.instanceID).Dereference() != nullptr)
            continue;
        // Without the row (no built-in resource file) there is nothing to load, and nothing to say.
        if (resources.GetResourceInstanceID(kMeshClassID, slot.name) == 0)
        {
            slot.instanceID = 0;
            continue;
        }
        Object* mesh = resources.GetResource(kMeshClassID, slot.name);
        slot.instanceID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    }
}

Mesh* GetLightVolumeMesh(LightVolumeShape shape)
{
    const LightVolumeMeshSlot* slot = LightVolumeSlotOf(shape);
    return slot != nullptr ? PPtr<Mesh>(slot->instanceID).Dereference() : nullptr;
}

void DrawLightVolume(RenderLoopContext& context, GfxDevice& device, const ActiveLight& light, bool asQuad,
                     const VertexInputBindings& bindings)
{
    const LightVolumeShape shape = asQuad ? LightVolumeShape::kScreenRectangle : ChooseLightVolumeShape(light);
    const float range = light.range;
    Matrix4x4f matrix;
    if (shape == LightVolumeShape::kCoarseSphere || shape == LightVolumeShape::kFineSphere)
    {
        matrix.SetTranslate(light.position);
        Matrix4x4f scale;
        scale.SetScale(Vector3f(range, range, range));
        matrix *= scale;
    }
    else if (shape == LightVolumeShape::kPyramid && light.lightData != nullptr && light.lightData->cotanHalfSpotAngle > 0.0f)
    {
        // The cotangent is that of half the spot angle, so this is range times its tangent: a 90
        // degree spot has cotangent 1 and a side equal to its range, a 60 degree one has 1.732
        // and, at range 10, a side of about 5.77. The check above prevents a division by zero.
        const float side = range / light.lightData->cotanHalfSpotAngle;
        matrix = light.lightData->localToWorld;
        Matrix4x4f scale;
        scale.SetScale(Vector3f(side, side, range));
        matrix *= scale;
    }
    else
    {
        // Also reached by a spot light without usable data. A rectangle at x 0.25 with width 0.5
        // runs from 0.25 to 0.75 of the viewport.
        const Rectf& rect = light.screenRect;
        DrawViewportQuad(context, device, bindings, rect.x, rect.x + rect.width, rect.y, rect.y + rect.height,
                         context.camera.GetNear() * kQuadDepthFactor);
        return;
    }
    if (Mesh* mesh = GetLightVolumeMesh(shape))
        DrawWholeLightVolumeMesh(context, *mesh, matrix, bindings);
}

// The depth reaches only the corner rays; the vertices themselves all lie at z 0 of the
// full-screen projection. The device's three matrices are saved first and put back at the end, so
// the caller's later draws are unaffected.
void DrawViewportQuad(RenderLoopContext& context, GfxDevice& device, const VertexInputBindings& bindings, float x0,
                      float x1, float y0, float y1, float depth)
{
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f projection = device.GetProjectionMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Camera& camera = context.camera;
    const float corners[4][2] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vector3f rays[4];
    for (int i = 0; i < 4; ++i)
        rays[i] = camera.ViewportToCameraPoint(Vector3f(corners[i][0], corners[i][1], depth));
    LoadFullScreenOrthoMatrix(kFullScreenOrthoNoHalfTexelOffset, device, 0.0f, camera.GetFar());
    device.ImmediateBegin(kPrimitiveQuads, &bindings);
    for (int i = 0; i < 4; ++i)
    {
        // Texture coordinate and normal are set before the vertex that takes them up; the shaders
        // receive the view ray as the normal.
        device.ImmediateTexCoordAll(corners[i][0], corners[i][1], 0.0f);
        device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
        device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
    }
    device.ImmediateEnd();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

const VertexInputBindings* SetupStencilMarkingPass(GfxDevice& device, PassGlobals& passGlobals, uint32_t layerBits)
{
    Material* material = Material::GetDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    // Applying the pass comes first because it sets the material's own render states, which would
    // otherwise replace the ones set below.
    const VertexInputBindings* bindings = material->SetPass(0, passGlobals);
    BlendStateDescription blend;
    blend.colorWriteMask = 0;
    blend.sourceColor = blend.sourceAlpha = 1;
    blend.destinationColor = blend.destinationAlpha = 0;
    device.SetBlendState(device.CreateBlendState(blend));
    RasterStateDescription raster;
    // Both faces of the volume must reach the stencil. A surface inside the volume lets just one
    // face pass the depth test and is inverted once; in front of or behind the volume neither or
    // both pass, and the bit ends as it began.
    raster.cullMode = 0;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthStateDescription depth;
    depth.write = 0;
    depth.compareFunction = 4;
    device.SetDepthState(device.CreateDepthState(depth));
    device.SetStencilState(device.CreateStencilState(StencilMarkingState(layerBits)), StencilMarkingReference(layerBits));
    return bindings;
}

void SetLightCookie(const SharedLightData& light, Material& material)
{
    static const FastPropertyName cookieName("_LightTexture0");
    Texture* cookie = light.GetCookie();
    // With no cookie on the light or in the settings, the material keeps the texture it already
    // has.
    if (cookie == nullptr)
        if (const RenderSettings* settings = FindRenderSettings())
            cookie = settings->GetSpotCookie();
    if (cookie != nullptr)
        RenderTexture::SetTextureOnMaterial(cookie, cookieName, material);
}
