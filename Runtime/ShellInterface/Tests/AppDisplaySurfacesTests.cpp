#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"

namespace
{
RenderSurfaceBase* gAdoptedColor = nullptr;

void AdoptMainSurface(RenderSurfaceBase* color, RenderSurfaceBase*)
{
    gAdoptedColor = color;
}
}  // namespace

TEST(AppDisplaySurfaces, TheMainDisplaySurfaceGivesTheScreenItsSizeOnlyWhenADeviceAdoptsIt)
{
    GetScreenManagerIPhone().Reset();
    RenderSurface color{};
    color.width = 640;
    color.height = 360;
    // No hook is installed yet, so the 640 x 360 surface is not adopted and the screen width stays
    // 0.
    AppSetMainDisplaySurface(&color, nullptr);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 0);

    GetShellSurfaceDeviceHooks().setMainDisplaySurface = &AdoptMainSurface;
    // With the hook in place a null color surface is accepted as input, but it brings no size.
    AppSetMainDisplaySurface(nullptr, nullptr);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 0);
    AppSetMainDisplaySurface(&color, nullptr);
    EXPECT_EQ(gAdoptedColor, &color);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 640);
    EXPECT_EQ(GetScreenManagerIPhone().GetHeight(), 360);

    // The hook points at AdoptMainSurface above; left in place, it would go on receiving the
    // surfaces of later tests in this process.
    GetShellSurfaceDeviceHooks() = ShellSurfaceDeviceHooks{};
    GetScreenManagerIPhone().Reset();
}

namespace
{
// QualitySamples takes no argument, so the level it reports has to travel through this global.
int32_t gQualitySamples = 0;
int32_t QualitySamples() { return gQualitySamples; }
}  // namespace

TEST(AppMSAASampleCount, TheQualityLevelsAntialiasingClampedToWhatSurfacesTake)
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    const auto saved = services.qualityAntiAliasing;
    services.qualityAntiAliasing = nullptr;
    EXPECT_EQ(AppGetMSAASampleCount(), 0) << "without quality settings";
    services.qualityAntiAliasing = &QualitySamples;
    // A level of 8 is cut to 4 and -3 is raised to 0, while 4, 2 and 0 pass through unchanged.
    for (const auto& [quality, samples] : std::vector<std::pair<int32_t, int>>{{8, 4}, {4, 4}, {2, 2}, {0, 0}, {-3, 0}})
    {
        gQualitySamples = quality;
        EXPECT_EQ(AppGetMSAASampleCount(), samples) << quality;
    }
    services.qualityAntiAliasing = saved;
}

TEST(AppFlushGfxBeforeReorient, TheDeviceFinishesItsQueuedWork)
{
    AppFlushGfxBeforeReorient();  // no device: nothing to do
    RecordingGfxDevice device(8);
    SetGfxDevice(&device);
    AppFlushGfxBeforeReorient();
    // The device is a local object, so it must not stay current once the test returns.
    SetGfxDevice(nullptr);
    EXPECT_EQ(device.CallsStartingWith("FinishRendering").size(), 1u);
}
