// The GL state cache of the API layer: set operations skip calls that would change nothing.
#include <algorithm>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/DeviceStencilStateGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

// Keeps a copy of GL state in members and skips a call when the requested value equals the copy,
// so the members have to match the real context. Capabilities share one bit mask, which the cull,
// wireframe and stencil setters reach through Enable and Disable. ResetState brings both sides
// into line: it turns m_CachingEnabled off, sends a known value for each setting it covers, and
// turns caching on again at the end. Code that changes the same state by calling GL directly must
// update the members too, as ResetState does for the program.
void ApiLayerGLES::SetCapability(GLCapabilityIndex capability, bool on)
{
    // Capability 3 owns the mask 8. Shifting a 64-bit one keeps indexes from 32 to 63 valid, where
    // a plain int would overflow.
    const uint64_t bit = uint64_t(1) << capability;
    if (m_CachingEnabled && ((m_EnabledCapabilities & bit) != 0) == on)
        return;
    if (on)
    {
        m_EnabledCapabilities |= bit;
        glEnable(TranslateGLES::kCapabilities[capability]);
    }
    else
    {
        m_EnabledCapabilities &= ~bit;
        glDisable(TranslateGLES::kCapabilities[capability]);
    }
}

void ApiLayerGLES::Enable(GLCapabilityIndex capability)
{
    SetCapability(capability, true);
}

void ApiLayerGLES::Disable(GLCapabilityIndex capability)
{
    SetCapability(capability, false);
}

// Mode 0 turns culling off, 1 culls front faces and 2 culls back faces.
void ApiLayerGLES::SetCullMode(int32_t mode)
{
    if (m_CachingEnabled && mode == m_CullMode)
        return;
    m_CullMode = mode;
    if (mode == 0)
        Disable(kGLCapCullFace);
    else if (mode == 1 || mode == 2)
    {
        glCullFace(mode == 1 ? GL_FRONT : GL_BACK);
        Enable(kGLCapCullFace);
    }
}

void ApiLayerGLES::SetWireframe(bool on)
{
    // glPolygonMode is not part of core GLES, so both the capability and the loaded entry point
    // are checked before the cached value is touched.
    if (m_Caps == nullptr || !m_Caps->gles.hasPolygonMode || glPolygonMode == nullptr)
        return;
    if (m_CachingEnabled && on == m_Wireframe)
        return;
    m_Wireframe = on;
    // GL has a separate polygon offset switch for polygons drawn as lines, so it is turned on and
    // off together with line mode.
    if (on)
        Enable(kGLCapPolygonOffsetLine);
    else
        Disable(kGLCapPolygonOffsetLine);
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

void ApiLayerGLES::SetPatchVertices(int32_t count)
{
    if (m_CachingEnabled && count == m_PatchVertices)
        return;
    m_PatchVertices = count;
    if (glPatchParameteri != nullptr)
        glPatchParameteri(GL_PATCH_VERTICES, count);
}

// The state is recognised by its address and reference value, not its contents, so the fields of
// the current object must not change while it is cached. This test ignores m_CachingEnabled, and
// setting m_Stencil to null is what forces the next call through.
void ApiLayerGLES::SetStencilState(const DeviceStencilStateGLES* stencil, int32_t reference)
{
    if (stencil == nullptr || (stencil == m_Stencil && reference == m_StencilReference))
        return;
    m_Stencil = stencil;
    m_StencilReference = reference;
    if (stencil->enabled)
        Enable(kGLCapStencilTest);
    else
        Disable(kGLCapStencilTest);
    if (m_Caps != nullptr && m_Caps->hasTwoSidedStencil)
    {
        glStencilFuncSeparate(GL_FRONT, stencil->frontFunction, reference, stencil->readMask);
        glStencilOpSeparate(GL_FRONT, stencil->frontFail, stencil->frontDepthFail, stencil->frontPass);
        glStencilFuncSeparate(GL_BACK, stencil->backFunction, reference, stencil->readMask);
        glStencilOpSeparate(GL_BACK, stencil->backFail, stencil->backDepthFail, stencil->backPass);
    }
    else
    {
        // Without separate faces, the front settings apply to both sides and the back ones are not
        // used.
        glStencilFunc(stencil->frontFunction, reference, stencil->readMask);
        glStencilOp(stencil->frontFail, stencil->frontDepthFail, stencil->frontPass);
    }
    glStencilMask(stencil->writeMask);
}

void ApiLayerGLES::Submit(int32_t mode)
{
    if (mode == 0)
        glFlush();
    else if (mode == 1)
        glFinish();
}

// usesPatches is stored only when the program is really bound, so it has to be a fixed property of
// a program: a repeated bind with another value leaves the old one in place.
void ApiLayerGLES::BindProgram(GLuint program, int32_t usesPatches)
{
    if (m_CachingEnabled && program == m_CurrentProgram)
        return;
    m_CurrentProgram = program;
    m_ProgramUsesPatches = usesPatches;
    glUseProgram(program);
}

void ApiLayerGLES::BindVertexArray(GLuint vertexArray)
{
    if (m_CachingEnabled && vertexArray == m_BoundVertexArray)
        return;
    m_BoundVertexArray = vertexArray;
    glBindVertexArray(vertexArray);
}

void ApiLayerGLES::ResetBufferBindings()
{
    const GLESCaps& gles = m_Caps->gles;
    // The entries become kUnset rather than 0, which marks them as unknown although GL itself is
    // set to no buffer below.
    std::fill(std::begin(m_BufferBindings), std::end(m_BufferBindings), kUnset);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (gles.hasQueryBufferObject)
        glBindBuffer(GL_QUERY_BUFFER, 0);
    if (gles.hasIndirectParameters)
        glBindBuffer(GL_PARAMETER_BUFFER, 0);
    if (gles.hasDrawIndirect)
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    if (gles.hasCopyBuffer)
    {
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    // Binding an indexed point also sets the target's general binding, so a loop that runs leaves
    // both without a buffer.
    auto unbindPoints = [this](GLenum target, GLuint* cache, int count) {
        for (int i = 0; i < count; ++i)
        {
            cache[i] = kUnset;
            glBindBufferBase(target, static_cast<GLuint>(i), 0);
        }
    };
    if (gles.hasUniformBuffers)
        unbindPoints(GL_UNIFORM_BUFFER, m_UniformBindings, gles.maxUniformBufferBindings);
    // No real patch size equals -1, so the next SetPatchVertices call reaches GL.
    m_PatchVertices = -1;
    if (m_Caps->hasGPUSkinning && gles.maxTransformFeedbackBuffers > 0)
        unbindPoints(GL_TRANSFORM_FEEDBACK_BUFFER, m_FeedbackBindings, gles.maxTransformFeedbackBuffers);
    if (m_Caps->hasComputeShaders)
    {
        unbindPoints(GL_SHADER_STORAGE_BUFFER, m_StorageBindings, gles.maxShaderStorageBufferBindings);
        unbindPoints(GL_ATOMIC_COUNTER_BUFFER, m_AtomicBindings, gles.maxAtomicCounterBufferBindings);
        glBindBuffer(GL_DISPATCH_INDIRECT_BUFFER, 0);
    }
}

void ApiLayerGLES::ResetTextureUnits()
{
    m_ActiveUnit = -1;
    const int units = std::min(m_Caps->maxTextureImageUnits, kMaxTextureUnits);
    // Counting down makes unit 0 the active one at the end: with 16 units the loop runs from 15 to
    // 0. With no units m_ActiveUnit stays at -1.
    for (int unit = units - 1; unit >= 0; --unit)
    {
        m_UnitTextures[unit] = 0;
        m_UnitTargets[unit] = 2;
        ActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void ApiLayerGLES::ResetState(GLuint defaultFramebuffer, GLuint defaultVertexArray)
{
    const GraphicsCaps& caps = *m_Caps;
    const GLESCaps& gles = caps.gles;
    // With caching off, the setters called below reach GL even when their member already holds the
    // wanted value.
    m_CachingEnabled = false;
    m_EnabledCapabilities = 0;
    for (GLCapabilityIndex off : {kGLCapDepthTest, kGLCapBlend, kGLCapStencilTest, kGLCapPolygonOffsetFill, kGLCapScissorTest})
        Disable(off);
    if (gles.hasFramebufferSRGBControl)
        Disable(kGLCapFramebufferSRGB);
    Enable(kGLCapDither);
    if (gles.isDesktopGL && caps.hasMultiSample)
        Enable(kGLCapMultisample);
    if (gles.forceDesktopGLContext)
        Enable(kGLCapTextureCubeMapSeamless);

    glDepthFunc(GL_NEVER);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        glStencilFuncSeparate(face, GL_ALWAYS, 0, 0xFF);
        glStencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    glStencilMask(0xFF);
    // Needed because SetStencilState compares against this pointer even while caching is off; a
    // state set before the reset would otherwise be skipped afterwards.
    m_Stencil = nullptr;

    SetCullMode(2);
    glFrontFace(GL_CW);
    if (gles.hasPolygonMode)
        SetWireframe(false);

    // The whole array is marked unknown first, since the loop below covers just the units the
    // device has and runs only with sampler objects.
    std::fill(std::begin(m_UnitSamplers), std::end(m_UnitSamplers), kUnset);
    if (gles.hasSamplerObjects)
    {
        const int units = std::min(caps.maxTextureImageUnits, kMaxTextureUnits);
        for (int unit = 0; unit < units; ++unit)
        {
            m_UnitSamplers[unit] = 0;
            glBindSampler(static_cast<GLuint>(unit), 0);
        }
    }
    ResetBufferBindings();
    m_CurrentProgram = 0;
    m_ProgramUsesPatches = 0;
    glUseProgram(0);
    ResetTextureUnits();
    // ES2 has no unpack row length in its core, so the call is kept to desktop GL and ES3 levels.
    if (gles.isDesktopGL || IsES3Level())
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // An alignment of 1 means rows follow each other without padding. A row of three RGB8 pixels
    // takes 9 bytes, where GL's default of 4 would step 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    m_DrawFramebuffer = kUnset;
    BindFramebuffer(0, defaultFramebuffer);
    m_ReadFramebuffer = kUnset;
    BindFramebuffer(1, 0);
    m_DefaultVertexArray = defaultVertexArray;
    if (gles.hasVertexArrayObjects)
    {
        m_BoundVertexArray = kUnset;
        BindVertexArray(defaultVertexArray);
    }
    // Enabled attribute arrays belong to the bound vertex array object, so this loop has to come
    // after the default one is bound.
    for (int attribute = 0; attribute < gles.maxVertexAttributes; ++attribute)
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
    m_EnabledAttributes = 0;
    std::fill(std::begin(m_Attributes), std::end(m_Attributes), VertexAttributeRecord{});
    // Turned on last, once the members above describe what GL really holds.
    m_CachingEnabled = true;
}

void ApiLayerGLES::ResetState(ContextRegistryGLES& registry)
{
    ResetState(registry.GetDefaultFramebuffer(), registry.GetDefaultVertexArray());
}
