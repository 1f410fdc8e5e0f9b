#pragma once

#include <cstdint>
#include <map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferKeyGLES.h"
#include "Runtime/GraphicsDevice/GLES/RenderSurfaceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureBlitterGLES.h"

class ApiLayerGLES;
class ContextRegistryGLES;
class FramebufferDeviceGLES;
struct ContextRecordGLES;

// One GL context's render targets: turns render-target setups into framebuffer objects,
// cached by what they attach; tracks the requested setup and the bound one; applies viewport
// and scissor only when they change; turns don't-care loads and discards into clears and
// invalidations; and tears framebuffers down when a surface goes, in other contexts too.
class FramebufferManagerGLES
{
public:
    // Which setup Bind and SetRenderTargetsWithLoad act on.
    enum Which : int
    {
        kDefault = 0,
        kRequested = 1,
        kCurrent = 2,
    };
    // ClearTarget flags.
    static constexpr uint32_t kClearColor = 1;
    static constexpr uint32_t kClearDepth = 2;
    static constexpr uint32_t kClearStencil = 4;

    FramebufferManagerGLES(ApiLayerGLES& api, ContextRecordGLES* record);
    ~FramebufferManagerGLES();
    FramebufferManagerGLES(const FramebufferManagerGLES&) = delete;
    FramebufferManagerGLES& operator=(const FramebufferManagerGLES&) = delete;

    // The device asked for clears, mip maps and texture deletion; null for none.
    void SetDevice(FramebufferDeviceGLES* device) { m_Device = device; }

    static void InitRenderTargetSetup(RenderTargetSetup& setup, RenderSurfaceGLES* color, RenderSurfaceGLES* depth);

    // framebuffer: the GL name the back buffer is drawn through, or -1 to create one.
    void SetDefaultTarget(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut, int64_t framebuffer);
    void SetDefaultTargetFrom(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth, uint32_t framebuffer);
    void SetDefaultTargetCreate(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth);

    void RegisterFramebuffer(const RenderTargetSetup& setup, uint32_t framebuffer);
    // A surface whose framebuffer another owner made and registered goes away: the manager
    // stops using it and forgets the cached framebuffers it is part of, without deleting them.
    void ForgetRegisteredSurface(const RenderSurfaceGLES* surface);
    // The cached framebuffer of the setup's attachments, created on first use. Completeness
    // is not checked here.
    uint32_t GetFramebuffer(const RenderTargetSetup& setup);
    uint32_t GetFramebufferForColor(RenderSurfaceGLES* surface);
    uint32_t GetFramebufferForDepth(RenderSurfaceGLES* surface);

    void SetRenderTargets(const RenderTargetSetup& setup);
    // Whether the setup attaches what the last valid request attached.
    bool IsRequestedSetup(const RenderTargetSetup& setup) const;
    void SetRenderTargetsWithLoad(Which which, bool dontCare);
    void Bind(Which which);
    void EnsureBound();
    // Brings the requested setup onto GL; before every draw and clear.
    void Prepare();
    void ClearTarget(uint32_t flags, const float color[4], int32_t stencil, float depth);
    // x, y, width, height.
    void SetViewport(const int32_t rect[4]);
    void SetScissor(const int32_t rect[4]);
    void MarkNeedsRebind();
    // On context activation; the outputs receive the back-buffer surfaces (may be null).
    void Activate(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut);
    void DiscardContents(RenderSurfaceGLES* surface);
    void DiscardDefaultFramebuffer();
    void DestroyRenderSurface(RenderSurfaceGLES* surface, ContextRegistryGLES* registry);
    void ForgetSurfaceFromOtherContext(RenderSurfaceGLES* surface);
    void ProcessPendingDeletes();
    // The context's blitter, prepared to keep alpha without sRGB conversion.
    TextureBlitterGLES& GetBlitter();
    // Without building it first, unlike GetBlitter.
    void ReleaseBlitter();
    uint32_t GetBlitProgram() const { return m_Blitter.Program(); }
    // After a context loss: forgets every framebuffer without GL calls.
    void ForgetGLObjects();

    ContextRecordGLES* Record() const { return m_Record; }
    uint32_t DefaultFramebuffer() const { return m_DefaultFramebuffer; }
    uint32_t CurrentFramebuffer() const { return m_CurrentFramebuffer; }
    uint32_t RequestedFramebuffer() const { return m_RequestedFramebuffer; }
    const RenderTargetSetup& RequestedSetup() const { return m_Requested; }
    const RenderTargetSetup& CurrentSetup() const { return m_Current; }
    bool IsPreparePending() const { return m_PreparePending; }
    size_t CachedFramebufferCount() const { return m_Framebuffers.size(); }
    RenderSurfaceGLES& BackBufferColor() { return m_BackBufferColor; }
    RenderSurfaceGLES& BackBufferDepth() { return m_BackBufferDepth; }

private:
    FramebufferKeyGLES MakeKey(const RenderTargetSetup& setup) const;
    uint32_t CreateFramebuffer(const RenderTargetSetup& setup);
    void AttachColor(uint32_t target, int index, RenderSurfaceGLES& surface, const RenderTargetSetup& setup);
    void AttachDepth(uint32_t target, RenderSurfaceGLES& surface);
    void SetFramebufferDrawBuffers(const RenderTargetSetup& setup);
    void LabelFramebuffer(uint32_t framebuffer, const RenderTargetSetup& setup);
    // colorFlags bit i: colour attachment i.
    void InvalidateAttachments(uint32_t colorFlags, bool depth);
    void ApplyViewportAndScissor();
    void ClearBound(uint32_t bits, const float color[4], int32_t stencil, float depth);
    void ResetDefaultSetup();
    // Deletes every cached framebuffer whose key matches; true when the draw binding was one.
    template <typename Predicate>
    bool TearDownFramebuffers(Predicate uses);
    void TearDownFramebuffer(const FramebufferKeyGLES& key, uint32_t framebuffer);

    using FramebufferMap = std::map<FramebufferKeyGLES, uint32_t, std::less<FramebufferKeyGLES>,
                                    FixedLabelStlAllocator<std::pair<const FramebufferKeyGLES, uint32_t>, kMemGfxDevice>>;
    FramebufferMap m_Framebuffers;
    RenderTargetSetup m_Default;
    RenderTargetSetup m_Current;
    uint32_t m_CurrentFramebuffer = 0;
    int32_t m_AppliedViewport[4] = {};
    int32_t m_AppliedScissor[4] = {};
    bool m_CurrentBound = false;
    RenderTargetSetup m_Requested;
    uint32_t m_RequestedFramebuffer = 0;
    int32_t m_RequestedViewport[4] = {};
    int32_t m_RequestedScissor[4] = {};
    bool m_RequestedValid = false;
    bool m_PreparePending = true;
    ContextRecordGLES* m_Record;
    ApiLayerGLES& m_Api;
    TextureBlitterGLES m_Blitter;
    uint32_t m_DefaultFramebuffer = 0;
    RenderSurfaceGLES m_BackBufferColor;
    RenderSurfaceGLES m_BackBufferDepth;
    dynamic_array<int32_t> m_PendingTextures{kMemGfxDevice};
    dynamic_array<uint32_t> m_PendingRenderbuffers{kMemGfxDevice};
    FramebufferDeviceGLES* m_Device = nullptr;
};
