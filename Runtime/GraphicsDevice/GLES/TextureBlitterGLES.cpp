/*
 * Draws a texture over the current viewport with one triangle and a small program made for the GL
 * level in use. Prepare builds the shader text from pieces, links it and makes the two buffers;
 * Blit binds all of it, sets fixed state and draws. BlitFull and BlitRect only work out the
 * texture coordinates, and BlitRect also swaps the viewport and scissor for the time of the draw.
 * Prepare must have succeeded before a blit. A non-zero m_Program is the mark that everything is
 * built, and Forget clears it.
 */
#include "Runtime/GraphicsDevice/GLES/TextureBlitterGLES.h"

#include <string>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// x, y, u, v of one triangle covering the whole viewport: the visible square [-1, 1] gets
// texture coordinates [0, 1].
const float kTriangle[12] = {-1.0f, 3.0f, 0.0f, 2.0f, -1.0f, -1.0f, 0.0f, 0.0f, 3.0f, -1.0f, 2.0f, 0.0f};
const uint16_t kTriangleIndices[3] = {0, 1, 2};

const char* VersionLine(GLESLevel level)
{
    // This compares by order, so the ES 3 levels must stay next to each other in GLESLevel. ES 2.0
    // gets no version line, which GLSL takes as version 1.00; the remaining levels get desktop
    // GLSL 1.50.
    if (level >= kGLESLevelES3 && level <= kGLESLevelES31AEP)
        return "#version 300 es";
    return level == kGLESLevelES2 ? "" : "#version 150";
}

const char* Defines(GLESLevel level)
{
    // ES 2.0 writes to the built-in gl_FragColor, so DECLARE_FRAG_COLOR is left undefined here,
    // and the fragment shader's #ifdef then skips the declaration.
    if (level == kGLESLevelES2)
        return "#define ATTRIBUTE_IN attribute\n#define VARYING_IN varying\n#define VARYING_OUT varying\n"
               "#define FRAG_COLOR gl_FragColor\n#define SAMPLE_TEXTURE_2D texture2D\n";
    return "#define ATTRIBUTE_IN in\n#define VARYING_IN in\n#define VARYING_OUT out\n"
           "#define DECLARE_FRAG_COLOR out vec4 fragColor\n#define FRAG_COLOR fragColor\n#define SAMPLE_TEXTURE_2D texture\n";
}

std::string VertexSource(GLESLevel level)
{
    // One attribute carries the position in xy and the texture coordinate in zw. With offset 0.25
    // and scale 0.5 the corner at u = 2 gets 1.25, and the right edge of the viewport, where u =
    // 1, gets 0.75.
    return FormatString("%s\n%s\nprecision highp float;\nATTRIBUTE_IN vec4 vertex;\nuniform vec4 uvOffsetAndScale;\n"
                        "VARYING_OUT vec2 texCoord;\nvoid main()\n{\n    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n"
                        "    texCoord = vertex.zw * uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n}\n",
                        VersionLine(level), Defines(level));
}

std::string FragmentSource(GLESLevel level, TextureBlitterGLES::OutputMode mode, bool sRGBOutput)
{
    const bool keepAlpha = mode == TextureBlitterGLES::kOutputKeepAlpha;
    // step picks the branch for each channel: 0.002 is below 0.00313 and becomes 0.002 * 12.92 =
    // 0.026, while 0.5 takes the power curve and becomes 0.735. Alpha is not converted.
    const char* conversion = sRGBOutput ? "vec3 LinearToSRGB(vec3 c)\n{\n    return mix(c * 12.92, pow(c, vec3(0.41666)) * "
                                          "1.055 - vec3(0.055), step(vec3(0.003130), c));\n}\n"
                                        : "";
    const char* output = sRGBOutput ? (keepAlpha ? "vec4(LinearToSRGB(c.rgb), c.a)" : "vec4(LinearToSRGB(c.rgb), 1.0)")
                                    : (keepAlpha ? "c" : "vec4(c.rgb, 1.0)");
    return FormatString("%s\n%s\nprecision mediump float;\nVARYING_IN vec2 texCoord;\n#ifdef DECLARE_FRAG_COLOR\n"
                        "    DECLARE_FRAG_COLOR;\n#endif\nuniform sampler2D tex;\n%svoid main()\n{\n"
                        "    vec4 c = SAMPLE_TEXTURE_2D(tex, texCoord);\n    FRAG_COLOR = %s;\n}\n",
                        VersionLine(level), Defines(level), conversion, output);
}
}

bool TextureBlitterGLES::Prepare(ApiLayerGLES& api, OutputMode mode, bool sRGBOutput)
{
    if (m_Program != 0)
        return true;
    const GLESLevel level = api.Level();
    GLuint vertex = api.CompileShader(0, VertexSource(level).c_str());
    GLuint fragment = api.CompileShader(4, FragmentSource(level, mode, sRGBOutput).c_str());
    m_Program = api.CreateProgram();
    api.glAttachShader(m_Program, vertex);
    api.glAttachShader(m_Program, fragment);
    // An attribute binding only takes effect at the next link, so it must come before LinkProgram.
    // Blit feeds attribute 0 and relies on it.
    api.glBindAttribLocation(m_Program, 0, "vertex");
    api.LinkProgram(m_Program);
    // The linked program no longer needs the shader objects; GL holds an attached one until the
    // program lets go of it.
    api.DeleteShader(vertex);
    api.DeleteShader(fragment);
    m_TextureLocation = api.glGetUniformLocation(m_Program, "tex");
    m_UVOffsetAndScaleLocation = api.glGetUniformLocation(m_Program, "uvOffsetAndScale");
    // Returning before the buffers are made leaves m_Program at 0, so a later Prepare tries again.
    if (m_Program == 0)
        return false;
    m_VertexBuffer = api.CreateBuffer(kBufferTargetArray, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
    m_IndexBuffer = api.CreateBuffer(kBufferTargetElementArray, sizeof(kTriangleIndices), kTriangleIndices, GL_STATIC_DRAW);
    return true;
}

void TextureBlitterGLES::ApplyFixedState(ApiLayerGLES& api)
{
    api.Disable(kGLCapBlend);
    // A mask left by an earlier draw would keep channels of the target from being written, alpha
    // included.
    api.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    api.glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    api.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    api.Disable(kGLCapDepthTest);
    // The target's depth values stay as they are.
    api.glDepthMask(GL_FALSE);
    api.SetStencilState(&m_Stencil, 0);
    api.SetCullMode(0);
    api.Disable(kGLCapPolygonOffsetFill);
}

void TextureBlitterGLES::Blit(ApiLayerGLES& api, int32_t textureID, const float uvOffsetAndScale[4])
{
    // The program must be current before the glUniform calls below, which act on the current
    // program.
    api.BindProgram(m_Program, 0);
    api.SetVertexAttribute(0, m_VertexBuffer, 0, 4, 0, 0, 0);
    api.BindElementArrayBuffer(m_IndexBuffer);
    const GLuint texture = GLTextureOfID(textureID);
    api.ActiveTextureAndBind(0, texture, 2);
    // A sampler object left on unit 0 would override the texture's own filter and wrap settings.
    // The call is made only where sampler objects exist.
    if (api.Caps().gles.hasSamplerObjects)
        api.BindSampler(0, 0);
    api.glUniform1i(m_TextureLocation, 0);
    api.glUniform4fv(m_UVOffsetAndScaleLocation, 1, uvOffsetAndScale);
    ApplyFixedState(api);
    api.DrawElements(0, 0, 3, 0, 1);
    api.BindElementArrayBuffer(0);
}

void TextureBlitterGLES::BlitFull(ApiLayerGLES& api, int32_t textureID)
{
    // Offset 0 and scale 1. Viewport and scissor are not set here, so the caller's values decide
    // which part of the target is drawn.
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Blit(api, textureID, whole);
}

void TextureBlitterGLES::BlitRect(ApiLayerGLES& api, int32_t sourceWidth, int32_t sourceHeight, int32_t textureID,
                                  int32_t x, int32_t y, int32_t width, int32_t height, const int32_t destination[4])
{
    // Converted to float before dividing, as 64 / 256 in integers would be 0. The source size must
    // not be 0.
    const float uvOffsetAndScale[4] = {float(x) / float(sourceWidth), float(y) / float(sourceHeight),
                                       float(width) / float(sourceWidth), float(height) / float(sourceHeight)};
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    api.glGetIntegerv(GL_VIEWPORT, viewport);
    api.glGetIntegerv(GL_SCISSOR_BOX, scissor);
    const bool scissorEnabled = api.IsEnabled(kGLCapScissorTest);
    api.glViewport(destination[0], destination[1], destination[2], destination[3]);
    // The scissor test clips draws as well, so a box left on would cut the destination rectangle.
    api.Disable(kGLCapScissorTest);
    Blit(api, textureID, uvOffsetAndScale);
    api.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissorEnabled)
    {
        api.Enable(kGLCapScissorTest);
        api.glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    }
}

void TextureBlitterGLES::Release(ApiLayerGLES& api)
{
    // Makes a second Release, or one after Forget, return without GL calls.
    if (m_Program == 0 && m_VertexBuffer == 0 && m_IndexBuffer == 0)
        return;
    api.DeleteProgram(m_Program);
    api.DeleteBuffer(m_VertexBuffer);
    api.DeleteBuffer(m_IndexBuffer);
    // Clears the names just deleted, so that Prepare builds anew instead of returning early.
    Forget();
}

void TextureBlitterGLES::Forget()
{
    m_Program = 0;
    m_VertexBuffer = 0;
    m_IndexBuffer = 0;
    // 0 is also a valid uniform location, so these two mean something only while m_Program is not
    // 0.
    m_TextureLocation = 0;
    m_UVOffsetAndScaleLocation = 0;
}
