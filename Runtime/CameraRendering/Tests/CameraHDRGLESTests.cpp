// The camera's HDR decision on the GLES back end's own capabilities, as its start-up probed them.
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
class CameraHDRGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // The base SetUp may skip or fail, and returning from it does not stop this one. Without
        // the check the code below would go on without a usable device.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_SavedCaps = GetGraphicsCaps();
        SetGfxDevice(m_Device);
        SetTestScreenSize(64, 64);
    }
    void TearDown() override
    {
        // With no device there is nothing of this fixture to undo.
        if (m_Device != nullptr)
        {
            // The objects go while the device is still the current one; the capabilities changed
            // by the test are put back last.
            DestroyTestObjects();
            SetGfxDevice(nullptr);
            GetGraphicsCaps() = m_SavedCaps;
        }
        GfxDeviceGLESTest::TearDown();
    }

    GraphicsCaps m_SavedCaps;
};

TEST_F(CameraHDRGLES, AnHDRCameraRendersHDRWhereTheDevicesDefaultHDRFormatRenders)
{
    const int32_t format = Device().GetDefaultHDRRenderTextureFormat();
    ASSERT_EQ(format, kRTFormatARGBHalf) << "this context renders half floats";
    ASSERT_TRUE(GetGraphicsCaps().supportsRenderTextureFormat[format]);
    Camera* camera = NewCamera("Main");
    camera->SetRenderingPath(kRenderPathForward);
    EXPECT_FALSE(camera->CalculateUsingHDR()) << "not asked for";
    camera->SetHDR(true);
    EXPECT_TRUE(camera->CalculateUsingHDR());
    GetGraphicsCaps().supportsRenderTextureFormat[format] = false;
    // The default format is asked for again, because the device may answer with another one once
    // the first is marked unsupported. That one is switched off as well, so no default is left to
    // fall back on.
    GetGraphicsCaps().supportsRenderTextureFormat[Device().GetDefaultHDRRenderTextureFormat()] = false;
    EXPECT_FALSE(camera->CalculateUsingHDR()) << "a device that renders no HDR format";
}
}  // namespace
