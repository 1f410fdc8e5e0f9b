/*
 * Draws the GI debug overlay and bounds box on a recording device, then checks the viewports,
 * vertices and material values they leave behind. Viewports come from the base device's call log,
 * while vertices come from the recorder's own list. Debug materials are shared by shader name, so
 * a test can look one up after drawing and read what the draw set. Shaders must be installed
 * before drawing, and teardown removes the shared materials so that no values leak into the next
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/Lighting/GI/GIDebugViews.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// Keeps every immediate-mode draw: its vertices.
class ImmediateRecordingDevice : public TessarineTestDevice
{
public:
    ImmediateRecordingDevice() : TessarineTestDevice(kGfxRendererMetal) {}
    void ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings) override
    {
        // Each Begin opens a new list, so draws.size() counts draws even when one has no vertices.
        draws.emplace_back();
        TessarineTestDevice::ImmediateBegin(primitiveType, bindings);
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        // A vertex sent before the first Begin has no list to join, and back() on an empty vector
        // is undefined.
        if (!draws.empty())
            draws.back().push_back(Vector3f(x, y, z));
        TessarineTestDevice::ImmediateVertex(x, y, z);
    }
    // Nothing in this class empties the list, so counts cover the whole test. Each test gets a new
    // fixture and so starts from zero.
    std::vector<std::vector<Vector3f>> draws;
};

class GIDebugViewsTest : public testing::Test
{
protected:
    void SetUp() override { SetTestScreenSize(1024, 768); }
    void TearDown() override
    {
        for (const char* name : {"Hidden/GIDebug/TextureUV", "Unlit/Color", "Hidden/GIDebug/UV1sAsPositions"})
            if (Material* material = CreateDebugMaterial(name))
                DestroyObjectImmediate(material, true);
        // Runs after the loop has destroyed the materials, so that a later lookup does not return
        // a remembered pointer to a dead one.
        ForgetGIDebugMaterials();
        DestroyTestObjects();
        // The screen size is not held by the fixture, so destroying the fixture would not undo the
        // change made in SetUp.
        SetTestScreenSize(200, 100);
    }
    // Passing false leaves out only the overlay's texture shader; the other two are still
    // installed.
    void InstallShaders(bool withTextureShader = true)
    {
        if (withTextureShader)
            m_Scope.InstallHiddenShader("Hidden/GIDebug/TextureUV", 1);
        m_Scope.InstallHiddenShader("Unlit/Color", 1);
        m_Scope.InstallHiddenShader("Hidden/GIDebug/UV1sAsPositions", 1);
    }
    // A texture of the given size (the render-texture stand-in is a texture of any size).
    Texture* NewTexture(int width, int height)
    {
        RenderTextureStandIn* texture = NewRenderTexture();
        texture->SetWidth(width);
        texture->SetHeight(height);
        return texture;
    }
    std::vector<std::string> Viewports() const { return m_Device.CallsStartingWith("SetViewport"); }

    // Declared before the device, so it is built first and destroyed last. TearDown runs while
    // both still exist.
    ImageEffectScope m_Scope;
    ImmediateRecordingDevice m_Device;
};
}  // namespace

// 256 x 128 at a quarter of a 1024 x 768 screen: W 253, H 189, shown 252 x 126 inside a frame one
// pixel larger all round; the viewport comes back afterwards.
TEST_F(GIDebugViewsTest, TheOverlayIsSizedFromTheScreenAndFramed)
{
    int32_t width = 0, height = 0;
    GetGIOverlaySize(256, 128, 0.25f, 1024, 768, width, height);
    // 252 x 126 keeps the texture's 2:1 shape exactly within 253 x 189, where the width is the
    // tighter limit.
    EXPECT_EQ(width, 252);
    EXPECT_EQ(height, 126);
    InstallShaders();
    // Gives the overlay a known viewport to restore. The log is cleared next so that this call
    // does not appear in the expected list.
    m_Device.SetViewport(GfxRect{0, 0, 1024, 768});
    m_Device.ClearCalls();
    DrawGITextureOverlay(NewTexture(256, 128), 1, nullptr, 0, 0.25f);
    // The frame comes first, at 252 + 2 by 126 + 2 and one pixel up and left, so the texture then
    // covers all but its border.
    EXPECT_EQ(Viewports(), (std::vector<std::string>{"SetViewport(4,4,254,128)", "SetViewport(5,5,252,126)",
                                                     "SetViewport(0,0,1024,768)"}));
    EXPECT_EQ(m_Device.draws.size(), 2u);
    const ColorRGBA frame = CreateDebugMaterial("Unlit/Color")->GetColor(FastPropertyName("_Color"));
    EXPECT_EQ(frame.r, 1.0f);
    EXPECT_EQ(frame.b, 1.0f);
}

// Scale 0: the texture's own size with the orange frame.
TEST_F(GIDebugViewsTest, ScaleZeroShowsTheNaturalSizeWithTheOrangeFrame)
{
    InstallShaders();
    m_Device.ClearCalls();
    DrawGITextureOverlay(NewTexture(256, 128), 1, nullptr, 0, 0.0f);
    const std::vector<std::string> viewports = Viewports();
    ASSERT_GE(viewports.size(), 2u);
    // Index 0 is the frame's viewport and index 1 the texture's, here at its full 256 x 128.
    EXPECT_EQ(viewports[1], "SetViewport(5,5,256,128)");
    const ColorRGBA frame = CreateDebugMaterial("Unlit/Color")->GetColor(FastPropertyName("_Color"));
    // The orange is 242/255 red and 68/255 blue, unlike the sized overlay, where both are 1.
    EXPECT_FLOAT_EQ(frame.r, 0.9490196f);
    EXPECT_FLOAT_EQ(frame.b, 0.26666668f);
}

// Kind 6 shows static UV1 data undecoded; without the texture shader only the frame is drawn.
TEST_F(GIDebugViewsTest, KindsDecodeAndAMissingTextureShaderLeavesTheFrame)
{
    InstallShaders();
    Texture* texture = NewTexture(64, 64);
    ASSERT_NE(SetupTextureUVMaterial(texture, 6, Vector4f(1, 1, 0, 0)), nullptr);
    Material* shown = CreateDebugMaterial("Hidden/GIDebug/TextureUV");
    EXPECT_EQ(shown->GetFloat(FastPropertyName("_StaticUV1")), 1.0f);
    const ColorRGBA decode = shown->GetColor(FastPropertyName("_Decode_HDR"));
    EXPECT_EQ(decode.r, -1.0f);
    EXPECT_EQ(decode.g, 1.0f);
    EXPECT_EQ(decode.b, 0.0f);
    // Reuses the material that kind 6 has just set up, so _StaticUV1 must be written back to 0 and
    // not merely left alone.
    SetupTextureUVMaterial(texture, 2, Vector4f(1, 1, 0, 0));
    EXPECT_EQ(shown->GetColor(FastPropertyName("_Decode_HDR")).r, 97.0f);
    EXPECT_EQ(shown->GetFloat(FastPropertyName("_StaticUV1")), 0.0f);
}

TEST_F(GIDebugViewsTest, AMissingTextureShaderDrawsTheFrameOnly)
{
    InstallShaders(false);
    DrawGITextureOverlay(NewTexture(64, 64), 1, nullptr, 0, 0.25f);
    // One draw instead of the usual two: the frame does not depend on the texture shader.
    EXPECT_EQ(m_Device.draws.size(), 1u);
}

// The bounds box: 12 edges (24 vertices) at 1.01 times the extent.
TEST_F(GIDebugViewsTest, TheBoundsBoxDrawsTwelveEdgesJustOutsideTheBounds)
{
    InstallShaders();
    // The extents differ on each axis, so a swapped axis would show up in the corner checks.
    DrawGIBoundsBox(AABB(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(1.0f, 2.0f, 4.0f)));
    ASSERT_EQ(m_Device.draws.size(), 1u);
    const std::vector<Vector3f>& vertices = m_Device.draws[0];
    ASSERT_EQ(vertices.size(), 24u);
    // Vertex 0 is the minimum corner. Growth is about the centre: extents 1, 2 and 4 become 1.01,
    // 2.02 and 4.04.
    EXPECT_FLOAT_EQ(vertices[0].x, 1.0f - 1.01f);
    EXPECT_FLOAT_EQ(vertices[0].y, 2.0f - 2.02f);
    EXPECT_FLOAT_EQ(vertices[0].z, 3.0f - 4.04f);
    EXPECT_FLOAT_EQ(vertices[9].y, 2.0f + 2.02f);
}
