/*
 * Creates an OpenGL ES context with an off-screen pbuffer as its default framebuffer and makes it
 * current on the calling thread. Create works step by step, storing each handle as soon as it
 * exists, so that Fail can hand a half-built state to Destroy. Destroy returns the object to its
 * empty state, and Create may then be called again.
 */
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace
{
EGLDisplay OpenSurfacelessDisplay()
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr)
        return EGL_NO_DISPLAY;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    // Nothing is cached here: EGL gives the same display for the same arguments, and initialising
    // it again has no further effect.
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

EGLConfig ChooseConfig(EGLDisplay display, int esMajorVersion)
{
    const EGLint renderable = esMajorVersion >= 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT;
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}
}

SurfacelessGLContext::~SurfacelessGLContext()
{
    Destroy();
}

bool SurfacelessGLContext::Fail(const char* what)
{
    char text[128];
    // The error code is read before Destroy, whose own EGL calls would replace it. A failed
    // allocation, for example, reads "(EGL error 0x3003)".
    std::snprintf(text, sizeof(text), "%s (EGL error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    m_Error = text;
    Destroy();
    return false;
}

bool SurfacelessGLContext::Create(int width, int height, int esMajorVersion, int esMinorVersion)
{
    // Frees what an earlier Create left, so one object can be created repeatedly, and leaves
    // nothing current even if the size is refused next.
    Destroy();
    m_Error.clear();
    if (width <= 0 || height <= 0)
    {
        m_Error = "framebuffer size must be positive";
        return false;
    }
    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return Fail("no surfaceless EGL display");
    if (!eglInitialize(display, nullptr, nullptr))
        return Fail("EGL display does not initialise");
    // Stored only once initialised: Destroy does nothing while m_Display is null, so the two
    // failures above make no further EGL calls on the display.
    m_Display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return Fail("EGL has no OpenGL ES");
    EGLConfig config = ChooseConfig(display, esMajorVersion);
    if (config == nullptr)
        return Fail("no EGL configuration with an off-screen surface");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    m_Surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (m_Surface == EGL_NO_SURFACE)
        return Fail("off-screen surface not created");
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, esMajorVersion, EGL_CONTEXT_MINOR_VERSION, esMinorVersion, EGL_NONE};
    m_Context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_Context == EGL_NO_CONTEXT)
        return Fail("OpenGL ES context of that version not created");
    if (!eglMakeCurrent(display, m_Surface, m_Surface, m_Context))
        return Fail("context not made current");
    m_Width = width;
    m_Height = height;
    return true;
}

void SurfacelessGLContext::Destroy()
{
    if (m_Display == nullptr)
        return;
    // Unbinding comes first, since EGL delays the destruction of a context or surface that is
    // still current.
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_Context != nullptr)
        eglDestroyContext(m_Display, m_Context);
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    // The display stays initialised: EGL displays are process-wide and another context may
    // still use it.
    m_Display = nullptr;
    m_Context = nullptr;
    m_Surface = nullptr;
    m_Width = 0;
    m_Height = 0;
}

bool SurfacelessGLContext::IsCurrent() const
{
    // EGL's current context is per thread, so this is false on any thread other than the one it is
    // current on. The null test matters because eglGetCurrentContext returns null when there is
    // none, which would equal an empty m_Context.
    return m_Context != nullptr && eglGetCurrentContext() == m_Context;
}

void SurfacelessGLContext::Present()
{
    if (m_Display != nullptr)
        eglSwapBuffers(m_Display, m_Surface);
}
