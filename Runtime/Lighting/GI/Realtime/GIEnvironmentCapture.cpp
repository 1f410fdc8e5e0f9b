/*
 * Fills a six-face float cube with the scene's ambient light for the realtime GI. The ambient mode
 * picks the source: a sky material is captured, trilight colours are set face by face, and
 * everything else becomes one flat colour. The two colour paths scale by the ambient intensity
 * before converting from gamma to linear.
 */
#include "Runtime/Lighting/GI/Realtime/GIEnvironmentCapture.h"

#include <algorithm>
#include <cstddef>

#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/GI/Realtime/GISkyboxCapture.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/Lighting/RenderSettings.h"

namespace
{
constexpr int kCubeFaceCount = 6;
constexpr int kPositiveYFace = 2;
constexpr int kNegativeYFace = 3;

void FillFace(float* texels, int32_t resolution, int face, const float colour[4])
{
    // The caller's buffer must hold 6 * resolution * resolution * 4 floats. At resolution 16, face
    // 2 starts at float 2 * 16 * 16 * 4 = 2048.
    float* texel = texels + size_t(face) * size_t(resolution) * size_t(resolution) * 4;
    for (int32_t i = 0; i < resolution * resolution; ++i, texel += 4)
        std::copy(colour, colour + 4, texel);
}

// A trilight face goes through an 8-bit image first, so over-bright colours saturate at 1.
float QuantisedChannel(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128 / 255, about 0.502.
    return float(int(clamped * 255.0f + 0.5f)) / 255.0f;
}

void FillTrilight(const RenderSettings& settings, int32_t resolution, float* texels)
{
    for (int face = 0; face < kCubeFaceCount; ++face)
    {
        const ColorRGBA& source = face == kPositiveYFace   ? settings.m_AmbientSkyColor
                                  : face == kNegativeYFace ? settings.m_AmbientGroundColor
                                                           : settings.m_AmbientEquatorColor;
        const float intensity = settings.m_AmbientIntensity;
        const float colour[4] = {GIGammaToLinear(QuantisedChannel(source.r * intensity)),
                                 GIGammaToLinear(QuantisedChannel(source.g * intensity)),
                                 GIGammaToLinear(QuantisedChannel(source.b * intensity)), 1.0f};
        FillFace(texels, resolution, face, colour);
    }
}

void FillFlat(const RenderSettings& settings, int32_t resolution, float* texels)
{
    const ColorRGBA& sky = settings.m_AmbientSkyColor;
    const float intensity = settings.m_AmbientIntensity;
    // Unlike the trilight colours, these are not clamped, so 0.8 at intensity 2 enters the
    // conversion as 1.6. Alpha is scaled but stays out of the gamma conversion.
    const float colour[4] = {GIGammaToLinear(sky.r * intensity), GIGammaToLinear(sky.g * intensity),
                             GIGammaToLinear(sky.b * intensity), sky.a * intensity};
    for (int face = 0; face < kCubeFaceCount; ++face)
        FillFace(texels, resolution, face, colour);
}
}  // namespace

bool CaptureGIEnvironment(int32_t resolution, float* texels)
{
    RenderSettings* settings = FindRenderSettings();
    if (texels == nullptr || resolution <= 0 || settings == nullptr)
        return false;
    // Skybox mode without a usable material falls through to the flat fill, but a failed capture
    // is returned as it is, with no fallback colour.
    if (settings->m_AmbientMode == kAmbientSkybox)
        if (auto* sky = dynamic_cast<Material*>(settings->m_SkyboxMaterial.Dereference()))
            return CaptureSkyboxEnvironment(*settings, *sky, resolution, texels);
    if (settings->m_AmbientMode == kAmbientTrilight)
        FillTrilight(*settings, resolution, texels);
    else
        FillFlat(*settings, resolution, texels);
    return true;
}
