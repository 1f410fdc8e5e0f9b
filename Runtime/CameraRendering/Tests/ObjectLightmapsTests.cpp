/*
 * Checks how one packed word of lightmap indices, together with the lightmaps mode, becomes shader
 * keywords and built-in texture parameters. The fixture makes a recording device current and fills
 * a settings object with two static and two realtime lightmaps. Textures land in the current
 * device and keywords in the PassGlobals handed to the call, so the table test presets both, runs
 * the setup and reads both back. A second test looks up the decode vectors in the property sheet
 * of the PassGlobals.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/ObjectLightmaps.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// Differs from the atlas IDs, from the fallback 0 and from the marker -7, so a texture ID read
// back tells which source wrote it.
int32_t BlackTextureID()
{
    return 500;
}

class ObjectLightmapsTest : public testing::Test
{
protected:
    ObjectLightmapsTest()
    {
        SetGfxDevice(&device);
        LightmapSettingsHooks hooks;
        hooks.blackTextureID = &BlackTextureID;  // every lightmap of the list below is "black"
        SetLightmapSettingsHooks(hooks);
        settings.SetLightmaps(std::vector<LightmapData>(2));
        // Each entry lists its IDs in the order lightmap, directionality, normal. Index 1 in mode
        // 1 therefore yields 41 and 42 and leaves 43 unused.
        const RealtimeAtlasTextureIDs atlas[] = {{{31, 32, 33}}, {{41, 42, 43}}};
        settings.SetRealtimeAtlasTextureIDs(atlas, 2);
        for (const char* name : kTextures)
            SetTexture(name, -7);
    }
    ~ObjectLightmapsTest() override
    {
        // A destructor body runs before the members are destroyed, so the global hooks and device
        // pointer are reset while the device they refer to still exists.
        SetLightmapSettingsHooks(LightmapSettingsHooks());
        SetGfxDevice(nullptr);
    }

    // Uses EXPECT because the ASSERT macros return without a value and can't stand in a function
    // that returns one.
    int32_t Texture(const char* name)
    {
        int row = -1;
        EXPECT_TRUE(IsBuiltinTexParam(name, &row)) << name;
        return device.GetBuiltinParamValues().GetTexEnv(row).textureID;
    }
    // Reads the whole entry and writes it back with a new ID, which keeps its other fields. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    void SetTexture(const char* name, int32_t id)
    {
        int row = -1;
        ASSERT_TRUE(IsBuiltinTexParam(name, &row)) << name;
        BuiltinTexEnv value = device.GetBuiltinParamValues().GetTexEnv(row);
        value.textureID = id;
        device.GetBuiltinParamValues().SetTexEnv(row, value);
    }

    // The order is shared with the textures column of the case table: two static parameters first,
    // then three realtime ones.
    static constexpr const char* kTextures[] = {"orvex_Lightmap", "orvex_LightmapInd", "orvex_DynamicLightmap",
                                                "orvex_DynamicDirectionality", "orvex_DynamicNormal"};
    RecordingGfxDevice device;
    LightmapSettings settings{kMemBaseObject, kCreateObjectDefault};
};
}  // namespace

TEST_F(ObjectLightmapsTest, KeywordsAndTexturesFollowTheIndicesAndTheMode)
{
    struct Case
    {
        // The low 16 bits hold the static index and the high 16 bits the dynamic one. 0x0001FFFE
        // means no static lightmap and dynamic lightmap 1, hence texture 41.
        uint32_t word;
        int32_t mode;
        int dirKeyword;
        bool lightmapOn;
        bool dynamicOn;
        int32_t textures[5];  // -7: left alone
    };
    const Case kCases[] = {
        // Neither lightmap: every keyword off, no texture touched.
        {0xFFFFFFFEu, 2, kKeywordDirLightmapOff, false, false, {-7, -7, -7, -7, -7}},
        {0xFFFFFFFFu, 1, kKeywordDirLightmapOff, false, false, {-7, -7, -7, -7, -7}},
        // A static lightmap; the directional keyword follows the mode.
        {0xFFFF0001u, 1, kKeywordDirLightmapCombined, true, false, {500, 500, -7, -7, -7}},
        {0xFFFF0000u, 2, kKeywordDirLightmapSeparate, true, false, {500, 500, -7, -7, -7}},
        {0xFFFF0000u, 0, kKeywordDirLightmapOff, true, false, {500, 500, -7, -7, -7}},
        // An index past the list gives the fallback pair.
        {0xFFFF0009u, 1, kKeywordDirLightmapCombined, true, false, {0, 0, -7, -7, -7}},
        // A dynamic lightmap: the atlas textures the mode reads.
        {0x0001FFFEu, 0, kKeywordDirLightmapOff, false, true, {-7, -7, 41, -7, -7}},
        {0x0001FFFEu, 1, kKeywordDirLightmapCombined, false, true, {-7, -7, 41, 42, -7}},
        {0x0000FFFFu, 2, kKeywordDirLightmapSeparate, false, true, {-7, -7, 31, 32, 33}},
        {0x0005FFFEu, 2, kKeywordDirLightmapSeparate, false, true, {-7, -7, 0, 0, 0}},
        // Both.
        {0x00010000u, 1, kKeywordDirLightmapCombined, true, true, {500, 500, 41, 42, -7}},
    };
    for (const Case& c : kCases)
    {
        // Parameters persist in the device between cases, so without this reset a texture left by
        // the previous case could pass for one set by this case.
        for (const char* name : kTextures)
            SetTexture(name, -7);
        settings.SetLightmapsMode(c.mode);
        PassGlobals context;
        // Start from the opposite of every expected keyword, to see each one set and cleared.
        for (int k : {kKeywordDirLightmapOff, kKeywordDirLightmapCombined, kKeywordDirLightmapSeparate,
                      kKeywordLightmapOff, kKeywordLightmapOn, kKeywordDynamicLightmapOff, kKeywordDynamicLightmapOn})
            context.keywords.Enable(k);
        SetupObjectLightmaps(settings, c.word, context);
        const ShaderKeywordMask& k = context.keywords;
        EXPECT_EQ(k.IsEnabled(kKeywordDirLightmapOff), c.dirKeyword == kKeywordDirLightmapOff) << std::hex << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordDirLightmapCombined), c.dirKeyword == kKeywordDirLightmapCombined) << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordDirLightmapSeparate), c.dirKeyword == kKeywordDirLightmapSeparate) << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordLightmapOn), c.lightmapOn) << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordLightmapOff), !c.lightmapOn) << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordDynamicLightmapOn), c.dynamicOn) << c.word;
        EXPECT_EQ(k.IsEnabled(kKeywordDynamicLightmapOff), !c.dynamicOn) << c.word;
        // Zero and -7 mean different things here: 0x0005FFFE has dynamic index 5, past the two
        // atlas entries, and must write 0, while an unused parameter must keep -7.
        for (int t = 0; t < 5; ++t)
            EXPECT_EQ(Texture(kTextures[t]), c.textures[t]) << kTextures[t] << " word " << c.word << " mode " << c.mode;
    }
}

TEST_F(ObjectLightmapsTest, GlobalsCarryBothDecodeVectors)
{
    PassGlobals context;
    SetLightmapGlobals(settings, context);
    // The lookup yields an offset into the sheet, which has to be checked for a negative value
    // before GetVectorAt uses it.
    const int lightmap = context.properties.FindVector(FastPropertyName("orvex_Lightmap_HDR"));
    const int dynamic = context.properties.FindVector(FastPropertyName("orvex_DynamicLightmap_HDR"));
    ASSERT_GE(lightmap, 0);
    ASSERT_GE(dynamic, 0);
    // The expected values come from the getters themselves, so this pins which vector goes under
    // which name, not the numbers in it.
    EXPECT_EQ(context.properties.GetVectorAt(lightmap), settings.GetLightmapDecodeValues());
    EXPECT_EQ(context.properties.GetVectorAt(dynamic), GetDynamicLightmapDecodeValues());
}
