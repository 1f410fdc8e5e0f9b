/*
 * Draws single cube-map faces as textured quads and keeps one material for each of three built-in
 * cube shaders. A caller gets its material by name, hands it to SetMaterial, then fills the
 * context's property sheet and calls DrawCubeFace for each face. The sheet is emptied by every
 * draw, so its values must be set again before the next one. The material table is shared by all
 * callers and has no lock.
 */
#include "Runtime/CameraRendering/CubeDrawContext.h"

#include <cstring>

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// Hide and don't save: the cube-map materials are the engine's own.
constexpr uint32_t kCubeMaterialHideFlags = 61;

struct CubeMaterialSlot
{
    const char* shaderName;
    // An instance ID is kept instead of a pointer, so a material that has since been destroyed
    // resolves to null and is made again.
    int32_t materialID;
};
CubeMaterialSlot gCubeMaterials[] = {
    {"Hidden/CubeBlend", 0},
    {"Hidden/CubeCopy", 0},
    {"Hidden/CubeBlur", 0},
};

struct CubeFaceCorners
{
    // The four corners of a face average to its axis: for face 0 they give (1, 0, 0). The faces
    // run +X, -X, +Y, -Y, +Z, -Z.
    float corner[4][3];
};
// The direction each corner of a face looks along, as the cube map addresses its faces.
const CubeFaceCorners kCubeFaceCorners[6] = {
    {{{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}},
    {{{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}},
    {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}},
    {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}},
    {{{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}},
    {{{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}},
};

void EmitCubeCorner(GfxDevice& device, const float* direction, float x, float y, float z)
{
    device.ImmediateTexCoordAll(direction[0], direction[1], direction[2]);
    device.ImmediateVertex(x, y, z);
}
}  // namespace

void CubeDrawContext::SetMaterial(Material* newMaterial)
{
    // Setting the same material again does not prepare it again. Set the material's own values
    // before this call, and pass whatever changes per quad through the property sheet.
    if (newMaterial == material)
        return;
    material = newMaterial;
    passIndex = 0;
    preparedPass = nullptr;
    PassGlobals* globals = GetPassGlobals();
    if (material == nullptr || globals == nullptr)
        return;
    Shader* shader = material->GetShader();
    preparedPass = material->SetPass(passIndex, *globals, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
}

void DrawCubeFace(CubeDrawContext& context, RenderTexture& destination, int32_t mip, int32_t face, float depth)
{
    if (face < 0 || face >= 6)
        return;
    GfxDevice& device = context.device;
    RenderTexture::SetActive(&destination, mip, face, 0);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The clear acts on the active target, so it must follow SetActive. The quad then covers the
    // whole face, which hides the clear colour.
    if (caps.needsClearAfterSetTarget || caps.hasTiledGPU)
        device.Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{1.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    // The device receives a copy, so the sheet can be emptied at once and nothing from this quad
    // leaks into the next.
    device.SetShaderPropertiesCopied(context.properties);
    context.properties.Clear(true);

    const CubeFaceCorners& corners = kCubeFaceCorners[face];
    device.ImmediateBegin(kPrimitiveQuads, context.preparedPass);
    // The corners are sent in the order 0, 3, 2, 1 to match the positions (0,0), (0,1), (1,1),
    // (1,0). Changing one order without the other mirrors or turns the face.
    EmitCubeCorner(device, corners.corner[0], 0.0f, 0.0f, depth);
    EmitCubeCorner(device, corners.corner[3], 0.0f, 1.0f, depth);
    EmitCubeCorner(device, corners.corner[2], 1.0f, 1.0f, depth);
    EmitCubeCorner(device, corners.corner[1], 1.0f, 0.0f, depth);
    device.ImmediateEnd();
}

Material* GetCubeUtilityMaterial(const char* shaderName)
{
    for (CubeMaterialSlot& slot : gCubeMaterials)
    {
        if (std::strcmp(slot.shaderName, shaderName) != 0)
            continue;
        if (Material* material = PPtr<Material>(slot.materialID).Dereference())
            return material;
        // When the shader is missing the slot stays at 0, so the next call searches for it again.
        slot.materialID = 0;
        Shader* shader = FindBuiltinHiddenShader(shaderName);
        if (shader == nullptr)
            return nullptr;
        Material* material = Material::CreateMaterial(shader, kCubeMaterialHideFlags);
        if (material != nullptr)
            slot.materialID = material->GetInstanceID();
        return material;
    }
    return nullptr;
}

Material* GetCubeUtilityMaterialIfMade(const char* shaderName)
{
    for (const CubeMaterialSlot& slot : gCubeMaterials)
        if (std::strcmp(slot.shaderName, shaderName) == 0)
            return PPtr<Material>(slot.materialID).Dereference();
    return nullptr;
}

void ForgetCubeUtilityMaterials()
{
    for (CubeMaterialSlot& slot : gCubeMaterials)
        slot.materialID = 0;
}
