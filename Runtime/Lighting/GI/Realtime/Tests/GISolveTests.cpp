#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Enlighten/InputLighting.h"
#include "Platform/Enlighten/RgbmEncoding.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GISolveScene.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
// Two points a metre apart on the floor, looking up, each seeing a quarter of the other.
class GISolveTest : public GISolveScene
{
protected:
    GISolveTest()
    {
        m_Points = {{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0}, {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1, 0}};
        m_FormFactors = {0.0f, 0.25f, 0.25f, 0.0f};
    }

    void Start()
    {
        WriteSolveSystem(m_Points, m_FormFactors);
        m_Manager.SyncSystems(m_Folder.Path().c_str());
        ASSERT_EQ(m_Manager.GetLiveSystems().Size(), 1u);
    }

    // The decoded irradiance of a point's texel (texel i shows point i) of the given slot.
    std::vector<float> DecodedTexel(int texel)
    {
        const uint8_t* bytes = AtlasTexel(0, texel);
        const Vector4f decode = GetDynamicLightmapDecodeValues();
        std::vector<float> colour(3);
        for (int c = 0; c < 3; ++c)
            colour[size_t(c)] = std::pow(decode.x * (bytes[3] / 255.0f) * (bytes[c] / 255.0f), decode.y);
        return colour;
    }
    // One RGBM step of a texel, in the decoded values.
    float RgbmStep(int texel)
    {
        const Vector4f decode = GetDynamicLightmapDecodeValues();
        const float linearStep = Enlighten::kRgbmRange * (AtlasTexel(0, texel)[3] / 255.0f) / 255.0f;
        return std::pow(linearStep, decode.y) + 1e-4f;
    }
    void ExpectDecoded(int texel, float expected, const char* what)
    {
        const std::vector<float> colour = DecodedTexel(texel);
        const float shown = std::pow(expected, GetDynamicLightmapDecodeValues().y);
        for (float channel : colour)
            EXPECT_NEAR(channel, shown, RgbmStep(texel)) << what;
    }

    std::vector<GISolvePoint> m_Points;
    std::vector<float> m_FormFactors;
};
}  // namespace

// A white directional light straight down onto points that look up: irradiance 1 at both.
TEST_F(GISolveTest, ADirectionalLightAlongTheNormalDecodesToItsIrradiance)
{
    Start();
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    ExpectDecoded(0, 1.0f, "point 0");
    ExpectDecoded(1, 1.0f, "point 1");
    // The texels that show no point stay clear.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(AtlasTexel(0, 2)[c], 0);
    EXPECT_EQ(m_Log.Count(), 0u);
}

// On, the light raises the output above the environment's; off, it goes back to exactly that.
TEST_F(GISolveTest, ALightTurnedOnRaisesTheOutputAndOffReturnsItToTheEnvironment)
{
    UseFlatAmbient(ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    Start();
    RunFrames(2);
    // Each point sees the sky through the three quarters of its view the other leaves free.
    const float environment = GISolveScene::GammaToLinear(0.5f) * 0.75f;
    ExpectDecoded(0, environment, "environment only");
    const std::vector<uint8_t> before(AtlasTexel(0, 0), AtlasTexel(0, 0) + 4);

    Light* light = AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    EXPECT_GT(DecodedTexel(0)[0], std::pow(environment, GetDynamicLightmapDecodeValues().y) + 0.1f);

    light->SetEnabled(false);
    RunFrames(2);
    ExpectDecoded(0, environment, "light off");
    EXPECT_EQ(std::vector<uint8_t>(AtlasTexel(0, 0), AtlasTexel(0, 0) + 4), before);
}

// Point 0 is lit; point 1 faces away from the light and receives only what point 0 reflects:
// bounce scale x form factor x albedo x irradiance of the last pass.
TEST_F(GISolveTest, LightBouncesFromOnePointToTheOtherThroughTheFormFactors)
{
    m_Points[1].normal[1] = -1.0f;
    Start();
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    const float albedo[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // Point 1 reflects nothing back, so point 0 keeps exactly the light's irradiance.
    SendAlbedo({albedo[0], albedo[1], albedo[2], albedo[3], 0.0f, 0.0f, 0.0f, 1.0f});
    RunFrames(3);
    const float bounceScale = m_Settings->GetGISettings().m_BounceScale;
    ExpectDecoded(0, 1.0f, "lit point");
    ExpectDecoded(1, bounceScale * 0.25f * 0.5f * 1.0f, "bounced point");
    // The points' input lighting is what the copy command hands back.
    Enlighten::InputLightingBuffer* copy = CopyInputLighting();
    ASSERT_NE(copy, nullptr);
    float rgb[3];
    ASSERT_TRUE(Enlighten::GetInputLightingValue(copy, 1, rgb));
    EXPECT_NEAR(rgb[0], bounceScale * 0.125f, 1e-5f);
    EXPECT_FALSE(Enlighten::GetInputLightingValue(copy, 2, rgb));
    Enlighten::FreeInputLightingBuffer(copy);
}

// The direction output holds 0.5 + 0.5 d towards the light, its alpha the direct share.
TEST_F(GISolveTest, TheDirectionOutputPointsAtTheLight)
{
    UseFlatAmbient(ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    Start();
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(2);
    const uint8_t* direction = AtlasTexel(1, 0);
    // The light's rotation leaves a rounding's worth of the other axes.
    EXPECT_NEAR(direction[0], 128, 1);
    EXPECT_EQ(direction[1], 255);
    EXPECT_NEAR(direction[2], 128, 1);
    const float environment = GISolveScene::GammaToLinear(0.5f) * 0.75f;
    EXPECT_NEAR(direction[3] / 255.0f, 1.0f / (1.0f + environment), 1.0f / 255.0f);
}

// A point light fades with its falloff table: nothing at its range, more nearer.
TEST_F(GISolveTest, APointLightFadesOverItsRange)
{
    Start();
    Light* light = AddLight(kLightPoint, Vector3f(0.0f, 2.0f, 0.0f), kPointingDown);
    light->GetWritableLightData().m_Range = 4.0f;
    light->RefreshDerivedData();
    RunFrames(2);
    const float nearer = DecodedTexel(0)[0];
    const float farther = DecodedTexel(1)[0];
    EXPECT_GT(nearer, 0.0f);
    EXPECT_GT(nearer, farther);
    light->GetWritableLightData().m_Range = 2.0f;
    light->RefreshDerivedData();
    RunFrames(2);
    EXPECT_EQ(DecodedTexel(0)[0], 0.0f);
}

// Nothing changed and the systems settled: the update queues no pass, so the kit's thread
// sleeps; anything sent makes the next update queue one again.
TEST_F(GISolveTest, AnUnchangedFrameQueuesNoPass)
{
    Start();
    AddLight(kLightDirectional, Vector3f(0.0f, 5.0f, 0.0f), kPointingDown);
    RunFrames(4);
    const int32_t queued = m_Manager.GetUpdateManager()->GetQueuedPassCount();
    const int32_t outputs = m_Manager.GetOutputUpdateCount();
    RunFrames(3);
    EXPECT_EQ(m_Manager.GetUpdateManager()->GetQueuedPassCount(), queued);
    EXPECT_EQ(m_Manager.GetOutputUpdateCount(), outputs);
    EXPECT_EQ(m_Manager.GetUpdateCount(), 7);

    m_Settings->GetGISettings().m_BounceScale = 0.5f;
    RunFrames(1);
    EXPECT_EQ(m_Manager.GetUpdateManager()->GetQueuedPassCount(), queued + 1);
}
