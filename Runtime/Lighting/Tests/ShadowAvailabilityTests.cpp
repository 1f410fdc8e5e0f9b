/*
 * Checks how the build settings, the current quality level and the device's capability record
 * combine into the answers of AreShadowsEnabled() and AreSoftShadowsEnabled(). The fixture
 * publishes its own settings objects through the manager context and edits the global capability
 * record in place, so the functions under test take no settings as arguments. A table of small
 * changes to an all-allowing state covers the combinations; two further tests cover a switch of
 * quality level and absent managers. Because the context and the capability record outlive a test,
 * the fixture undoes its changes at the end.
 */
#include <gtest/gtest.h>

#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Build settings, quality settings and device facts that all allow shadows, which each case
// then takes away one at a time; the device's capability record is put back afterwards.
class ShadowAvailabilityTest : public LightingTest
{
protected:
    // The capability record is copied in the initialiser list, before AllowEverything() overwrites
    // the global one in the body. Both managers must exist before that call, because it writes
    // through `build` and the current quality level.
    ShadowAvailabilityTest() : m_SavedCaps(GetGraphicsCaps())
    {
        build = New<BuildSettings>();
        SetManagerInContext(kBuildSettings, build);
        qualitySettings = New<QualitySettings>();
        qualitySettings->Reset();
        SetManagerInContext(kQualitySettings, qualitySettings);

        AllowEverything();
    }
    ~ShadowAvailabilityTest() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        // Emptying both slots keeps a later test from finding this fixture's objects through the
        // context.
        SetManagerInContext(kQualitySettings, nullptr);
        SetManagerInContext(kBuildSettings, nullptr);
    }
    void AllowEverything()
    {
        build->hasShadows = build->hasSoftShadows = build->hasLocalLightShadows = true;
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasShadowSupport = true;
        // The table also tries 0, which turns shadows off, and 1, which still allows them.
        caps.npotRenderTextureSupport = 2;
        caps.isES2Level = false;
        QualitySetting& level = Quality();
        level.shadows = 2;
        level.shadowDistance = 50.0f;
    }
    // The level is looked up by the current index on each call, so the same call gives another
    // level once the index has changed. The index has to lie inside the level list.
    QualitySetting& Quality()
    {
        return qualitySettings->GetLevelsForEditing()[size_t(qualitySettings->GetCurrentIndex())];
    }

    BuildSettings* build = nullptr;
    QualitySettings* qualitySettings = nullptr;

private:
    GraphicsCaps m_SavedCaps;
};

struct AvailabilityCase
{
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing: what they change
    // arrives through the three references.
    void (*change)(BuildSettings&, QualitySetting&, GraphicsCaps&);
    bool directional;
    bool local;  // spot and point lights
    bool soft;
};

// Each row lists the answers expected after its change, with everything else as AllowEverything()
// left it. A quality `shadows` value of 0 allows none, 1 only hard shadows, 2 soft ones too. The
// last two rows pin the edge of the distance test: 0 turns directional and soft shadows off, while
// 1e-6 already allows them.
const AvailabilityCase kAvailabilityCases[] = {
    {"everything on", [](BuildSettings&, QualitySetting&, GraphicsCaps&) {}, true, true, true},
    {"build without shadows", [](BuildSettings& b, QualitySetting&, GraphicsCaps&) { b.hasShadows = false; },
     false, false, false},
    // Soft shadows are a refinement of shadows: without them the soft switch alone means nothing.
    {"build without shadows but with soft shadows",
     [](BuildSettings& b, QualitySetting&, GraphicsCaps&) {
         b.hasShadows = false;
         b.hasSoftShadows = true;
     },
     false, false, false},
    {"build without soft shadows", [](BuildSettings& b, QualitySetting&, GraphicsCaps&) { b.hasSoftShadows = false; },
     true, true, false},
    {"build without local-light shadows",
     [](BuildSettings& b, QualitySetting&, GraphicsCaps&) { b.hasLocalLightShadows = false; }, true, true, true},
    // The device facts decide whether maps can be made at all; the soft-shadow choice only asks
    // for a device that is not an OpenGL ES 2.0 one.
    {"no render textures", [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.hasRenderToTexture = false; },
     false, false, true},
    {"no cube render textures", [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.hasRenderToCubemap = false; },
     false, false, true},
    {"no depth comparison", [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.hasShadowSupport = false; },
     false, false, true},
    {"no non-power-of-two render textures",
     [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.npotRenderTextureSupport = 0; }, false, false, true},
    {"restricted non-power-of-two render textures",
     [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.npotRenderTextureSupport = 1; }, true, true, true},
    {"OpenGL ES 2.0 device", [](BuildSettings&, QualitySetting&, GraphicsCaps& c) { c.isES2Level = true; }, true,
     true, false},
    {"quality without shadows", [](BuildSettings&, QualitySetting& q, GraphicsCaps&) { q.shadows = 0; }, false,
     false, false},
    {"quality with hard shadows only", [](BuildSettings&, QualitySetting& q, GraphicsCaps&) { q.shadows = 1; }, true,
     true, false},
    // A directional light's map spans the shadow distance; local lights' maps span their range.
    {"shadow distance 0", [](BuildSettings&, QualitySetting& q, GraphicsCaps&) { q.shadowDistance = 0.0f; }, false,
     true, false},
    {"shadow distance just above 0", [](BuildSettings&, QualitySetting& q, GraphicsCaps&) { q.shadowDistance = 1e-6f; },
     true, true, true},
};

TEST_F(ShadowAvailabilityTest, BuildDeviceAndQualityTogetherDecide)
{
    for (const AvailabilityCase& c : kAvailabilityCases)
    {
        // Rows must not build on each other: without this reset, hasShadows = false from the
        // second row would still hold in the rows after it.
        AllowEverything();
        c.change(*build, Quality(), GetGraphicsCaps());

        EXPECT_EQ(AreShadowsEnabled(kLightDirectional), c.directional) << c.what;
        EXPECT_EQ(AreShadowsEnabled(kLightPoint), c.local) << c.what;
        EXPECT_EQ(AreShadowsEnabled(kLightSpot), c.local) << c.what;
        EXPECT_EQ(AreSoftShadowsEnabled(), c.soft) << c.what;
    }
}

TEST_F(ShadowAvailabilityTest, TheCurrentQualityLevelIsTheOneRead)
{
    std::vector<QualitySetting>& levels = qualitySettings->GetLevelsForEditing();
    // Stops the test here if there is no second level, since levels[1] is written below.
    ASSERT_GE(levels.size(), 2u);
    for (QualitySetting& level : levels)
        level.shadows = 0;
    levels[1].shadows = 2;
    levels[1].shadowDistance = 20.0f;
    // Level 1 already allows shadows at this point, so the expected false shows that the answer
    // comes from level 0, the current one, and not from the best level in the list.
    qualitySettings->SetCurrentIndexForTesting(0);
    EXPECT_FALSE(AreShadowsEnabled(kLightPoint));
    qualitySettings->SetCurrentIndexForTesting(1);
    EXPECT_TRUE(AreShadowsEnabled(kLightPoint));
    EXPECT_TRUE(AreSoftShadowsEnabled());
}

TEST_F(ShadowAvailabilityTest, MissingSettings)
{
    // Without quality levels nothing allows shadows.
    SetManagerInContext(kQualitySettings, nullptr);
    EXPECT_FALSE(AreShadowsEnabled(kLightDirectional));
    EXPECT_FALSE(AreShadowsEnabled(kLightPoint));
    EXPECT_FALSE(AreSoftShadowsEnabled());
    // Before the build settings are loaded their defaults, with every shadow switch on, apply.
    SetManagerInContext(kQualitySettings, qualitySettings);
    SetManagerInContext(kBuildSettings, nullptr);
    // The quality settings put back above still hold the values from AllowEverything(), so only
    // the build settings are absent here.
    EXPECT_TRUE(AreShadowsEnabled(kLightDirectional));
    EXPECT_TRUE(AreSoftShadowsEnabled());
}
}  // namespace
