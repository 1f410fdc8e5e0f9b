/*
 * Combines three gates: the build's switches, the device's capabilities and the current quality
 * level. Missing build settings count as permission, while missing quality levels count as
 * refusal. The soft shadow answer does not ask DeviceSupportsShadows, so it adds to
 * AreShadowsEnabled and does not replace it.
 */
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"

#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Without quality levels there is no "shadows" value to allow shadows.
const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && !quality->GetLevels().empty() ? &quality->GetCurrent() : nullptr;
}

// Before the build settings are loaded their defaults apply, which have every shadow switch on.
bool BuildHasShadows()
{
    const BuildSettings* build = FindBuildSettings();
    return build == nullptr || build->hasShadows;
}

bool BuildHasSoftShadows()
{
    const BuildSettings* build = FindBuildSettings();
    return build == nullptr || (build->hasShadows && build->hasSoftShadows);
}
}  // namespace

bool DeviceSupportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && caps.hasRenderToCubemap && caps.hasShadowSupport &&
           caps.npotRenderTextureSupport != 0;
}

bool AreShadowsEnabled(int32_t lightType)
{
    if (!BuildHasShadows() || !DeviceSupportsShadows())
        return false;
    const QualitySetting* quality = CurrentQuality();
    if (quality == nullptr || quality->shadows == 0)
        return false;
    // With a shadowDistance of 0 a directional light is refused here, while a point or spot light
    // still passes.
    return lightType != kLightDirectional || quality->shadowDistance > 0.0f;
}

bool AreSoftShadowsEnabled()
{
    if (!BuildHasSoftShadows() || GetGraphicsCaps().isES2Level)
        return false;
    const QualitySetting* quality = CurrentQuality();
    // A quality level whose `shadows` is 1 passes AreShadowsEnabled but stops here; soft shadows
    // need 2 or more, and the distance test applies whatever the light type.
    return quality != nullptr && quality->shadows >= 2 && quality->shadowDistance > 0.0f;
}
