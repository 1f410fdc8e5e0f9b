/*
 * Emulates EAGL contexts with OpenGL ES contexts on Mesa's surfaceless EGL display; they are made
 * current without a surface. Making a context current records it per thread, and both renderbuffer
 * calls refuse to run on a context other than the recorded one. Giving a renderbuffer storage from
 * a layer notes the pair in a mutex-guarded map; presenting looks the layer up there and copies
 * the pixels into it. The sharegroup owns the EGL context that was created first in it, while
 * other contexts destroy their own.
 */
#include "Platform/EAGL/EAGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <map>
#include <mutex>

namespace
{
// The surfaceless display is initialised once and never terminated: other users of the same
// display in this process (the off-screen test contexts) must keep theirs.
EGLDisplay SurfacelessDisplay()
{
    // A function-local static is initialised once even when threads race for it. Failure is kept
    // too: after one EGL_NO_DISPLAY, later calls return the same without trying again.
    static EGLDisplay display = [] {
        // Asked without a display, this lists the client extensions; the result is null where EGL
        // cannot answer that, so null is tested before strstr reads it.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr)
            return EGL_NO_DISPLAY;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        EGLDisplay opened = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (opened == EGL_NO_DISPLAY || !eglInitialize(opened, nullptr, nullptr))
            return EGL_NO_DISPLAY;
        return opened;
    }();
    return display;
}

EGLConfig ChooseConfig(EGLDisplay display, int api)
{
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, api >= 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return nullptr;
    return config;
}

// Mirrors EGL's own current context, which is per thread as well.
thread_local EAGLContext* tCurrentContext = nullptr;

// Which layer gave a renderbuffer its storage, per sharegroup and renderbuffer name.
std::mutex gStorageMutex;
// The layer pointer is not owned. The group is part of the key because renderbuffer names are
// unique only within a sharegroup: two groups can both have a renderbuffer 1.
std::map<std::pair<const EAGLSharegroup*, GLuint>, CAEAGLLayer*> gLayerStorage;
}  // namespace

class EAGLSharegroup
{
public:
    ~EAGLSharegroup()
    {
        {
            std::lock_guard<std::mutex> lock(gStorageMutex);
            // Entries must not outlive the group, since a later group allocated at the same
            // address would find them as its own.
            std::erase_if(gLayerStorage, [this](const auto& entry) { return entry.first.first == this; });
        }
        if (root != nullptr)
            eglDestroyContext(SurfacelessDisplay(), root);
    }

    // The first context of the group; later ones share its objects, so it goes with the group.
    void* root = nullptr;
};

int CAEAGLLayer::DrawableWidth() const
{
    // Adding 0.5 before the truncation rounds to the nearest pixel: 100.3 points at scale 2 give
    // 200.6, then 201.1, so 201.
    return int(boundsWidth * contentsScale + 0.5);
}

int CAEAGLLayer::DrawableHeight() const
{
    return int(boundsHeight * contentsScale + 0.5);
}

bool EAGLContext::IsDisplayAvailable()
{
    return SurfacelessDisplay() != EGL_NO_DISPLAY;
}

EAGLContext::EAGLContext(int api) : m_API(api), m_Sharegroup(std::make_shared<EAGLSharegroup>())
{
    Create(api, nullptr);
}

EAGLContext::EAGLContext(int api, const std::shared_ptr<EAGLSharegroup>& sharegroup)
    : m_API(api), m_Sharegroup(sharegroup ? sharegroup : std::make_shared<EAGLSharegroup>())
{
    Create(api, m_Sharegroup.get());
}

void EAGLContext::Create(int api, EAGLSharegroup* shareWith)
{
    EGLDisplay display = SurfacelessDisplay();
    // The bound API is per-thread state in EGL, so it is set for each creation. Every early return
    // here leaves m_Context null, which is what IsValid tests.
    if (display == EGL_NO_DISPLAY || (api != 2 && api != 3) || !eglBindAPI(EGL_OPENGL_ES_API))
        return;
    EGLConfig config = ChooseConfig(display, api);
    if (config == nullptr)
        return;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // A fresh group has no root yet, so its first context shares with nothing and becomes the root
    // below.
    EGLContext share = shareWith != nullptr && shareWith->root != nullptr ? shareWith->root : EGL_NO_CONTEXT;
    EGLContext context = eglCreateContext(display, config, share, attributes);
    if (context == EGL_NO_CONTEXT)
        return;
    m_Context = context;
    if (m_Sharegroup->root == nullptr)
        m_Sharegroup->root = context;
}

EAGLContext::~EAGLContext()
{
    // Released first, because EGL puts off destroying a context that is still current. The root is
    // skipped below: m_Sharegroup drops its reference after this body, and the last reference
    // destroys the root.
    if (tCurrentContext == this)
        SetCurrentContext(nullptr);
    if (m_Context != nullptr && m_Sharegroup->root != m_Context)
        eglDestroyContext(SurfacelessDisplay(), m_Context);
}

bool EAGLContext::SetCurrentContext(EAGLContext* context)
{
    EGLDisplay display = SurfacelessDisplay();
    if (context == nullptr)
    {
        if (display != EGL_NO_DISPLAY)
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        tCurrentContext = nullptr;
        return true;
    }
    // On failure tCurrentContext keeps its value, just as EGL leaves the previous context current.
    if (!context->IsValid() || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->m_Context))
        return false;
    tCurrentContext = context;
    return true;
}

EAGLContext* EAGLContext::CurrentContext()
{
    return tCurrentContext;
}

bool EAGLContext::RenderbufferStorageFromDrawable(unsigned target, CAEAGLLayer* layer)
{
    if (tCurrentContext != this || target != GL_RENDERBUFFER)
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    if (bound == 0)
        return false;
    std::lock_guard<std::mutex> lock(gStorageMutex);
    const auto key = std::make_pair(static_cast<const EAGLSharegroup*>(m_Sharegroup.get()), GLuint(bound));
    if (layer == nullptr)
    {
        gLayerStorage.erase(key);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 0, 0);
        return true;
    }
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, layer->DrawableWidth(), layer->DrawableHeight());
    gLayerStorage[key] = layer;
    return true;
}

bool EAGLContext::PresentRenderbuffer(unsigned target)
{
    if (tCurrentContext != this || target != GL_RENDERBUFFER)
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound);
    CAEAGLLayer* layer = nullptr;
    {
        std::lock_guard<std::mutex> lock(gStorageMutex);
        auto found = gLayerStorage.find({m_Sharegroup.get(), GLuint(bound)});
        if (found != gLayerStorage.end())
            layer = found->second;
    }
    // Storage is refused for name 0, so no entry has it and a call with nothing bound ends here
    // too.
    if (layer == nullptr)
        return false;
    GLint width = 0, height = 0;
    // The size is read from the renderbuffer, not the layer, whose bounds or scale may have
    // changed since the storage was made.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    // Read through a framebuffer of our own; the caller's bindings are put back.
    GLint previousRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, GLuint(bound));
    // Four bytes per pixel, so 16 x 8 pixels take 512 bytes.
    layer->presentedPixels.assign(size_t(width) * size_t(height) * 4, 0);
    if (width > 0 && height > 0)
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, layer->presentedPixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    glDeleteFramebuffers(1, &reader);
    layer->presentedWidth = width;
    layer->presentedHeight = height;
    ++layer->presentCount;
    return true;
}
