/*
 * Draws frames into the window by uploading them to a texture and blitting that to the default
 * framebuffer. Create makes the context, fills the table of GL calls, checks the version and makes
 * the texture and framebuffer; ShowCleared and ShowFrame then draw and end in Finish, which swaps.
 * Each of these holds a WindowContextScope while it works, so the caller's context returns on
 * every way out.
 */
#include "Platform/Host/WindowGLESSurface.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>

namespace
{
// The window's context is current only for the duration of one call: the engine's contexts
// (on another EGL display) are current on this thread the rest of the time. SDL is told when
// its context stops being current, or it would skip the next switch to it.
class WindowContextScope
{
public:
    // The initialisers note the caller's display, context and surfaces before the body switches,
    // since EGL only tells what is current now. A null context switches nothing and leaves
    // IsCurrent false.
    WindowContextScope(SDL_Window* window, SDL_GLContext context)
        : m_Window(window), m_Display(eglGetCurrentDisplay()), m_Context(eglGetCurrentContext()),
          m_Draw(eglGetCurrentSurface(EGL_DRAW)), m_Read(eglGetCurrentSurface(EGL_READ))
    {
        m_Current = context != nullptr && SDL_GL_MakeCurrent(window, context) == 0;
    }
    // For a context that SDL made current on creation.
    explicit WindowContextScope(SDL_Window* window) : WindowContextScope(window, nullptr) {}
    ~WindowContextScope()
    {
        // SDL lets go first and the noted context comes back second; in the other order, the
        // release could drop the context just restored. If none was noted, the thread is left
        // without one.
        SDL_GL_MakeCurrent(m_Window, nullptr);
        if (m_Context != EGL_NO_CONTEXT)
            eglMakeCurrent(m_Display, m_Draw, m_Read, m_Context);
    }
    WindowContextScope(const WindowContextScope&) = delete;
    WindowContextScope& operator=(const WindowContextScope&) = delete;

    bool IsCurrent() const { return m_Current; }

private:
    SDL_Window* m_Window;
    EGLDisplay m_Display;
    EGLContext m_Context;
    EGLSurface m_Draw;
    EGLSurface m_Read;
    bool m_Current = false;
};

// The few GL calls the window makes, taken from its own context.
struct WindowGLFunctions
{
    PFNGLGETSTRINGPROC GetString = nullptr;
    PFNGLGETERRORPROC GetError = nullptr;
    PFNGLGENTEXTURESPROC GenTextures = nullptr;
    PFNGLDELETETEXTURESPROC DeleteTextures = nullptr;
    PFNGLBINDTEXTUREPROC BindTexture = nullptr;
    PFNGLTEXIMAGE2DPROC TexImage2D = nullptr;
    PFNGLTEXSUBIMAGE2DPROC TexSubImage2D = nullptr;
    PFNGLTEXPARAMETERIPROC TexParameteri = nullptr;
    PFNGLPIXELSTOREIPROC PixelStorei = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLCLEARCOLORPROC ClearColor = nullptr;
    PFNGLCLEARPROC Clear = nullptr;
};

template <typename Function>
bool Load(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

// Stops at the first call not found and answers false, so Create does not go on with a partly
// filled table.
bool LoadWindowGLFunctions(WindowGLFunctions& gl)
{
    return Load(gl.GetString, "glGetString") && Load(gl.GetError, "glGetError") &&
           Load(gl.GenTextures, "glGenTextures") && Load(gl.DeleteTextures, "glDeleteTextures") &&
           Load(gl.BindTexture, "glBindTexture") && Load(gl.TexImage2D, "glTexImage2D") &&
           Load(gl.TexSubImage2D, "glTexSubImage2D") && Load(gl.TexParameteri, "glTexParameteri") &&
           Load(gl.PixelStorei, "glPixelStorei") && Load(gl.GenFramebuffers, "glGenFramebuffers") &&
           Load(gl.DeleteFramebuffers, "glDeleteFramebuffers") && Load(gl.BindFramebuffer, "glBindFramebuffer") &&
           Load(gl.FramebufferTexture2D, "glFramebufferTexture2D") &&
           Load(gl.BlitFramebuffer, "glBlitFramebuffer") && Load(gl.ClearColor, "glClearColor") &&
           Load(gl.Clear, "glClear");
}

// One table for all surfaces, filled again by each Create.
WindowGLFunctions gGL;

// An ES context reports a version such as "OpenGL ES 3.0", while a desktop one starts with the
// number itself, such as "4.6".
bool IsOpenGLESVersion(const GLubyte* version)
{
    return version != nullptr && std::strncmp(reinterpret_cast<const char*>(version), "OpenGL ES", 9) == 0;
}
}  // namespace

std::unique_ptr<HostWindowGLESSurface> HostWindowGLESSurface::Create(SDL_Window* window)
{
    // Must come before SDL_GL_CreateContext, which makes the new context current; made later, it
    // would note that one instead of the caller's.
    WindowContextScope keep(window);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        std::printf("Host: the window has no OpenGL ES context (%s)\n", SDL_GetError());
        return nullptr;
    }
    if (!LoadWindowGLFunctions(gGL))
    {
        std::printf("Host: the window's context lacks the calls to show frames\n");
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    const GLubyte* version = gGL.GetString(GL_VERSION);
    if (!IsOpenGLESVersion(version))
    {
        std::printf("Host: the window's context is not OpenGL ES (%s)\n",
                    version != nullptr ? reinterpret_cast<const char*>(version) : "no version");
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // The engine paces its frames itself; the window only shows them.
    SDL_GL_SetSwapInterval(0);
    // From here the surface owns the context, so the early returns above delete it themselves. The
    // two names below are made while it is still current; `keep` restores the caller's on return.
    std::unique_ptr<HostWindowGLESSurface> surface(new HostWindowGLESSurface(window, context));
    gGL.GenTextures(1, &surface->m_Texture);
    gGL.GenFramebuffers(1, &surface->m_ReadFramebuffer);
    return surface;
}

HostWindowGLESSurface::~HostWindowGLESSurface()
{
    {
        // The inner block ends the scope before the context is deleted, so the caller's is already
        // back by then. If the switch fails, the texture and framebuffer go with their context.
        WindowContextScope scope(m_Window, m_Context);
        if (scope.IsCurrent())
        {
            gGL.DeleteFramebuffers(1, &m_ReadFramebuffer);
            gGL.DeleteTextures(1, &m_Texture);
        }
    }
    SDL_GL_DeleteContext(m_Context);
}

bool HostWindowGLESSurface::ShowCleared()
{
    WindowContextScope scope(m_Window, m_Context);
    if (!scope.IsCurrent())
        return false;
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gGL.ClearColor(0, 0, 0, 1);
    gGL.Clear(GL_COLOR_BUFFER_BIT);
    return Finish("clearing the window");
}

// The buffer must hold width x height x 4 bytes, tightly packed: 2,908,160 for 1136 x 640.
bool HostWindowGLESSurface::ShowFrame(int width, int height, const uint8_t* rgbaBottomUp)
{
    if (width <= 0 || height <= 0 || rgbaBottomUp == nullptr)
        return false;
    WindowContextScope scope(m_Window, m_Context);
    if (!scope.IsCurrent())
        return false;
    gGL.BindTexture(GL_TEXTURE_2D, m_Texture);
    // RGBA rows are multiples of 4 bytes long, so this alignment expects no padding between them.
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The stored size starts at 0 x 0, which no accepted frame has, so the first frame allocates
    // the texture and attaches it to the read framebuffer. Later frames of the same size only
    // replace the pixels.
    if (width != m_TextureWidth || height != m_TextureHeight)
    {
        gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
        gGL.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
        m_TextureWidth = width;
        m_TextureHeight = height;
    }
    else
    {
        gGL.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
    }
    int drawableWidth = 0;
    int drawableHeight = 0;
    // Asked for with each frame, so the blit follows a change of the drawable's size.
    SDL_GL_GetDrawableSize(m_Window, &drawableWidth, &drawableHeight);
    gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, m_ReadFramebuffer);
    gGL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The whole frame goes to the whole drawable, so a drawable of another shape stretches it. GL
    // counts rows from the bottom, as the frame does, so nothing is flipped.
    gGL.BlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    return Finish("showing a frame in the window");
}

bool HostWindowGLESSurface::Finish(const char* step)
{
    // Read before the swap, so that it speaks of this step's calls. The swap takes place even
    // after an error.
    const GLenum error = gGL.GetError();
    SDL_GL_SwapWindow(m_Window);
    if (error == GL_NO_ERROR)
        return true;
    std::printf("Host: OpenGL ES error 0x%04X %s\n", unsigned(error), step);
    return false;
}
