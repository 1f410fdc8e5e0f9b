/*
 * Runs compute shaders through the graphics device client, with the threaded flag and without it,
 * and checks what comes back to the caller. SetUp installs shell functions that create the context
 * and hand it between threads, then the device factory, and only then creates the client. The
 * shell functions share one global record of the EGL handles, filled when the context is created.
 * TearDown goes the other way: the client is deleted while the factory and the shell functions are
 * still in place.
 */
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The master context as its creator left it current, so that whichever thread owns the device
// can make it current again.
struct ThreadedComputeContext
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface draw = EGL_NO_SURFACE;
    EGLSurface read = EGL_NO_SURFACE;
};
// Filled by createMasterGraphicsContext and read by the functions that make the context current or
// clear it. Before that it holds EGL_NO_DISPLAY, with which eglMakeCurrent fails, so creation has
// to come first.
ThreadedComputeContext gComputeContext;

void InstallHandOverShell()
{
    GLESShellContextFunctions functions;
    functions.getSelectedGLESApi = [] { return int32_t(4); };
    functions.createMasterGraphicsContext = [](int32_t api) {
        GLESDeviceTestShell::Context() = std::make_unique<SurfacelessGLContext>();
        // An api of 4, as answered above, makes the last argument 1; the shader's version 310 es
        // needs a 3.1 context.
        if (!GLESDeviceTestShell::Context()->Create(64, 64, 3, api >= 4 ? 1 : 0))
            return false;
        // EGL keeps the current context per thread, so these queries must run on the creating
        // thread while the context is still current there.
        gComputeContext = ThreadedComputeContext{eglGetCurrentDisplay(), eglGetCurrentContext(),
                                                 eglGetCurrentSurface(EGL_DRAW), eglGetCurrentSurface(EGL_READ)};
        return true;
    };
    functions.makeMasterGraphicsContextCurrent = [] {
        eglMakeCurrent(gComputeContext.display, gComputeContext.draw, gComputeContext.read, gComputeContext.context);
        return int32_t(1);
    };
    // An EGL context can be current on only one thread at a time, so the thread that holds it has
    // to let go here before another can take it.
    functions.clearCurrentGraphicsContext = [] {
        eglMakeCurrent(gComputeContext.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    };
    functions.destroyMasterGraphicsContext = [] {
        GLESDeviceTestShell::Context().reset();
    };
    SetGLESShellContextFunctions(functions);
}

// Writes 3i into element i; 64 threads a group.
const char kTripleIndex[] =
    "#version 310 es\n"
    "layout(local_size_x = 64) in;\n"
    "layout(std430, binding = 0) buffer Values { uint values[]; };\n"
    "void main() { values[gl_GlobalInvocationID.x] = gl_GlobalInvocationID.x * 3u; }\n";

class GLESComputeThroughClient : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        InstallHandOverShell();
        SetGLESDeviceFactory(&CreateGfxDeviceGLES);
        m_Client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClient(11, GetParam()));
        ASSERT_NE(m_Client, nullptr);
    }
    // gtest also calls this when SetUp skipped, in which case m_Client is still null and only the
    // two resets matter.
    void TearDown() override
    {
        if (m_Client != nullptr)
            DeleteLabeled(m_Client, kMemGfxDevice);
        SetGLESDeviceFactory(nullptr);
        SetGLESShellContextFunctions(GLESShellContextFunctions());
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it spans the client's
    // whole life.
    LogCapture m_Quiet;
    GfxDeviceClient* m_Client = nullptr;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Modes, GLESComputeThroughClient, testing::Values(uint32_t(kGfxCreateThreaded), 0u));

// The render thread makes every GL call; the caller holds only the client's cell.
TEST_P(GLESComputeThroughClient, ADispatchWritesTheBufferThatIsReadBack)
{
    GfxDeviceClient& device = *m_Client;
    ComputeProgram* program =
        device.CreateComputeProgram(reinterpret_cast<const uint8_t*>(kTripleIndex), std::strlen(kTripleIndex));
    ASSERT_NE(program, nullptr);
    device.CreateComputeBuffer(1, 256, 4, 0);
    const ComputeResources::Buffer buffer{1, 0, -1};
    // resources points at buffer and does not own it, so buffer has to stay alive while resources
    // is in use.
    ComputeResources resources;
    resources.bufferCount = 1;
    resources.buffers = &buffer;
    device.UpdateComputeResources(resources);
    // 4 groups of 64 invocations make 256, one for each element; the last one writes 3 * 255 =
    // 765.
    device.DispatchComputeProgram(program, 4, 1, 1);
    // The fill value 0xDEAD is 57005, above the largest expected 765, so an element that was not
    // read back cannot pass.
    std::vector<uint32_t> values(256, 0xDEADu);
    device.GetComputeBufferData(1, values.data(), values.size() * 4);
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(values[i], 3 * i) << i;
    device.DestroyComputeBuffer(1);
    device.DestroyComputeProgram(program);
    // The destroy call also clears the caller's pointer.
    EXPECT_EQ(program, nullptr);
    device.FinishRendering();
}

// The caller waits for the render thread's reflection, which fills the caller's own lists.
TEST_P(GLESComputeThroughClient, ResolvingResourcesThroughTheClientFillsTheCallersLists)
{
    GfxDeviceClient& device = *m_Client;
    ComputeProgram* program =
        device.CreateComputeProgram(reinterpret_cast<const uint8_t*>(kTripleIndex), std::strlen(kTripleIndex));
    ASSERT_NE(program, nullptr);
    ComputeKernelResources kernel;
    std::vector<ComputeConstantBufferLayout> layouts;
    std::vector<ComputeNamedUniform> uniforms;
    device.ResolveComputeProgramResources(program, kernel, layouts, uniforms, false);
    ASSERT_EQ(kernel.buffers.size(), 1u);
    EXPECT_EQ(kernel.buffers[0].binding, 0);
    EXPECT_EQ(kernel.bufferExtras, (std::vector<int64_t>{4}));
    // The shader declares a storage buffer but no uniform block, so there is no constant buffer
    // layout to report.
    EXPECT_TRUE(layouts.empty());
    device.DestroyComputeProgram(program);
    device.FinishRendering();
}
