/*
 * Starts the shell's OpenGL ES graphics on a real EAGL-style context and checks what ends up on
 * the layer or in a screenshot file. The fixture sets up the controller, the view and the main
 * display, and StartGraphics then creates the device and the surface in the engine's order. The
 * frame tests fill the system buffer with a colour, run one frame through the player's services
 * and expect opaque black. Displays, capabilities, process state and the context creator are
 * shared by the process, so the fixture saves or resets them around each test.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/GLESGraphicsDevice.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Classes/ShellRendering.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/RenderingContexts.h"
#include "Platform/Host/Screen.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppRendering.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
constexpr RenderingSurfaceParams kSystemSized = {0, -1, -1, 0, 0, 0};

// The shell as the player starts it: the host's contexts from the EAGL stand-in, the API
// chosen by the controller (no build settings: OpenGL ES 2), and a 64 x 32 point game view on
// the main display. Skipped where Mesa's surfaceless EGL is missing.
class ShellGraphicsDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!EAGLContext::IsDisplayAvailable())
            GTEST_SKIP() << "no surfaceless EGL display";
        // Both snapshots are copies taken before the installers and the controller run, so
        // TearDown can put back the state from before the test.
        m_SavedCaps = GetDisplayRenderingCapabilities();
        m_SavedState = GetShellProcessState();
        InstallShellCallbacks();
        InstallEAGLHostContextCreator();
        m_Controller = std::make_unique<OrvexAppController>();
        m_Controller->SelectRenderingAPI();
        ASSERT_EQ(OrvexSelectedRenderingAPI(), apiOpenGLES2);
        OrvexRenderingView::InitializeForAPI(apiOpenGLES2);
        // The display manager is a singleton, so displays from an earlier test are dropped before
        // this one attaches its view.
        DisplayManager::Instance()->ResetForTesting();
        m_View = std::make_unique<OrvexRenderingView>(0, 0, 64, 32);
        m_View->SetContentScaleFactor(GetScreenScale(HostGetMainScreen()));
        // The display gets a plain pointer and the fixture keeps ownership, so the view has to
        // outlive the display's use of it.
        Main()->CreateWithWindow(nullptr, m_View.get());
    }

    void TearDown() override
    {
        // gtest runs TearDown even when SetUp skipped the test. Nothing was saved in that case, so
        // going on would write unset snapshots over the process state.
        if (!EAGLContext::IsDisplayAvailable())
            return;
        // The displays give their surfaces back to the device before it goes.
        DisplayManager::Instance()->ResetForTesting();
        // The device goes after the surfaces and before the current context is cleared. The view
        // and the controller are released only after that.
        ShutdownGLESGraphicsDevice();
        SetCurrentEAGLContext(nullptr);
        HostSetGLESContextCreator(nullptr);
        m_View.reset();
        m_Controller.reset();
        GetDisplayRenderingCapabilities() = m_SavedCaps;
        GetScreenManagerIPhone().Reset();
        GetShellProcessState() = m_SavedState;
    }

    DisplayConnection* Main() const { return DisplayManager::Instance()->MainDisplay(); }
    // Gives null when the view's layer is of another type, which is why the frame test checks it
    // before reading.
    CAEAGLLayer* Layer() const { return dynamic_cast<CAEAGLLayer*>(m_View->Layer()); }

    // Graphics start-up as the engine runs it, then the view's surface creation.
    void StartGraphics()
    {
        // A failed ASSERT leaves only this helper and not the test that called it, so the frame
        // tests check the surface again for themselves.
        ASSERT_TRUE(InitializeShellGraphicsDevice(AppGetRenderingAPI()));
        m_Controller->CallbackGfxInited();
        Main()->RecreateSurface(kSystemSized);
        OrvexDisplaySurfaceGLES* surface = Main()->SurfaceGLES();
        ASSERT_NE(surface, nullptr);
        // The engine's colour and depth buffers exist only once the surface has been recreated, so
        // they are handed to the app last.
        AppSetMainDisplaySurface(surface->engineColorBuffer, surface->engineDepthBuffer);
    }

    void FillSystemBuffer(float red, float green, float blue)
    {
        OrvexDisplaySurfaceGLES* surface = Main()->SurfaceGLES();
        // Has to stay alive through the GL calls below, which draw into this surface's
        // framebuffer.
        EAGLContextScope scope(surface);
        ApiLayerGLES& gl = ShellGLES();
        gl.BindFramebuffer(0, surface->systemFB);
        gl.glClearColor(red, green, blue, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        // Waits until the clear has completed, so the colour is in the buffer before the frame
        // under test starts.
        gl.glFinish();
    }

    // One frame's rendering as the shell and the player loop drive it.
    static void RunFrameRendering()
    {
        // The frame is opened with the main display's buffers, then rendered, then presented.
        // Presenting is what updates the layer's count and pixels.
        AppStartFrameRendering(ShellGetMainDisplayColorBuffer(), ShellGetMainDisplayDepthBuffer());
        PlayerFrameServices& services = GetPlayerFrameServices();
        ASSERT_NE(services.renderDisplay, nullptr);
        ASSERT_NE(services.presentFrame, nullptr);
        services.renderDisplay(0);
        services.presentFrame();
    }

    // Constructed with the fixture, before SetUp, so it also catches what graphics start-up logs.
    LogCapture m_Log;
    std::unique_ptr<OrvexAppController> m_Controller;
    std::unique_ptr<OrvexRenderingView> m_View;
    DisplayRenderingCapabilities m_SavedCaps;
    ShellProcessState m_SavedState;
};

bool AllPixelsAre(const std::vector<uint8_t>& rgba, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] != r || rgba[i + 1] != g || rgba[i + 2] != b || rgba[i + 3] != a)
            return false;
    // An empty buffer counts as a failure. Otherwise a layer that was never presented would pass
    // as black.
    return !rgba.empty();
}
}  // namespace

TEST_F(ShellGraphicsDeviceTest, GraphicsStartUpCreatesTheGLESDeviceAndTheMainDisplayGetsItsSurface)
{
    StartGraphics();
    EXPECT_NE(GetGfxDevice(), nullptr);
    EXPECT_TRUE(HasShellGraphicsDevice());
    // The text searched for stops before the version number, so the test does not depend on the
    // version the driver offers.
    EXPECT_NE(m_Log.ConsoleText().find("OPENGL LOG: Creating OpenGL ES "), std::string::npos) << m_Log.ConsoleText();
    OrvexDisplaySurfaceGLES* surface = Main()->SurfaceGLES();
    EXPECT_NE(surface->systemFB, 0u);
    EXPECT_NE(ShellGetMainDisplayColorBuffer(), nullptr);
    EXPECT_NE(ShellGetMainDisplayDepthBuffer(), nullptr);
    // Each player-loop frame starts the dynamic geometry's frame; the device has a dynamic VBO.
    EXPECT_EQ(GetPlayerFrameServices().beginDynamicGeometryFrame, &DynamicVBO::BeginMainThreadFrame);
    EXPECT_NE(GetPlayerFrameServices().endDynamicGeometryFrame, nullptr);
    EXPECT_NE(GetGfxDevice()->GetDynamicVBO(), nullptr);
}

TEST_F(ShellGraphicsDeviceTest, APresentedFrameWithoutCamerasReadsBackOpaqueBlack)
{
    StartGraphics();
    OrvexDisplaySurfaceGLES* surface = Main()->SurfaceGLES();
    ASSERT_NE(surface, nullptr);
    // Red left over in the buffer shows a frame that did not clear.
    FillSystemBuffer(1, 0, 0);
    RunFrameRendering();
    CAEAGLLayer* layer = Layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->presentCount, 1);
    // The expected size comes from the surface and not from the view's 64 x 32 points, because the
    // screen scale stands between them.
    EXPECT_EQ(layer->presentedWidth, int(surface->systemWidth));
    EXPECT_EQ(layer->presentedHeight, int(surface->systemHeight));
    EXPECT_TRUE(AllPixelsAre(layer->presentedPixels, 0, 0, 0, 255));

    // A second frame over another colour shows that the clear happens again and not just on the
    // first frame.
    FillSystemBuffer(0, 1, 0);
    RunFrameRendering();
    EXPECT_EQ(layer->presentCount, 2);
    EXPECT_TRUE(AllPixelsAre(layer->presentedPixels, 0, 0, 0, 255));
}

TEST_F(ShellGraphicsDeviceTest, APendingScreenshotIsCapturedBeforePresentAsTheClearedFrame)
{
    StartGraphics();
    OrvexDisplaySurfaceGLES* surface = Main()->SurfaceGLES();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(GetScreenManagerIPhone().GetWidth(), int(surface->systemWidth));
    TemporaryFolder folder;
    const std::string path = folder.Child("Frame.png");
    FillSystemBuffer(1, 0, 0);
    // The request only marks a screenshot as pending. The frame that follows captures it, so the
    // request has to come first.
    RequestScreenshot(path.c_str(), 0);
    RunFrameRendering();
    EXPECT_FALSE(IsScreenshotPending());
    // The capture is no longer pending, but its file may still be being written, so the test waits
    // before opening it.
    WaitForScreenshotSaving();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(int(image.width), int(surface->systemWidth));
    EXPECT_EQ(int(image.height), int(surface->systemHeight));
    EXPECT_TRUE(AllPixelsAre(rgba, 0, 0, 0, 255));
}
