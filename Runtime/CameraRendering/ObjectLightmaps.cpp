/*
 * Turns an object's packed pair of lightmap indices into shader state. SetupObjectLightmaps picks
 * one keyword from each of three groups (directional, static, dynamic) in the pass's mask and, for
 * the kinds of lightmap the object has, writes texture IDs into the device's built-in parameter
 * values. SetLightmapGlobals stands apart from that per-object path and puts the two HDR decode
 * vectors into the pass's property sheet.
 */
#include "Runtime/CameraRendering/ObjectLightmaps.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"

namespace
{
constexpr uint32_t kNoStaticLightmap = 0xFFFE;  // 0xFFFE and 0xFFFF
constexpr uint32_t kNoDynamicLightmap = 0xFFFF;

// The values index both kNames and rows in SetBuiltinTexture, so the order here must match kNames.
// A new entry also needs its own -2 in rows: left out, it would start as 0 and pass for a row
// already found.
enum LightmapTexture
{
    kLightmap,
    kLightmapInd,
    kDynamicLightmap,
    kDynamicDirectionality,
    kDynamicNormal,
    kLightmapTextureCount,
};

void SetBuiltinTexture(GfxDevice* device, LightmapTexture which, int32_t textureID)
{
    static const char* const kNames[kLightmapTextureCount] = {
        "orvex_Lightmap", "orvex_LightmapInd", "orvex_DynamicLightmap", "orvex_DynamicDirectionality",
        "orvex_DynamicNormal",
    };
    static int rows[kLightmapTextureCount] = {-2, -2, -2, -2, -2};
    if (device == nullptr)
        return;
    // -2 means not looked up yet, -1 means there is no such built-in parameter. A failed lookup is
    // stored as -1, so the name is not searched for again.
    if (rows[which] == -2 && !IsBuiltinTexParam(kNames[which], &rows[which]))
        rows[which] = -1;
    if (rows[which] < 0)
        return;
    // The entry is read, changed and written back so that its other fields keep their values.
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    BuiltinTexEnv texture = values.GetTexEnv(rows[which]);
    texture.textureID = textureID;
    texture.dimension = kTexDim2D;
    values.SetTexEnv(rows[which], texture);
}

// Exactly one keyword of the group is left enabled.
void SelectKeyword(ShaderKeywordMask& keywords, const int* group, int count, int chosen)
{
    // The chosen keyword is switched off too and comes back on below, so the loop needs no special
    // case for it.
    for (int i = 0; i < count; ++i)
        keywords.Disable(group[i]);
    keywords.Enable(chosen);
}
}  // namespace

void SetupObjectLightmaps(const LightmapSettings& lightmapSettings, uint32_t lightmapWord, PassGlobals& passContext)
{
    // For example, 0xFFFF0003 gives static index 3 and dynamic index 0xFFFF: a static lightmap and
    // no dynamic one.
    const uint32_t staticIndex = lightmapWord & 0xFFFFu;
    const uint32_t dynamicIndex = lightmapWord >> 16;
    const bool hasStatic = staticIndex < kNoStaticLightmap;
    const bool hasDynamic = dynamicIndex != kNoDynamicLightmap;
    const int32_t mode = lightmapSettings.GetLightmapsMode();
    ShaderKeywordMask& keywords = passContext.keywords;
    GfxDevice* device = GetGfxDevice();

    static const int kDirectional[] = {kKeywordDirLightmapOff, kKeywordDirLightmapCombined,
                                       kKeywordDirLightmapSeparate};
    int directional = kKeywordDirLightmapOff;
    if (hasStatic || hasDynamic)
        directional = mode == 2 ? kKeywordDirLightmapSeparate
                                : (mode == 1 ? kKeywordDirLightmapCombined : kKeywordDirLightmapOff);
    SelectKeyword(keywords, kDirectional, 3, directional);

    static const int kStatic[] = {kKeywordLightmapOff, kKeywordLightmapOn};
    if (!hasStatic)
    {
        // No texture is cleared here: IDs written for an earlier object stay in the device's
        // values, and just the keyword changes.
        SelectKeyword(keywords, kStatic, 2, kKeywordLightmapOff);
    }
    else
    {
        SelectKeyword(keywords, kStatic, 2, kKeywordLightmapOn);
        const LightmapTextureIDs ids = lightmapSettings.GetLightmapTextureIDs(int(staticIndex));
        SetBuiltinTexture(device, kLightmap, ids.lightmap);
        SetBuiltinTexture(device, kLightmapInd, ids.indirect);
    }

    static const int kDynamic[] = {kKeywordDynamicLightmapOff, kKeywordDynamicLightmapOn};
    if (!hasDynamic)
    {
        SelectKeyword(keywords, kDynamic, 2, kKeywordDynamicLightmapOff);
        return;
    }
    SelectKeyword(keywords, kDynamic, 2, kKeywordDynamicLightmapOn);
    const RealtimeAtlasTextureIDs atlas = lightmapSettings.GetRealtimeAtlasTextureIDs(int(dynamicIndex));
    SetBuiltinTexture(device, kDynamicLightmap, atlas.textures[0]);
    // Mode 0 writes one atlas texture, mode 1 adds the directionality, and mode 2 adds the normals
    // as well.
    if (mode != 0)
        SetBuiltinTexture(device, kDynamicDirectionality, atlas.textures[1]);
    if (mode == 2)
        SetBuiltinTexture(device, kDynamicNormal, atlas.textures[2]);
}

void SetLightmapGlobals(const LightmapSettings& lightmapSettings, PassGlobals& passContext)
{
    static const FastPropertyName kLightmapHDR("orvex_Lightmap_HDR");
    static const FastPropertyName kDynamicLightmapHDR("orvex_DynamicLightmap_HDR");
    passContext.properties.SetVector(kLightmapHDR, lightmapSettings.GetLightmapDecodeValues(), false);
    passContext.properties.SetVector(kDynamicLightmapHDR, GetDynamicLightmapDecodeValues(), false);
}
