/*
 * Chooses, builds and caches the framebuffer object for a render-target setup, and delays binding
 * it until it is needed. SetRenderTargets records the request and finds its framebuffer; Prepare
 * later binds it, consumes the load actions and makes the request current. The requested and
 * current states are therefore separate, and the pending flag tells whether they may differ.
 * Framebuffers are cached by attachment key, so they have to be torn down before an attachment's
 * GL name is deleted. Surfaces destroyed from another context are queued and their framebuffers
 * removed when this manager is activated.
 */
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
GLuint GLTextureOf(int32_t textureID)
{
    return GLTextureOfID(textureID);
}

// Compares surface pointers, not GL names, so a copy of a surface does not count as used.
bool SetupUses(const RenderTargetSetup& setup, const RenderSurface* surface)
{
    for (int i = 0; i < setup.colorCount; ++i)
        if (setup.color[i] == surface)
            return true;
    return setup.depth == surface;
}

// Takes the surface out of the setup; true when it was in it.
bool RemoveFromSetup(RenderTargetSetup& setup, const RenderSurface* surface)
{
    // The colours that remain move down to close the gap: removing B from {A, B, C} leaves {A, C},
    // a null third slot and a count of 2.
    bool removed = false;
    int kept = 0;
    for (int i = 0; i < setup.colorCount; ++i)
    {
        if (setup.color[i] == surface)
            removed = true;
        else
            setup.color[kept++] = setup.color[i];
    }
    for (int i = kept; i < setup.colorCount; ++i)
        setup.color[i] = nullptr;
    setup.colorCount = kept;
    if (setup.depth == surface)
    {
        setup.depth = nullptr;
        removed = true;
    }
    return removed;
}

bool SameRect(const int32_t a[4], const int32_t b[4])
{
    return std::equal(a, a + 4, b);
}
}

FramebufferManagerGLES::FramebufferManagerGLES(ApiLayerGLES& api, ContextRecordGLES* record)
    : m_Record(record), m_Api(api), m_BackBufferColor(MakeEmptyRenderSurfaceGLES(true)),
      m_BackBufferDepth(MakeEmptyRenderSurfaceGLES(false))
{
}

// The context that owns these objects must be current. The default framebuffer is left alone,
// since its name may have been supplied from outside.
FramebufferManagerGLES::~FramebufferManagerGLES()
{
    for (auto& entry : m_Framebuffers)
    {
        GLuint framebuffer = entry.second;
        if (framebuffer != m_DefaultFramebuffer)
            m_Api.DeleteFramebuffer(framebuffer, m_DefaultFramebuffer);
    }
    m_Blitter.Release(m_Api);
}

// Null surfaces are allowed: without a colour the count is 0, which describes a depth-only setup.
// Cube face -1 means that no face was chosen; AttachColor clamps it to face 0 if the surface is a
// cube.
void FramebufferManagerGLES::InitRenderTargetSetup(RenderTargetSetup& setup, RenderSurfaceGLES* color,
                                                   RenderSurfaceGLES* depth)
{
    setup = RenderTargetSetup{};
    setup.color[0] = color;
    setup.colorCount = color != nullptr ? 1 : 0;
    setup.depth = depth;
    setup.mipLevel = 0;
    setup.cubeFace = -1;
}

void FramebufferManagerGLES::ResetDefaultSetup()
{
    InitRenderTargetSetup(m_Default, &m_BackBufferColor, &m_BackBufferDepth);
}

// A framebuffer of -1 asks for one to be looked up or built; any other value is taken as an
// existing GL name, and 0 is the window-system framebuffer. The pointers handed out refer to
// members, so they last only as long as this manager.
void FramebufferManagerGLES::SetDefaultTarget(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut,
                                              int64_t framebuffer)
{
    // Both surfaces are reset before the key is made, because the key is derived from their
    // contents.
    m_BackBufferColor = MakeEmptyRenderSurfaceGLES(true);
    m_BackBufferColor.backBuffer = true;
    m_BackBufferDepth = MakeEmptyRenderSurfaceGLES(false);
    m_BackBufferDepth.backBuffer = true;
    ResetDefaultSetup();
    const uint32_t name = framebuffer == -1 ? GetFramebuffer(m_Default) : static_cast<uint32_t>(framebuffer);
    // Registering the name under the default setup's key lets a later request for the back buffer
    // find it instead of building a new framebuffer.
    m_Framebuffers[MakeKey(m_Default)] = name;
    m_DefaultFramebuffer = name;
    if (colorOut != nullptr)
        *colorOut = &m_BackBufferColor;
    if (depthOut != nullptr)
        *depthOut = &m_BackBufferDepth;
}

// The surfaces are copied, so later changes to the caller's structures do not reach the back
// buffer. The framebuffer name is registered as given, without attaching anything to it.
void FramebufferManagerGLES::SetDefaultTargetFrom(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth,
                                                  uint32_t framebuffer)
{
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    ResetDefaultSetup();
    m_Framebuffers[MakeKey(m_Default)] = framebuffer;
    m_DefaultFramebuffer = framebuffer;
}

// Unlike SetDefaultTargetFrom, this gets the framebuffer from the cache, which builds one from the
// two surfaces if their key is new.
void FramebufferManagerGLES::SetDefaultTargetCreate(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth)
{
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    ResetDefaultSetup();
    m_DefaultFramebuffer = GetFramebuffer(m_Default);
}

// Replaces an entry that has the same key without deleting the framebuffer it named.
void FramebufferManagerGLES::RegisterFramebuffer(const RenderTargetSetup& setup, uint32_t framebuffer)
{
    m_Framebuffers[MakeKey(setup)] = framebuffer;
}

// For surfaces whose GL objects belong to someone else: references and cache entries are dropped,
// but no GL object is deleted.
void FramebufferManagerGLES::ForgetRegisteredSurface(const RenderSurfaceGLES* surface)
{
    if (surface == nullptr)
        return;
    const bool removedRequested = RemoveFromSetup(m_Requested, surface);
    const bool removedCurrent = RemoveFromSetup(m_Current, surface);
    // A setup that lost a surface no longer describes what is bound, so both flags are cleared and
    // EnsureBound will bind the default target.
    if (removedRequested || removedCurrent)
    {
        m_RequestedValid = false;
        m_CurrentBound = false;
    }
    // Cached entries are matched by renderbuffer only. A name of 0 stops here, as it would match
    // slots that merely lack a renderbuffer.
    const uint32_t renderbuffer = surface->renderbuffer;
    if (renderbuffer == 0)
        return;
    for (auto entry = m_Framebuffers.begin(); entry != m_Framebuffers.end();)
    {
        if (!entry->first.UsesRenderbuffer(renderbuffer))
        {
            ++entry;
            continue;
        }
        // The owner deletes the name; binding it afterwards would be an error.
        if (entry->second == m_DefaultFramebuffer)
            m_DefaultFramebuffer = 0;
        entry = m_Framebuffers.erase(entry);
    }
}

// Setups that differ only in surface pointers get the same key when their GL names, mip level and
// cube face agree. Null colour slots stay in the count with zero names, so the positions of later
// colours are kept.
FramebufferKeyGLES FramebufferManagerGLES::MakeKey(const RenderTargetSetup& setup) const
{
    FramebufferKeyGLES key;
    const int count = std::clamp(setup.colorCount, 0, FramebufferKeyGLES::kMaxColors);
    // A single dummy colour is treated as no colour at all, so it shares its framebuffer with a
    // depth-only setup. A dummy among several colours keeps its slot.
    const bool onlyDummy = count == 1 && setup.color[0] != nullptr && AsGLES(setup.color[0])->IsDummy();
    key.colorCount = onlyDummy ? 0 : static_cast<uint32_t>(count);
    for (uint32_t i = 0; i < key.colorCount; ++i)
    {
        if (const RenderSurfaceGLES* surface = AsGLES(setup.color[i]))
        {
            key.colorTextures[i] = surface->textureID;
            key.colorRenderbuffers[i] = surface->renderbuffer;
        }
    }
    const RenderSurfaceGLES* depth = AsGLES(setup.depth);
    if (depth != nullptr && !depth->IsDummy())
    {
        key.hasDepth = true;
        key.depthTexture = depth->textureID;
        key.depthRenderbuffer = depth->renderbuffer;
        key.stencilRenderbuffer = depth->stencilRenderbuffer;
    }
    key.mipLevel = setup.mipLevel;
    key.cubeFace = setup.cubeFace;
    return key;
}

// The setup is reduced to a key first, and a framebuffer is built only on a miss. Entries stay
// until they are torn down, so a key must not outlive the GL names in it.
uint32_t FramebufferManagerGLES::GetFramebuffer(const RenderTargetSetup& setup)
{
    const FramebufferKeyGLES key = MakeKey(setup);
    auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    const uint32_t framebuffer = CreateFramebuffer(setup);
    m_Framebuffers.emplace(key, framebuffer);
    return framebuffer;
}

uint32_t FramebufferManagerGLES::CreateFramebuffer(const RenderTargetSetup& setup)
{
    const GLuint framebuffer = m_Api.GenFramebuffer();
    // Building binds the new framebuffer, so the old draw binding is saved here and put back at
    // the end. Callers can thus create a framebuffer in the middle of rendering to another.
    const GLuint previous = m_Api.GetFramebufferBinding(0);
    m_Api.BindFramebuffer(0, framebuffer);
    const uint32_t target = static_cast<uint32_t>(m_Api.Caps().gles.framebufferTargetForDraw);
    const int count = std::clamp(setup.colorCount, 0, FramebufferKeyGLES::kMaxColors);
    for (int i = 0; i < count; ++i)
    {
        RenderSurfaceGLES* surface = AsGLES(setup.color[i]);
        if (surface != nullptr && !surface->IsDummy())
            AttachColor(target, i, *surface, setup);
    }
    RenderSurfaceGLES* depth = AsGLES(setup.depth);
    if (depth != nullptr && !depth->IsDummy())
        AttachDepth(target, *depth);
    // Draw buffers are part of the state of the bound framebuffer, so they have to be set before
    // the previous one is bound again.
    SetFramebufferDrawBuffers(setup);
    LabelFramebuffer(framebuffer, setup);
    m_Api.BindFramebuffer(0, previous);
    return framebuffer;
}

void FramebufferManagerGLES::AttachColor(uint32_t target, int index, RenderSurfaceGLES& surface,
                                         const RenderTargetSetup& setup)
{
    const GLenum attachment = GL_COLOR_ATTACHMENT0 + index;
    const GLuint texture = GLTextureOf(surface.textureID);
    // A surface without a GL texture, or with format row 0, is attached through its renderbuffer
    // instead.
    if (texture == 0 || surface.formatRow == 0)
    {
        m_Api.glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, surface.renderbuffer);
        return;
    }
    int32_t level = setup.mipLevel;
    // Devices that cannot render to smaller mip levels get a warning and draw into level 0.
    if (level != 0 && !m_Api.Caps().gles.hasRenderToMipLevels)
    {
        PostLogEntry("Warning: Rendering to mipmap levels other than zero is not supported on this device", 0, "",
                     __LINE__, kLogModeWarning);
        level = 0;
    }
    // The cube case is tested first, so a cube surface does not take the multisample path. Faces
    // follow GL's order from positive X: face 3 selects negative Y, and -1 is clamped to positive
    // X.
    if (surface.dimension == TextureCodeGLES::kDimensionCube)
        m_Api.glFramebufferTexture2D(target, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(setup.cubeFace, 0, 5),
                                     texture, level);
    else if (surface.samples >= 2 && m_Api.Caps().hasMultiSampleAutoResolve &&
             m_Api.glFramebufferTexture2DMultisample != nullptr)
        m_Api.glFramebufferTexture2DMultisample(target, attachment, GL_TEXTURE_2D, texture, level, surface.samples);
    else
        m_Api.glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, level);
}

// Depth and stencil are attached separately, and the stencil attachment is written on both paths,
// with 0 when there is none. The depth texture is attached at level 0, whatever mip level the
// setup names.
void FramebufferManagerGLES::AttachDepth(uint32_t target, RenderSurfaceGLES& surface)
{
    const GraphicsCaps& caps = m_Api.Caps();
    // Packed means that the format holds stencil next to depth, so one object can serve both
    // attachment points.
    const bool packed = caps.hasStencil && m_Api.Tables().textureFormats[surface.formatRow].IsDepthStencil();
    const GLuint texture = GLTextureOf(surface.textureID);
    if (texture != 0)
    {
        m_Api.glFramebufferTexture2D(target, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        // A separate stencil renderbuffer takes precedence over the stencil part of the depth
        // texture.
        if (packed && caps.hasRenderTargetStencil)
        {
            if (surface.stencilRenderbuffer != 0)
                m_Api.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface.stencilRenderbuffer);
            else
                m_Api.glFramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        }
        else
            m_Api.glFramebufferTexture2D(target, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        return;
    }
    m_Api.glFramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.renderbuffer);
    // The order of choice is a separate stencil renderbuffer, then the depth renderbuffer itself
    // if its format is packed, then none.
    GLuint stencil = 0;
    if (surface.stencilRenderbuffer != 0)
        stencil = surface.stencilRenderbuffer;
    else if (packed)
        stencil = surface.renderbuffer;
    m_Api.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
}

// Must run while the new framebuffer is bound. The count comes from the key, so a lone dummy
// colour takes the branch without colours.
void FramebufferManagerGLES::SetFramebufferDrawBuffers(const RenderTargetSetup& setup)
{
    const FramebufferKeyGLES key = MakeKey(setup);
    const bool canDrawBuffers = m_Api.glDrawBuffers != nullptr && m_Api.Level() != kGLESLevelES2;
    if (key.colorCount > 0 && canDrawBuffers)
    {
        GLenum buffers[FramebufferKeyGLES::kMaxColors];
        for (uint32_t i = 0; i < key.colorCount; ++i)
        {
            const RenderSurfaceGLES* surface = AsGLES(setup.color[i]);
            // Empty slots are switched off but keep their position: a surface followed by a dummy
            // gives {GL_COLOR_ATTACHMENT0, GL_NONE}.
            buffers[i] = (surface == nullptr || surface->IsDummy()) ? GL_NONE : GL_COLOR_ATTACHMENT0 + i;
        }
        m_Api.SetDrawBuffers(static_cast<GLsizei>(key.colorCount), buffers);
    }
    else if (key.colorCount == 0 && canDrawBuffers)
    {
        // With no colour to write, the single GL_NONE turns off the default first draw buffer.
        const GLenum none = GL_NONE;
        m_Api.SetDrawBuffers(1, &none);
    }
}

// Gives the framebuffer the debug label of its attachments, but only if they agree: colour and
// depth both labelled "Shadow" pass it on, while two different labels leave the framebuffer
// without one.
void FramebufferManagerGLES::LabelFramebuffer(uint32_t framebuffer, const RenderTargetSetup& setup)
{
    if (!m_Api.Caps().gles.hasDebugLabel)
        return;
    constexpr GLsizei kLabelSize = 128;
    char first[kLabelSize] = {};
    bool haveFirst = false;
    // The first surface only stores its label and counts as equal; later ones are compared with
    // it.
    auto sameLabel = [&](const RenderSurfaceGLES& surface) {
        char label[kLabelSize] = {};
        GLsizei length = 0;
        const GLuint texture = GLTextureOf(surface.textureID);
        if (texture != 0)
            m_Api.GetObjectLabel(kObjectLabelTexture, texture, kLabelSize, &length, label);
        else if (surface.renderbuffer != 0)
            m_Api.GetObjectLabel(kObjectLabelRenderbuffer, surface.renderbuffer, kLabelSize, &length, label);
        // The text is compared and measured as a C string, so the last byte is forced to be a
        // terminator. At most 127 characters count.
        label[kLabelSize - 1] = '\0';
        if (!haveFirst)
        {
            std::memcpy(first, label, kLabelSize);
            haveFirst = true;
            return true;
        }
        return std::strcmp(first, label) == 0;
    };
    bool allEqual = true;
    for (int i = 0; i < setup.colorCount && allEqual; ++i)
        if (const RenderSurfaceGLES* surface = AsGLES(setup.color[i]); surface != nullptr && !surface->IsDummy())
            allEqual = sameLabel(*surface);
    if (const RenderSurfaceGLES* depth = AsGLES(setup.depth); allEqual && depth != nullptr && !depth->IsDummy())
        allEqual = sameLabel(*depth);
    if (allEqual && haveFirst)
        m_Api.ObjectLabel(kObjectLabelFramebuffer, framebuffer, static_cast<GLsizei>(std::strlen(first)), first);
}

// The setup has mip level 0 and no depth, so the result is separate from a cached framebuffer that
// pairs this colour with a depth surface.
uint32_t FramebufferManagerGLES::GetFramebufferForColor(RenderSurfaceGLES* surface)
{
    RenderTargetSetup setup;
    InitRenderTargetSetup(setup, surface, nullptr);
    return GetFramebuffer(setup);
}

uint32_t FramebufferManagerGLES::GetFramebufferForDepth(RenderSurfaceGLES* surface)
{
    RenderTargetSetup setup;
    InitRenderTargetSetup(setup, nullptr, surface);
    return GetFramebuffer(setup);
}

// Tells GL that the contents of some attachments are no longer needed. It reads m_Current and acts
// on the framebuffer bound to GL_FRAMEBUFFER, so the two must match when it is called. Bit i of
// colorFlags stands for colour i.
void FramebufferManagerGLES::InvalidateAttachments(uint32_t colorFlags, bool depth)
{
    if (!m_Api.Caps().gles.hasInvalidateFramebuffer || m_Api.glInvalidateFramebuffer == nullptr)
        return;
    // Room for eight colours plus depth and stencil, which is the most the branches below can add.
    GLenum attachments[FramebufferKeyGLES::kMaxColors + 2];
    GLsizei count = 0;
    const int colors = std::clamp(m_Current.colorCount, 0, FramebufferKeyGLES::kMaxColors);
    if (m_CurrentFramebuffer == 0)
    {
        // The window-system framebuffer names its buffers, not its attachments.
        if ((colorFlags & ((1u << colors) - 1)) != 0)
            attachments[count++] = GL_COLOR;
        const RenderSurfaceGLES* surface = AsGLES(m_Current.depth);
        if (depth && surface != nullptr && m_Api.Tables().textureFormats[surface->formatRow].IsDepth())
        {
            attachments[count++] = GL_DEPTH;
            attachments[count++] = GL_STENCIL;
        }
    }
    else
    {
        for (int i = 0; i < colors; ++i)
            if ((colorFlags >> i) & 1u)
                attachments[count++] = GL_COLOR_ATTACHMENT0 + i;
        if (depth)
        {
            attachments[count++] = GL_DEPTH_ATTACHMENT;
            attachments[count++] = GL_STENCIL_ATTACHMENT;
        }
    }
    if (count > 0)
        m_Api.glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

// The key type has only an ordering, so two keys are equal when neither is less than the other. A
// setup with other surface pointers but the same attachments therefore counts as requested.
bool FramebufferManagerGLES::IsRequestedSetup(const RenderTargetSetup& setup) const
{
    if (!m_RequestedValid)
        return false;
    const FramebufferKeyGLES requested = MakeKey(setup);
    const FramebufferKeyGLES last = MakeKey(m_Requested);
    return !(requested < last) && !(last < requested);
}

// Records a new target without binding it. Several calls before Prepare cost no extra framebuffer
// binds beyond those made while building, and the last one wins.
void FramebufferManagerGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    // Discards belong to the target being left, so they are collected from m_Current and issued
    // while its framebuffer is still bound. After Prepare has bound the next target it would be
    // too late.
    uint32_t discardColors = 0;
    bool discardDepth = false;
    for (int i = 0; i < std::min(m_Current.colorCount, FramebufferKeyGLES::kMaxColors); ++i)
    {
        RenderSurfaceGLES* surface = AsGLES(m_Current.color[i]);
        if (surface != nullptr && surface->discard == 1)
        {
            // The mark is cleared as it is read, so one discard request invalidates the contents
            // once.
            surface->discard = 0;
            discardColors |= 1u << i;
        }
    }
    if (RenderSurfaceGLES* depth = AsGLES(m_Current.depth); depth != nullptr && depth->discard == 1)
    {
        depth->discard = 0;
        discardDepth = true;
    }
    if (discardColors != 0 || discardDepth)
        InvalidateAttachments(discardColors, discardDepth);

    m_Requested = setup;
    m_RequestedValid = true;
    // A surface with zero width or height stands for the back buffer. Only the first colour and
    // the depth are replaced this way.
    const auto empty = [](const RenderSurface* surface) {
        return surface != nullptr && (surface->width == 0 || surface->height == 0);
    };
    if (empty(m_Requested.color[0]))
        m_Requested.color[0] = &m_BackBufferColor;
    if (empty(m_Requested.depth))
        m_Requested.depth = &m_BackBufferDepth;
    m_PreparePending = true;
    // The size is read after the replacement above, so a back-buffer request gets the back
    // buffer's size. Without a first colour both rectangles are empty until SetViewport and
    // SetScissor are called.
    const RenderSurface* first = m_Requested.color[0];
    const int32_t width = first != nullptr ? first->width : 0;
    const int32_t height = first != nullptr ? first->height : 0;
    const int32_t whole[4] = {0, 0, width, height};
    std::copy(whole, whole + 4, m_RequestedViewport);
    std::copy(whole, whole + 4, m_RequestedScissor);
    // The lookup comes last, since the key must describe the setup with its replacements.
    m_RequestedFramebuffer = GetFramebuffer(m_Requested);
}

void FramebufferManagerGLES::SetRenderTargetsWithLoad(Which which, bool dontCare)
{
    const RenderTargetSetup setup = which == kDefault ? m_Default : (which == kRequested ? m_Requested : m_Current);
    // The load action is stored on the surfaces and takes effect in the next Prepare, which then
    // resets it. Only the first colour and the depth are marked.
    if (dontCare)
    {
        if (setup.color[0] != nullptr)
            setup.color[0]->loadAction = RenderSurfaceGLES::kLoadActionDontCare;
        if (setup.depth != nullptr)
            setup.depth->loadAction = RenderSurfaceGLES::kLoadActionDontCare;
    }
    SetRenderTargets(setup);
}

// Skips GL calls for rectangles that are already set. This works only while the applied copies
// match GL's state, so code that changes the state elsewhere must be followed by MarkNeedsRebind.
void FramebufferManagerGLES::ApplyViewportAndScissor()
{
    if (!SameRect(m_RequestedViewport, m_AppliedViewport))
    {
        std::copy(m_RequestedViewport, m_RequestedViewport + 4, m_AppliedViewport);
        m_Api.glViewport(m_AppliedViewport[0], m_AppliedViewport[1], m_AppliedViewport[2], m_AppliedViewport[3]);
    }
    if (!SameRect(m_RequestedScissor, m_AppliedScissor))
    {
        std::copy(m_RequestedScissor, m_RequestedScissor + 4, m_AppliedScissor);
        m_Api.glScissor(m_AppliedScissor[0], m_AppliedScissor[1], m_AppliedScissor[2], m_AppliedScissor[3]);
    }
}

// For the default or requested target the setup and its framebuffer name are copied together, so
// they stay a pair. Any other value binds the current one again. The pending flag is left as it
// is.
void FramebufferManagerGLES::Bind(Which which)
{
    if (which == kDefault)
    {
        m_Current = m_Default;
        m_CurrentFramebuffer = m_DefaultFramebuffer;
    }
    else if (which == kRequested)
    {
        m_Current = m_Requested;
        m_CurrentFramebuffer = m_RequestedFramebuffer;
    }
    m_CurrentBound = true;
    m_Api.BindFramebuffer(0, m_CurrentFramebuffer);
    ApplyViewportAndScissor();
}

// Repairs the state after a surface was taken away. If nothing valid is bound, it binds the
// requested target, or the default when the request is invalid too. If only the request is
// invalid, the default is requested and the actual bind waits for Prepare.
void FramebufferManagerGLES::EnsureBound()
{
    if (m_CurrentBound && m_RequestedValid)
        return;
    if (!m_CurrentBound)
    {
        Bind(m_RequestedValid ? kRequested : kDefault);
        return;
    }
    SetRenderTargets(m_Default);
}

void FramebufferManagerGLES::ClearBound(uint32_t bits, const float color[4], int32_t stencil, float depth)
{
    // Callers may have filtered out every bit, in which case nothing is touched, not even the
    // write masks.
    if (bits == 0)
        return;
    if (m_Device != nullptr)
    {
        m_Device->ClearBoundTarget(bits, color, stencil, depth);
        return;
    }
    // Nobody else tracks the write masks without a device, so they are opened for the clear.
    if ((bits & GL_COLOR_BUFFER_BIT) != 0)
        m_Api.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if ((bits & GL_DEPTH_BUFFER_BIT) != 0)
        m_Api.glDepthMask(GL_TRUE);
    m_Api.Clear(bits, color, stencil, depth);
}

// Makes the requested target current. It does nothing unless a request is pending, so it can be
// called before every draw or clear.
void FramebufferManagerGLES::Prepare()
{
    if (!m_PreparePending)
        return;
    Bind(kRequested);
    // The queue still holds surfaces rendered by the previous target. It has to be worked off
    // before the loop below adds those of the new one, whose contents are not drawn yet.
    if (m_Device != nullptr)
        m_Device->RegenerateQueuedMipMaps();
    RenderSurfaceGLES* depth = AsGLES(m_Current.depth);
    // Load actions are read and reset together, so they apply to the first use after they were set
    // and not to later binds.
    const uint8_t depthLoad = depth != nullptr ? depth->loadAction : 0;
    if (depth != nullptr)
        depth->loadAction = 0;
    uint32_t dontCareColors = 0;
    for (int i = 0; i < std::min(m_Current.colorCount, FramebufferKeyGLES::kMaxColors); ++i)
    {
        RenderSurfaceGLES* surface = AsGLES(m_Current.color[i]);
        if (surface == nullptr)
            continue;
        if (surface->loadAction == RenderSurfaceGLES::kLoadActionDontCare)
            dontCareColors |= 1u << i;
        surface->loadAction = 0;
        // Every bit of the mask must be set, not just one of them.
        if ((surface->flags & RenderSurfaceGLES::kFlagsRegenerateMipMaps) == RenderSurfaceGLES::kFlagsRegenerateMipMaps &&
            m_Device != nullptr)
            m_Device->QueueMipMapRegeneration(surface);
    }
    const GLESCaps& gles = m_Api.Caps().gles;
    const bool depthDontCare = depthLoad == RenderSurfaceGLES::kLoadActionDontCare;
    // Here don't-care contents are dropped by invalidation, for any of the colours; the other GPU
    // group below uses a clear.
    if (gles.isAdreno)
        InvalidateAttachments(dontCareColors, depthDontCare);
    if (gles.isPowerVROrMali)
    {
        // On these GPUs a clear is the cheapest way to tell the tiler the old contents are
        // not wanted.
        uint32_t bits = (dontCareColors & 1u) != 0 ? GL_COLOR_BUFFER_BIT : 0;
        if (depthDontCare)
            bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // With nothing marked as don't-care the bits are 0 and ClearBound returns at once.
        ClearBound(bits, black, 0, 1.0f);
    }
    m_PreparePending = false;
}

void FramebufferManagerGLES::ClearTarget(uint32_t flags, const float color[4], int32_t stencil, float depth)
{
    RenderSurface* first = m_Requested.color[0];
    // Prepare may clear don't-care contents on these GPUs. When the caller's clear covers the
    // whole first colour, for example viewport {0, 0, 1024, 768} on a 1024 by 768 surface, the
    // load actions are reset first so that the target is not cleared twice.
    if (m_Api.Caps().gles.isPowerVROrMali && m_PreparePending && first != nullptr)
    {
        const int32_t whole[4] = {0, 0, first->width, first->height};
        if (SameRect(m_RequestedViewport, whole))
        {
            first->loadAction = 0;
            if (m_Requested.depth != nullptr)
                m_Requested.depth->loadAction = 0;
        }
    }
    // The target has to be bound before the clear, and m_Current describes the requested setup
    // only after this call.
    Prepare();
    const RenderSurfaceGLES* color0 = AsGLES(m_Current.color[0]);
    const RenderSurfaceGLES* depthSurface = AsGLES(m_Current.depth);
    const bool hasDepth = depthSurface != nullptr && !depthSurface->IsDummy();
    // Flags without a matching attachment are dropped, so asking for depth on a colour-only target
    // has no effect.
    uint32_t bits = 0;
    if ((flags & kClearColor) != 0 && color0 != nullptr && !color0->IsDummy())
        bits |= GL_COLOR_BUFFER_BIT;
    if ((flags & kClearDepth) != 0 && hasDepth)
        bits |= GL_DEPTH_BUFFER_BIT;
    // The back buffer is taken to have stencil without looking at its format row; other surfaces
    // need a packed format.
    if ((flags & kClearStencil) != 0 && hasDepth &&
        (depthSurface->backBuffer || m_Api.Tables().textureFormats[depthSurface->formatRow].IsDepthStencil()))
        bits |= GL_STENCIL_BUFFER_BIT;
    ClearBound(bits, color, stencil, depth);
}

// While a target change is pending the rectangle is only stored, because GL still has the old
// target bound; Bind applies it later. SetRenderTargets resets it, so the viewport must be set
// after the target.
void FramebufferManagerGLES::SetViewport(const int32_t rect[4])
{
    std::copy(rect, rect + 4, m_RequestedViewport);
    if (!m_PreparePending)
        ApplyViewportAndScissor();
}

// Follows the same rule as the viewport: stored now, sent to GL at once only if no target change
// is pending.
void FramebufferManagerGLES::SetScissor(const int32_t rect[4])
{
    std::copy(rect, rect + 4, m_RequestedScissor);
    if (!m_PreparePending)
        ApplyViewportAndScissor();
}

// Call this after other code may have changed GL's state. The real binding is read back, and
// zeroing the applied rectangles makes the next non-empty viewport and scissor go to GL again.
void FramebufferManagerGLES::MarkNeedsRebind()
{
    m_PreparePending = true;
    m_CurrentFramebuffer = m_Api.GetFramebufferBinding(0);
    std::fill(std::begin(m_AppliedViewport), std::end(m_AppliedViewport), 0);
    std::fill(std::begin(m_AppliedScissor), std::end(m_AppliedScissor), 0);
}

// This manager's context must already be current. The default target is set up again under its
// existing framebuffer name, which also resets both back-buffer surfaces.
void FramebufferManagerGLES::Activate(RenderSurfaceGLES** colorOut, RenderSurfaceGLES** depthOut)
{
    SetDefaultTarget(colorOut, depthOut, m_DefaultFramebuffer);
    MarkNeedsRebind();
    EnsureBound();
    // Comes last, because tearing down framebuffers binds and deletes them and needs a valid
    // target to return to.
    ProcessPendingDeletes();
}

// Marks contents as not needed in two ways: discard is acted on when SetRenderTargets leaves the
// target, and the load action when the surface is next prepared.
void FramebufferManagerGLES::DiscardContents(RenderSurfaceGLES* surface)
{
    if (surface == nullptr)
        return;
    // Only a surface of the requested target gets the discard mark, as invalidation works on
    // attachments of a bound framebuffer.
    bool part = false;
    if (surface->colorSurface)
    {
        for (int i = 0; i < m_Requested.colorCount; ++i)
            part = part || m_Requested.color[i] == surface;
    }
    else
        part = m_Requested.depth == surface;
    surface->discard = (part && m_Api.Caps().gles.hasInvalidateFramebuffer) ? 1 : 0;
    // Only tiled GPUs get the don't-care action; on others a load action set earlier is reset to
    // 0.
    surface->loadAction = m_Api.Caps().hasTiledGPU ? RenderSurfaceGLES::kLoadActionDontCare : 0;
}

// Drops depth and stencil but keeps colour, and only if the default framebuffer is the current
// one.
void FramebufferManagerGLES::DiscardDefaultFramebuffer()
{
    if (m_Api.Caps().gles.hasInvalidateFramebuffer && m_CurrentFramebuffer == m_DefaultFramebuffer)
        InvalidateAttachments(0, true);
}

// Leaves the draw binding changed, so the caller has to restore it.
void FramebufferManagerGLES::TearDownFramebuffer(const FramebufferKeyGLES& key, uint32_t framebuffer)
{
    const uint32_t target = static_cast<uint32_t>(m_Api.Caps().gles.framebufferTargetForDraw);
    m_Api.BindFramebuffer(0, framebuffer);
    // Attaching texture 0 detaches whatever image is there, including a renderbuffer, so this one
    // call covers both kinds of colour.
    for (uint32_t i = 0; i < key.colorCount; ++i)
        m_Api.glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
    if (key.hasDepth)
    {
        m_Api.glFramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        m_Api.glFramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    GLuint name = framebuffer;
    m_Api.DeleteFramebuffer(name, m_DefaultFramebuffer);
}

// Deletes the cached framebuffers for which the predicate returns true, and returns whether the
// one bound for drawing was among them.
template <typename Predicate>
bool FramebufferManagerGLES::TearDownFramebuffers(Predicate uses)
{
    const GLuint drawBinding = m_Api.GetFramebufferBinding(0);
    bool deletedBinding = false;
    for (auto entry = m_Framebuffers.begin(); entry != m_Framebuffers.end();)
    {
        if (!uses(entry->first, entry->second))
        {
            ++entry;
            continue;
        }
        // The comparison uses the binding saved before the loop, since each teardown binds the
        // framebuffer it works on.
        deletedBinding = deletedBinding || entry->second == drawBinding;
        TearDownFramebuffer(entry->first, entry->second);
        entry = m_Framebuffers.erase(entry);
    }
    // A deleted name must not be bound again. In that case the binding left by the deletion stays,
    // and it is read back below.
    if (!deletedBinding)
        m_Api.BindFramebuffer(0, drawBinding);
    m_CurrentFramebuffer = m_Api.GetFramebufferBinding(0);
    return deletedBinding;
}

// The order matters: other contexts are told first, then the framebuffers using the surface go,
// then the target is switched if needed, and only then are the GL names deleted.
void FramebufferManagerGLES::DestroyRenderSurface(RenderSurfaceGLES* surface, ContextRegistryGLES* registry)
{
    if (surface == nullptr)
        return;
    // The surface still carries its GL names here, which the other managers need in order to queue
    // them.
    if (registry != nullptr)
        registry->ForEachOtherContext(surface);
    if (m_Device != nullptr)
        m_Device->ForgetMipMapSurface(surface);
    // A zero name means "none": it must not match every framebuffer that lacks that kind of
    // attachment.
    const int32_t textureID = surface->textureID;
    const uint32_t renderbuffer = surface->renderbuffer;
    const uint32_t stencil = surface->stencilRenderbuffer;
    TearDownFramebuffers([&](const FramebufferKeyGLES& key, uint32_t) {
        return (textureID != 0 && key.UsesTexture(textureID)) || (renderbuffer != 0 && key.UsesRenderbuffer(renderbuffer)) ||
               (stencil != 0 && key.UsesRenderbuffer(stencil));
    });
    // The flags are cleared only for setups that contain this surface, so destroying an unrelated
    // one leaves the active target valid.
    const bool requestedUsed = SetupUses(m_Requested, surface);
    m_RequestedValid = m_RequestedValid && !requestedUsed;
    m_CurrentBound = m_CurrentBound && !SetupUses(m_Current, surface);
    if (requestedUsed)
        PostLogEntry("RenderTexture warning: Destroying active render texture. Switching to main context.", 0, "",
                     __LINE__, kLogModeError);
    // Moves away from the destroyed surface before its texture and renderbuffers are deleted.
    EnsureBound();
    if (textureID != 0)
    {
        if (m_Device != nullptr)
            m_Device->DeleteSurfaceTexture(textureID);
        else
        {
            // The GL name is looked up through the texture record, so the record may be forgotten
            // only afterwards.
            GLuint texture = GLTextureOf(textureID);
            m_Api.DeleteTexture(texture);
            ForgetTextureRecordGLES(textureID);
        }
    }
    if (renderbuffer != 0)
        m_Api.DeleteRenderbuffer(surface->renderbuffer);
    if (stencil != 0)
        m_Api.DeleteRenderbuffer(surface->stencilRenderbuffer);
}

// Runs while another context is current. Framebuffer objects are not shared between contexts, so
// this manager's own cannot be deleted now; the attachment names are queued for
// ProcessPendingDeletes instead. The surface must not be null.
void FramebufferManagerGLES::ForgetSurfaceFromOtherContext(RenderSurfaceGLES* surface)
{
    const bool removedRequested = RemoveFromSetup(m_Requested, surface);
    const bool removedCurrent = RemoveFromSetup(m_Current, surface);
    if (removedRequested || removedCurrent)
    {
        m_RequestedValid = false;
        m_CurrentBound = false;
    }
    // The names are copied into the queues because the surface may be gone by the time they are
    // used.
    if (surface->textureID != 0)
        m_PendingTextures.push_back(surface->textureID);
    if (surface->renderbuffer != 0)
        m_PendingRenderbuffers.push_back(surface->renderbuffer);
    if (surface->stencilRenderbuffer != 0)
        m_PendingRenderbuffers.push_back(surface->stencilRenderbuffer);
}

// Needs this manager's context to be current. Only the framebuffers that use the queued names are
// removed; the textures and renderbuffers themselves are not deleted here.
void FramebufferManagerGLES::ProcessPendingDeletes()
{
    if (m_PendingTextures.empty() && m_PendingRenderbuffers.empty())
        return;
    for (int32_t textureID : m_PendingTextures)
        TearDownFramebuffers([textureID](const FramebufferKeyGLES& key, uint32_t) { return key.UsesTexture(textureID); });
    for (uint32_t renderbuffer : m_PendingRenderbuffers)
        TearDownFramebuffers([renderbuffer](const FramebufferKeyGLES& key, uint32_t framebuffer) {
            // Framebuffer 0 belongs to the window system, so its entry is kept even if the
            // renderbuffer matches.
            return framebuffer != 0 && key.UsesRenderbuffer(renderbuffer);
        });
    // Assigning new arrays empties the queues, so the names are not matched again after GL has
    // reused them.
    m_PendingTextures = dynamic_array<int32_t>(kMemGfxDevice);
    m_PendingRenderbuffers = dynamic_array<uint32_t>(kMemGfxDevice);
}

// Prepares the blitter on every call, so the reference is ready for use with alpha kept. It refers
// to a member and must not be used after ReleaseBlitter without asking again.
TextureBlitterGLES& FramebufferManagerGLES::GetBlitter()
{
    m_Blitter.Prepare(m_Api, TextureBlitterGLES::kOutputKeepAlpha, false);
    return m_Blitter;
}

// Goes through the API layer, so the context that owns the blitter's objects must be current.
void FramebufferManagerGLES::ReleaseBlitter()
{
    m_Blitter.Release(m_Api);
}

// The counterpart of the destructor for a lost context: it makes no GL calls. The setups and the
// default framebuffer name stay as they are, so the default target has to be set again before
// rendering.
void FramebufferManagerGLES::ForgetGLObjects()
{
    // The context that held these objects is gone; deleting their names now could delete
    // unrelated objects of the new context.
    m_Framebuffers.clear();
    m_Blitter.Forget();
}
