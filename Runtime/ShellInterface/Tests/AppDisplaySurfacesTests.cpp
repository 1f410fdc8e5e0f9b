#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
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
    AppSetMainDisplaySurface(&color, nullptr);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 0);

    GetShellSurfaceDeviceHooks().setMainDisplaySurface = &AdoptMainSurface;
    AppSetMainDisplaySurface(nullptr, nullptr);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 0);
    AppSetMainDisplaySurface(&color, nullptr);
    EXPECT_EQ(gAdoptedColor, &color);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), 640);
    EXPECT_EQ(GetScreenManagerIPhone().GetHeight(), 360);

    GetShellSurfaceDeviceHooks() = ShellSurfaceDeviceHooks{};
    GetScreenManagerIPhone().Reset();
}
