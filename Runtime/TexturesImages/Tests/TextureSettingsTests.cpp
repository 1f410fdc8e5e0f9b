/*
 * Follows texture settings from setters, loading and global switches to the parameters that a
 * recording device receives. Changing a field through Settings() sends nothing by itself; an
 * applying setter, ApplySettings or a change of the anisotropy mode does, and the tests then read
 * the last recorded call. The anisotropy mode and limits, the mip skip, the colour space query and
 * the graphics caps are shared by the whole process, so a test that changes one affects what later
 * code sees. The remaining tests cover the stored form of the settings and the order in which
 * device textures are released and uploaded again.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/Tests/TextureTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The mode is the global one under which the row is checked; filter and aniso belong to the
// texture, and applied is what the device should get.
struct AnisoCase
{
    int32_t mode;
    int32_t filter;
    int32_t aniso;
    int32_t applied;
};

TEST_F(TextureTest, EffectiveAnisotropyFollowsTheFilterTheLevelAndTheModeLimits)
{
    // Forcing lifts a level to at least 9 but never turns filtering on: level 0 and the point
    // filter still give 1. The upper limit of 16 holds in both modes that filter, so 20 becomes
    // 16.
    const AnisoCase kCases[] = {
        {Texture::kAnisoPerTexture, GLTextureSettings::kFilterPoint, 16, 1},  // unfiltered
        {Texture::kAnisoPerTexture, GLTextureSettings::kFilterBilinear, 0, 1},  // off
        {Texture::kAnisoPerTexture, GLTextureSettings::kFilterBilinear, 2, 2},
        {Texture::kAnisoPerTexture, GLTextureSettings::kFilterTrilinear, 20, 16},
        {Texture::kAnisoForcedOn, GLTextureSettings::kFilterBilinear, 2, 9},  // lifted to the forced minimum
        {Texture::kAnisoForcedOn, GLTextureSettings::kFilterBilinear, 12, 12},
        {Texture::kAnisoForcedOn, GLTextureSettings::kFilterBilinear, 20, 16},
        {Texture::kAnisoForcedOn, GLTextureSettings::kFilterBilinear, 0, 1},
        {Texture::kAnisoForcedOn, GLTextureSettings::kFilterPoint, 4, 1},
        {Texture::kAnisoDisabled, GLTextureSettings::kFilterTrilinear, 8, 1},
    };
    std::vector<TestTexture*> made;
    for (const AnisoCase& c : kCases)
    {
        TestTexture* texture = NewTexture();
        texture->Settings().m_FilterMode = c.filter;
        texture->Settings().m_Aniso = c.aniso;
        // Keeps made[i] paired with kCases[i]; the check below relies on the same index in both.
        made.push_back(texture);
    }
    // Per-texture comes last because setting the mode already in force applies nothing. Starting
    // with it could leave no recorded call to read.
    for (int32_t mode : {Texture::kAnisoDisabled, Texture::kAnisoForcedOn, Texture::kAnisoPerTexture})
    {
        // Changing the mode re-applies every live texture at once.
        Texture::SetAnisotropicFilteringMode(mode, false);
        for (size_t i = 0; i < made.size(); ++i)
        {
            // Each pass re-applies the textures of the other rows too, but their expected values
            // hold under another mode.
            if (kCases[i].mode != mode)
                continue;
            EXPECT_EQ(LastParamsOf(*made[i]).anisotropy, kCases[i].applied)
                << "mode " << mode << " filter " << kCases[i].filter << " aniso " << kCases[i].aniso;
        }
    }
}

TEST_F(TextureTest, TheModeAlreadySetReappliesNothingUnlessForced)
{
    // A single live texture makes the forced call count exactly 1; a second one would add its own
    // call.
    NewTexture();
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture, false);
    EXPECT_EQ(ParamsCallCount(), 0u);
    Texture::SetAnisotropicFilteringMode(Texture::kAnisoPerTexture, true);
    EXPECT_EQ(ParamsCallCount(), 1u);
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), Texture::kAnisoPerTexture);
}

TEST_F(TextureTest, OutOfRangeAnisoLimitsAreReportedKeptAndUsed)
{
    TestTexture* texture = NewTexture();
    LogCapture log;
    // One limit lies below the range and one above it, so each must be reported once and nothing
    // else logged.
    SetAnisoLimits(0, 32);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1", kLogTypeError));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16", kLogTypeError));
    EXPECT_EQ(log.Count(), 2u);
    int32_t minimum = -1;
    int32_t maximum = -1;
    GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 32);
    texture->SetAnisoLevel(40);
    // The level 40 is cut to the user maximum of 32, not to the 16 named in the message.
    EXPECT_EQ(LastParamsOf(*texture).anisotropy, 32);
}

TEST_F(TextureTest, ASetterGivenTheValueItHoldsMakesNoDeviceCall)
{
    TestTexture* texture = NewTexture();
    // These five values are what a new texture already holds, so the test also pins the defaults:
    // bilinear, level 1, repeat and both tags 0.
    texture->SetFilterMode(GLTextureSettings::kFilterBilinear);
    texture->SetAnisoLevel(1);
    texture->SetWrapMode(GLTextureSettings::kWrapRepeat);
    texture->SetLightmapFormat(0);
    texture->SetStoredColorSpace(0);
    EXPECT_EQ(ParamsCallCount(), 0u);

    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    texture->SetFilterMode(GLTextureSettings::kFilterTrilinear);
    texture->SetLightmapFormat(6);
    texture->SetStoredColorSpaceNoApply(1);
    // Wrap, filter and lightmap format make one call each, while the NoApply setter stores its
    // value without a call.
    ASSERT_EQ(ParamsCallCount(), 3u);
    // The last call came from the lightmap setter, yet it carries the wrap and filter modes set
    // before it: a call sends the full set, not just the changed value.
    const RecordingGfxDevice::TextureParamsCall& last = device.textureParamsCalls.back();
    EXPECT_EQ(last.textureID, texture->GetTextureID());
    EXPECT_EQ(last.dimension, 2);
    EXPECT_EQ(last.params.filterMode, GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(last.params.wrapMode, GLTextureSettings::kWrapClamp);
    EXPECT_EQ(last.params.anisotropy, 1);
    EXPECT_FALSE(last.params.hasMipMaps);
    EXPECT_EQ(last.params.shadowSamplingMode, Texture::kShadowSamplingNone);
    EXPECT_FALSE(last.params.nonPowerOfTwo);
    EXPECT_EQ(texture->GetLightmapFormat(), 6);
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
}

// Reports colour space 1, under which a stored 1 is passed on to the device; GammaPlayer reports
// 0, which turns the same stored 1 into 0.
bool LinearPlayer(int& colorSpace)
{
    colorSpace = 1;
    return true;
}

bool GammaPlayer(int& colorSpace)
{
    colorSpace = 0;
    return true;
}

TEST_F(TextureTest, StoredSRGBReachesTheDeviceOnlyInALinearPlayer)
{
    TestTexture* texture = NewTexture();
    // Five levels make hasMipMaps true; a new texture reports false.
    texture->SetMipCount(5);
    texture->SetStoredColorSpaceNoApply(1);
    const struct
    {
        ActiveColorSpaceQuery query;
        int32_t expected;
    } kCases[] = {{&LinearPlayer, 1}, {&GammaPlayer, 0}, {nullptr, 0}};
    for (const auto& c : kCases)
    {
        SetActiveColorSpaceQuery(c.query);
        // The query is read when settings are applied, so changing it needs a new apply before the
        // device sees the result.
        texture->ApplySettings();
        EXPECT_EQ(LastParamsOf(*texture).colorSpace, c.expected);
        EXPECT_TRUE(LastParamsOf(*texture).hasMipMaps);
    }
    // The query pointer outlives the test, so it is cleared for whatever runs next.
    SetActiveColorSpaceQuery(nullptr);
}

TEST_F(TextureTest, LoadedOutOfRangeFilterAndWrapAreClampedAfterLoading)
{
    TestTexture* stored = NewTexture();
    // The initialiser order is filter, aniso, bias, wrap: filter 7 is above its range and wrap -3
    // below it. The second half of the test swaps the directions.
    stored->Settings() = GLTextureSettings{7, 5, 0.5f, -3};
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    TestTexture* loaded = NewTexture();
    ReadTransferBytes<StreamReadTransfer>(*loaded, bytes);
    EXPECT_EQ(loaded->GetSettings().m_FilterMode, 7);  // read as stored; the consistency check clamps
    loaded->CheckConsistency();
    loaded->ApplySettings();
    const GfxTextureParams params = LastParamsOf(*loaded);
    EXPECT_EQ(params.filterMode, GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(params.wrapMode, GLTextureSettings::kWrapRepeat);
    EXPECT_EQ(params.anisotropy, 5);  // aniso and bias are not clamped
    EXPECT_EQ(params.mipBias, 0.5f);

    GLTextureSettings high{-4, 0, 0.0f, 9};
    high.CheckConsistency();
    EXPECT_EQ(high.m_FilterMode, GLTextureSettings::kFilterPoint);
    EXPECT_EQ(high.m_WrapMode, GLTextureSettings::kWrapClamp);
}

TEST_F(TextureTest, SettingsAreStoredAsFourNamedFieldsInOrder)
{
    TestTexture* texture = NewTexture();
    texture->Settings() = GLTextureSettings{2, 3, -1.5f, 1};
    TypeTree tree;
    GenerateTypeTree(*texture, "Texture2D", tree, 0);
    TypeTreeIterator field = tree.Root().FirstChild();
    while (field && std::string(field.GetName()) != "m_TextureSettings")
        field = field.NextSibling();
    // The walk ends on an empty iterator when no field has that name, so this must stop the test
    // before the iterator is used.
    ASSERT_TRUE(field);
    EXPECT_STREQ(field.GetType(), "GLTextureSettings");
    const std::pair<const char*, const char*> kChildren[] = {
        {"m_FilterMode", "int"}, {"m_Aniso", "int"}, {"m_MipBias", "float"}, {"m_WrapMode", "int"}};
    TypeTreeIterator child = field.FirstChild();
    for (const auto& [name, type] : kChildren)
    {
        ASSERT_TRUE(child) << name;
        EXPECT_STREQ(child.GetName(), name);
        EXPECT_STREQ(child.GetType(), type);
        child = child.NextSibling();
    }
    // A fifth field would change the stored layout, so the list has to end here.
    EXPECT_FALSE(child);

    // The same bytes with every 4-byte value reversed read back the same values swapped.
    std::vector<uint8_t> bytes = WriteTransferBytes(*texture);
    // Reversing blindly in groups of four works only while the stream consists of 4-byte values; a
    // field of another width would be scrambled along with its neighbours. The four settings
    // differ from one another, so a mix-up of fields would show.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
    TestTexture* swapped = NewTexture();
    ReadTransferBytes<SwappedStreamReadTransfer>(*swapped, bytes, kTransferOptionSwapEndianess);
    EXPECT_EQ(swapped->GetSettings().m_FilterMode, 2);
    EXPECT_EQ(swapped->GetSettings().m_Aniso, 3);
    EXPECT_EQ(swapped->GetSettings().m_MipBias, -1.5f);
    EXPECT_EQ(swapped->GetSettings().m_WrapMode, 1);
}

TEST_F(TextureTest, ResetClearsTheTagsAndCheckConsistencyClampsTheSettings)
{
    TestTexture* texture = NewTexture();
    texture->SetStoredColorSpaceNoApply(1);
    texture->SetLightmapFormat(6);
    // One past the highest filter mode. Ending at trilinear shows that Reset left the 3 alone: had
    // it restored the bilinear default, the check would have had nothing to clamp.
    texture->Settings().m_FilterMode = 3;
    texture->Reset();
    EXPECT_EQ(texture->GetLightmapFormat(), 0);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetSettings().m_FilterMode, GLTextureSettings::kFilterTrilinear);
}

TEST_F(TextureTest, TexelSizeYSignFlipsOnlyWhereRenderTargetsNeedIt)
{
    TestTexture* texture = NewTexture();
    GetGraphicsCaps().usesOpenGLConventions = false;
    texture->SetTexelSizeYSign(false);
    EXPECT_EQ(texture->GetTexelSizeY(), -1.0f);
    // A second identical call must leave -1 in place: the sign is set, not toggled.
    texture->SetTexelSizeYSign(false);
    EXPECT_EQ(texture->GetTexelSizeY(), -1.0f);
    texture->SetTexelSizeYSign(true);
    EXPECT_EQ(texture->GetTexelSizeY(), 1.0f);
    GetGraphicsCaps().usesOpenGLConventions = true;
    texture->SetTexelSizeYSign(false);
    EXPECT_EQ(texture->GetTexelSizeY(), 1.0f);
    // The caps are global, so the flag is put back for later tests.
    GetGraphicsCaps().usesOpenGLConventions = false;
}

TEST_F(TextureTest, GlobalMipSkipReloadsEveryTextureOnlyWhenItChanges)
{
    TestTexture* first = NewTexture();
    TestTexture* second = NewTexture();
    // The skip is already 0, so even a call that asks for a reload does nothing.
    Texture::SetGlobalMipSkip(0, true);
    EXPECT_TRUE(first->reloads.empty());
    Texture::SetGlobalMipSkip(2, true);
    EXPECT_EQ(Texture::GetGlobalMipSkip(), 2);
    const std::vector<std::string> kReleaseThenUpload = {"Release", "Reupload"};
    EXPECT_EQ(first->reloads, kReleaseThenUpload);
    EXPECT_EQ(second->reloads, kReleaseThenUpload);
    // The value changes but the reload is declined, so the log keeps its two entries.
    Texture::SetGlobalMipSkip(1, false);
    EXPECT_EQ(first->reloads.size(), 2u);

    // The three flags are release, upload and force. Each of these calls does one half of a
    // reload, adding one entry to the first two, which gives the 4 checked at the end.
    Texture::ReloadAllDeviceTextures(true, false, true);
    EXPECT_EQ(first->reloads.back(), "Release(force)");
    Texture::ReloadAllDeviceTextures(false, true, false);
    EXPECT_EQ(second->reloads.back(), "Reupload");
    EXPECT_EQ(second->reloads.size(), 4u);
}
}  // namespace
