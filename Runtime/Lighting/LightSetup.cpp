/*
 * Translates one SharedLightData into a DeviceLightData record and into the built-in parameters,
 * keywords and texture property that a per-light pass reads. SetupLightPassConstants is the
 * combined path: it writes the position, lets CalculateLightMatrix fill the matrix, then sets the
 * type keywords and the colour. The colour comes from light.deviceLight, so ComputeDeviceLightData
 * must have filled that record first. Shadow keywords have their own calls. Built-in values go to
 * the current graphics device, while keywords and the texture go to the PassGlobals the caller
 * hands in.
 */
#include "Runtime/Lighting/LightSetup.h"

#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/LightBuiltinRows.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
int VectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

int MatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

LightBuiltinRows LookUpRows()
{
    LightBuiltinRows rows{};
    rows.worldSpaceLightPos0 = VectorRow("_WorldSpaceLightPos0");
    rows.lightColor0 = VectorRow("_LightColor0");
    rows.lightMatrix0 = MatrixRow("_LightMatrix0");
    char name[32];
    for (int i = 0; i < 8; ++i)
    {
        snprintf(name, sizeof(name), "orvex_LightColor%d", i);
        rows.vertexLightColor[i] = VectorRow(name);
        snprintf(name, sizeof(name), "orvex_LightPosition%d", i);
        rows.vertexLightPosition[i] = VectorRow(name);
        snprintf(name, sizeof(name), "orvex_SpotDirection%d", i);
        rows.vertexSpotDirection[i] = VectorRow(name);
        snprintf(name, sizeof(name), "orvex_LightAtten%d", i);
        rows.vertexLightAtten[i] = VectorRow(name);
    }
    rows.vertexLightParams = VectorRow("orvex_VertexLightParams");
    rows.fourLightPosX = VectorRow("orvex_4LightPosX0");
    rows.fourLightPosY = VectorRow("orvex_4LightPosY0");
    rows.fourLightPosZ = VectorRow("orvex_4LightPosZ0");
    rows.fourLightAtten = VectorRow("orvex_4LightAtten0");
    return rows;
}

bool HasNativeShadowMaps()
{
    return GetGraphicsCaps().hasNativeShadowMap;
}

int QualityShadowProjection()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowProjection : QualitySetting().shadowProjection;
}

// Walks the bits from kKeywordSpot to kKeywordPointCookie, so the light-type keywords have to stay
// consecutive; a keyword numbered between them would be cleared too.
void ClearLightTypeKeywords(ShaderKeywordMask& keywords)
{
    for (int bit = kKeywordSpot; bit <= kKeywordPointCookie; ++bit)
        keywords.Disable(bit);
}

Texture* DefaultLightTexture(const SharedLightData& light)
{
    if (light.m_Type == kLightPoint)
        return GetBuiltinAttenuationTexture();
    if (light.m_Type == kLightSpot)
    {
        const RenderSettings* settings = FindRenderSettings();
        return settings != nullptr ? settings->GetSpotCookie() : nullptr;
    }
    return nullptr;
}
}  // namespace

const LightBuiltinRows& GetLightBuiltinRows()
{
    static const LightBuiltinRows rows = LookUpRows();
    return rows;
}

FastPropertyName GetLightTexture0ID()
{
    static const FastPropertyName id("_LightTexture0");
    return id;
}

void ComputeDeviceLightData(const SharedLightData& light, DeviceLightData& out)
{
    const Vector3f position = light.localToWorld.GetPosition();
    const Vector3f forward = light.localToWorld.GetAxis(2);
    // A light without extent is never drawn; 0 keeps its record free of infinities.
    const float quadratic = light.m_Range > 0.0f ? 25.0f / (light.m_Range * light.m_Range) : 0.0f;
    switch (light.m_Type)
    {
        case kLightSpot:
            out.position = Vector4f(position.x, position.y, position.z, 1.0f);
            out.direction = Vector4f(forward.x, forward.y, forward.z, 0.0f);
            out.spotAngle = light.m_SpotAngle;
            // With range 10 this is 25 / 100 = 0.25; at a distance equal to the range, the factor
            // times the squared distance comes to 25 whatever the range.
            out.quadraticAttenuation = quadratic;
            break;
        case kLightDirectional:
            // A directional light has no position: the slot holds its forward axis with w = 0, and
            // SetupLightPassConstants writes the opposite sign to the shader built-in.
            out.position = Vector4f(forward.x, forward.y, forward.z, 0.0f);
            out.quadraticAttenuation = 0.0f;
            out.spotAngle = -1.0f;
            out.direction = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
            break;
        case kLightPoint:
            out.position = Vector4f(position.x, position.y, position.z, 1.0f);
            out.spotAngle = -1.0f;
            out.quadraticAttenuation = quadratic;
            out.direction = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
            break;
        // An area light leaves position, direction, spot angle and attenuation as the caller
        // passed them; only colour, range and type are written below.
        case kLightArea:
            break;
        default:
            ErrorStringObject("Unsupported light type", light.ownerInstanceID);
            break;
    }

    // Intensity is applied before the conversion, so in linear space the product is converted:
    // intensity 2 and red 0.5 convert 1.0, not 0.5. Alpha is scaled too but not converted.
    const float intensity = light.m_Intensity;
    ColorRGBA color(intensity * light.m_Color.r, intensity * light.m_Color.g, intensity * light.m_Color.b,
                    intensity * light.m_Color.a);
    if (GetEffectiveColorSpace() == 1)
    {
        color.r = SRGBToLinearValue(color.r);
        color.g = SRGBToLinearValue(color.g);
        color.b = SRGBToLinearValue(color.b);
    }
    out.color = color;
    out.range = light.m_Range;
    out.lightType = light.m_Type;
}

void SetLightTypeKeywords(const SharedLightData& light, PassGlobals& passContext)
{
    ShaderKeywordMask& keywords = passContext.keywords;
    ClearLightTypeKeywords(keywords);
    switch (light.m_Type)
    {
        case kLightSpot:
            keywords.Enable(kKeywordSpot);
            break;
        case kLightDirectional:
            keywords.Enable(light.hasCookie ? kKeywordDirectionalCookie : kKeywordDirectional);
            break;
        case kLightPoint:
            keywords.Enable(light.hasCookie ? kKeywordPointCookie : kKeywordPoint);
            break;
        default:
            break;
    }
}

// Picks one map keyword from three: screen-space, cube for point lights, depth for the rest.
// Shadow type 0 still gets one of them, since kKeywordShadowsOff is only cleared here; a pass
// without shadows goes through SetShadowKeywordsOff.
void SetShadowKeywords(PassGlobals& passContext, int lightType, int shadowType, bool screenSpace, bool softAllowed)
{
    ShaderKeywordMask& keywords = passContext.keywords;
    keywords.Disable(kKeywordShadowsOff);
    keywords.Disable(kKeywordShadowsSoft);
    keywords.Disable(kKeywordShadowsNative);
    if (shadowType == 2 && softAllowed)
        keywords.Enable(kKeywordShadowsSoft);

    // Split spheres need quality projection 1, some shadow type and a directional light; otherwise
    // the keyword is cleared so that an earlier light's choice does not linger.
    if (QualityShadowProjection() == 1 && shadowType != 0 && lightType == kLightDirectional)
    {
        keywords.Enable(kKeywordShadowsSplitSpheres);
    }
    else
    {
        keywords.Disable(kKeywordShadowsOff);
        keywords.Disable(kKeywordShadowsSplitSpheres);
        keywords.Disable(kKeywordShadowsNative);
    }

    keywords.Disable(kKeywordShadowsOff);
    keywords.Disable(kKeywordShadowsDepth);
    keywords.Disable(kKeywordShadowsScreen);
    keywords.Disable(kKeywordShadowsCube);
    keywords.Disable(kKeywordShadowsNative);

    if (screenSpace)
    {
        keywords.Enable(kKeywordShadowsScreen);
        // For screen-space shadows the graphics setting overrides the hardware: with it on, the
        // native keyword stays off even where native shadow maps exist. The depth case below looks
        // at the hardware alone.
        const bool forceScreenSpace = HasGraphicsSettings() && GetGraphicsSettings().GetUseScreenSpaceShadows();
        if (HasNativeShadowMaps() && !forceScreenSpace)
            keywords.Enable(kKeywordShadowsNative);
    }
    else if (lightType == kLightPoint)
    {
        keywords.Enable(kKeywordShadowsCube);
    }
    else
    {
        keywords.Enable(kKeywordShadowsDepth);
        if (HasNativeShadowMaps())
            keywords.Enable(kKeywordShadowsNative);
    }
}

// Clears the whole run of shadow bits, kKeywordShadowsSingleCascade included, so the enumerators
// must stay consecutive. The off bit lies in that run and has to be enabled after the loop.
void SetShadowKeywordsOff(PassGlobals& passContext)
{
    for (int bit = kKeywordShadowsOff; bit <= kKeywordShadowsSingleCascade; ++bit)
        passContext.keywords.Disable(bit);
    passContext.keywords.Enable(kKeywordShadowsOff);
}

void SetLightColorAndCookie(const SharedLightData& light, PassGlobals& passContext, float factor)
{
    const ColorRGBA& color = light.deviceLight.color;
    GetGfxDevice()->GetBuiltinParamValues().SetVector(
        GetLightBuiltinRows().lightColor0,
        Vector4f(color.r * factor, color.g * factor, color.b * factor, color.a * factor));

    if (light.m_Type != kLightPoint && light.m_Type != kLightDirectional && light.m_Type != kLightSpot)
        return;
    Texture* texture = light.hasCookie ? light.GetCookie() : nullptr;
    if (texture == nullptr)
        texture = DefaultLightTexture(light);
    if (texture != nullptr)
        passContext.properties.SetTextureID(GetLightTexture0ID(), texture->GetTextureID(), texture->GetDimension());
}

void CalculateLightMatrix(const SharedLightData& light, Matrix4x4f& out)
{
    const Matrix4x4f& worldToLocal = light.worldToLocal;
    switch (light.m_Type)
    {
        case kLightPoint:
        {
            const float inverseRange = 1.0f / light.m_Range;
            Matrix4x4f scale;
            scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
            // Products apply right to left: a world point goes to light space first, then is
            // divided by the range. With range 10, a point 5 units away in light space ends at
            // length 0.5, and the edge of the range at 1.
            out = scale;
            out *= worldToLocal;
            break;
        }
        case kLightDirectional:
        {
            if (!light.hasCookie)
                break;
            const float inverseSize = 1.0f / light.m_CookieSize;
            Matrix4x4f scale;
            // Depth is flattened to 0, and the cookie is centred on the light: with size 10,
            // light-space x from -5 to 5 becomes -0.5 to 0.5 and, after the shift, 0 to 1.
            scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
            out.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
            out *= scale;
            out *= worldToLocal;
            break;
        }
        case kLightSpot:
        {
            const float inverseRange = 1.0f / light.m_Range;
            Matrix4x4f projection;
            projection.SetIdentity();
            // Row 3 makes w grow with depth, w = 2z / cotangent, so a divide by w gives the cone
            // the same width at every depth. For a cotangent of 1, the edge point x = z = 4 with
            // range 8 has scaled x 0.5 and w 1, hence 0.5; the opposite edge gives -0.5.
            projection.Get(3, 2) = 2.0f / light.cotanHalfSpotAngle;
            projection.Get(3, 3) = 0.0f;
            Matrix4x4f scale;
            scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
            out = projection;
            out *= scale;
            out *= worldToLocal;
            break;
        }
        default:
            break;
    }
}

void SetupLightPassConstants(const SharedLightData& light, PassGlobals& passContext, float factor)
{
    BuiltinShaderParamValues& params = GetGfxDevice()->GetBuiltinParamValues();
    const LightBuiltinRows& rows = GetLightBuiltinRows();
    if (light.m_Type == kLightDirectional)
    {
        const Vector3f forward = light.localToWorld.GetAxis(2);
        // The negated forward axis points from the scene towards the light; w = 0 tells a
        // direction from a position.
        params.SetVector(rows.worldSpaceLightPos0, Vector4f(-forward.x, -forward.y, -forward.z, 0.0f));
    }
    else
    {
        const Vector3f position = light.localToWorld.GetPosition();
        params.SetVector(rows.worldSpaceLightPos0, Vector4f(position.x, position.y, position.z, 1.0f));
    }
    // CalculateLightMatrix leaves its output alone for some lights, so the current built-in is
    // read first; writing it back then keeps the old matrix.
    Matrix4x4f lightMatrix = params.GetMatrix(rows.lightMatrix0);
    CalculateLightMatrix(light, lightMatrix);
    params.SetMatrix(rows.lightMatrix0, lightMatrix);
    SetLightTypeKeywords(light, passContext);
    SetLightColorAndCookie(light, passContext, factor);
}
