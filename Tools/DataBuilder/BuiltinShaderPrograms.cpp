/*
 * Holds the ShaderLab texts and GLSL ES 3.00 programs of the built-in shaders as string constants,
 * and packs program texts into the binary sub-program blob a shader carries. Each shader is a
 * pair: the text gives the passes and their render state, the program gives both GPU stages, and
 * every pass here names entry 0 for its vertex and its fragment program. GetBuiltinShaderSources
 * hands the pairs out with their resource names and local IDs. A program text then goes through
 * MakeGLES3SubProgramBlob, whose overloads all end in the one that takes keyword variants, and the
 * finished blob through CompressSubProgramBlob. The only state kept between calls is the constant
 * table.
 */
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

#include "Runtime/AssetLoading/Compression/Lz4Compressor.h"
#include "Runtime/GraphicsDevice/SubProgramData.h"
#include "Runtime/TextCanvasGUI/Canvas/UIShaderStencilProperties.h"

namespace
{
// GPU program type of GLSL for OpenGL ES 3 in compiled sub-program entries.
constexpr uint32_t kGLES3ProgramType = 4;

// Every failed shader draws with this one, so it must be unmistakable: flat magenta.
const char kErrorShaderText[] =
    "Shader \"Hidden/InternalErrorShader\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// One text holds both stages, which is why "vp" and "fp" can share one entry: whoever compiles it
// defines VERTEX or FRAGMENT. The define has to be inserted after the first line, because GLSL ES
// accepts nothing but white space and comments before #version. The same layout holds for every
// program below. This one reads only the position and the matrix, so it can draw a mesh whatever
// other vertex data that mesh has or lacks.
const char kErrorShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n"
    "#endif\n";

// Clears by drawing: the quad's vertex colour everywhere, whatever the depth buffer holds. One
// pass per combination of the clear flags, pass index = flags (1 colour, 2 depth, 4 stencil):
// each writes only what its flags name.
const char kClearShaderText[] =
    "Shader \"Hidden/Internal-Clear\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask 0 ZWrite Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask RGBA ZWrite Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask 0 ZWrite On\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask RGBA ZWrite On\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask 0 ZWrite Off Stencil { Ref 0 Comp Always Pass Replace }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask RGBA ZWrite Off Stencil { Ref 0 Comp Always Pass Replace }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask 0 ZWrite On Stencil { Ref 0 Comp Always Pass Replace }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ColorMask RGBA ZWrite On Stencil { Ref 0 Comp Always Pass Replace }\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// All eight passes share this program and differ in render state alone. The fragment stage
// therefore outputs a colour even in the passes with ColorMask 0, where the mask drops it. The
// depth that a ZWrite On pass stores is the transformed z of the quad, so the caller picks the
// clear depth by where it places the quad. Example: flags 3 (colour and depth) select the fourth
// pass, with ColorMask RGBA, ZWrite On and no stencil block; inserting or reordering passes breaks
// that numbering.
const char kClearShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec4 vertexColor;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; vertexColor = in_COLOR0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec4 vertexColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vertexColor; }\n"
    "#endif\n";

// Copies "_MainTex" (with its scale and offset) onto the target unchanged: the full-screen
// copy of image effects and blits.
const char kBlitCopyShaderText[] =
    "Shader \"Hidden/BlitCopy\" {\n"
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
    " SubShader {\n"
    "  Pass {\n"
    "   ZTest Always Cull Off ZWrite Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// "_MainTex_ST" carries the scale in xy and the offset in zw. With (0.5, 0.5, 0.25, 0.25), texture
// coordinates 0..1 become 0.25..0.75, the middle of the source; a plain copy needs (1, 1, 0, 0),
// since a scale of zero would spread a single texel over the target. The pass has no Blend, so
// alpha is copied like the other channels.
const char kBlitCopyShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform vec4 _MainTex_ST;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(_MainTex, uv); }\n"
    "#endif\n";

// The camera's depth-normals texture, drawn as a replacement by "RenderType": opaque objects
// write their view-space normal in red and green (a stereographic projection scaled into
// 0..1, so any normal that faces the camera fits) and their linear depth (view distance over
// the far plane, "_ProjectionParams".w) split over two 8-bit channels: blue holds the coarse
// part and alpha the fine one.
const char kDepthNormalsShaderText[] =
    "Shader \"Hidden/Camera-DepthNormalTexture\" {\n"
    " SubShader {\n"
    "  Tags { \"RenderType\" = \"Opaque\" }\n"
    "  Pass {\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// The normal goes through the inverse transpose so that it stays perpendicular to the surface
// under uneven scaling, and it is normalised per fragment because interpolation shortens it. A
// normal straight at the camera, (0, 0, 1), encodes to (0.5, 0.5); one at right angles, (1, 0, 0),
// gives red 0.5 + 0.5 / 1.7777, about 0.78. View space looks down -z, hence the minus before the
// depth. Depth 0.5 gives fract(127.5) = 0.5 for alpha and 0.5 - 0.5 / 255 = 127 / 255 for blue,
// which 8 bits hold exactly. The clamp stays below 1 because fract(1.0) is 0, the nearest depth.
const char kDepthNormalsShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 glstate_matrix_modelview0;\n"
    "uniform mat4 glstate_matrix_invtrans_modelview0;\n"
    "uniform vec4 _ProjectionParams;\n"
    "out vec4 normalAndDepth;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  normalAndDepth.xyz = mat3(glstate_matrix_invtrans_modelview0) * in_NORMAL0;\n"
    "  normalAndDepth.w = -(glstate_matrix_modelview0 * in_POSITION0).z * _ProjectionParams.w;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec4 normalAndDepth;\n"
    "out vec4 fragColor;\n"
    "const float kNormalScale = 1.7777;\n"
    "vec2 EncodeNormal(vec3 n) { return (n.xy / ((n.z + 1.0) * kNormalScale)) * 0.5 + 0.5; }\n"
    "vec2 EncodeDepth(float depth) {\n"
    "  vec2 parts = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.9999));\n"
    "  parts.x -= parts.y / 255.0;\n"
    "  return parts;\n"
    "}\n"
    "void main() { fragColor = vec4(EncodeNormal(normalize(normalAndDepth.xyz)), EncodeDepth(normalAndDepth.w)); }\n"
    "#endif\n";

// Screen-space GUI drawing: the texture times the vertex colour, alpha-blended, never depth
// tested. The clip variants also multiply by the alpha of "_GUIClipTexture" at the point's
// place in the current GUI clip (through "_GUIClipTextureMatrix"), so that nothing shows
// outside it; the text variant takes only the font texture's alpha.
#define ORVEX_GUI_SHADER_TEXT(name)                                                        \
    "Shader \"" name "\" {\n"                                                               \
    " Properties { _MainTex (\"Texture\", 2D) = \"white\" {} _Color (\"Color\", Color) = (1,1,1,1) }\n" \
    " SubShader {\n"                                                                        \
    "  Pass {\n"                                                                            \
    "   ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha\n"                 \
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"                   \
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"                   \
    "  }\n"                                                                                 \
    " }\n"                                                                                  \
    " Fallback Off\n"                                                                       \
    "}\n"

// Both arguments must be string literals, as they are joined to the text by literal concatenation,
// and each has to bring its own line end. The first lands among the vertex outputs, the second
// inside main after the texture coordinate is set. Passing two empty literals gives the stage
// without clipping; the matrices declared for clipping then go unread, which GLSL allows.
#define ORVEX_GUI_VERTEX_STAGE(clipOutput, clipAssignment)                                  \
    "#ifdef VERTEX\n"                                                                       \
    "in vec4 in_POSITION0;\n"                                                               \
    "in vec4 in_COLOR0;\n"                                                                  \
    "in vec2 in_TEXCOORD0;\n"                                                               \
    "uniform mat4 glstate_matrix_mvp;\n"                                                    \
    "uniform mat4 _Object2World;\n"                                                         \
    "uniform mat4 _GUIClipTextureMatrix;\n"                                                 \
    "uniform vec4 _MainTex_ST;\n"                                                           \
    "out vec4 tint;\n"                                                                      \
    "out vec2 uv;\n" clipOutput                                                             \
    "void main() {\n"                                                                       \
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"                                  \
    "  tint = in_COLOR0;\n"                                                                 \
    "  uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;\n" clipAssignment               \
    "}\n"                                                                                   \
    "#endif\n"

// The three GUI texts differ in the shader's name alone: same properties, same render state. What
// sets the variants apart is the program each is paired with in GetBuiltinShaderSources, so a
// change to blending or depth state in the macro reaches all of them at once.
const char kGUITextureShaderText[] = ORVEX_GUI_SHADER_TEXT("Hidden/Internal-GUITexture");
const char kGUITextureClipShaderText[] = ORVEX_GUI_SHADER_TEXT("Hidden/Internal-GUITextureClip");
const char kGUITextureClipTextShaderText[] = ORVEX_GUI_SHADER_TEXT("Hidden/Internal-GUITextureClipText");

// The unclipped variant: no clip output in the vertex stage and no clip input here. The two must
// agree, because a fragment input that the vertex stage does not write makes the program fail to
// link. The colour is a plain product, so a white texture, white vertices and a "_Color" of (1, 1,
// 1, 0.5) give half-transparent white.
const char kGUITextureShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    ORVEX_GUI_VERTEX_STAGE("", "")
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec4 _Color;\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(_MainTex, uv) * tint * _Color; }\n"
    "#endif\n";

// Declares the varying that the clipped fragment stages read. It has to be passed together with
// ORVEX_GUI_CLIP_ASSIGNMENT, and its name and type must match the "in vec2 clipUV" of those
// stages.
#define ORVEX_GUI_CLIP_OUTPUT "out vec2 clipUV;\n"
// The vertex goes to world space first and only then through the clip matrix, so the clip matrix
// has to map world positions, not object positions, to the coordinates of the clip texture.
// Objects with different transforms thus share one clip.
#define ORVEX_GUI_CLIP_ASSIGNMENT "  clipUV = (_GUIClipTextureMatrix * (_Object2World * in_POSITION0)).xy;\n"

// Clipping touches alpha only. With Blend SrcAlpha OneMinusSrcAlpha an alpha of 0 leaves the
// target as it was, so a point where the clip texture's alpha is 0 does not show, and a partial
// alpha there fades the image. Example: image alpha 0.8 under clip alpha 0.5 is blended at 0.4.
const char kGUITextureClipShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    ORVEX_GUI_VERTEX_STAGE(ORVEX_GUI_CLIP_OUTPUT, ORVEX_GUI_CLIP_ASSIGNMENT)
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform sampler2D _GUIClipTexture;\n"
    "uniform vec4 _Color;\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "in vec2 clipUV;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = texture(_MainTex, uv) * tint * _Color;\n"
    "  fragColor.a *= texture(_GUIClipTexture, clipUV).a;\n"
    "}\n"
    "#endif\n";

// The glyph gives coverage and the vertex gives colour: the red, green and blue of the font
// texture are never read, so a texture that holds alpha alone draws correctly. Vertex alpha, glyph
// alpha and clip alpha multiply, and a zero in one of them hides the fragment.
const char kGUITextureClipTextShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    ORVEX_GUI_VERTEX_STAGE(ORVEX_GUI_CLIP_OUTPUT, ORVEX_GUI_CLIP_ASSIGNMENT)
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform sampler2D _GUIClipTexture;\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "in vec2 clipUV;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = tint;\n"
    "  fragColor.a *= texture(_MainTex, uv).a * texture(_GUIClipTexture, clipUV).a;\n"
    "}\n"
    "#endif\n";

// The canvas's default material: the texture (plus the canvas's "_TextureSampleAdd", which lifts
// alpha-only font textures to white) times the vertex colour times "_Color", alpha-blended,
// never culled, depth tested as the canvas sets "orvex_GUIZTestMode", and cut to "_ClipRect" (in
// the canvas's space) while "_UseClipRect" is set. The stencil block and the colour mask come
// from the material, so that masks can write the stencil and the graphics under them test it;
// with the alpha-clip property set, fragments of almost no alpha are discarded so they leave the
// stencil alone.
const char kUIDefaultShaderText[] =
    "Shader \"UI/Default\" {\n"
    " Properties {\n"
    "  _MainTex (\"Sprite Texture\", 2D) = \"white\" {}\n"
    "  _Color (\"Tint\", Color) = (1,1,1,1)\n"
    "  " ORVEX_UI_STENCIL_COMPARISON " (\"Stencil Comparison\", Float) = 8\n"
    "  " ORVEX_UI_STENCIL_REFERENCE " (\"Stencil ID\", Float) = 0\n"
    "  " ORVEX_UI_STENCIL_OPERATION " (\"Stencil Operation\", Float) = 0\n"
    "  " ORVEX_UI_STENCIL_WRITE_MASK " (\"Stencil Write Mask\", Float) = 255\n"
    "  " ORVEX_UI_STENCIL_READ_MASK " (\"Stencil Read Mask\", Float) = 255\n"
    "  " ORVEX_UI_COLOR_WRITE_MASK " (\"Color Mask\", Float) = 15\n"
    "  " ORVEX_UI_ALPHA_CLIP " (\"Use Alpha Clip\", Float) = 0\n"
    " }\n"
    " SubShader {\n"
    "  Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
    "  Pass {\n"
    "   Stencil { Ref [" ORVEX_UI_STENCIL_REFERENCE "] Comp [" ORVEX_UI_STENCIL_COMPARISON "] Pass ["
    ORVEX_UI_STENCIL_OPERATION "] ReadMask [" ORVEX_UI_STENCIL_READ_MASK "] WriteMask [" ORVEX_UI_STENCIL_WRITE_MASK "] }\n"
    "   Cull Off Lighting Off ZWrite Off ZTest [orvex_GUIZTestMode] Blend SrcAlpha OneMinusSrcAlpha ColorMask ["
    ORVEX_UI_COLOR_WRITE_MASK "]\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// The clip test uses the vertex position before the matrix is applied, so the vertices and
// "_ClipRect" (minimum corner in xy, maximum in zw) must be in the same space. step counts the
// edges as inside: with the rectangle (0, 0, 100, 50) the point (100, 50) stays, while (101, 20)
// gives inside = (0, 1) and alpha 0. The discard comes after the clip so that clipped fragments
// leave the stencil alone too. Its threshold of 0.001 lies below 1 / 255, the smallest alpha above
// zero that 8 bits can hold.
const char kUIDefaultShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform vec4 _MainTex_ST;\n"
    "out vec4 tint;\n"
    "out vec2 uv;\n"
    "out vec2 canvasPosition;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  tint = in_COLOR0;\n"
    "  uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;\n"
    "  canvasPosition = in_POSITION0.xy;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec4 _Color;\n"
    "uniform vec4 _TextureSampleAdd;\n"
    "uniform vec4 _ClipRect;\n"
    "uniform float _UseClipRect;\n"
    "uniform float " ORVEX_UI_ALPHA_CLIP ";\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "in vec2 canvasPosition;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  fragColor = (texture(_MainTex, uv) + _TextureSampleAdd) * tint * _Color;\n"
    "  if (_UseClipRect > 0.5) {\n"
    "    vec2 inside = step(_ClipRect.xy, canvasPosition) * step(canvasPosition, _ClipRect.zw);\n"
    "    fragColor.a *= inside.x * inside.y;\n"
    "  }\n"
    "  if (" ORVEX_UI_ALPHA_CLIP " > 0.5 && fragColor.a < 0.001) discard;\n"
    "}\n"
    "#endif\n";

// A directional light's cascaded map collected into screen space: each pixel's depth from the
// camera's depth texture, taken along its far-plane view ray (the quad's normals) to a world
// position, the cascade chosen by the split distances, the map compared there and the shadow
// strength applied. Red holds the attenuation receivers multiply their light with. The soft
// sub-shader reads the same hardware-filtered comparison.
const char kCollectShadowsShaderText[] =
    "Shader \"Hidden/Internal-PrePassCollectShadows\" {\n"
    " Properties { _ShadowMapTexture (\"\", any) = \"\" {} }\n"
    " SubShader {\n"
    "  Pass {\n"
    "   ZWrite Off ZTest Always Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " SubShader {\n"
    "  Tags { \"ShadowmapFilter\" = \"PCF_5x5\" }\n"
    "  Pass {\n"
    "   ZWrite Off ZTest Always Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// The ray must reach the far plane, because it is scaled by the linear depth of 0..1 to give the
// view position. Each cascade covers its near split up to, but not including, its far split, so a
// depth on a shared border selects one cascade. With near splits (0, 10, 25, 60) and far splits
// (10, 25, 60, 150), a depth of 10 gives weights (0, 1, 0, 0), and the sum reduces to the second
// matrix's coordinate. A shadow value "_LightShadowData".x of 0.3 and a half-lit comparison give
// 0.65, written to all four channels.
const char kCollectShadowsProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "out vec3 ray;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; uv = in_TEXCOORD0; ray = in_NORMAL0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp sampler2D _CameraDepthTexture;\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform vec4 _ZBufferParams;\n"
    "uniform mat4 _CameraToWorld;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform mat4 _World2Shadow1;\n"
    "uniform mat4 _World2Shadow2;\n"
    "uniform mat4 _World2Shadow3;\n"
    "uniform vec4 _LightSplitsNear;\n"
    "uniform vec4 _LightSplitsFar;\n"
    "uniform vec4 _LightShadowData;\n"
    "in vec2 uv;\n"
    "in vec3 ray;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float depth = texture(_CameraDepthTexture, uv).r;\n"
    "  vec3 view = ray * (1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y));\n"
    "  vec4 world = _CameraToWorld * vec4(view, 1.0);\n"
    "  vec4 weights = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) * vec4(lessThan(vec4(view.z), _LightSplitsFar));\n"
    "  vec4 coord = (_World2Shadow * world) * weights.x + (_World2Shadow1 * world) * weights.y +\n"
    "               (_World2Shadow2 * world) * weights.z + (_World2Shadow3 * world) * weights.w;\n"
    "  float lit = texture(_ShadowMapTexture, coord.xyz / coord.w);\n"
    "  float covered = step(1.0, dot(weights, vec4(1.0)));\n"
    "  fragColor = vec4(mix(1.0, mix(_LightShadowData.x, 1.0, lit), covered));\n"
    "}\n"
    "#endif\n";

// The deferred paths' depth-normals texture, drawn over the screen from what the G-buffer pass
// left: the depth texture (linearised with "_ZBufferParams") and the G-buffer's world normals
// (RT2, "_CameraNormalsTexture", scaled into 0..1), turned into view space and encoded as the
// camera's depth-normals shader encodes them. Camera space looks down +z, the encoding's view
// space down -z, hence the flipped z.
const char kCombineDepthNormalsShaderText[] =
    "Shader \"Hidden/Internal-CombineDepthNormals\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   ZWrite Off ZTest Always Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// Both encoders must stay identical to those of the camera's depth-normals program, or readers of
// the texture would decode the two sources differently. The 3x3 part of "_WorldToCamera" rotates
// without moving, as a direction needs. Example with an unrotated camera: a wall facing it is
// stored as (0.5, 0.5, 0), unpacks to (0, 0, -1), and the flip makes it (0, 0, 1), which encodes
// to (0.5, 0.5). Without the flip n.z + 1 would be 0 for that wall, and the encoding would divide
// by it.
const char kCombineDepthNormalsProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; uv = in_TEXCOORD0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp sampler2D _CameraDepthTexture;\n"
    "uniform highp sampler2D _CameraNormalsTexture;\n"
    "uniform vec4 _ZBufferParams;\n"
    "uniform mat4 _WorldToCamera;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "const float kNormalScale = 1.7777;\n"
    "vec2 EncodeNormal(vec3 n) { return (n.xy / ((n.z + 1.0) * kNormalScale)) * 0.5 + 0.5; }\n"
    "vec2 EncodeDepth(float depth) {\n"
    "  vec2 parts = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.9999));\n"
    "  parts.x -= parts.y / 255.0;\n"
    "  return parts;\n"
    "}\n"
    "void main() {\n"
    "  float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);\n"
    "  vec3 normal = mat3(_WorldToCamera) * (texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);\n"
    "  normal.z = -normal.z;\n"
    "  fragColor = vec4(EncodeNormal(normalize(normal)), EncodeDepth(depth));\n"
    "}\n"
    "#endif\n";

// The sky drawn as six cube faces, one pass per face (+Z, -Z, +X, -X, +Y, -Y): each face shows
// the flat colour of the direction it faces.
#define ORVEX_SKY_FACE_PASS                                              \
    "  Pass {\n"                                                          \
    "   ZWrite Off Cull Off\n"                                            \
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n" \
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n" \
    "  }\n"
// The six passes are identical, so the pass index does not decide the colour; the program works
// that out from the geometry drawn. ZWrite Off keeps the sky out of the depth buffer, so what is
// drawn later is not hidden behind it, and Cull Off lets the cube be seen from inside.
const char kSixSidedSkyShaderText[] =
    "Shader \"Skybox/SixSidedColor\" {\n"
    " Properties {\n"
    "  _ColorPosZ (\"+Z\", Color) = (0.5,0.5,0.5,1) _ColorNegZ (\"-Z\", Color) = (0.5,0.5,0.5,1)\n"
    "  _ColorPosX (\"+X\", Color) = (0.5,0.5,0.5,1) _ColorNegX (\"-X\", Color) = (0.5,0.5,0.5,1)\n"
    "  _ColorPosY (\"+Y\", Color) = (0.5,0.5,0.5,1) _ColorNegY (\"-Y\", Color) = (0.5,0.5,0.5,1)\n"
    " }\n"
    " SubShader {\n"
    "  Tags { \"Queue\" = \"Background\" \"RenderType\" = \"Background\" }\n"
    ORVEX_SKY_FACE_PASS ORVEX_SKY_FACE_PASS ORVEX_SKY_FACE_PASS ORVEX_SKY_FACE_PASS ORVEX_SKY_FACE_PASS
    ORVEX_SKY_FACE_PASS
    " }\n"
    " Fallback Off\n"
    "}\n";
#undef ORVEX_SKY_FACE_PASS

// The object-space position serves as the direction, so the cube has to be centred on its origin.
// The component of largest size names the axis and its sign the side: (1, 0.3, -0.2) takes
// "_ColorPosX", (0.2, -1, 0.4) takes "_ColorNegY". Over one face that component does not change,
// which is what makes the face flat. Ties, which occur along the cube's edges, go to x first and
// then to y.
const char kSixSidedSkyShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec3 direction;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; direction = in_POSITION0.xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _ColorPosX;\n"
    "uniform vec4 _ColorNegX;\n"
    "uniform vec4 _ColorPosY;\n"
    "uniform vec4 _ColorNegY;\n"
    "uniform vec4 _ColorPosZ;\n"
    "uniform vec4 _ColorNegZ;\n"
    "in vec3 direction;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 a = abs(direction);\n"
    "  if (a.x >= a.y && a.x >= a.z) fragColor = direction.x > 0.0 ? _ColorPosX : _ColorNegX;\n"
    "  else if (a.y >= a.z) fragColor = direction.y > 0.0 ? _ColorPosY : _ColorNegY;\n"
    "  else fragColor = direction.z > 0.0 ? _ColorPosZ : _ColorNegZ;\n"
    "}\n"
    "#endif\n";

// The sky drawn on the sphere: the colour of a direction d is 0.5 + 0.5 d, tinted, so that
// every part of the sky tells which way it lies.
const char kDirectionSkyShaderText[] =
    "Shader \"Skybox/Direction\" {\n"
    " Properties { _Tint (\"Tint\", Color) = (1,1,1,1) }\n"
    " SubShader {\n"
    "  Tags { \"Queue\" = \"Background\" \"RenderType\" = \"Background\" }\n"
    "  Pass {\n"
    "   ZWrite Off Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// The direction comes from a three-component texture coordinate, not from the position, so the
// mesh has to supply it. It is normalised per fragment because interpolating between vertices
// shortens it. With a white tint, straight up (0, 1, 0) gives (0.5, 1, 0.5) and straight back (0,
// 0, -1) gives (0.5, 0.5, 0). Alpha is fixed at 1, so the tint's alpha has no effect.
const char kDirectionSkyShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec3 direction;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; direction = in_TEXCOORD0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform vec4 _Tint;\n"
    "in vec3 direction;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4((0.5 + 0.5 * normalize(direction)) * _Tint.rgb, 1.0); }\n"
    "#endif\n";

// The cube-map utilities of the reflection probes: one quad per face and mip whose 3D texture
// coordinate is the direction of the texel drawn, sampling the source at an explicit mip
// ("_Level"). The blend mixes two cube maps, the copy reads one, and the blur averages a 7 x 7
// grid of directions ("_Radius" texels each side, "_Texel" the texel size of the mip drawn,
// scaled by "_Scale") around each texel's direction.
#define ORVEX_CUBE_UTILITY_SHADER_TEXT(name, properties)                   \
    "Shader \"" name "\" {\n"                                              \
    " Properties { " properties " }\n"                                     \
    " SubShader {\n"                                                       \
    "  Pass {\n"                                                           \
    "   ZTest Always Cull Off ZWrite Off\n"                                \
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"  \
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"  \
    "  }\n"                                                                \
    " }\n"                                                                 \
    " Fallback Off\n"                                                      \
    "}\n"

// The common head of the three cube programs. It starts with the #version line, so it must be the
// first piece of each program text; the fragment stage is joined on behind it. The direction is
// passed on without normalising, which the blur depends on for its step size.
#define ORVEX_CUBE_UTILITY_VERTEX_STAGE                                                       \
    "#version 300 es\n"                                                                      \
    "precision highp float;\n"                                                               \
    "#ifdef VERTEX\n"                                                                        \
    "in vec4 in_POSITION0;\n"                                                                \
    "in vec3 in_TEXCOORD0;\n"                                                                \
    "uniform mat4 glstate_matrix_mvp;\n"                                                     \
    "out vec3 direction;\n"                                                                  \
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; direction = in_TEXCOORD0; }\n" \
    "#endif\n"

// The default "_value" of 0.5 shows both cube maps equally. "_Level" starts at the largest mip, so
// a caller that fills a mip chain has to set it for each mip it draws.
const char kCubeBlendShaderText[] = ORVEX_CUBE_UTILITY_SHADER_TEXT(
    "Hidden/CubeBlend", "_TexA (\"A\", Cube) = \"grey\" {} _TexB (\"B\", Cube) = \"grey\" {} _value (\"Value\", Float) = 0.5 _Level (\"Level\", Float) = 0");

// A "_value" of 0 gives "_TexA" alone and 1 gives "_TexB" alone; mix does not clamp, so values
// outside 0..1 extrapolate past the two colours. Both maps are read at the same level, and for
// matching detail they need the same face size. textureLod keeps the mip independent of how fast
// the direction changes across the quad.
const char kCubeBlendShaderProgram[] = ORVEX_CUBE_UTILITY_VERTEX_STAGE
    "#ifdef FRAGMENT\n"
    "uniform highp samplerCube _TexA;\n"
    "uniform highp samplerCube _TexB;\n"
    "uniform float _value;\n"
    "uniform float _Level;\n"
    "in vec3 direction;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = mix(textureLod(_TexA, direction, _Level), textureLod(_TexB, direction, _Level), _value); }\n"
    "#endif\n";

// Only the source and the mip are parameters: the face comes from the directions of the quad that
// is drawn.
const char kCubeCopyShaderText[] = ORVEX_CUBE_UTILITY_SHADER_TEXT(
    "Hidden/CubeCopy", "_MainTex (\"Main\", Cube) = \"grey\" {} _Level (\"Level\", Float) = 0");

// A level below 0 is raised to 0, so such a value reads the largest mip.
const char kCubeCopyShaderProgram[] = ORVEX_CUBE_UTILITY_VERTEX_STAGE
    "#ifdef FRAGMENT\n"
    "uniform highp samplerCube _MainTex;\n"
    "uniform float _Level;\n"
    "in vec3 direction;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = textureLod(_MainTex, direction, max(_Level, 0.0)); }\n"
    "#endif\n";

// The default "_Radius" of 3 matches the loop limits in the program and takes in the full grid of
// 49 samples.
const char kCubeBlurShaderText[] = ORVEX_CUBE_UTILITY_SHADER_TEXT(
    "Hidden/CubeBlur", "_MainTex (\"Main\", Cube) = \"grey\" {} _Texel (\"Texel\", Float) = 1 _Scale (\"Scale\", Float) = 1 _Radius (\"Radius\", Float) = 3 _Level (\"Level\", Float) = 0");

// The largest component picks the face, and u and v are the two axes lying in it. A face spans
// -1..1 while texture coordinates span 0..1, hence the factor 2: with "_Texel" 1 / 64, one step is
// 1 / 32, one texel, provided the direction's largest component has size 1. Offsets past the
// border reach the neighbouring face, as a cube lookup chooses the face by direction. "_Radius" 1
// averages 9 samples and 0 takes one; above 3 the loop limits hold it at 49. A negative radius
// takes none, and max then prevents a division by zero.
const char kCubeBlurShaderProgram[] = ORVEX_CUBE_UTILITY_VERTEX_STAGE
    "#ifdef FRAGMENT\n"
    "uniform highp samplerCube _MainTex;\n"
    "uniform float _Texel;\n"
    "uniform float _Scale;\n"
    "uniform float _Radius;\n"
    "uniform float _Level;\n"
    "in vec3 direction;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 a = abs(direction);\n"
    "  vec3 major = a.x >= a.y && a.x >= a.z ? vec3(sign(direction.x), 0.0, 0.0)\n"
    "             : (a.y >= a.z ? vec3(0.0, sign(direction.y), 0.0) : vec3(0.0, 0.0, sign(direction.z)));\n"
    "  vec3 u = major.x != 0.0 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);\n"
    "  vec3 v = cross(major, u);\n"
    "  float stepSize = 2.0 * _Texel * _Scale;\n"
    "  vec4 sum = vec4(0.0);\n"
    "  float count = 0.0;\n"
    "  for (int i = -3; i <= 3; ++i) {\n"
    "    for (int j = -3; j <= 3; ++j) {\n"
    "      if (float(abs(i)) > _Radius || float(abs(j)) > _Radius) continue;\n"
    "      sum += textureLod(_MainTex, direction + (float(i) * u + float(j) * v) * stepSize, _Level);\n"
    "      count += 1.0;\n"
    "    }\n"
    "  }\n"
    "  fragColor = sum / max(count, 1.0);\n"
    "}\n"
    "#endif\n";
#undef ORVEX_CUBE_UTILITY_VERTEX_STAGE
#undef ORVEX_CUBE_UTILITY_SHADER_TEXT

// Halos: camera-space fans in the vertex colour, full over the inner half of the disc and fading
// to nothing at the rim, added onto what is behind them.
const char kHaloShaderText[] =
    "Shader \"Hidden/Internal-Halo\" {\n"
    " SubShader {\n"
    "  Tags { \"Queue\" = \"Transparent\" }\n"
    "  Pass {\n"
    "   ZWrite Off Cull Off Blend One One\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// The vertex colour's alpha is not read, and Blend One One does not weigh by alpha either, so a
// halo's brightness has to be in the red, green and blue of its vertices already. The disc is
// centred on texture coordinate (0.5, 0.5); the distance from there is doubled, so that a point
// half a unit away counts as 1. The pass keeps the default depth test, so nearer geometry covers a
// halo.
const char kHaloShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec4 tint;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; tint = in_COLOR0; uv = in_TEXCOORD0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  float falloff = smoothstep(1.0, 0.5, 2.0 * length(uv - vec2(0.5)));\n"
    "  fragColor = vec4(tint.rgb * falloff, 1.0);\n"
    "}\n"
    "#endif\n";

// Lens flares: each element's image of "_FlareTexture" in the vertex colour, added onto the
// picture without depth test.
const char kFlareShaderText[] =
    "Shader \"Hidden/Internal-Flare\" {\n"
    " SubShader {\n"
    "  Tags { \"Queue\" = \"Overlay\" }\n"
    "  Pass {\n"
    "   ZWrite Off ZTest Always Cull Off Blend One One\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// Because the pass adds, black texels change nothing and need no alpha: neither the texture's
// alpha nor the vertex's is read. To fade a flare, its vertex colour has to be darkened. Example:
// a texel of 0.5 under a tint of 0.5 adds 0.25 to the target.
const char kFlareShaderProgram[] =
    "#version 300 es\n"
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec4 tint;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; tint = in_COLOR0; uv = in_TEXCOORD0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _FlareTexture;\n"
    "in vec4 tint;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(texture(_FlareTexture, uv).rgb * tint.rgb, 1.0); }\n"
    "#endif\n";

// Appends a number as four bytes, lowest first, whatever the byte order of the machine that builds
// the data. Every number of the blob goes through here.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // Shifts of 0, 8, 16 and 24 bits with the cast keeping the low byte: 0x01020304 is stored as
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Fills up with zero bytes to the next multiple of four, counted from the start of the given
// vector. The result stays aligned inside the blob only because the table before the entries and
// every entry are multiples of four themselves.
void PadToFour(std::vector<uint8_t>& bytes)
{
    // A size of 5 gains three bytes; a size that is a multiple of four already, 0 included, gains
    // none.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

// One versioned entry: header, the variant's keywords, the program text, no declared parameters
// (the device reflects the program itself).
std::vector<uint8_t> GLES3Entry(const std::string& program, const std::vector<std::string>& keywords)
{
    // The entry is built in its own vector, so that padding counts from its start and the caller
    // can read its finished size. Example: no keywords and a program of 10 characters give 20
    // bytes of header, 4 for the keyword count, 4 for the length, 12 of padded text and 16 of
    // zeros, 56 in all.
    std::vector<uint8_t> entry;
    // The version comes first, before anything whose layout could depend on it.
    AppendU32(entry, kSubProgramDataVersion);
    // Marks the text as GLSL for OpenGL ES 3, matching the "gles3" sub-programs the shader texts
    // declare.
    AppendU32(entry, kGLES3ProgramType);
    // These zero words complete the five-word header and put the keyword count at byte 20. They
    // have to be written even though they hold nothing, since every later field is found by its
    // position.
    for (int i = 0; i < 3; ++i)
        AppendU32(entry, 0);
    // Written for a variant without keywords too, as 0; the program's length then follows
    // directly.
    AppendU32(entry, static_cast<uint32_t>(keywords.size()));
    // Keywords are stored in the order given. Nothing here sorts them or drops duplicates, so a
    // caller that needs either has to do it beforehand.
    for (const std::string& keyword : keywords)
    {
        // The length counts the characters without the padding, so a reader has to round it up to
        // a multiple of four to find the next field. A keyword of 13 characters stores 13, then 13
        // bytes and 3 zeros.
        AppendU32(entry, static_cast<uint32_t>(keyword.size()));
        entry.insert(entry.end(), keyword.begin(), keyword.end());
        PadToFour(entry);
    }
    // Same scheme as for a keyword: the true length, the text without a terminating zero, then
    // padding. The text's end is known from this length alone.
    AppendU32(entry, static_cast<uint32_t>(program.size()));
    entry.insert(entry.end(), program.begin(), program.end());
    PadToFour(entry);
    // Four zero words stand for the parameters that the entry does not declare. They close the
    // entry and leave its size a multiple of four, which keeps the entry behind it aligned.
    for (int i = 0; i < 4; ++i)
        AppendU32(entry, 0);
    return entry;
}
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid and every call gives the same one. Since C++11 the first call is safe from several
// threads at once.
const std::vector<BuiltinShaderSource>& GetBuiltinShaderSources()
{
    // A row joins the resource's name, its local ID, its shader text and its program. The resource
    // name is not the name inside the text: "Internal-ErrorShader.shader" holds
    // "Hidden/InternalErrorShader". IDs are distinct and do not follow the order of the rows, so a
    // new row can go anywhere but needs an unused ID. Nothing checks that the text and the program
    // of a row belong together; a row with the wrong pair still compiles.
    static const std::vector<BuiltinShaderSource> sources = {
        {"Internal-ErrorShader.shader", 17, kErrorShaderText, kErrorShaderProgram},
        {"Internal-Clear.shader", 68, kClearShaderText, kClearShaderProgram},
        {"Internal-BlitCopy.shader", 66, kBlitCopyShaderText, kBlitCopyShaderProgram},
        {"Camera-DepthNormalTexture.shader", 62, kDepthNormalsShaderText, kDepthNormalsShaderProgram},
        {"Internal-GUITexture.shader", 9002, kGUITextureShaderText, kGUITextureShaderProgram},
        {"Internal-GUITextureClip.shader", 9000, kGUITextureClipShaderText, kGUITextureClipShaderProgram},
        {"Internal-GUITextureClipText.shader", 9001, kGUITextureClipTextShaderText, kGUITextureClipTextShaderProgram},
        {"Internal-PrePassCollectShadows.shader", 64, kCollectShadowsShaderText, kCollectShadowsProgram},
        {"Internal-CombineDepthNormals.shader", 65, kCombineDepthNormalsShaderText, kCombineDepthNormalsProgram},
        {"Skybox-SixSidedColor.shader", 9110, kSixSidedSkyShaderText, kSixSidedSkyShaderProgram},
        {"Skybox-Direction.shader", 9111, kDirectionSkyShaderText, kDirectionSkyShaderProgram},
        {"Internal-Halo.shader", 105, kHaloShaderText, kHaloShaderProgram},
        {"Internal-Flare.shader", 102, kFlareShaderText, kFlareShaderProgram},
        {"Internal-CubeBlend.shader", 9112, kCubeBlendShaderText, kCubeBlendShaderProgram},
        {"Internal-CubeCopy.shader", 9113, kCubeCopyShaderText, kCubeCopyShaderProgram},
        {"Internal-CubeBlur.shader", 9114, kCubeBlurShaderText, kCubeBlurShaderProgram},
        {"UI-Default.shader", 10770, kUIDefaultShaderText, kUIDefaultShaderProgram},
    };
    // Handed out as const, so callers can share the table without changing it for each other.
    return sources;
}

// Shorthand for a shader with a single program and no keywords, as the built-in sources have; the
// program becomes entry 0, the one their passes name.
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::string& program)
{
    // The vector type is written out to pick the overload for a list of texts. A bare braced
    // string would match this overload as well, and the call could then come back here.
    return MakeGLES3SubProgramBlob(std::vector<std::string>{program});
}

// Several programs without keywords. Their order matters: the first becomes entry 0, the second
// entry 1, and a shader text refers to them by that number.
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::vector<std::string>& programs)
{
    // Each text gets an empty keyword list, so that the byte layout is written in one place, the
    // overload for variants.
    std::vector<GLES3ProgramVariant> variants;
    for (const std::string& program : programs)
        variants.push_back(GLES3ProgramVariant{program, {}});
    return MakeGLES3SubProgramBlob(variants);
}

// Lays the blob out as an entry count, a table with an offset and a size per entry, and then the
// entries themselves. Entry i belongs to variant i of the input. An empty list gives four zero
// bytes, a count of 0 with nothing behind it.
std::vector<uint8_t> MakeGLES3SubProgramBlob(const std::vector<GLES3ProgramVariant>& programs)
{
    // All entries are built before the blob is begun, because the table in front needs their final
    // sizes.
    std::vector<std::vector<uint8_t>> entries;
    for (const GLES3ProgramVariant& program : programs)
        entries.push_back(GLES3Entry(program.text, program.keywords));
    std::vector<uint8_t> blob;
    AppendU32(blob, static_cast<uint32_t>(entries.size()));
    // The first entry starts behind the count (4 bytes) and the table (8 bytes per entry). Two
    // entries of 56 and 60 bytes get the offsets 4 + 16 = 20 and 20 + 56 = 76, and the blob ends
    // at 136. Offsets are 32-bit, so the blob has to stay below 4 GiB.
    uint32_t offset = static_cast<uint32_t>(4 + 8 * entries.size());
    for (const std::vector<uint8_t>& entry : entries)
    {
        // Offsets count from the start of the blob, not from the end of the table.
        AppendU32(blob, offset);
        AppendU32(blob, static_cast<uint32_t>(entry.size()));
        // Moves on by the padded size, so each entry starts right where the one before it ends.
        offset += static_cast<uint32_t>(entry.size());
    }
    // Has to run in the same order as the table loop and add nothing in between; otherwise the
    // offsets written above would point into the wrong entries.
    for (const std::vector<uint8_t>& entry : entries)
        blob.insert(blob.end(), entry.begin(), entry.end());
    return blob;
}

// Compresses a finished blob with LZ4 and reports whether that worked. The uncompressed size is
// not added to the output, so the caller has to keep blob.size() for whoever unpacks it. The
// output's previous contents are replaced.
bool CompressSubProgramBlob(const std::vector<uint8_t>& blob, std::vector<uint8_t>& compressed)
{
    Lz4Compressor compressor;
    // Makes room for the compressor's upper bound first, since the true size is known only
    // afterwards and data that does not compress can grow. The bound is asked for with a 32-bit
    // signed size, so the blob has to stay below 2 GiB.
    compressed.resize(static_cast<size_t>(compressor.GetMaxCompressedSize(static_cast<int32_t>(blob.size()))));
    // Goes in as the room available and is read back as the number of bytes written.
    uint64_t size = compressed.size();
    // On failure the output keeps its full reserved size and holds nothing usable, so the caller
    // must look at the result before using it.
    if (!compressor.Compress(blob.data(), blob.size(), compressed.data(), &size))
        return false;
    // Cuts the buffer down to the bytes written; without this the unused rest of the reserve would
    // be stored as part of the data.
    compressed.resize(static_cast<size_t>(size));
    return true;
}
