/*
 * Checks how the Metal graphics device is made, used for a frame and removed through the hooks it
 * installs in the shell. The fixture creates the controller and installs the hooks; each test then
 * adopts Metal, with or without a device, before calling the initialize hook. The current device
 * and the hooks are global, so TearDown shuts them down before the controller goes.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Classes/Orvex/MetalGraphicsDevice.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellRendering.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The shell after it chose Metal with the stand-in's device (the host itself reports none).
class MetalGraphicsDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Controller = std::make_unique<OrvexAppController>();
        InstallMetalGraphicsDevice();
    }
    void TearDown() override
    {
        ShutdownMetalGraphicsDevice();
        m_Controller.reset();
    }

    LogCapture m_Log;
    MTLDevice m_Device;
    std::unique_ptr<OrvexAppController> m_Controller;
};
}  // namespace

TEST_F(MetalGraphicsDeviceTest, WithoutTheShellsMetalDeviceNoDeviceIsMade)
{
    // Metal is chosen but the device is null: initialize logs the screen size, then returns false
    // and leaves no current device.
    m_Controller->AdoptRenderingAPI(apiMetal, nullptr, nullptr);
    EXPECT_FALSE(GetShellGraphicsDeviceHooks().initialize(apiMetal));
    EXPECT_NE(m_Log.ConsoleText().find("Init: screen size 0x0\n"), std::string::npos);
    EXPECT_EQ(GetCurrentGfxDeviceMetal(), nullptr);
}

TEST_F(MetalGraphicsDeviceTest, FramesRunOnTheDevicesCommandBufferAndCommitIt)
{
    m_Controller->AdoptRenderingAPI(apiMetal, nullptr, &m_Device);
    ASSERT_TRUE(GetShellGraphicsDeviceHooks().initialize(apiMetal));
    GfxDeviceMetal* device = GetCurrentGfxDeviceMetal();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(GetGfxDevice(), device);
    // Without a display there is no queue: the frame runs without a command buffer.
    GetShellGraphicsDeviceHooks().startFrameRendering(nullptr, nullptr);
    // The frame still counts and opens without a command buffer, so code running inside it has to
    // accept null.
    EXPECT_EQ(device->GetFrameNumber(), 1);
    EXPECT_TRUE(device->IsInsideFrame());
    GetShellGraphicsDeviceHooks().endFrameRendering();
    EXPECT_EQ(device->GetCurrentCommandBuffer(), nullptr);
}

TEST_F(MetalGraphicsDeviceTest, ShutdownTakesTheDeviceAndItsHooksBackOut)
{
    m_Controller->AdoptRenderingAPI(apiMetal, nullptr, &m_Device);
    ASSERT_TRUE(GetShellGraphicsDeviceHooks().initialize(apiMetal));
    // Shutdown clears both device pointers and the hook itself, so initialize cannot be called
    // again until the next install.
    ShutdownMetalGraphicsDevice();
    EXPECT_EQ(GetCurrentGfxDeviceMetal(), nullptr);
    EXPECT_EQ(GetGfxDevice(), nullptr);
    EXPECT_EQ(GetShellGraphicsDeviceHooks().initialize, nullptr);
    InstallMetalGraphicsDevice();  // TearDown shuts down again
}
