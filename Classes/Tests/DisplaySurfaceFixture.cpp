/*
 * Puts recording functions into the shell's surface hooks, so display tests run real OpenGL ES
 * while the engine's side is reduced to plain records and a list of call names. The hooks are free
 * functions without a context argument, so they reach the recorder through one file-level pointer,
 * and a recorder must be alive whenever a hook runs. The fixture installs it before the display
 * makes its surfaces. Teardown goes the other way round: the display is reset while its view, the
 * hooks and the master context still exist.
 */
#include "Classes/Tests/DisplaySurfaceFixture.h"

#include <algorithm>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"

namespace
{
// Holds one recorder at a time. The constructor overwrites it and the destructor nulls it without
// looking at the old value, so the lifetimes of two recorders must not overlap.
RecordingSurfaceEngine* gCurrent = nullptr;

// The existing surface made afresh, or a new one, with the call recorded.
FakeEngineSurface* Renew(RenderSurfaceBase*& surface, const char* call)
{
    RecordingSurfaceEngine& engine = RecordingSurfaceEngine::Current();
    if (surface == nullptr)
        surface = engine.Make();
    // A reused record keeps its address but goes back to the defaults, so a texture or framebuffer
    // of the earlier build cannot pass for one of the new build.
    FakeEngineSurface* fake = RecordingSurfaceEngine::Of(surface);
    *fake = FakeEngineSurface{};
    engine.calls.push_back(call);
    return fake;
}

RenderSurfaceBase* CreateGLES(RenderSurfaceBase* existing, bool color, uint32_t texture, uint32_t renderbuffer,
                              uint32_t format, const AppSurfaceDesc& desc)
{
    FakeEngineSurface* fake = Renew(existing, color ? "createColorGLES" : "createDepthGLES");
    fake->color = color;
    fake->texture = texture;
    fake->renderbuffer = renderbuffer;
    fake->format = format;
    fake->desc = desc;
    // Renew takes the pointer by reference, so this is the freshly made record when the caller
    // passed null.
    return existing;
}

RenderSurfaceBase* CreateStorageless(RenderSurfaceBase* existing, bool color, const AppSurfaceDesc& desc)
{
    FakeEngineSurface* fake = Renew(existing, color ? "createStoragelessColor" : "createStoragelessDepth");
    fake->color = color;
    fake->storageless = true;
    fake->desc = desc;
    return existing;
}

RenderSurfaceBase* CreateColorMTL(RenderSurfaceBase* existing, void* texture, void* resolve, const AppSurfaceDesc& desc)
{
    FakeEngineSurface* fake = Renew(existing, "createColorMTL");
    fake->color = true;
    fake->metalTexture = texture;
    fake->metalResolve = resolve;
    fake->desc = desc;
    return existing;
}

// The record has no fields of its own for depth and stencil: the depth texture goes into
// metalTexture and the stencil texture into metalResolve, while color stays false from the reset.
RenderSurfaceBase* CreateDepthMTL(RenderSurfaceBase* existing, void* depth, void* stencil, const AppSurfaceDesc& desc)
{
    FakeEngineSurface* fake = Renew(existing, "createDepthMTL");
    fake->metalTexture = depth;
    fake->metalResolve = stencil;
    fake->desc = desc;
    return existing;
}

// Logs the call and frees nothing. The record stays owned by the recorder's vector, so a test may
// still read it after the shell has given it back.
void Destroy(RenderSurfaceBase*)
{
    RecordingSurfaceEngine::Current().calls.push_back("destroy");
}

// Both surfaces are dereferenced, so neither may be null. The framebuffer noted on each record is
// what Blit later binds.
void Attach(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    RecordingSurfaceEngine::Of(color)->framebuffer = framebuffer;
    RecordingSurfaceEngine::Of(depth)->framebuffer = framebuffer;
    RecordingSurfaceEngine::Current().calls.push_back("attach");
}

void Blit(RenderSurfaceBase* source, RenderSurfaceBase* systemColor, RenderSurfaceBase*)
{
    RecordingSurfaceEngine& engine = RecordingSurfaceEngine::Current();
    engine.calls.push_back("blit");
    // With blitWithGL off the call still counts in the log, but no GL state is touched.
    if (!engine.blitWithGL)
        return;
    const FakeEngineSurface* from = RecordingSurfaceEngine::Of(source);
    const FakeEngineSurface* to = RecordingSurfaceEngine::Of(systemColor);
    ApiLayerGLES& gl = ShellGLES();
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->framebuffer);
    // The sizes come from the two descriptions, so a 64 x 32 source is stretched over a 128 x 64
    // system buffer.
    gl.glBlitFramebuffer(0, 0, from->desc.width, from->desc.height, 0, 0, to->desc.width, to->desc.height,
                         GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

bool SetActive(RenderSurfaceBase*, RenderSurfaceBase*)
{
    RecordingSurfaceEngine::Current().calls.push_back("setActive");
    return true;
}

void Detach(RenderSurfaceBase*, RenderSurfaceBase*)
{
    RecordingSurfaceEngine::Current().calls.push_back("detachCameras");
}

// Gives one answer for whatever name is asked and logs nothing, so capability queries leave the
// call counts alone.
bool Extension(const char*)
{
    return RecordingSurfaceEngine::Current().extensionsAnswer;
}

void DisplayList()
{
    RecordingSurfaceEngine::Current().calls.push_back("updateDisplayList");
}
}  // namespace

// The hook table is copied into m_Saved before the body replaces its entries; the destructor
// depends on that copy to put back what was there.
RecordingSurfaceEngine::RecordingSurfaceEngine() : m_Saved(GetShellSurfaceDeviceHooks())
{
    gCurrent = this;
    ShellSurfaceDeviceHooks& hooks = GetShellSurfaceDeviceHooks();
    hooks.createRenderSurfaceGLES = &CreateGLES;
    hooks.createColorSurfaceMTL = &CreateColorMTL;
    hooks.createDepthSurfaceMTL = &CreateDepthMTL;
    hooks.createDepthSurface = &CreateStorageless;
    hooks.destroyRenderSurface = &Destroy;
    hooks.attachSurfacesGLES = &Attach;
    hooks.blitToBackbuffer = &Blit;
    hooks.setActiveRenderSurfaces = &SetActive;
    hooks.detachCamerasFromSurface = &Detach;
    hooks.glesExtensionSupported = &Extension;
    hooks.updateDisplayList = &DisplayList;
}

RecordingSurfaceEngine::~RecordingSurfaceEngine()
{
    GetShellSurfaceDeviceHooks() = m_Saved;
    gCurrent = nullptr;
}

RecordingSurfaceEngine& RecordingSurfaceEngine::Current()
{
    return *gCurrent;
}

// Each record is a separate heap allocation, so the pointers handed out stay valid when the vector
// grows.
RenderSurfaceBase* RecordingSurfaceEngine::Make()
{
    surfaces.push_back(std::make_unique<FakeEngineSurface>());
    return reinterpret_cast<RenderSurfaceBase*>(surfaces.back().get());
}

size_t RecordingSurfaceEngine::CountOf(const std::string& call) const
{
    return size_t(std::count(calls.begin(), calls.end(), call));
}

void GLESDisplayTest::SetUpDisplay(int api, double widthPoints, double heightPoints)
{
    m_SavedCaps = GetDisplayRenderingCapabilities();
    m_Master = std::make_unique<EAGLContext>(api);
    // GTEST_SKIP returns from here with the controller, view and recorder still null. TearDown
    // tests the same condition and then leaves early.
    if (!m_Master->IsValid())
        GTEST_SKIP() << "no OpenGL ES " << api << " context through surfaceless EGL";
    m_Engine = std::make_unique<RecordingSurfaceEngine>();
    m_Controller = std::make_unique<OrvexAppController>();
    m_Controller->AdoptRenderingAPI(RenderingAPI(api), m_Master.get(), nullptr);
    OrvexRenderingView::InitializeForAPI(api);
    DisplayManager::Instance()->ResetForTesting();
    m_View = std::make_unique<OrvexRenderingView>(0, 0, widthPoints, heightPoints);
    m_View->SetContentScaleFactor(GetScreenScale(HostGetMainScreen()));
    Main()->CreateWithWindow(nullptr, m_View.get());
    SetCurrentEAGLContext(m_Master.get());
    // The capabilities go back to their defaults first, so nothing found by an earlier test
    // carries over. The master context is made current beforehand because GL calls need one.
    GetDisplayRenderingCapabilities() = DisplayRenderingCapabilities{};
    InitRenderingGLES();
    // As the device does when it starts: the main display's record and its shared context.
    ASSERT_TRUE(GLESInitContext());
    ASSERT_NE(Surface(), nullptr);
    ASSERT_NE(Surface()->context, nullptr);
}

void GLESDisplayTest::TearDown()
{
    if (m_Master == nullptr || !m_Master->IsValid())
        return;
    // The display goes first because it uses the view, the hooks and the contexts released below;
    // the master context goes last.
    DisplayManager::Instance()->ResetForTesting();
    SetCurrentEAGLContext(nullptr);
    m_View.reset();
    m_Controller.reset();
    m_Engine.reset();
    m_Master.reset();
    GetDisplayRenderingCapabilities() = m_SavedCaps;
}

void GLESDisplayTest::ClearFramebuffer(uint32_t framebuffer, float red, float green, float blue)
{
    EAGLContextScope scope(Surface());
    ApiLayerGLES& gl = ShellGLES();
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Alpha is 1 because the tests' pixel check demands 255 in the fourth channel.
    gl.glClearColor(red, green, blue, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t GLESDisplayTest::FramebufferStatus(uint32_t framebuffer)
{
    EAGLContextScope scope(Surface());
    ApiLayerGLES& gl = ShellGLES();
    // The framebuffer stays bound as the draw framebuffer of the display's context after the call.
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    return gl.glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
}

CAEAGLLayer* GLESDisplayTest::Layer() const
{
    // Null when the view's layer is of another class.
    return dynamic_cast<CAEAGLLayer*>(m_View->Layer());
}
