#include <gtest/gtest.h>

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/RenderSettings.h"

// The seams a lower library leaves for a higher one to fill are filled by the player's own
// start-up (the classes registered as the player registers them, in this executable's
// environment), not only by the tests that exercise them: a seam nothing fills would leave
// the player without the behaviour behind it.
TEST(PlayerSeams, EverySeamTheLibrariesDeclareIsFilledByTheStartUp)
{
    const RenderSettingsHooks& renderSettings = GetRenderSettingsHooks();
    EXPECT_NE(renderSettings.findBrightestDirectionalLight, nullptr) << "the sun without m_Sun";
    EXPECT_NE(renderSettings.builtinAttenuationTexture, nullptr);
    EXPECT_NE(renderSettings.builtinHaloTexture, nullptr);
    EXPECT_NE(renderSettings.initializeBuiltinTextures, nullptr);

    const QualityLODTarget& lod = GetQualityLODTarget();
    EXPECT_NE(lod.setLODBias, nullptr);
    EXPECT_NE(lod.setMaximumLODLevel, nullptr);

    const LightmapSettingsHooks& lightmaps = GetLightmapSettingsHooks();
    EXPECT_NE(lightmaps.getRendererLightmapIndices, nullptr);
    EXPECT_NE(lightmaps.setRendererLightmapIndices, nullptr);
    EXPECT_NE(lightmaps.forEachSceneRenderer, nullptr);
    EXPECT_NE(lightmaps.blackTextureID, nullptr);
}
