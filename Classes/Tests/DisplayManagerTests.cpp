/*
 * Checks how displays come and go: which are counted, when one gets its view and surface, and in
 * what order a disconnect takes them apart. A connected screen is listed at once, but its view and
 * surface are built only when its render size is first asked for, and enumeration visits only
 * displays with a surface. The fixture supplies a main display and an engine that records its
 * calls by name, so tests can check their order. DisplayManager is a single shared instance, which
 * is why some tests reset it.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/OrvexAppController.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Classes/Tests/DisplaySurfaceFixture.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/View.h"

namespace
{
class DisplayManagerTest : public GLESDisplayTest
{
protected:
    void SetUp() override { SetUpDisplay(3, 64, 32); }
    void TearDown() override
    {
        // The external screen goes first, while the base fixture's display and engine are still
        // there to take its surface apart. A test that disconnects the screen itself sets the
        // pointer to null so this does not happen twice.
        if (m_External != nullptr)
            HostDisconnectScreen(m_External);
        GLESDisplayTest::TearDown();
    }
    HostScreen* ConnectExternal()
    {
        HostScreen screen;
        screen.width = 100;
        screen.height = 50;
        screen.scale = 2;
        screen.nativeScale = 2;
        // Tests must use the returned pointer and not the local description, which ends with this
        // function.
        m_External = HostConnectScreen(screen);
        return m_External;
    }
    HostScreen* m_External = nullptr;
};

size_t CountVisited()
{
    size_t visited = 0;
    DisplayManager::Instance()->EnumerateDisplays([&visited](DisplayConnection*) { ++visited; });
    return visited;
}
}  // namespace

TEST_F(DisplayManagerTest, TheDeviceScreenAloneIsOneDisplayVisitedOnlyOnceItHasASurface)
{
    EXPECT_EQ(ShellDisplayCount(), 1u);
    EXPECT_TRUE(ShellDisplayAvailable(HostGetMainScreen()));
    EXPECT_EQ(CountVisited(), 1u);
    DisplayManager::Instance()->ResetForTesting();
    // After the reset the screen still counts as a display, but without a surface the enumeration
    // passes it over.
    EXPECT_EQ(ShellDisplayCount(), 1u);
    EXPECT_EQ(CountVisited(), 0u);
}

TEST_F(DisplayManagerTest, AConnectedScreenGetsViewAndSurfaceAtItsFirstRenderSizeQuery)
{
    HostScreen* screen = ConnectExternal();
    EXPECT_EQ(ShellDisplayCount(), 2u);
    EXPECT_EQ(m_Engine->CountOf("updateDisplayList"), 1u);
    DisplayConnection* external = DisplayManager::Instance()->Display(screen);
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->View(), nullptr);
    EXPECT_EQ(external->Surface(), nullptr);
    EXPECT_TRUE(screen->currentModeIsPreferred);
    EXPECT_EQ(screen->overscanCompensation, 2);
    // The new screen already counts as the second display, yet without a surface it is not
    // visited.
    EXPECT_EQ(CountVisited(), 1u);

    int width = 0, height = 0;
    // Not a plain query: the first call for a screen builds its window, view and surface. The size
    // is in pixels, so 100 x 50 at scale 2 gives 200 x 100.
    ShellGetDisplayRenderSize(screen, &width, &height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    ASSERT_NE(external->View(), nullptr);
    EXPECT_TRUE(external->IsWindowShown());
    ASSERT_NE(external->SurfaceGLES(), nullptr);
    EXPECT_NE(external->SurfaceGLES()->systemFB, 0u);
    EXPECT_EQ(CountVisited(), 2u);
    // The main display's context is the current one afterwards.
    EXPECT_EQ(GetCurrentEAGLContext(), Surface()->context.get());
}

TEST_F(DisplayManagerTest, DisconnectingDetachesTheScreensCamerasBeforeItsSurfaceIsFreed)
{
    HostScreen* screen = ConnectExternal();
    int width = 0, height = 0;
    ShellGetDisplayRenderSize(screen, &width, &height);
    // Drops the calls made while connecting, so that front and back below refer to the disconnect
    // alone.
    m_Engine->calls.clear();
    m_External = nullptr;
    HostDisconnectScreen(screen);
    ASSERT_FALSE(m_Engine->calls.empty());
    // Cameras must let go of the screen's buffers before those are destroyed, and the display list
    // is refreshed only when the display is gone.
    EXPECT_EQ(m_Engine->calls.front(), "detachCameras");
    EXPECT_GE(m_Engine->CountOf("destroy"), 2u);
    EXPECT_EQ(m_Engine->calls.back(), "updateDisplayList");
    EXPECT_EQ(ShellDisplayCount(), 1u);
    EXPECT_FALSE(ShellDisplayAvailable(screen));
}

TEST_F(DisplayManagerTest, ADisconnectOfAnUnknownScreenOnlyRefreshesTheDisplayList)
{
    HostScreen unknown;
    DisplayManager::Instance()->ScreenDidDisconnect(&unknown);
    // Comparing the whole list also proves that no camera was detached and nothing was destroyed.
    EXPECT_EQ(m_Engine->calls, std::vector<std::string>{"updateDisplayList"});
    EXPECT_EQ(ShellDisplayCount(), 1u);
}

TEST_F(DisplayManagerTest, AskingForTheOtherAPIsRecordIsAProgrammingError)
{
    testing::internal::CaptureStderr();
    // The request answers null and reports the failed condition on stderr; it does not convert the
    // OpenGL ES record.
    EXPECT_EQ(Main()->SurfaceMTL(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("_surface->api == apiMetal"), std::string::npos);
    testing::internal::CaptureStderr();
    DisplayManager* before = DisplayManager::Instance();
    // A second Initialize reports the misuse and keeps the existing instance, so pointers to it
    // stay valid.
    DisplayManager::Initialize();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[DisplayManager Initialize] called after creating handler"),
              std::string::npos);
    EXPECT_EQ(DisplayManager::Instance(), before);
}

TEST(GetScreenScale, NativeScaleWinsAndANaNOneCountsAsOne)
{
    HostScreen screen;
    screen.scale = 2;
    screen.nativeScale = 2.608;
    EXPECT_FLOAT_EQ(GetScreenScale(&screen), 2.608f);
    screen.nativeScale = std::numeric_limits<double>::quiet_NaN();
    // NaN counts as 1 and does not fall back to the plain scale of 2. That scale is used only when
    // the screen does not answer nativeScale.
    EXPECT_FLOAT_EQ(GetScreenScale(&screen), 1.0f);
    screen.answersNativeScale = false;
    EXPECT_FLOAT_EQ(GetScreenScale(&screen), 2.0f);
}

TEST(DisplayConnection, WithoutAMasterContextNoRecordIsMadeAndNothingIsBuilt)
{
    OrvexAppController controller;
    controller.AdoptRenderingAPI(apiOpenGLES3, nullptr, nullptr);
    // No context was adopted, so this fails, and the calls below must cope without a master
    // context.
    EXPECT_FALSE(GLESInitContext());
    OrvexRenderingView::InitializeForAPI(apiOpenGLES3);
    DisplayManager::Instance()->ResetForTesting();
    OrvexRenderingView view(0, 0, 64, 32);
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    main->CreateWithWindow(nullptr, &view);
    main->RecreateSurface({0, -1, -1, 0, 0, 0});
    // Has to return quietly although no surface exists.
    main->Present();
    EXPECT_EQ(main->Surface(), nullptr);
    EXPECT_EQ(ShellGetMainDisplayContextGLES(), nullptr);
    // The manager outlives this test but the view does not, so its connection is dropped while the
    // view still exists.
    DisplayManager::Instance()->ResetForTesting();
}
