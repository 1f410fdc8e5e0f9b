/*
 * Sends real GL clears through a threaded device client and checks which thread ran each one and
 * whether the context was current there. The test stores its EGL state in gContext before it
 * creates the client, because the device's ownership calls bind exactly that state. Clears then
 * run on the render thread, on the main thread while it owns the device, and on the render thread
 * again. The device keeps the thread id, pixel and GL error of the latest clear, and the main
 * thread reads them through gDevice.
 */
#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <thread>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The GL context the shell made current on the main thread, as the back end takes and gives
// it up: whichever thread owns the device has the context current.
struct SharedContext
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
};
SharedContext gContext;

class GLHandOffDevice : public RecordingGfxDevice
{
public:
    void AcquireThreadOwnership() override
    {
        // EGL lets a context be current on one thread at a time, so this works only after the
        // previous owner has released it.
        eglMakeCurrent(gContext.display, gContext.draw, gContext.read, gContext.context);
    }
    void ReleaseThreadOwnership() override
    {
        eglMakeCurrent(gContext.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int32_t stencil) override
    {
        // These fields are written on whichever thread runs the clear and have no lock, so the
        // main thread must not read them while a queued clear may still be running.
        clearThread = std::this_thread::get_id();
        contextCurrentAtClear = eglGetCurrentContext() == gContext.context;
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
        // One RGBA pixel of unsigned bytes fills the four-byte array exactly. The error is fetched
        // after the readback so that it covers both the clear and the read.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glError = glGetError();
        RecordingGfxDevice::Clear(clearFlags, color, depth, stencil);
    }

    std::thread::id clearThread;
    bool contextCurrentAtClear = false;
    unsigned char pixel[4] = {};
    GLenum glError = GL_NO_ERROR;
};
GLHandOffDevice* gDevice = nullptr;

GfxDevice* MakeGLHandOffDevice(int32_t rendererCode)
{
    (void)rendererCode;
    gDevice = NewLabeled<GLHandOffDevice>(kMemGfxDevice);
    return gDevice;
}
}  // namespace

TEST(RenderThreadGLContext, MainThreadsContextIsCurrentOnTheRenderThreadAndComesBack)
{
    SurfacelessGLContext context;
    if (!context.Create(8, 8, 3, 0))
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL here: " << context.Error();
    gContext = SharedContext{eglGetCurrentDisplay(), eglGetCurrentContext(), eglGetCurrentSurface(EGL_DRAW),
                             eglGetCurrentSurface(EGL_READ)};
    SetGLESDeviceFactory(&MakeGLHandOffDevice);
    LogCapture quiet;
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(11, kGfxCreateThreaded));
    ASSERT_NE(client, nullptr);
    // The render thread took the context: the main thread no longer has it.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    client->Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    // The clear runs on another thread, so its results are read only after this wait.
    client->FinishRendering();
    EXPECT_NE(gDevice->clearThread, std::this_thread::get_id());
    EXPECT_TRUE(gDevice->contextCurrentAtClear);
    EXPECT_EQ(gDevice->glError, GLenum(GL_NO_ERROR));
    EXPECT_EQ(gDevice->pixel[0], 255);
    EXPECT_EQ(gDevice->pixel[1], 0);

    // Taking the device brings the context to this thread; calls are then made here.
    client->AcquireThreadOwnership();
    EXPECT_EQ(eglGetCurrentContext(), gContext.context);
    // No FinishRendering follows: this thread owns the device, so the clear has already run when
    // the call returns.
    client->Clear(kGfxClearColor, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(gDevice->clearThread, std::this_thread::get_id());
    EXPECT_EQ(gDevice->pixel[1], 255);
    client->ReleaseThreadOwnership();
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    client->Clear(kGfxClearColor, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    client->FinishRendering();
    EXPECT_NE(gDevice->clearThread, std::this_thread::get_id());
    EXPECT_EQ(gDevice->pixel[2], 255);

    DeleteLabeled(client, kMemGfxDevice);
    SetGLESDeviceFactory(nullptr);
    // The context comes back to the thread that made it before it is destroyed.
    eglMakeCurrent(gContext.display, gContext.draw, gContext.read, gContext.context);
    context.Destroy();
}
