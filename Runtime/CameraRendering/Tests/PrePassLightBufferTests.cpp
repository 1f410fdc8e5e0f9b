#include <gtest/gtest.h>

#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/PrePassLightBuffer.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"

namespace
{
// Keeps the colour of every clear.
class LightBufferClearDevice : public QuadRecordingDevice
{
public:
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override
    {
        clearColors.push_back(color);
        QuadRecordingDevice::Clear(clearFlags, color, depth, stencil);
    }
    std::vector<ColorRGBAf> clearColors;
};

class PrePassLightBufferTest : public testing::Test
{
protected:
    PrePassLightBufferTest()
    {
        camera = NewCamera("Camera");
        GetRenderManager().SetCurrentCamera(camera);
    }
    ~PrePassLightBufferTest() override
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
    }

    ImageEffectScope scope;
    // Replaces the scope's device as the current one for the fixture's life.
    LightBufferClearDevice device;
    Camera* camera = nullptr;
};
}  // namespace

// Without a light the final pass reads a 16 x 16 stand-in that means "no light": white in LDR,
// where lights multiply, black in HDR, where they add.
TEST_F(PrePassLightBufferTest, TheLightBufferMeansNoLightInEitherRange)
{
    // The pool turns the device's default formats into its concrete ones.
    const struct
    {
        bool hdr;
        bool fake;
        const char* name;
        int32_t format;
        float level;
    } kCases[] = {
        {false, true, "Fake Light Buffer", kRTFormatARGB32, 1.0f},
        {true, true, "Fake Light Buffer", kRTFormatARGBHalf, 0.0f},
        {false, false, "Light Buffer", kRTFormatARGB32, 1.0f},
        {true, false, "Light Buffer", kRTFormatARGBHalf, 0.0f},
    };
    for (const auto& c : kCases)
    {
        device.clearColors.clear();
        RenderLoopContext& context = camera->GetRenderLoop();
        RenderTexture* buffer = CreatePrePassLightBuffer(context, c.hdr, c.fake);
        ASSERT_NE(buffer, nullptr);
        EXPECT_STREQ(buffer->GetName(), c.name);
        EXPECT_EQ(buffer->GetColorFormat(), c.format) << c.hdr;
        EXPECT_EQ(buffer->GetDepthFormat(), kDepthFormatNone);
        if (c.fake)
        {
            EXPECT_EQ(buffer->GetWidth(), 16);
            EXPECT_EQ(buffer->GetHeight(), 16);
        }
        EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotLightBuffer), buffer);
        EXPECT_EQ(RenderTexture::GetActive(0), buffer);
        ASSERT_EQ(device.clearColors.size(), 1u);
        EXPECT_EQ(device.clearColors[0].r, c.level);
        EXPECT_EQ(device.clearColors[0].a, c.level);
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().ReleaseTempBuffer(buffer);
    }
}
