/*
 * Works out a camera's shadow fade terms and the scene's ambient colour and writes them into the
 * device's builtin shader values. The fade terms come from the camera alone and are returned even
 * when there is no device; only the publishing needs one. The ambient colour goes through the
 * per-channel conversion when the linear colour space is active.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredLoopGlobals.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"

namespace
{
constexpr int kLinearColorSpaceCode = 1;

int DeferredGlobalsVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}
}  // namespace

float AmbientChannelToLinear(float value)
{
    // The straight toe also takes zero and negative input, which so never reaches the fractional
    // power, where a negative base can give NaN; 0.04045 becomes about 0.00313.
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 2.2f);
}

Vector4f PublishDeferredFadeAndAmbient(const Camera& camera)
{
    Vector4f centerAndType(0.0f, 0.0f, 0.0f, 0.0f);
    float distance = 0.0f;
    float radius = 0.0f;
    GetShadowFadeCenterAndType(camera, centerAndType, distance, radius);
    const Vector4f fade = CalculateShadowFadeParams(camera, 1.0f, distance, radius);
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return fade;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    static const int fadeCenterRow = DeferredGlobalsVectorRow("orvex_ShadowFadeCenterAndType");
    static const int ambientRow = DeferredGlobalsVectorRow("orvex_Ambient");
    values.SetVector(fadeCenterRow, centerAndType);
    // Without render settings this zero colour is still published, so the row does not keep an
    // earlier ambient.
    ColorRGBA ambient(0.0f, 0.0f, 0.0f, 0.0f);
    if (const RenderSettings* settings = FindRenderSettings())
        ambient = settings->GetAmbientSkyColor();
    if (GetEffectiveColorSpace() == kLinearColorSpaceCode)
    {
        ambient.r = AmbientChannelToLinear(ambient.r);
        ambient.g = AmbientChannelToLinear(ambient.g);
        ambient.b = AmbientChannelToLinear(ambient.b);
    }
    values.SetVector(ambientRow, Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));
    return fade;
}
