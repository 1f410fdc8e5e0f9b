#pragma once

#include <memory>

class ApiLayerGLES;
class CAEAGLLayer;
class EAGLContext;
struct OrvexDisplaySurfaceGLES;

// The OpenGL ES side of the display surfaces: capability set-up, contexts, the four build and
// release steps of a display's buffers, the per-frame resolve, blit, discard and present, and
// the context functions the GLES graphics device calls.

// Sets the discard, multisampling and packed depth-stencil flags: from the extensions under
// OpenGL ES 2, all on under OpenGL ES 3. Needs the master context current.
void InitRenderingGLES();

// A new context sharing the given one's API and sharegroup; null without one.
std::shared_ptr<EAGLContext> CreateSharedEAGLContext(EAGLContext* context);
void SetCurrentEAGLContext(EAGLContext* context);
EAGLContext* GetCurrentEAGLContext();
void AttachLayerStorageGLES(EAGLContext* context, CAEAGLLayer* layer);
void DetachLayerStorageGLES(EAGLContext* context);

// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL has an error to report; carries on.
void CheckGLESError(const char* file, int line);

// The API layer every GL call of the shell goes through: the graphics device's when one
// exists, else the shell's own, its entry points loaded for the selected API on first use.
ApiLayerGLES& ShellGLES();

// Makes a context current for its lifetime and puts the previous one back afterwards; does
// nothing when the context is already current or is null (a Metal display).
class EAGLContextScope
{
public:
    explicit EAGLContextScope(EAGLContext* context);
    explicit EAGLContextScope(OrvexDisplaySurfaceGLES* surface);
    ~EAGLContextScope();
    EAGLContextScope(const EAGLContextScope&) = delete;
    EAGLContextScope& operator=(const EAGLContextScope&) = delete;

private:
    EAGLContext* m_Previous = nullptr;
    EAGLContext* m_Current = nullptr;
};

void CreateSystemFramebufferGLES(OrvexDisplaySurfaceGLES* surface);
void DestroySystemFramebufferGLES(OrvexDisplaySurfaceGLES* surface);
void CreateTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface);
void CreateDepthBufferGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyDepthBufferGLES(OrvexDisplaySurfaceGLES* surface);
void CreateEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface);

// The four release steps (system buffer, target, depth, engine surfaces), then the record lets
// go of its context and layer. A second release finds nothing to release.
void ReleaseDisplaySurfaceGLES(OrvexDisplaySurfaceGLES* surface);

void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);
void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface);
void PresentGLES(OrvexDisplaySurfaceGLES* surface);

// The framebuffer the engine renders this display into: the multisample one, else the target,
// else the system framebuffer.
unsigned RenderingFramebufferGLES(const OrvexDisplaySurfaceGLES* surface);

// Called by the GLES graphics device.
bool GLESInitContext();
EAGLContext* GLESGetMasterContext();
bool GLESMakeDeviceContextCurrent();
void GLESClearCurrentContext();
EAGLContext* GLESGetCurrentContext();
bool GLESAnswerTrue();
bool GLESAnswerFalseFlag(bool* contextLost);
// Hands the shell this frame's statistics record and presents every display.
void GLESPresentFrame();
// Releases the device's back-buffer blit program and buffers; the next blit makes them again.
void GLESReleaseBlitResources();
