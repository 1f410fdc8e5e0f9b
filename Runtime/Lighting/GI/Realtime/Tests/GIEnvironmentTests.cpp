/*
 * Checks the environment that lights real-time GI at two levels: the texels CaptureGIEnvironment
 * writes for six faces, and what an EnlightenRuntimeManager sends to its kit manager as that
 * environment appears, stays the same or becomes baked. The fixture installs its own
 * RenderSettings as the current manager, so a test steers the capture just by changing that
 * object's fields. The manager test runs Update, then FlushAndWait, and only then reads the kit's
 * state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIEnvironmentCapture.h"
#include "Runtime/Lighting/GI/Realtime/GIGammaToLinear.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/Tests/CurrentLightmapSettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
constexpr int32_t kResolution = 2;
// 2 x 2 texels of four floats make 16 floats a face, so a whole capture holds 6 x 16 = 96.
constexpr size_t kFaceFloats = size_t(kResolution) * kResolution * 4;

// Render settings of a flat, lit environment as the current ones.
class GIEnvironmentTest : public testing::Test
{
protected:
    GIEnvironmentTest()
    {
        m_Render = static_cast<RenderSettings*>(
            Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Render->Reset();
        SetManagerInContext(kRenderSettings, m_Render);
        m_Render->m_AmbientMode = kAmbientTrilightAlt;
        m_Render->m_AmbientIntensity = 1.0f;
        // The three colours differ, so a face that took the equator or ground colour in the flat
        // mode would fail the comparison.
        m_Render->m_AmbientSkyColor = ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f);
        m_Render->m_AmbientEquatorColor = ColorRGBA(0.1f, 0.2f, 0.3f, 1.0f);
        m_Render->m_AmbientGroundColor = ColorRGBA(0.3f, 0.2f, 0.1f, 1.0f);
    }
    ~GIEnvironmentTest() override
    {
        // The context lets go of the object before it is deleted, so it never holds a dangling
        // pointer.
        SetManagerInContext(kRenderSettings, nullptr);
        DeleteObject(m_Render);
    }

    std::vector<float> Capture()
    {
        // The fill of -1 matches no expected colour, so a texel the capture leaves unwritten fails
        // its test.
        std::vector<float> texels(6 * kFaceFloats, -1.0f);
        EXPECT_TRUE(CaptureGIEnvironment(kResolution, texels.data()));
        return texels;
    }

    static void ExpectFace(const std::vector<float>& texels, int face, float r, float g, float b, float a)
    {
        // Faces lie one after another: face 2 covers floats 32 to 47, read four at a time as r, g,
        // b and a.
        for (size_t i = face * kFaceFloats; i < (face + 1) * kFaceFloats; i += 4)
        {
            EXPECT_FLOAT_EQ(texels[i], r) << face;
            EXPECT_FLOAT_EQ(texels[i + 1], g) << face;
            EXPECT_FLOAT_EQ(texels[i + 2], b) << face;
            EXPECT_FLOAT_EQ(texels[i + 3], a) << face;
        }
    }

    ScopedProcessorCount m_Processors{8};
    CurrentLightmapSettings m_Lightmaps;
    RenderSettings* m_Render = nullptr;
};

// Clamps to 0..1, rounds to the nearest of 255 steps, then linearises: 0.5 gives int(127.5 + 0.5)
// = 128, so 128 / 255 goes into the curve.
float Quantised(float value)
{
    return GIGammaToLinear(float(int(std::min(std::max(value, 0.0f), 1.0f) * 255.0f + 0.5f)) / 255.0f);
}
}  // namespace

TEST_F(GIEnvironmentTest, AFlatEnvironmentIsTheLinearisedSkyColourOnEveryFace)
{
    // The intensity scales the colour before linearising, 0.5 x 1.5 = 0.75 for red, and alpha
    // carries 1.5 without the curve.
    m_Render->m_AmbientIntensity = 1.5f;
    const std::vector<float> texels = Capture();
    for (int face = 0; face < 6; ++face)
        ExpectFace(texels, face, GIGammaToLinear(0.75f), GIGammaToLinear(0.375f), GIGammaToLinear(0.1875f), 1.5f);
    EXPECT_FALSE(CaptureGIEnvironment(kResolution, nullptr));
}

// Trilight faces pass through 8 bits: sky above, ground below, the equator around; an
// over-bright sky saturates at 1 before it is linearised.
TEST_F(GIEnvironmentTest, TrilightFacesTakeTheirColoursThroughEightBits)
{
    m_Render->m_AmbientMode = kAmbientTrilight;
    // Doubling takes the sky from 0.8 to 1.6, which clamps to 1, and the ground's red from 0.3 to
    // 0.6. Alpha is 1 here, not the intensity.
    m_Render->m_AmbientIntensity = 2.0f;
    m_Render->m_AmbientSkyColor = ColorRGBA(0.8f, 0.8f, 0.8f, 1.0f);
    const std::vector<float> texels = Capture();
    ExpectFace(texels, 2, 1.0f, 1.0f, 1.0f, 1.0f);
    ExpectFace(texels, 3, Quantised(0.6f), Quantised(0.4f), Quantised(0.2f), 1.0f);
    for (int face : {0, 1, 4, 5})
        ExpectFace(texels, face, Quantised(0.2f), Quantised(0.4f), Quantised(0.6f), 1.0f);
}

// A lit environment reaches the kit once; switching to baked environment lighting while baked
// lightmaps are on removes it once, and nothing more is sent after that.
TEST_F(GIEnvironmentTest, TheEnvironmentIsSentOnceAndRemovedOnceWhenItBecomesBaked)
{
    EnlightenRuntimeManager manager;
    manager.RecreateUpdateManager();
    HLRTManager* kit = manager.GetUpdateManager();
    manager.Update();
    kit->FlushAndWait();
    EXPECT_TRUE(kit->HasEnvironment());
    EXPECT_FALSE(manager.GetEnvironmentHash() == Hash128());

    // A sent or removed environment turns the counters to -1, so a surviving 5 shows that this
    // Update queued no such change.
    kit->SetUpdateCounters(5);
    manager.Update();
    kit->FlushAndWait();
    EXPECT_EQ(kit->GetUpdateCounters(), 5);

    m_Lightmaps.Get()->GetGISettings().m_EnvironmentLightingMode = 1;
    m_Lightmaps.Get()->GetGISettings().m_EnableBakedLightmaps = true;
    manager.Update();
    kit->FlushAndWait();
    EXPECT_FALSE(kit->HasEnvironment());
    EXPECT_EQ(kit->GetUpdateCounters(), -1);
    // A default hash is the manager's record of having no environment in the kit, so the next
    // Update has nothing left to remove.
    EXPECT_TRUE(manager.GetEnvironmentHash() == Hash128());
    kit->SetUpdateCounters(5);
    manager.Update();
    kit->FlushAndWait();
    EXPECT_EQ(kit->GetUpdateCounters(), 5);
}
