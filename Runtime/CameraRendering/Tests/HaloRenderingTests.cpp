#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/HaloRendering.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// (channel x e) >> 8 with e = floor(-255 z / b - 255 + 0.5) + 1 between b and 2b in front.
TEST(HaloFade, HalosFadeOutBetweenTwiceTheirSizeAndTheirSize)
{
    const ColorRGBA32 color(200, 100, 50, 255);
    struct Case
    {
        float z;
        ColorRGBA32 expected;
    };
    const int e = 129;  // at 1.5 times the size
    const Case cases[] = {
        {-3.0f, color},
        {-2.0f, color},
        {-1.5f, ColorRGBA32(uint8_t(200 * e >> 8), uint8_t(100 * e >> 8), uint8_t(50 * e >> 8), uint8_t(255 * e >> 8))},
        {-1.0f, ColorRGBA32(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        const ColorRGBA32 faded = HaloFadeColor(color, c.z, 1.0f, false);
        EXPECT_EQ(faded.r, c.expected.r) << c.z;
        EXPECT_EQ(faded.g, c.expected.g) << c.z;
        EXPECT_EQ(faded.b, c.expected.b) << c.z;
        EXPECT_EQ(faded.a, c.expected.a) << c.z;
    }
    EXPECT_EQ(HaloFadeColor(color, -1.5f, 1.0f, false).r, 100);
    // In linear colour space the colour channels are converted from gamma; alpha stays.
    const ColorRGBA32 linear = HaloFadeColor(ColorRGBA32(128, 255, 0, 128), -5.0f, 1.0f, true);
    EXPECT_EQ(linear.r, 55);
    EXPECT_EQ(linear.g, 255);
    EXPECT_EQ(linear.b, 0);
    EXPECT_EQ(linear.a, 128);
}

// The fan: the raised centre first and doubled at the end, eight rim points around it.
TEST(HaloFan, TwentyOneStripVerticesAroundARaisedCentre)
{
    HaloVertex vertices[kHaloVertexCount];
    BuildHaloFan(Vector3f(1.0f, 2.0f, -10.0f), 2.0f, ColorRGBA32(1, 2, 3, 4), vertices);
    EXPECT_FLOAT_EQ(vertices[0].position[2], -10.0f + 0.666f);
    EXPECT_EQ(vertices[0].uv[0], 0.5f);
    EXPECT_EQ(vertices[2].position[0], -1.0f);  // left
    EXPECT_EQ(vertices[4].position[1], 0.0f);   // bottom-left
    EXPECT_EQ(vertices[4].uv[1], 0.0f);
    EXPECT_EQ(vertices[18].position[0], -1.0f);  // left again, closing the ring
    EXPECT_EQ(vertices[19].position[2], vertices[0].position[2]);
    EXPECT_EQ(vertices[20].position[2], vertices[0].position[2]);
    for (const HaloVertex& v : vertices)
        EXPECT_EQ(v.color.b, 3);
}

class HaloRenderingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateDefaultJobScheduler();
        m_Camera = NewCamera("Main");
        m_Camera->SetCullingMask(1);
        GetRenderManager().SetCurrentCamera(m_Camera);
        ASSERT_NE(GetHaloManager(), nullptr);
    }
    void TearDown() override
    {
        for (int32_t handle : m_Handles)
            GetHaloManager()->DeleteHalo(handle);
        if (Material* material = GetHaloMaterialIfMade())
            DestroyObjectImmediate(material, true);
        ForgetHaloMaterial();
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        DestroyGlobalJobScheduler();
    }
    // A white halo of size 1 at (0, 0, z) on the given layers; the camera looks along +z.
    void AddHalo(float z, int32_t layers = 1)
    {
        const int32_t handle = GetHaloManager()->AddHalo();
        GetHaloManager()->UpdateHalo(handle, Vector3f(0.0f, 0.0f, z), ColorRGBA32(255, 255, 255, 255), layers, nullptr, 1.0f);
        m_Handles.push_back(handle);
    }
    size_t DrawCount() const { return m_Scope.device.CallsStartingWith("DrawChunk").size(); }

    ImageEffectScope m_Scope;
    Camera* m_Camera = nullptr;
    std::vector<int32_t> m_Handles;
};
}  // namespace

// Every visible halo of the camera in one pass application and one draw of 21 vertices each;
// halos behind, nearer than their size or outside the culling mask are left out.
TEST_F(HaloRenderingTest, AllVisibleHalosDrawInOneDraw)
{
    m_Scope.InstallHiddenShader("Hidden/Internal-Halo", 1);
    AddHalo(5.0f);
    AddHalo(8.0f);
    AddHalo(1.5f);
    AddHalo(0.5f);
    AddHalo(-5.0f);
    AddHalo(6.0f, 2);
    m_Scope.device.ClearCalls();
    RenderCameraHalos(*m_Camera);
    EXPECT_EQ(DrawCount(), 1u);
    EXPECT_EQ(m_Scope.device.CallsStartingWith("SetShadersThreadable").size(), 1u);
    RecordingDynamicVBO* vbo = m_Scope.device.GetRecordingVBO();
    ASSERT_NE(vbo, nullptr);
    ASSERT_EQ(vbo->drawnRanges.size(), 1u);
    EXPECT_EQ(vbo->drawnRanges[0].vertexCount, 3u * kHaloVertexCount);
    EXPECT_EQ(vbo->drawnRanges[0].stride, 24u);
}

// No shader, or a camera drawing with a replacement shader: nothing is drawn.
TEST_F(HaloRenderingTest, NothingIsDrawnWithoutTheShaderOrUnderAReplacementShader)
{
    AddHalo(5.0f);
    m_Scope.device.ClearCalls();
    RenderCameraHalos(*m_Camera);
    EXPECT_EQ(DrawCount(), 0u);

    Shader* shader = m_Scope.InstallHiddenShader("Hidden/Internal-Halo", 1);
    CullResults results;
    results.replacementShader = shader;
    m_Camera->GetRenderLoop().cullResults = &results;
    RenderCameraHalos(*m_Camera);
    EXPECT_EQ(DrawCount(), 0u);
    m_Camera->GetRenderLoop().cullResults = nullptr;
    RenderCameraHalos(*m_Camera);
    EXPECT_EQ(DrawCount(), 1u);
}
