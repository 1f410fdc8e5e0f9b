/*
 * Builds, resolves, presents and frees the GL buffers behind a display surface, and manages the
 * EAGL contexts they live in. Rendering goes into a multisample, target or system framebuffer,
 * whichever applies first; PreparePresentGLES brings the result into the system buffer and
 * PresentGLES shows it. Creation has to run in the order system framebuffer, target buffers, depth
 * buffer, engine surfaces, because each step reads names or formats set by the earlier ones. GL
 * calls go through ShellGLES, which picks the device's entry points when there is a device, and
 * EAGLContextScope keeps a surface's context current for the length of a step.
 */
#include "Classes/Orvex/GLESHelper.h"

#include <cstring>

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/OrvexDisplaySurface.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellRendering.h"
#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/OrvexFrameStats.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

// Every GL call of the shell is checked right after it; an error is printed and the step goes on.
#define GLES_CHK(call)                            \
    do                                            \
    {                                             \
        call;                                     \
        CheckGLESError(ShortFileName(), __LINE__); \
    } while (0)

namespace
{
constexpr GLenum kDepthFormatPacked = 0x88F0;  // DEPTH24_STENCIL8
constexpr GLenum kDepthFormatPlain = 0x81A6;   // DEPTH_COMPONENT24
constexpr GLenum kColorFormat = 0x8058;        // RGBA8

// Both are plain pointers that own nothing. The device context normally belongs to the main
// display's surface, so ReleaseDisplaySurfaceGLES has to clear it before that surface lets the
// context go.
EAGLContext* gMasterContext = nullptr;
EAGLContext* gDeviceContext = nullptr;

const char* ShortFileName()
{
    // Keeps just the last path part for the log: "a/b/File.cpp" gives "File.cpp", and a path
    // without a slash is returned whole.
    const char* slash = std::strrchr(__FILE__, '/');
    return slash != nullptr ? slash + 1 : __FILE__;
}

bool IsGLES3()
{
    return OrvexSelectedRenderingAPI() == apiOpenGLES3;
}

bool UsesMultisampling(const OrvexDisplaySurfaceGLES* surface)
{
    // A sample count of 1 or less means plain rendering, as does any count when the capability is
    // missing. Colour and depth creation both ask here, so their sample counts agree.
    return GetDisplayRenderingCapabilities().multisamplingSupported && surface->msaaSamples > 1;
}

bool GLESExtensionSupported(const char* name)
{
    if (GetShellSurfaceDeviceHooks().glesExtensionSupported != nullptr)
        return AppGLESExtensionSupported(name);
    return ShellGLES().QueryExtension(name);
}

// Framebuffers bind through the graphics device's state cache when a device exists; the
// shell's own layer has no tables and binds directly.
void BindDrawFramebuffer(GLuint framebuffer)
{
    // The first argument picks the binding point: 0 is draw, and 1, used below, is read. Going
    // through the device keeps its cached binding in step with GL; a direct call would leave the
    // cache believing in an old framebuffer and it could skip a bind that is needed.
    if (ApiLayerGLES* device = GetCurrentApiLayerGLES())
        GLES_CHK(device->BindFramebuffer(0, framebuffer));
    else
        GLES_CHK(ShellGLES().glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer));
}

void BindReadFramebuffer(GLuint framebuffer)
{
    if (ApiLayerGLES* device = GetCurrentApiLayerGLES())
        GLES_CHK(device->BindFramebuffer(1, framebuffer));
    else
        GLES_CHK(ShellGLES().glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer));
}

// Multisample renderbuffer storage: the core call under OpenGL ES 3, the vendor call (which
// the entry-point table falls back to) under OpenGL ES 2.
void MultisampleStorage(GLsizei samples, GLenum format, GLsizei width, GLsizei height)
{
    ApiLayerGLES& gl = ShellGLES();
    if (gl.glRenderbufferStorageMultisample != nullptr)
        GLES_CHK(gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height));
}

// Discard under OpenGL ES 2 and invalidate under 3 share the table's slot.
void DiscardAttachments(GLenum target, GLsizei count, const GLenum* attachments)
{
    ApiLayerGLES& gl = ShellGLES();
    if (gl.glInvalidateFramebuffer != nullptr)
        GLES_CHK(gl.glInvalidateFramebuffer(target, count, attachments));
}

// Takes the name by reference and zeroes it after the delete, so a destroy function may run twice
// and tests for 0 elsewhere can tell that the buffer is gone. The context that owns the name must
// be current.
void DeleteRenderbuffer(GLuint& renderbuffer)
{
    if (renderbuffer == 0)
        return;
    GLES_CHK(ShellGLES().glDeleteRenderbuffers(1, &renderbuffer));
    renderbuffer = 0;
}

void DeleteFramebuffer(GLuint& framebuffer)
{
    if (framebuffer == 0)
        return;
    GLES_CHK(ShellGLES().glDeleteFramebuffers(1, &framebuffer));
    framebuffer = 0;
}

// The target texture from a video texture cache over a pixel buffer; when either cannot be made
// the target falls back to a plain texture without a cache.
void AttachVideoCacheTarget(OrvexDisplaySurfaceGLES* surface)
{
    // A cache left in the surface tells the rest of the code that the texture has its storage and
    // its owner already. On failure targetColorTexture remains 0 and CreateTargetBuffersGLES
    // generates an ordinary texture.
    surface->cvTextureCache = CreateCVTextureCache();
    if (surface->cvTextureCache == nullptr)
        return;
    surface->cvTextureCacheTexture = CreateReadableRTFromCVTextureCache(
        surface->cvTextureCache, surface->targetWidth, surface->targetHeight, &surface->cvPixelBuffer);
    if (surface->cvTextureCacheTexture != nullptr)
        surface->targetColorTexture = GetGLTextureFromCVTextureCache(surface->cvTextureCacheTexture);
    else
        ReleaseCVTextureCacheTarget(surface);
}

}  // namespace

// Returns the device's entry points if a device exists, otherwise the shell's own table, made on
// first use. That table loads once per API level: with ES 3 selected, the first call with a
// current context loads it and later calls find the level unchanged. Before a context is current
// the table is returned as it is, so its entries may still be null.
ApiLayerGLES& ShellGLES()
{
    if (ApiLayerGLES* device = GetCurrentApiLayerGLES())
        return *device;
    static ApiLayerGLES* own = NewLabeled<ApiLayerGLES>(kMemGfxDevice);
    static GLESLevel loadedLevel = kGLESLevelNone;
    const GLESLevel level = IsGLES3() ? kGLESLevelES3 : kGLESLevelES2;
    // The vendor fallbacks depend on the context's extensions: load once one is current.
    if (loadedLevel != level && EAGLContext::CurrentContext() != nullptr)
    {
        own->LoadEntryPoints(level);
        loadedLevel = level;
    }
    return *own;
}

// Reads one error flag per call, which also clears that flag in GL. Calls made inside a helper
// such as DeleteRenderbuffer are reported with the helper's line, not with that of its caller.
// Without a loaded glGetError the check does nothing.
void CheckGLESError(const char* file, int line)
{
    ApiLayerGLES& gl = ShellGLES();
    if (gl.glGetError == nullptr)
        return;
    GLenum error = gl.glGetError();
    if (error != GL_NO_ERROR)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", unsigned(error), file, line);
}

void InitRenderingGLES()
{
    const int api = OrvexSelectedRenderingAPI();
    ShellAssert(api == apiOpenGLES2 || api == apiOpenGLES3, "api == apiOpenGLES2 || api == apiOpenGLES3");
    DisplayRenderingCapabilities& caps = GetDisplayRenderingCapabilities();
    if (api == apiOpenGLES3)
    {
        // All three features are core in OpenGL ES 3, so no extension is looked up. Under ES 2
        // each one depends on its own extension below.
        caps.discardSupported = caps.multisamplingSupported = caps.packedDepthStencilSupported = true;
        return;
    }
    caps.discardSupported = GLESExtensionSupported("GL_EXT_discard_framebuffer");
    caps.multisamplingSupported = GLESExtensionSupported("GL_APPLE_framebuffer_multisample");
    caps.packedDepthStencilSupported = GLESExtensionSupported("GL_OES_packed_depth_stencil");
}

// The new context joins the sharegroup of the given one, so textures and renderbuffers are visible
// in both. Framebuffer objects are not shared between contexts and have to be made in the context
// that uses them. Gives null for a null input or when the context could not be created.
std::shared_ptr<EAGLContext> CreateSharedEAGLContext(EAGLContext* context)
{
    if (context == nullptr)
        return nullptr;
    auto shared = std::make_shared<EAGLContext>(context->API(), context->Sharegroup());
    return shared->IsValid() ? shared : nullptr;
}

void SetCurrentEAGLContext(EAGLContext* context)
{
    EAGLContext::SetCurrentContext(context);
}

EAGLContext* GetCurrentEAGLContext()
{
    return EAGLContext::CurrentContext();
}

// Gives storage to whichever renderbuffer is bound at that moment, so the caller has to bind the
// right one first.
void AttachLayerStorageGLES(EAGLContext* context, CAEAGLLayer* layer)
{
    if (context != nullptr)
        context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, layer);
}

// A null drawable releases the layer's storage from the bound renderbuffer; the same binding rule
// applies as for attaching.
void DetachLayerStorageGLES(EAGLContext* context)
{
    if (context != nullptr)
        context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr);
}

// Switches only when the wanted context differs from the current one, so nested scopes on the same
// surface cost no switch. A null context leaves the current one in place.
EAGLContextScope::EAGLContextScope(EAGLContext* context)
{
    m_Previous = GetCurrentEAGLContext();
    m_Current = context;
    if (m_Current != nullptr && m_Current != m_Previous)
        SetCurrentEAGLContext(m_Current);
}

// A null surface or a Metal one yields a null context, which turns the whole scope into a no-op.
EAGLContextScope::EAGLContextScope(OrvexDisplaySurfaceGLES* surface)
    : EAGLContextScope(surface != nullptr && surface->api != apiMetal ? surface->context.get() : nullptr)
{
}

EAGLContextScope::~EAGLContextScope()
{
    // Repeats the constructor's test, so only a scope that switched switches back. If nothing was
    // current before, the context is cleared again.
    if (m_Current != nullptr && m_Current != m_Previous)
        SetCurrentEAGLContext(m_Previous);
}

// The order matters: with msaaFB 5, targetFB 3 and systemFB 1 the answer is 5, and the other two
// are reached only by the resolve and the blit. With msaaFB 0 it is 3, and with both 0 it is 1.
unsigned RenderingFramebufferGLES(const OrvexDisplaySurfaceGLES* surface)
{
    return surface->msaaFB != 0 ? surface->msaaFB : surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
}

// Frees the earlier system buffers first, so it can be called again after a size change without
// leaking names. Without a context the surface is left with no system framebuffer.
void CreateSystemFramebufferGLES(OrvexDisplaySurfaceGLES* surface)
{
    DestroySystemFramebufferGLES(surface);
    if (surface->context == nullptr)
        return;
    EAGLContextScope scope(surface);
    ApiLayerGLES& gl = ShellGLES();
    if (surface->layer != nullptr)
    {
        // The layer's properties are set before it supplies storage, since the storage is created
        // from them. Without retained backing, the contents cannot be counted on after a present.
        surface->layer->opaque = true;
        surface->layer->retainedBacking = false;
        surface->layer->colorFormat = "EAGLColorFormatRGBA8";
    }
    // Also read later by the multisample storage and the engine surfaces, which is why this
    // function has to run before those are created.
    surface->colorFormat = kColorFormat;
    GLES_CHK(gl.glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    // Size and format of this buffer come from the layer, which is why there is no
    // glRenderbufferStorage call. It works on the renderbuffer bound just above.
    AttachLayerStorageGLES(surface->context.get(), surface->layer);
    CheckGLESError(ShortFileName(), __LINE__);
    GLES_CHK(gl.glGenFramebuffers(1, &surface->systemFB));
    BindDrawFramebuffer(surface->systemFB);
    GLES_CHK(gl.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                          surface->systemColorRB));
}

void DestroySystemFramebufferGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextScope scope(surface);
    ApiLayerGLES& gl = ShellGLES();
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, 0));
    BindDrawFramebuffer(0);
    if (surface->systemColorRB != 0)
    {
        // The buffer is bound again because detaching acts on the current binding; the layer lets
        // go of its storage before the name is deleted.
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        DetachLayerStorageGLES(surface->context.get());
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->systemColorRB);
    }
    // Without a target or multisample framebuffer the depth buffer belongs to the system one.
    if (surface->targetFB == 0 && surface->msaaFB == 0)
        DeleteRenderbuffer(surface->depthRB);
    DeleteFramebuffer(surface->systemFB);
}

// A separate target texture is made only when rendering size and screen size differ or a video
// texture cache is wanted. A 1280x720 target on a 1920x1080 system buffer gets one; with equal
// sizes and no cache targetFB stays 0 and the frame goes straight to the system framebuffer, or to
// the multisample one if that is in use.
void CreateTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    DestroyTargetBuffersGLES(surface);
    if (surface->context == nullptr)
        return;
    EAGLContextScope scope(surface);
    ApiLayerGLES& gl = ShellGLES();
    const bool differentSize =
        surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight;
    if (differentSize || surface->useCVTextureCache)
    {
        if (surface->useCVTextureCache)
            AttachVideoCacheTarget(surface);
        // A name is generated only if the video cache did not already supply one.
        if (surface->targetColorTexture == 0)
            GLES_CHK(gl.glGenTextures(1, &surface->targetColorTexture));
        // The 2D texture binding found here is put back at the end of the block, so code that
        // tracks its own bindings does not find this texture in their place.
        GLint previous = 0;
        GLES_CHK(gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous));
        GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, surface->targetColorTexture));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // A texture from the cache already has the pixel buffer as its storage; allocating here
        // would replace it and cut the link to that buffer.
        if (surface->cvTextureCache == nullptr)
            GLES_CHK(gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(surface->targetWidth),
                                     GLsizei(surface->targetHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        GLES_CHK(gl.glGenFramebuffers(1, &surface->targetFB));
        BindDrawFramebuffer(surface->targetFB);
        GLES_CHK(gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                           surface->targetColorTexture, 0));
        GLES_CHK(gl.glBindTexture(GL_TEXTURE_2D, GLuint(previous)));
    }
    // Independent of the block above: both framebuffers can exist, and then the multisample one is
    // rendered into and resolved into the target texture.
    if (UsesMultisampling(surface))
    {
        GLES_CHK(gl.glGenRenderbuffers(1, &surface->msaaColorRB));
        GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(gl.glGenFramebuffers(1, &surface->msaaFB));
        BindDrawFramebuffer(surface->msaaFB);
        // Storage goes to the renderbuffer bound above, at target size and not screen size,
        // because the resolve copies between equal rectangles.
        MultisampleStorage(surface->msaaSamples, surface->colorFormat, GLsizei(surface->targetWidth),
                           GLsizei(surface->targetHeight));
        GLES_CHK(gl.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                              surface->msaaColorRB));
    }
}

// The texture has to be handled before ReleaseCVTextureCacheTarget, since the presence of the
// cache decides who owns the name. With the order reversed, a cache texture would look like an
// ordinary one.
void DestroyTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr)
        return;
    EAGLContextScope scope(surface);
    ApiLayerGLES& gl = ShellGLES();
    if (surface->targetColorTexture != 0)
    {
        // A cache texture's name belongs to the cache.
        if (surface->cvTextureCache == nullptr)
            GLES_CHK(gl.glDeleteTextures(1, &surface->targetColorTexture));
        surface->targetColorTexture = 0;
    }
    // Both binding points are emptied through the device's cache before the names are deleted, so
    // the cache holds no framebuffer that no longer exists.
    BindDrawFramebuffer(0);
    BindReadFramebuffer(0);
    ReleaseCVTextureCacheTarget(surface);
    DeleteFramebuffer(surface->targetFB);
    DeleteRenderbuffer(surface->msaaColorRB);
    DeleteFramebuffer(surface->msaaFB);
}

void CreateDepthBufferGLES(OrvexDisplaySurfaceGLES* surface)
{
    DestroyDepthBufferGLES(surface);
    // depthRB stays 0 on this path, and CreateEngineSurfacesGLES then makes an engine depth
    // surface without a GL buffer behind it.
    if (surface->disableDepthAndStencil || surface->context == nullptr)
        return;
    EAGLContextScope scope(surface);
    ApiLayerGLES& gl = ShellGLES();
    const bool packed = GetDisplayRenderingCapabilities().packedDepthStencilSupported;
    // Kept in the surface because the engine's depth surface is described with the same format.
    surface->depthFormat = packed ? kDepthFormatPacked : kDepthFormatPlain;
    GLES_CHK(gl.glGenRenderbuffers(1, &surface->depthRB));
    GLES_CHK(gl.glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
    // Attachments of one framebuffer need equal sample counts, so depth uses the same
    // multisampling test as the colour buffer.
    if (!UsesMultisampling(surface))
        GLES_CHK(gl.glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, GLsizei(surface->targetWidth),
                                          GLsizei(surface->targetHeight)));
    else
        MultisampleStorage(surface->msaaSamples, surface->depthFormat, GLsizei(surface->targetWidth),
                           GLsizei(surface->targetHeight));
    // Depth is attached to the framebuffer that is actually drawn into. If this ran before the
    // target buffers existed, it would attach to the system framebuffer instead.
    BindDrawFramebuffer(RenderingFramebufferGLES(surface));
    GLES_CHK(gl.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
    // The packed format carries stencil in the same renderbuffer, so one name serves both
    // attachments; with the plain depth format there is no stencil.
    if (packed)
        GLES_CHK(gl.glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                              surface->depthRB));
}

void DestroyDepthBufferGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->depthRB == 0)
        return;
    EAGLContextScope scope(surface);
    DeleteRenderbuffer(surface->depthRB);
}

// Wraps the GL names in engine surfaces for the rest of the renderer. The main pair describes what
// the engine draws into; a second, system pair is added when that differs from the screen's
// buffer, so the final blit has a destination.
void CreateEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface)
{
    const AppSurfaceDesc target = TargetSurfaceDesc(*surface);
    const AppSurfaceDesc system = SystemSurfaceDesc(*surface);
    // Starts from direct rendering into the system framebuffer, then the branches override it in
    // the same priority as RenderingFramebufferGLES.
    GLuint framebuffer = surface->systemFB, texture = 0, renderbuffer = surface->systemColorRB;
    if (surface->msaaFB != 0)
        framebuffer = surface->msaaFB, renderbuffer = surface->msaaColorRB;
    else if (surface->targetFB != 0)
        framebuffer = surface->targetFB, texture = surface->targetColorTexture, renderbuffer = 0;

    // At most one of texture and renderbuffer is nonzero: a multisample or system buffer passes
    // the renderbuffer, a target texture passes the texture and 0.
    surface->engineColorBuffer =
        AppCreateRenderSurfaceGLES(surface->engineColorBuffer, true, texture, renderbuffer, surface->colorFormat, target);
    if (surface->depthRB != 0)
        surface->engineDepthBuffer =
            AppCreateRenderSurfaceGLES(surface->engineDepthBuffer, false, 0, surface->depthRB, surface->depthFormat, target);
    else
        surface->engineDepthBuffer = AppCreateDepthSurface(surface->engineDepthBuffer, false, target);
    AppAttachSurfacesGLES(surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);

    // The system buffers get engine surfaces only when the engine renders elsewhere.
    ReleaseEngineSurface(surface->systemColorBuffer);
    ReleaseEngineSurface(surface->systemDepthBuffer);
    ReleaseEngineSurface(surface->resolvedColorBuffer);
    // The releases above come before this return, so a surface that has gone back to direct
    // rendering keeps no stale system or resolved surface.
    if (surface->msaaFB == 0 && surface->targetFB == 0)
        return;
    surface->systemColorBuffer =
        AppCreateRenderSurfaceGLES(nullptr, true, 0, surface->systemColorRB, surface->colorFormat, system);
    surface->systemDepthBuffer = AppCreateDepthSurface(nullptr, false, system);
    AppAttachSurfacesGLES(surface->systemColorBuffer, surface->systemDepthBuffer, surface->systemFB);
    // Needed only when both framebuffers exist: the main colour surface then stands for the
    // multisample buffer, and this one stands for the texture it is resolved into.
    if (surface->msaaFB != 0 && surface->targetFB != 0)
        surface->resolvedColorBuffer =
            AppCreateRenderSurfaceGLES(nullptr, true, surface->targetColorTexture, 0, surface->colorFormat, target);
}

void DestroyEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface)
{
    ReleaseBaseEngineSurfaces(*surface);
    ReleaseEngineSurface(surface->resolvedColorBuffer);
}

void ReleaseDisplaySurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    // GL objects go first, because each of these functions returns early once the context is gone.
    // With a target or multisample framebuffer the depth buffer is left for
    // DestroyDepthBufferGLES; otherwise the first call has deleted and zeroed it, and the later
    // one finds nothing to do.
    DestroySystemFramebufferGLES(surface);
    DestroyTargetBuffersGLES(surface);
    DestroyDepthBufferGLES(surface);
    DestroyEngineSurfacesGLES(surface);
    // The device must not make a context current once its display has let go of it.
    if (surface->context.get() == gDeviceContext)
    {
        // Unset as current before the reset below, which may drop the last reference to the
        // context.
        if (GetCurrentEAGLContext() == gDeviceContext)
            SetCurrentEAGLContext(nullptr);
        gDeviceContext = nullptr;
    }
    surface->context.reset();
    surface->layer = nullptr;
}

// Neither the start nor the end of a frame needs GL work here; the resolve happens in
// PreparePresentGLES.
void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}

void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}

// Takes a finished frame to the system buffer: resolve multisampling, take a requested screenshot,
// tell the render delegate, scale the target up if there is one, then discard what the next frame
// does not need. The buffers are discarded last because the earlier steps still read them.
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface)
{
    const DisplayRenderingCapabilities& caps = GetDisplayRenderingCapabilities();
    ApiLayerGLES& gl = ShellGLES();
    // With a separate target the resolve ends in its texture and the blit carries it on; without
    // one it ends directly in the system framebuffer.
    const GLuint resolveInto = surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
    {
        EAGLContextScope scope(surface);
        if (UsesMultisampling(surface) && surface->msaaFB != 0)
        {
            BindReadFramebuffer(surface->msaaFB);
            BindDrawFramebuffer(resolveInto);
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            // Only colour is resolved, so depth and stencil are given up beforehand and need not
            // be written back to memory.
            if (IsGLES3() || caps.discardSupported)
                DiscardAttachments(GL_READ_FRAMEBUFFER, 2, depthStencil);
            // A multisample resolve needs matching rectangles, so both sides use the target size,
            // for example 1280x720 to 1280x720. Any scaling to the screen is left to the later
            // blit.
            if (IsGLES3())
                GLES_CHK(gl.glBlitFramebuffer(0, 0, GLint(surface->targetWidth), GLint(surface->targetHeight), 0, 0,
                                              GLint(surface->targetWidth), GLint(surface->targetHeight),
                                              GL_COLOR_BUFFER_BIT, GL_NEAREST));
            else if (gl.glResolveMultisampleFramebufferAPPLE != nullptr)
                GLES_CHK(gl.glResolveMultisampleFramebufferAPPLE());
        }
        if (surface->screenshotsEnabled && AppScreenshotRequested())
        {
            // Pixels cannot be read from a multisample framebuffer, so the read binding moves to
            // the resolved image, at target size.
            BindReadFramebuffer(resolveInto);
            AppCaptureScreenshot();
        }
    }
    // Runs outside the scope above, so the delegate is called with whichever context was current
    // on entry, and before the image is scaled to the screen.
    NotifyRenderDelegateFrameResolved();
    if (surface->targetColorTexture != 0)
    {
        // A target texture still has to reach the system buffer. The blit is drawn in the main
        // display's context, whichever surface is being presented.
        EAGLContextScope scope(DisplayManager::Instance()->MainDisplay()->SurfaceGLES());
        ShellAssert(surface->systemColorBuffer != nullptr && surface->systemDepthBuffer != nullptr,
                    "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        // With multisampling the source is the resolved texture; without it no such surface
        // exists, and the engine's colour surface is itself the target texture.
        AppBlitToBackbuffer(surface->resolvedColorBuffer != nullptr ? surface->resolvedColorBuffer
                                                                    : surface->engineColorBuffer,
                            surface->systemColorBuffer, surface->systemDepthBuffer);
    }
    if (caps.discardSupported)
    {
        EAGLContextScope scope(surface);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB != 0)
            DiscardAttachments(GL_READ_FRAMEBUFFER, 3, all);
        if (surface->targetFB != 0)
        {
            BindDrawFramebuffer(surface->targetFB);
            DiscardAttachments(GL_FRAMEBUFFER, 3, all);
        }
        BindDrawFramebuffer(surface->systemFB);
        // Starting at the second entry with a count of 2 names depth and stencil only. The system
        // colour must survive, since PresentGLES shows it next.
        DiscardAttachments(GL_FRAMEBUFFER, 2, all + 1);
    }
}

// Shows the system colour buffer; PreparePresentGLES must have filled it. A surface without a
// context or colour buffer, such as one already released, is skipped.
void PresentGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->systemColorRB == 0)
        return;
    EAGLContextScope scope(surface);
    // Presenting shows the renderbuffer bound at that moment, so another one left bound by earlier
    // work has to be replaced first.
    GLES_CHK(ShellGLES().glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    surface->context->PresentRenderbuffer(GL_RENDERBUFFER);
}

// The main display is initialised before its surface is asked for a context, since that call may
// create it. The result reports only on the master context; a missing device context is tolerated
// and looked up again by GLESMakeDeviceContextCurrent.
bool GLESInitContext()
{
    gMasterContext = static_cast<EAGLContext*>(ShellGetEAGLContext());
    ShellInitMainDisplayRendering();
    OrvexDisplaySurfaceGLES* main = DisplayManager::Instance()->MainDisplay()->SurfaceGLES();
    gDeviceContext = main != nullptr ? main->context.get() : nullptr;
    SetCurrentEAGLContext(gDeviceContext);
    return gMasterContext != nullptr;
}

EAGLContext* GLESGetMasterContext()
{
    return gMasterContext;
}

bool GLESMakeDeviceContextCurrent()
{
    // Empty after a display has been released, so the main display is asked again on next use. If
    // it has none either, the current context is cleared and the answer is still true.
    if (gDeviceContext == nullptr)
        gDeviceContext = static_cast<EAGLContext*>(ShellGetMainDisplayContextGLES());
    SetCurrentEAGLContext(gDeviceContext);
    return true;
}

void GLESClearCurrentContext()
{
    SetCurrentEAGLContext(nullptr);
}

EAGLContext* GLESGetCurrentContext()
{
    return GetCurrentEAGLContext();
}

bool GLESAnswerTrue()
{
    return true;
}

// The real answer travels through the pointer, which may be null; the return value is true in
// either case.
bool GLESAnswerFalseFlag(bool* contextLost)
{
    if (contextLost != nullptr)
        *contextLost = false;
    return true;
}

void GLESPresentFrame()
{
    GfxDevice* device = GetGfxDevice();
    // Without a device an empty set of statistics is passed. The set lives on this stack frame, so
    // the pointer handed on is valid only during the call.
    const OrvexFrameStats stats = device != nullptr ? MakeOrvexFrameStats(device->GetFrameStats()) : OrvexFrameStats{};
    ShellPresentFrame(&stats);
}

void GLESReleaseBlitResources()
{
    // Does nothing when no GLES device is current, so it can be called before start-up or after
    // shutdown.
    if (GfxDeviceGLES* device = GetCurrentGfxDeviceGLES())
        device->ReleaseBlitResources();
}
