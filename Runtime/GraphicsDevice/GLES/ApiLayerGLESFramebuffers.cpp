// Framebuffer and renderbuffer objects, blits and clears of the API layer.
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr GLenum kGLScaledResolveNicest = 0x90BB;
constexpr GLenum kGLCoverageSamples = 0x8ED4;
constexpr GLenum kGLCoverageBuffers = 0x8ED3;

// Every status gives a non-null literal, so the result can go straight into a %s.
const char* FramebufferStatusWord(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case 0x8CD9: return "INCOMPLETE_DIMENSIONS";
    case 0x8CDA: return "INCOMPLETE_FORMATS";
    case 0x8CDB: return "INCOMPLETE_DRAW_BUFFER";
    case 0x8CDC: return "INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default: return "unknown error";
    }
}
}

GLuint ApiLayerGLES::GenFramebuffer()
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    return framebuffer;
}

void ApiLayerGLES::BindFramebuffer(int which, GLuint framebuffer)
{
    // Framebuffer binds are cheap to compare and expensive to repeat, so this cache works
    // whatever the caching switch says.
    GLuint& cached = which == 0 ? m_DrawFramebuffer : m_ReadFramebuffer;
    // Only the requested binding is compared, which is enough on a shared target too, because both
    // entries are then kept equal.
    if (cached == framebuffer)
        return;
    const GLenum target = which == 0 ? m_Tables->DrawFramebufferTarget() : m_Tables->ReadFramebufferTarget();
    // Without separate draw and read targets a single bind changes both in GL, so both entries
    // follow. Binding 5 for drawing then also records 5 for reading, and a later read bind of 5 is
    // skipped.
    if (target == GL_FRAMEBUFFER)
    {
        m_DrawFramebuffer = framebuffer;
        m_ReadFramebuffer = framebuffer;
    }
    else
        cached = framebuffer;
    glBindFramebuffer(target, framebuffer);
}

bool ApiLayerGLES::CheckFramebuffer(GLuint framebuffer, uint32_t flags)
{
    // The check works on the bound framebuffer, so the current one is remembered and bound again
    // before returning, whether or not the check succeeds.
    const GLuint previous = m_DrawFramebuffer;
    BindFramebuffer(0, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Without bit 0 an incomplete framebuffer is reported only through the return value, so a
    // caller can probe a combination without an error in the log.
    if (status != GL_FRAMEBUFFER_COMPLETE && (flags & 1u) != 0)
    {
        std::string text = FormatString("OPENGL ERROR, framebuffer fail: %s\nDetailed description:\n",
                                        FramebufferStatusWord(status));
        auto describe = [this, &text](GLenum attachment, const std::string& name) {
            GLint type = GL_NONE;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            // An attachment point with nothing on it is left out, so the message lists only what
            // is attached.
            if (type == GL_NONE)
                return;
            GLint object = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &object);
            const char* typeWord = type == GL_RENDERBUFFER ? "GL_RENDERBUFFER" : (type == GL_TEXTURE ? "GL_TEXTURE" : "GL_NONE");
            text += FormatString("%s Type:%s Value:%d\n", name.c_str(), typeWord, object);
        };
        // The colour attachment enums are consecutive, so adding the index selects each one up to
        // the device's limit.
        for (int i = 0; i < m_Caps->maxMRTs; ++i)
            describe(GL_COLOR_ATTACHMENT0 + i, FormatString("GL_COLOR_ATTACHMENT%d", i));
        describe(GL_DEPTH_ATTACHMENT, "GL_DEPTH_ATTACHMENT");
        describe(GL_STENCIL_ATTACHMENT, "GL_STENCIL_ATTACHMENT");
        PostLogEntry(text.c_str(), 0, "", __LINE__, kLogModeError);
    }
    BindFramebuffer(0, previous);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

void ApiLayerGLES::DeleteFramebuffer(GLuint& framebuffer, GLuint defaultFramebuffer)
{
    if (framebuffer == 0 || framebuffer == kUnset)
        return;
    // GL would fall back to framebuffer 0 by itself, but the context's default may have another
    // name, and the cache would keep the deleted one. Deleting the default itself leaves 0 as the
    // only replacement.
    const GLuint replacement = framebuffer == defaultFramebuffer ? 0 : defaultFramebuffer;
    if (m_DrawFramebuffer == framebuffer)
        BindFramebuffer(0, replacement);
    // On a shared target the draw bind above has already replaced this entry, so the test fails
    // and no second bind is made.
    if (m_ReadFramebuffer == framebuffer)
        BindFramebuffer(1, replacement);
    glDeleteFramebuffers(1, &framebuffer);
    framebuffer = kUnset;
}

void ApiLayerGLES::SetDrawBuffers(GLsizei count, const GLenum* buffers)
{
    // OpenGL ES has only the list call. Desktop GL takes the single-buffer call for a count of 1
    // or less, which reads the first entry, so the array must hold at least one.
    if (count > 1 || !m_Caps->gles.isDesktopGL)
        glDrawBuffers(count, buffers);
    else
        glDrawBuffer(buffers[0]);
}

void ApiLayerGLES::Blit(GLuint source, int readIndex, GLuint destination, GLuint intermediate, GLint sourceX,
                        GLint sourceY, GLint sourceWidth, GLint sourceHeight, GLint destinationX, GLint destinationY,
                        GLint destinationWidth, GLint destinationHeight, int blitType)
{
    const GLESCaps& gles = m_Caps->gles;
    // Only the sizes matter: a copy to another position at the same size is not scaled.
    const bool scaled = sourceWidth != destinationWidth || sourceHeight != destinationHeight;
    const GLuint previousDraw = m_DrawFramebuffer;
    const GLuint previousRead = m_ReadFramebuffer;
    // GL_SAMPLES describes the draw framebuffer, so the source is bound there for the query even
    // though the blit will read from it.
    BindFramebuffer(0, source);
    const bool multisampled = GetInteger(GL_SAMPLES) != 0;
    if (gles.needsFramebufferRebindForBlit)
    {
        BindFramebuffer(1, previousRead);
        BindFramebuffer(0, previousDraw);
    }
    GLenum filter = GL_NEAREST;
    // The scaled-resolve filter is used only where hasBlitScaled is set; the two-step path below
    // names its own filters. An unscaled copy maps pixels one to one and needs no filtering.
    if (scaled)
        filter = multisampled ? kGLScaledResolveNicest : GL_LINEAR;
    const GLbitfield mask = TranslateGLES::kBlitMasks[blitType];

    // The read buffer is part of each framebuffer's state. It has to be queried before the source
    // replaces the read binding, or the value put back at the end would be the source's.
    const GLint previousReadBuffer = GetInteger(GL_READ_BUFFER);
    BindFramebuffer(1, source);
    // Framebuffer 0 has no colour attachments, so it is read from its back buffer whatever index
    // was given. Index 1 skips both this change and the restore.
    if (readIndex != 1)
        glReadBuffer(TranslateGLES::kReadDrawBuffers[source == 0 ? 2 : readIndex]);
    // GL takes opposite corners instead of sizes: x 16 with width 64 ends at 80.
    const GLint sx1 = sourceX + sourceWidth;
    const GLint sy1 = sourceY + sourceHeight;
    if (scaled && multisampled && !gles.hasBlitScaled)
    {
        // Resolve at the source size first; only a single-sampled framebuffer can be scaled.
        BindFramebuffer(0, intermediate);
        // The resolve keeps the source rectangle's position, so the intermediate framebuffer must
        // be single-sampled and reach at least to the rectangle's far corner. With x 16 and width
        // 64 it must be 80 or more wide.
        glBlitFramebuffer(sourceX, sourceY, sx1, sy1, sourceX, sourceY, sx1, sy1, mask, GL_NEAREST);
        BindFramebuffer(1, intermediate);
        BindFramebuffer(0, destination);
        glBlitFramebuffer(sourceX, sourceY, sx1, sy1, destinationX, destinationY, destinationX + destinationWidth,
                          destinationY + destinationHeight, mask, GL_LINEAR);
    }
    else
    {
        BindFramebuffer(0, destination);
        glBlitFramebuffer(sourceX, sourceY, sx1, sy1, destinationX, destinationY, destinationX + destinationWidth,
                          destinationY + destinationHeight, mask, filter);
    }
    // The binding comes back before the read buffer, because glReadBuffer acts on whichever
    // framebuffer is bound for reading.
    BindFramebuffer(1, previousRead);
    if (readIndex != 1)
        glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(0, previousDraw);
}

void ApiLayerGLES::BlitSameSize(GLuint source, int readIndex, GLuint destination, GLint width, GLint height, int blitType)
{
    // The intermediate framebuffer can be 0 because equal sizes never enter the two-step path.
    // Without blit support the call does nothing.
    if (m_Caps->gles.hasBlitFramebuffer)
        Blit(source, readIndex, destination, 0, 0, 0, width, height, 0, 0, width, height, blitType);
}

void ApiLayerGLES::GetFramebufferBits(GLint bits[10])
{
    // Everything is zeroed first, so entries whose capability is missing read as 0 and not as
    // leftovers from the caller.
    for (int i = 0; i < 10; ++i)
        bits[i] = 0;
    // The order matches entries 0 to 4 of the result.
    const GLenum always[5] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS};
    for (int i = 0; i < 5; ++i)
        bits[i] = GetInteger(always[i]);
    if (m_Caps->hasStencil)
        bits[5] = GetInteger(GL_STENCIL_BITS);
    if (m_Caps->hasMultiSample)
    {
        bits[6] = GetInteger(GL_SAMPLES);
        bits[7] = GetInteger(GL_SAMPLE_BUFFERS);
    }
    if (m_Caps->gles.hasCoverageSample)
    {
        bits[8] = GetInteger(kGLCoverageSamples);
        bits[9] = GetInteger(kGLCoverageBuffers);
    }
}

GLint ApiLayerGLES::GetInteger(GLenum name)
{
    // GL leaves the variable untouched when it rejects a name, so an unsupported query returns 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLuint ApiLayerGLES::CreateRenderbuffer(int32_t samples, int32_t row, int32_t width, int32_t height)
{
    // The row must be a format GL can render to, as it becomes the renderbuffer's storage format.
    const GLenum internal = m_Tables->textureFormats[row].internalFormat;
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    // The storage calls act on the bound renderbuffer, with direct state access too, so it is
    // always bound for them and unbound again.
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Counts of 0 and 1 both mean ordinary storage. A higher count also falls back to it when
    // multisampling or its entry point is missing, so the result can have fewer samples than asked
    // for.
    if (samples >= 2 && m_Caps->hasMultiSample && glRenderbufferStorageMultisample != nullptr)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internal, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, internal, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return renderbuffer;
}

void ApiLayerGLES::DeleteRenderbuffer(GLuint& renderbuffer)
{
    if (renderbuffer == 0 || renderbuffer == kUnset)
        return;
    // The renderbuffer binding is not cached, so it is reset unconditionally and the name is not
    // bound when it is deleted.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
    renderbuffer = kUnset;
}

void ApiLayerGLES::Clear(GLbitfield bits, const float color[4], GLint stencil, float depth)
{
    if (bits == 0)
        return;
    // The colour array is read only when the colour bit is set, so a depth or stencil clear may
    // pass null.
    if ((bits & GL_COLOR_BUFFER_BIT) != 0)
        glClearColor(color[0], color[1], color[2], color[3]);
    if ((bits & GL_DEPTH_BUFFER_BIT) != 0)
    {
        // The float call is the OpenGL ES form and glClearDepth the desktop one taking a double. A
        // null glClearDepth also selects the float call.
        if (m_Caps->gles.hasClearDepthf || glClearDepth == nullptr)
            glClearDepthf(depth);
        else
            glClearDepth(depth);
    }
    if ((bits & GL_STENCIL_BUFFER_BIT) != 0)
        glClearStencil(stencil);
    // This clears the bound draw framebuffer, and GL applies the scissor test and write masks to
    // it, so those must be set as wanted beforehand.
    glClear(bits);
}
