/*
 * Translates engine codes into GL enums by table lookup. Values that depend on the context's
 * capabilities or level are written into an EnumTablesGLES by BuildEnumTablesGLES, and the rest
 * are constant arrays in TranslateGLES. An engine code is used directly as the array index, so the
 * order of the entries is the contract and no lookup here checks its range. Combinations without a
 * GL value hold kGLInvalidEnum, which must not be passed on to GL.
 */
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"

#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

void BuildEnumTablesGLES(EnumTablesGLES& tables, const GraphicsCaps& caps, int32_t level)
{
    // Without separate draw and read targets both entries are GL_FRAMEBUFFER, so binding one also
    // replaces the other.
    const bool separateTargets = caps.gles.hasResolveFramebuffer;
    tables.framebufferAndTextureTargets[0] = separateTargets ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    tables.framebufferAndTextureTargets[1] = separateTargets ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    tables.framebufferAndTextureTargets[2] = GL_TEXTURE_2D;
    tables.framebufferAndTextureTargets[3] = caps.has3DTextures ? GL_TEXTURE_3D : kGLInvalidEnum;
    tables.framebufferAndTextureTargets[4] = GL_TEXTURE_CUBE_MAP;

    // The half-float enum of the ES 2 extension has a different value from the core one, so the
    // level decides which is stored.
    const uint32_t componentTypes[5] = {GL_FLOAT, level == kGLESLevelES2 ? uint32_t(GL_HALF_FLOAT_OES) : uint32_t(GL_HALF_FLOAT),
                                        GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_INT};
    for (int i = 0; i < 5; ++i)
        tables.vertexComponentTypes[i] = componentTypes[i];

    // The first ten entries must stay in the order of BufferTargetGLES, whose values index this
    // table.
    const uint32_t bufferTargets[14] = {
        GL_ELEMENT_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER,
        GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER, GL_DISPATCH_INDIRECT_BUFFER, GL_DRAW_INDIRECT_BUFFER,
        GL_PARAMETER_BUFFER, GL_QUERY_BUFFER, GL_UNIFORM_BUFFER, GL_TRANSFORM_FEEDBACK_BUFFER,
        GL_SHADER_STORAGE_BUFFER, GL_ATOMIC_COUNTER_BUFFER};
    for (int i = 0; i < 14; ++i)
        tables.bufferTargets[i] = bufferTargets[i];

    // The two debug-label extensions name the first six object kinds with different enums; the
    // last five are the same in both.
    const bool khr = caps.gles.debugOutputNotifications;
    auto pick = [khr](uint32_t khrValue, uint32_t extValue) { return khr ? khrValue : extValue; };
    const uint32_t labelKinds[11] = {
        pick(GL_BUFFER, GL_BUFFER_OBJECT_EXT), pick(GL_SHADER, GL_SHADER_OBJECT_EXT),
        pick(GL_PROGRAM, GL_PROGRAM_OBJECT_EXT), pick(GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_OBJECT_EXT),
        pick(GL_QUERY, GL_QUERY_OBJECT_EXT), pick(GL_PROGRAM_PIPELINE, GL_PROGRAM_PIPELINE_OBJECT_EXT),
        GL_TRANSFORM_FEEDBACK, GL_SAMPLER, GL_TEXTURE, GL_RENDERBUFFER, GL_FRAMEBUFFER};
    for (int i = 0; i < 11; ++i)
        tables.objectLabelKinds[i] = labelKinds[i];
    BuildTextureFormatTableGLES(tables.textureFormats, caps, level);
}

namespace TranslateGLES
{
// Entries 0 and 8 both give GL_ALWAYS, so a comparison code of 0 lets everything pass.
const uint32_t kCompareFunctions[9] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// GL_INCR and GL_DECR stop at the ends of the stencil range, while the last two entries wrap
// around.
const uint32_t kStencilOperations[8] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
const uint32_t kCapabilities[27] = {
    GL_BLEND, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_DEBUG_OUTPUT, GL_DEBUG_OUTPUT_SYNCHRONOUS, GL_DEPTH_CLAMP,
    GL_DEPTH_TEST, GL_DITHER, GL_FRAMEBUFFER_SRGB, GL_LINE_SMOOTH, GL_MULTISAMPLE, GL_POLYGON_OFFSET_FILL,
    GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT, GL_POLYGON_SMOOTH, GL_PRIMITIVE_RESTART,
    GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE, GL_SAMPLE_SHADING, GL_SAMPLE_MASK, GL_SCISSOR_TEST, GL_STENCIL_TEST,
    GL_TEXTURE_CUBE_MAP_SEAMLESS, GL_PROGRAM_POINT_SIZE};
const uint32_t kShaderStages[6] = {GL_VERTEX_SHADER, GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                   GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
// Runs parallel to kShaderStages: the index from ShaderStageIndex selects the matching name, so
// both arrays must change together.
const char* const kShaderStageNames[6] = {"vertex shader", "tessellation control shader",
                                          "tessellation evaluation shader", "geometry evaluation shader",
                                          "fragment evaluation shader", "compute evaluation shader"};
// Index 2 has no GL primitive here; a caller has to handle that topology before drawing.
const uint32_t kPrimitiveTopologies[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, kGLInvalidEnum, GL_LINES, GL_LINE_STRIP, GL_POINTS};
const uint32_t kWrapModes[2] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
// Trilinear filtering needs mip maps, so its entry in the row without them is invalid.
const uint32_t kMinFilters[2][3] = {{GL_NEAREST, GL_LINEAR, kGLInvalidEnum},
                                    {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR}};
// Magnification does not use mip levels, so trilinear falls back to GL_LINEAR.
const uint32_t kMagFilters[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
const uint32_t kBlitMasks[4] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
// Colour attachment n sits at index n + 3, so attachment 2 is at index 5.
const uint32_t kReadDrawBuffers[11] = {GL_NONE, kGLInvalidEnum, GL_BACK, GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1,
                                       GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3, GL_COLOR_ATTACHMENT4,
                                       GL_COLOR_ATTACHMENT5, GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7};

// Searches kShaderStages from the front, so GL_FRAGMENT_SHADER gives 4. Check for kGLInvalidEnum
// before using the result as an index.
uint32_t ShaderStageIndex(uint32_t glStage)
{
    for (uint32_t i = 0; i < 6; ++i)
        if (kShaderStages[i] == glStage)
            return i;
    return kGLInvalidEnum;
}
}
