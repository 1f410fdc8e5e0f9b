/*
 * Mixes two cube maps into a third with one quad for each face of each mip. The textures and the
 * blend weight are the same for every quad and sit on the material, while the mip level changes
 * and travels in the context's sheet.
 */
#include "Runtime/CameraRendering/CubemapUtilities.h"

#include <algorithm>

#include "Runtime/CameraRendering/CubeDrawContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TexturesImages/RenderTexture.h"

bool CubemapBlend(RenderTexture* textureA, RenderTexture* textureB, RenderTexture& destination, float blend)
{
    Material* material = GetCubeUtilityMaterial("Hidden/CubeBlend");
    GfxDevice* device = PeekGfxDevice();
    if (material == nullptr || device == nullptr)
        return false;
    static const FastPropertyName texA("_TexA");
    static const FastPropertyName texB("_TexB");
    static const FastPropertyName value("_value");
    static const FastPropertyName level("_Level");
    // These values must be on the material before SetMaterial below prepares its pass.
    material->SetTexture(texA, textureA);
    material->SetTexture(texB, textureB);
    material->SetFloat(value, std::clamp(blend, 0.0f, 1.0f));

    DeviceMatrixScope matrices(*device);
    CubeDrawContext context(*device);
    context.SetMaterial(material);
    // A destination 128 wide gives mips 0 to 7, since 128 >> 7 is 1 and 128 >> 8 is 0.
    for (int32_t mip = 0; (destination.GetWidth() >> mip) > 0; ++mip)
    {
        for (int32_t face = 0; face < 6; ++face)
        {
            // Set inside the face loop because DrawCubeFace empties the sheet after each quad.
            context.properties.SetFloat(level, float(mip), false);
            DrawCubeFace(context, destination, mip, face, 0.0f);
        }
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return true;
}
