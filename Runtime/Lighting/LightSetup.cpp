#include "Runtime/Lighting/LightSetup.h"

#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShadersMaterials/PassGlobals.h"

void ComputeDeviceLightData(const SharedLightData&, DeviceLightData&) {}
void SetLightTypeKeywords(const SharedLightData&, PassGlobals&) {}
void SetShadowKeywords(PassGlobals&, int, int, bool, bool) {}
void SetShadowKeywordsOff(PassGlobals&) {}
void SetLightColorAndCookie(const SharedLightData&, PassGlobals&, float) {}
void CalculateLightMatrix(const SharedLightData&, Matrix4x4f&) {}
void SetupLightPassConstants(const SharedLightData&, PassGlobals&, float) {}
FastPropertyName GetLightTexture0ID()
{
    static const FastPropertyName id("_LightTexture0");
    return id;
}
