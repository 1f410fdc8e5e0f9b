/*
 * Decodes compressed texture blocks by letting an OpenGL ES 3 context draw them into an RGBA8
 * renderbuffer and reading that back. Open builds the chain of EGL display, context and fetch
 * program, stopping at the first step that fails. Decode relies on that context still being
 * current and on the linked program, so it may be called only after Open has returned true. Its
 * own GL objects last for one call, while the context and program live until the destructor.
 */
#include "Runtime/TexturesImages/Tests/MesaBlockDecoder.h"

#include <EGL/eglext.h>

#include <cstring>

namespace
{
// Vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3): one triangle that covers the
// whole viewport without any vertex buffer.
const char* const kVertexShader = R"(#version 300 es
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
// Fragment coordinates lie at pixel centres, so (2.5, 0.5) truncates to texel (2, 0). texelFetch
// reads that texel unfiltered, so each output pixel is exactly one decoded texel.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D blocks;
out vec4 color;
void main()
{
    color = texelFetch(blocks, ivec2(gl_FragCoord.xy), 0);
}
)";

// Returns 0 when the text does not compile. Open does not test for that itself: a program lacking
// a shader fails to link, and the link check reports it.
GLuint Compile(GLenum stage, const char* text)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled ? shader : 0;
}
}  // namespace

MesaBlockDecoder::~MesaBlockDecoder()
{
    if (m_Context == EGL_NO_CONTEXT)
        return;
    // The program belongs to the context, so it is deleted while that context is still current. A
    // program number of 0 is ignored by GL.
    glDeleteProgram(m_Program);
    // A context that is current is not really destroyed until it is released, hence this comes
    // first.
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_Display, m_Context);
}

bool MesaBlockDecoder::Open(std::string& whyNot)
{
    // Without a display this asks for the client extensions, and the answer is null when EGL does
    // not support the query. The failure returns use the comma operator: the reason is stored
    // first, then false is returned.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless") == nullptr)
        return whyNot = "no surfaceless EGL platform", false;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    m_Display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_ES_API))
        return whyNot = "EGL does not initialise", false;
    // Without an explicit surface type EGL would look for configurations that can draw to windows.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(m_Display, configAttributes, &config, 1, &count) || count != 1)
        return whyNot = "no GLES 3 configuration", false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_Context == EGL_NO_CONTEXT || !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
        return whyNot = "no GLES 3 context", false;
    // Needs the context made current just above.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    for (const char* needed : {"GL_OES_compressed_ETC1_RGB8_texture", "GL_KHR_texture_compression_astc_ldr"})
        if (extensions == nullptr || std::strstr(extensions, needed) == nullptr)
            return whyNot = std::string("the GL lacks ") + needed, false;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glLinkProgram(m_Program);
    // Attached shaders are only marked here and go away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (!linked)
        return whyNot = "the fetch program does not link", false;
    return true;
}

std::vector<uint8_t> MesaBlockDecoder::Decode(GLenum glFormat, int32_t width, int32_t height,
                                              const std::vector<uint8_t>& blocks)
{
    // Errors left from earlier calls are drained, so that the check after the upload speaks for
    // this texture alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps. With only level 0 present the texture would be
    // incomplete and its fetches undefined.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // GL refuses a byte count that does not match the format and size, and the result then stays
    // empty.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, glFormat, width, height, 0, GLsizei(blocks.size()), blocks.data());
    std::vector<uint8_t> pixels;
    if (glGetError() == GL_NO_ERROR)
    {
        GLuint target = 0, framebuffer = 0;
        glGenRenderbuffers(1, &target);
        glBindRenderbuffer(GL_RENDERBUFFER, target);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target);
        // The triangle fills the viewport, so this makes one fragment for each texel.
        glViewport(0, 0, width, height);
        glUseProgram(m_Program);
        glUniform1i(glGetUniformLocation(m_Program, "blocks"), 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        pixels.resize(size_t(width) * size_t(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Row 0 of the framebuffer was drawn from texel row 0, so the rows come back in data order
        // without a flip.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &target);
    }
    glDeleteTextures(1, &texture);
    return pixels;
}
